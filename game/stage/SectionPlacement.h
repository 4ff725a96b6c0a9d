#pragma once
// Places the authored units of a section as it begins (preset enemies at once, preset
// allies one after another, the units to defeat or protect, the escape point) and applies
// its camera limits; registers its objectives when its intro starts. The objective HUD
// shows what this sets up.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace game {

class StageGenerator;

class SectionPlacement : public engine::Component {
 public:
  static inline SectionPlacement* instance = nullptr;
  // Raised with the section's index each time a section is registered (its objectives
  // start): the music looks for a boss fight here.
  static inline engine::Event<int> OnStageRegistered;

  // Preset allies appear 0.5 + 0.5 × n seconds of real time after the placement.
  static constexpr float kAllyFirstDelay = 0.5f;
  static constexpr float kAllyStep = 0.5f;
  static constexpr float kAllyFxDrop = 2.0f;  // world units below the ally
  // The objective intro runs this long before play is ready (seconds, game time).
  static constexpr float kIntroReadyDelay = 0.5f;
  // The chasm sits this far below the camera floor (world units).
  static constexpr float kChasmBelowCamera = 7.0f;

  const engine::Template* fxSpawn = nullptr;  // its name selects the ally appearance effect
  engine::Ref<StageGenerator> stageGenerator;
  std::vector<engine::Ref<engine::GameObject>> specifiedUnitToDefeat;
  std::vector<engine::Ref<engine::GameObject>> specifiedUnitToProtect;
  int specifiedUnitStartCountWIN = 0;
  int specifiedUnitStartCountLOSE = 0;
  int sectionsRegistered = 0;

  void Awake() override;
  void OnDestroy() override;

  void InitializeUnit(int stage);
  // For stage > 0 applies the section's camera limits first; play is ready once the
  // intro has run.
  void StageRegister(int stage);
  void InitializeCamLimit(int stage);
  // Told by the objectives; passed on to the objective display.
  void StageComplete();
  void UpdateObjectivesProgress();

  static void Describe(engine::Fields<SectionPlacement>& f);

 private:
  engine::Routine PlaceAlly(const engine::Template* unit, engine::Vec2 at, engine::Transform* parent, float delay);
  StageGenerator* Generator() const;
};

}  // namespace game
