#include "game/destructibles/Shadow_Item.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/physics/Physics2D.h"

namespace game {

void Shadow_Item::Update() {
  if (!isShadowSystemOn) return;
  engine::RaycastHit2D hit =
      engine::Physics2D::Raycast(scene(), transform().position(), {0.0f, -1.0f}, rayGroundFinderLenght, groundMask);
  if (!hit) {
    if (engine::GameObject* s = shadow.Get()) s->SetActive(false);
    return;
  }
  shadowPosition = hit.point;
  engine::GameObject* s = shadow.Get();
  if (!s && shadowPrefab) {
    s = engine::Instantiate(shadowPrefab, scene(), shadowPosition);
    shadow = s;
  }
  if (!s) return;
  s->SetActive(true);
  s->transform().SetPosition(shadowPosition);
}

// A prop destroyed some other way must not leave its shadow lying on the street.
void Shadow_Item::OnDestroy() { DestroyShadow(); }

void Shadow_Item::DestroyShadow() {
  if (engine::GameObject* s = shadow.Get()) Destroy(s);
  shadow.Reset();
  isShadowSystemOn = false;
}

SIDEBRAWL_COMPONENT(Shadow_Item);

}  // namespace game
