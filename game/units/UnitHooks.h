#pragma once
// The calls the unit core and the registry make on components that other parts of the
// game provide (the fighter hub, its sound, the off-screen arrows, the stage sequencer,
// the objectives). Each of those components implements the interface here; a unit or a
// registry without them simply skips the call, so a bare prop or a test scene works.
//
// They are found once with FindHook<Interface>() (a cross-cast over the object's
// components), and kept in a HookRef<Interface>: a Ref that reads empty once the
// component is gone and costs no cast to read.
#include <string>
#include <string_view>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

struct Hit;

// CharacterMainController, the hub of a fighter.
class FighterHub {
 public:
  virtual ~FighterHub() = default;
  // The hub's effect request: name-specific placement ("damage_block" steps toward the
  // facing, "damage_hit" gets a random offset), then the world effect pool.
  virtual void CallFx(const std::string& name, engine::Vec2 pos) = 0;
  // Run on every frame of a stun: reset the animation trigger "Attack", gravity scale 1,
  // clear `actionQueue`. (The unit core clears the Stats flags itself.)
  virtual void CancelActionsForStun() = 0;
  // Hands ultimate energy to the fighter's CharacterSkill::EnergySkillUAdd.
  virtual void EnergySkillUAdd(float attackValue, float hittedSourceValue) = 0;
};

// Character_Audio: plays the first clip of a named group ("Hitted", "Blocked", ...).
class UnitAudio {
 public:
  virtual ~UnitAudio() = default;
  virtual void Play(const std::string& name) = 0;
};

// Character_TakeHit: the hit reaction's stagger resistance, copied from the data at start.
class StaggerReceiver {
 public:
  virtual ~StaggerReceiver() = default;
  virtual void SetStaggerResistance(float value) = 0;
};

// OutScreenIndicator: arrows toward registered units ("Enemy", "Defeat", "Protect").
class UnitIndicators {
 public:
  virtual ~UnitIndicators() = default;
  virtual void AddTarget(engine::GameObject* targetObject, const std::string& targetType) = 0;
  virtual void RemoveTarget(engine::GameObject* targetObject) = 0;
};

// The on-screen stick: told which fighter the player controls.
class PlayerStick {
 public:
  virtual ~PlayerStick() = default;
  virtual void SetPlayerCharacter(FighterHub* hub) = 0;
};

// Level, the section sequencer.
class StageProgress {
 public:
  // The scene's sequencer while one exists, so units never search the scene for it.
  static inline StageProgress* current = nullptr;
  virtual ~StageProgress() = default;
  virtual bool IsStageComplete() const = 0;
  // The root object of the section being played (`stages[currentStage]`), or nullptr.
  virtual engine::GameObject* CurrentStageObject() const = 0;
};

// SpecifiedUnit: the units a section asks to defeat or protect.
class SpecifiedUnitList {
 public:
  virtual ~SpecifiedUnitList() = default;
  virtual bool ListsUnit(const engine::GameObject* unit) const = 0;
};

// WinObjective and LoseObjective: the countdown a kill may shorten or lengthen.
class ObjectiveClock {
 public:
  virtual ~ObjectiveClock() = default;
  virtual bool IsWinSide() const = 0;
  // Objectives in the list whose condition is `time` (and, when name is not empty,
  // whose objectiveName equals it).
  virtual int CountTimeObjectives(std::string_view objectiveName) const = 0;
  virtual bool HasGoToPositionObjective() const = 0;
  virtual float RemainingTime() const = 0;  // `time`, seconds
  virtual void SetRemainingTime(float seconds) = 0;
};

// A pooled label whose text can be set (the "+2 sec" / "-2 sec" labels).
class EffectText {
 public:
  virtual ~EffectText() = default;
  virtual void SetText(const std::string& text) = 0;
};

// RockBoulder, a conjured boulder: the AI bats it at foes and never takes it for a wall;
// the skill that raises it arms it and, at its next summon, breaks it.
class LaunchableRock {
 public:
  virtual ~LaunchableRock() = default;
  virtual void RockInitialize(const Hit& hitValue) = 0;
  virtual void RockDestroy() = 0;
};

// Randomize_Civilian, a civilian's looks: the AI never sends a civilian after props.
class CivilianLooks {
 public:
  virtual ~CivilianLooks() = default;
};

// First component on the object that implements I.
template <class I>
I* FindHook(const engine::GameObject* g) {
  return g ? g->GetComponent<I>() : nullptr;
}

// A weak link to a component known by one of the interfaces above. The interface
// pointer is taken once, when linked; the Ref says whether its component still lives.
template <class I>
class HookRef {
 public:
  HookRef() = default;
  HookRef(I* hook) : ref_(dynamic_cast<engine::Component*>(hook)), hook_(ref_ ? hook : nullptr) {}
  I* Get() const { return ref_ ? hook_ : nullptr; }
  I* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  engine::Component* component() const { return ref_.Get(); }
  void Reset() {
    ref_.Reset();
    hook_ = nullptr;
  }

 private:
  engine::Ref<engine::Component> ref_;
  I* hook_ = nullptr;
};

}  // namespace game

// Authored as a path inside the template, like any Ref; the object must carry a
// component implementing the interface.
template <class I>
struct engine::ValueReader<game::HookRef<I>> {
  static void Read(const nlohmann::json& j, game::HookRef<I>& out, LoadContext& ctx) {
    game::HookRef<I>* target = &out;
    ReadObjectLink(
        j, ctx, [target] { target->Reset(); },
        [target](GameObject& g) {
          I* hook = game::FindHook<I>(&g);
          if (hook) *target = game::HookRef<I>(hook);
          return hook != nullptr;
        });
  }
};
