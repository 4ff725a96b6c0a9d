#pragma once
// The section sequencer, on the stage root. Only the current section is switched on;
// the first starts after a short staged delay. When a section's win objectives are met
// its exit door opens; the player stepping into the trigger behind it is walked into
// the next section, whose units are placed on the way; on arrival the finished section
// is destroyed and the new one's objectives are registered. Clearing the last section
// wins the stage.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/units/UnitHooks.h"

namespace game {

class Level : public engine::Component, public StageProgress {
 public:
  static inline Level* instance = nullptr;

  // Stage start timeline, game time (seconds).
  static constexpr float kPlaceUnitsDelay = 0.1f;
  static constexpr float kTutorialDelay = 0.5f;
  static constexpr float kRegisterDelay = 1.0f;
  // The walk ends this close (world units) to the new section's first chunk.
  static constexpr float kArrivalDistance = 1.0f;
  static constexpr float kWideCameraLimit = 1000.0f;
  // A walk that gains less than this (world units) for this long (seconds) is held back.
  static constexpr float kWalkProgress = 0.05f;
  static constexpr float kWalkHeldLimit = 0.5f;

  const engine::Template* escape = nullptr;
  bool isStageComplete = false;
  std::vector<engine::Ref<engine::GameObject>> stages;
  std::vector<engine::Vec2> stagesCamPosXLimit;  // (lowest, highest) camera x
  std::vector<engine::Vec2> stagesCamPosYLimit;  // (lowest, highest) camera y
  std::vector<engine::Ref<engine::GameObject>> stageExitDoor;
  std::vector<engine::Ref<engine::GameObject>> nextStageTrigger;
  std::vector<engine::Ref<engine::GameObject>> stageBoundaries;
  int totalStage = 0;
  int currentStage = 0;

  // Counters for the report.
  int sectionsCleared = 0;
  int transitions = 0;
  float wonAt = -1.0f;  // seconds of game time since the stage began; -1 until it is won

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The win objective met: the next section's door opens, or the stage is won.
  void NextStageUnlock();
  // The player touched the open door's trigger.
  void NextStageTrigger();
  bool movingStage() const { return movingStage_; }

  bool IsStageComplete() const override { return isStageComplete; }
  engine::GameObject* CurrentStageObject() const override;
  // The section root at index i, or nullptr.
  engine::GameObject* Section(int i) const;

  static void Describe(engine::Fields<Level>& f);

 private:
  void FinishTransition();
  float ArrivalX() const;
  bool movingStage_ = false;
  float walkFurthest_ = 0.0f;  // the furthest x the walk has reached
  float walkHeldFor_ = 0.0f;   // seconds it has not got further
  double startedAt_ = 0.0;
};

}  // namespace game
