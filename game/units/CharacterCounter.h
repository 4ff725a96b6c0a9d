#pragma once
// The scene-wide registry of the units alive in a battle. Fighters register shortly
// after they start and unregister when they die; enemy buildings register themselves.
// It sorts units into lists by faction and kind, remembers the player's fighter,
// counts kills, points the off-screen arrows at units, trades objective time for
// kills, and raises one event per list change for the camera, HUD and objectives.
//
// The lists hold Refs. A unit destroyed without dying (its section removed) leaves its
// list at once, silently: it was not killed, so nothing is counted or raised.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/units/UnitHooks.h"

namespace game {

class UnitBase;

using CharacterCounterEvent = engine::Event<engine::GameObject*>;

class CharacterCounter : public engine::Component {
 public:
  // The registry of the current scene; set at creation, cleared when it goes.
  static inline CharacterCounter* instance = nullptr;

  HookRef<PlayerStick> joystick;       // found in the scene when not authored
  HookRef<UnitIndicators> indicators;  // found in the scene when not authored
  engine::Ref<engine::GameObject> player;  // never cleared by unregistration
  std::vector<engine::Ref<engine::GameObject>> allyMob;
  std::vector<engine::Ref<engine::GameObject>> enemyBos;
  std::vector<engine::Ref<engine::GameObject>> enemyMob;
  std::vector<engine::Ref<engine::GameObject>> enemyBuilding;
  int alliesKilled = 0;
  int enemiesKilled = 0;

  CharacterCounterEvent OnPlayerRegistered;
  CharacterCounterEvent OnAllyMobRegistered;
  CharacterCounterEvent OnEnemyBosRegistered;
  CharacterCounterEvent OnEnemyMobRegistered;
  CharacterCounterEvent OnEnemyBuildingRegistered;
  CharacterCounterEvent OnPlayerBuildingRegistered;
  CharacterCounterEvent OnPlayerUnRegistered;
  CharacterCounterEvent OnAllyMobUnRegistered;
  CharacterCounterEvent OnEnemyBosUnRegistered;
  CharacterCounterEvent OnEnemyMobUnRegistered;

  // Seconds a counted kill takes from a survival countdown or adds to a reach-in-time one.
  static constexpr float kKillTimeBonus = 2.0f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Called by a fighter's hub 0.01 s after it starts (the object form is for anything
  // that carries a UnitBase without a hub).
  void CharacterRegister(FighterHub* unit);
  void CharacterRegister(engine::GameObject* unit);
  // Called by the hit reaction when the fighter dies.
  void CharacterUnRegister(FighterHub* unit);
  void CharacterUnRegister(engine::GameObject* unit);
  // Called by buildings of either side; the object carries the building's UnitBase.
  void BuildingRegister(engine::GameObject* building);
  void UnitBase_OnDie(engine::GameObject* unit, engine::Vec2 force);
  // A building destroyed without dying.
  void Building_OnDestroy(engine::GameObject* obj);
  void TimeAdditionOrSubstraction();

  // Drops every entry whose unit is gone. Called by the registry itself; safe any time.
  void ForgetDestroyed(engine::ObjectId unit);

  static void Describe(engine::Fields<CharacterCounter>& f);

 private:
  void CountEnemyKill(engine::GameObject* item);
  void AddIndicator(engine::GameObject* unit, const std::string& targetType);
  void RemoveIndicator(engine::GameObject* unit);
  void Watch(engine::GameObject* unit);
  void ShowTimeLabel(const char* effectName, const std::string& text);
  StageProgress* FindLevel() const;
  std::vector<engine::Connection> ownConnections_;
};

}  // namespace game
