#include "game/destructibles/FxBarrelExplode.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void FxBarrelExplode::OnEnable() {
  FxPartsExplode::OnEnable();
  static const engine::Vec2 kPush[3] = {{0.0f, 20.0f}, {-5.0f, 20.0f}, {5.0f, 20.0f}};
  for (size_t i = 0; i < 3 && i < bodyParts.size(); ++i)
    if (engine::Rigidbody2D* rb = bodyParts[i].Get()) rb->AddForce(kPush[i], engine::ForceMode2D::Impulse);
  StartFading();
}

SIDEBRAWL_COMPONENT(FxBarrelExplode);

}  // namespace game
