#pragma once
// A fallen fighter's breaking effect (a robot's scrap, a golem's rubble): the pieces
// start from their authored places, an optional blast shows with them, the death blow
// throws and spins them, and the effect removes itself after 5 s.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class FxJunkExplode : public engine::Component {
 public:
  const engine::Template* explosion = nullptr;  // may be empty
  engine::Vec2 explosionScale{1.0f, 1.0f};
  std::vector<engine::Ref<engine::Rigidbody2D>> bodyParts;
  std::vector<engine::Vec2> defaultPos;

  static constexpr float kLifeSeconds = 5.0f;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("explosion", &FxJunkExplode::explosion)
        .Field("explosionScale", &FxJunkExplode::explosionScale).Range(0, engine::Limits::kScale)
        .Field("bodyParts", &FxJunkExplode::bodyParts);
  }

  void OnEnable() override;
  void ExplodePhysics(engine::Vec2 force);
};

}  // namespace game
