/*
 * Opens a section's exit once, in two stages. OpenTheDoor starts the animation and removes the
 * wall at once, while the door's colliders stay until the delay has run out. Update moves the
 * panel only for a door without an Animator.
 */
#include "game/stage/BoundaryRight.h"

#include <algorithm>

#include "engine/assets/ReadValue.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"

namespace game {

void BoundaryRight::Describe(engine::Fields<BoundaryRight>& f) {
  f.Field("door", &BoundaryRight::door)
      .Field("climbaleWall", &BoundaryRight::climbaleWall)
      .Field("nextStageTrigger", &BoundaryRight::nextStageTrigger);
}

void BoundaryRight::OpenTheDoor() {
  // A repeated call would reset openedFor_ and make the panel rise a second time.
  if (opening_) return;
  opening_ = true;
  openedFor_ = 0.0f;
  engine::GameObject* d = door.Get();
  if (d)
    if (auto* anim = d->GetComponentInChildren<engine::Animator>()) anim->SetTrigger("Active");
  if (engine::GameObject* wall = climbaleWall.Get()) wall->SetActive(false);
  Invoke("FreeTheWay", kColliderOffDelay, [this] {
    if (engine::GameObject* d2 = door.Get())
      for (auto* c : d2->GetComponents<engine::Collider2D>()) c->SetEnabled(false);
  });
}

void BoundaryRight::Update() {
  if (!opening_) return;
  engine::GameObject* d = door.Get();
  if (!d || d->transform().children().empty()) return;
  // Without an authored opening clip the panel slides up over the same half second.
  if (d->GetComponentInChildren<engine::Animator>()) return;
  // Moving by the difference of two clamped fractions makes the total rise exactly kShutterRise at
  // any frame rate: from 0.2 s to 0.3 s is 0.4 to 0.6, or 0.9 units.
  const float before = std::min(openedFor_ / kColliderOffDelay, 1.0f);
  openedFor_ += engine::Time::deltaTime();
  const float after = std::min(openedFor_ / kColliderOffDelay, 1.0f);
  engine::Transform* panel = d->transform().children().front();
  panel->SetLocalPosition(panel->localPosition() + engine::Vec2{0.0f, (after - before) * kShutterRise});
}

SIDEBRAWL_COMPONENT(BoundaryRight);

}  // namespace game
