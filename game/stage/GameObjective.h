#pragma once
// The base of a section's two objective evaluators: one countdown and one unit counter
// for its list, kept up to date from the unit registry and the destroyable-object
// registry. The list is the section data's own (filled `unitSpecified` links stay in it).
#include <string_view>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "game/campaign/StageData.h"
#include "game/units/UnitHooks.h"

namespace game {

class CharacterCounter;
class DestroyableObjectCounter;
class Level;
class SectionPlacement;

class GameObjective : public engine::Component, public ObjectiveClock {
 public:
  engine::Ref<CharacterCounter> characterCounter;
  engine::Ref<DestroyableObjectCounter> destroyableObject;
  engine::Ref<SectionPlacement> objectiveUI;
  engine::Ref<Level> level;
  ObjectiveType objectiveType = ObjectiveType::and_;
  std::vector<Objective>* objectives = nullptr;  // the section data's list
  float time = 0.0f;       // seconds left
  float startTime = 0.0f;
  int remainingUnits = 0;
  int startUnit = 0;

  void Start() override;
  void Update() override;

  // Counts a unit or object that left a registry (see the sides for which).
  void CheckUnRegisteredUnit(engine::GameObject* item);
  virtual bool CheckObjectivesMet(std::vector<Objective>& objective);

  // This evaluator's section is the one being played: the only one that counts departures.
  bool IsCurrentSection() const;
  const std::vector<Objective>& list() const;

  // ObjectiveClock: what a counted kill may do to the countdown.
  int CountTimeObjectives(std::string_view objectiveName) const override;
  bool HasGoToPositionObjective() const override;
  float RemainingTime() const override { return time; }
  void SetRemainingTime(float seconds) override { time = seconds; }

 protected:
  // The registries' events this side listens to.
  virtual void Subscribe() = 0;
  // Combines met flags as the list's type says: `and` of nothing is met, `or` of nothing is not.
  bool Combine(const std::vector<bool>& met) const;
  void RefreshHud();
};

}  // namespace game
