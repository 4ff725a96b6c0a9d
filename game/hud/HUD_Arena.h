#pragma once
// The battle HUD's health display. It hears from the unit registry who the player, the
// bosses and the enemy buildings are, and keeps three bars: 0 the player's, 1 the
// current boss's or building's, 2 a third one that a boss or building hit hides.
//
// Hook-up: on the HUD canvas; `hpBar` links the bars by path, `canvasMain` the part the
// section changes hide.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/units/Hit.h"

namespace game {

class CharacterCounter;
class CharacterMainController;
class HUD_HpBar;
class UnitBase;

class HUD_Arena : public engine::Component {
 public:
  static inline HUD_Arena* instance = nullptr;

  engine::Ref<engine::GameObject> canvasMain;
  engine::Ref<CharacterCounter> charCounter;  // the scene's registry when not authored
  std::vector<engine::Ref<HUD_HpBar>> hpBar;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("canvasMain", &HUD_Arena::canvasMain).Field("charCounter", &HUD_Arena::charCounter).Field("hpBar", &HUD_Arena::hpBar);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  HUD_HpBar* Bar(size_t index) const;
  const std::vector<engine::Ref<UnitBase>>& bosses() const { return enemyBosUnitBase_; }

 private:
  void PlayerRegistered(engine::GameObject* g);
  void BosRegistered(engine::GameObject* g);
  void BuildingRegistered(engine::GameObject* g);
  void PlayerHit(const Hit* hit);
  void EnemyHit(const Hit* hit, engine::GameObject* g);
  void BuildingHit(const Hit* hit);
  void ShowBar(size_t index, UnitBase& unit, bool withController);
  void SetShown(size_t index, bool shown);
  bool Shown(size_t index) const;
  UnitBase* FirstBos();
  UnitBase* FirstBuilding();

  engine::Ref<UnitBase> playerUnitBase_;
  std::vector<engine::Ref<UnitBase>> allyMobUnitBase_, enemyBosUnitBase_, enemyMobUnitBase_, enemyBuildingItem_;
};

}  // namespace game
