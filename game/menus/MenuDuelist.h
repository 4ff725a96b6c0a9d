#pragma once
// A fighter of the menu's background fight: it trades blows for ever, so its health
// comes back before any hit could end it. The hero's duelist fights for the player's
// side, as the registry's player.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class UnitBase;

class MenuDuelist : public engine::Component {
 public:
  bool isHero = true;
  // Health is topped up below this share of the maximum; no single hit takes more.
  float refillBelow = 0.6f;

  void Awake() override;
  void Start() override;
  void Update() override;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("isHero", &MenuDuelist::isHero).Field("refillBelow", &MenuDuelist::refillBelow).Range(0, 1);
  }

 private:
  UnitBase* unit_ = nullptr;
};

}  // namespace game
