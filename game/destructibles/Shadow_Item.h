#pragma once
// A round shadow on the ground under an airborne prop (a barrel knocked flying, a
// launched boulder), so the player can read where it will come down. The shadow is a
// scene object of its own, made on first need, and hidden while no ground is in reach.
#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"

namespace game {

class Shadow_Item : public engine::Component {
 public:
  bool isShadowSystemOn = true;
  engine::LayerMask groundMask;
  float rayGroundFinderLenght = 8.0f;  // world units straight down
  const engine::Template* shadowPrefab = nullptr;
  engine::Ref<engine::GameObject> shadow;
  engine::Vec2 shadowPosition;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("isShadowSystemOn", &Shadow_Item::isShadowSystemOn)
        .Field("groundMask", &Shadow_Item::groundMask)
        .Field("rayGroundFinderLenght", &Shadow_Item::rayGroundFinderLenght).Range(0, engine::Limits::kDistance)
        .Field("shadowPrefab", &Shadow_Item::shadowPrefab).Required();
  }

  void Update() override;
  void OnDestroy() override;
  void DestroyShadow();
};

}  // namespace game
