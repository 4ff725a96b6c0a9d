#pragma once
// The small health bar that hangs over a fighter in the world, coloured by side so the
// player, allies and foes read apart at a glance. It stays upright and unmirrored
// whichever way the fighter faces, and out from under the on-screen controls.
//
// Hook-up: on the bar's root (a world-space canvas) under the fighter's root.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/units/Hit.h"

namespace engine {
class Image;
}

namespace game {

class UnitBase;

class CharacterWorldHpBar : public engine::Component {
 public:
  engine::Ref<UnitBase> unitBase;          // the unit among the parents, at creation
  engine::Ref<engine::Image> imgFillHpBar;
  engine::Color playerColor = engine::Color::Hex(0x4fd46a);
  engine::Color allyColor = engine::Color::Hex(0x4aa3ff);
  engine::Color enemyColor = engine::Color::Hex(0xe8523f);
  float height = 2.3f;                     // world units above the fighter's feet
  engine::Vec2 halfSize{0.45f, 0.08f};     // world units, what must stay clear of the controls

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("imgFillHpBar", &CharacterWorldHpBar::imgFillHpBar)
        .Field("playerColor", &CharacterWorldHpBar::playerColor)
        .Field("allyColor", &CharacterWorldHpBar::allyColor)
        .Field("enemyColor", &CharacterWorldHpBar::enemyColor)
        .Field("height", &CharacterWorldHpBar::height).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
        .Field("halfSize", &CharacterWorldHpBar::halfSize).Range(0, engine::Limits::kDistance);
  }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  void UnitBase_OnTakeHit(const Hit* hit, engine::GameObject* unit);
  void UnitBase_OnRecieveHp(const Hit* hit, engine::GameObject* unit);
  void UnitBase_OnDie(engine::GameObject* unit, engine::Vec2 force);
  // Fill = the WallDestroyable-style direct setting, 0 to 1.
  void SetFill(float percentHpLeft);

  float fill() const;
  // The colour the bar took for its unit's side.
  engine::Color SideColor() const;

 private:
  void Refresh();
  float scale_ = 0.01f;  // the canvas's world units per canvas unit, as authored
};

}  // namespace game
