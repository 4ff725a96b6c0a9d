#include "game/destructibles/FxWallExplode.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void FxWallExplode::SetExplodePhysics(engine::Vec2 force) {
  StartFading();
  for (auto& ref : bodyParts)
    if (engine::Rigidbody2D* rb = ref.Get())
      rb->AddForce({force.x, force.y * engine::Random::Range(1.0f, 3.0f)}, engine::ForceMode2D::Impulse);
}

SIDEBRAWL_COMPONENT(FxWallExplode);

}  // namespace game
