#include "game/skills/FX_Aim_Circle_Snipe.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace game {

void FX_Aim_Circle_Snipe::Describe(engine::Fields<FX_Aim_Circle_Snipe>& f) {
  f.Field("aiming", &FX_Aim_Circle_Snipe::aiming).Field("aimLocked", &FX_Aim_Circle_Snipe::aimLocked);
}

void FX_Aim_Circle_Snipe::OnEnable() {
  if (engine::Transform* g = aiming.Get()) g->gameObject().SetActive(true);
  if (engine::Transform* g = aimLocked.Get()) g->gameObject().SetActive(false);
}

void FX_Aim_Circle_Snipe::AimLocked() {
  if (engine::Transform* g = aiming.Get()) g->gameObject().SetActive(false);
  if (engine::Transform* g = aimLocked.Get()) g->gameObject().SetActive(true);
}

SIDEBRAWL_COMPONENT(FX_Aim_Circle_Snipe);

}  // namespace game
