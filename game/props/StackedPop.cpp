/*
 * Keeps a shared list of enabled pops and gives each one the lowest free line among its placed
 * neighbours. OnEnable marks the pop unplaced, and its next LateUpdate chooses the line and lifts
 * the label.
 */
#include "game/props/StackedPop.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"

namespace game {

std::vector<StackedPop*>& StackedPop::Showing() {
  static std::vector<StackedPop*> showing;
  return showing;
}

void StackedPop::Awake() {
  // The authored height is kept so that lifts from earlier showings do not add up.
  if (engine::Transform* t = label.Get()) baseY_ = t->localPosition().y;
}

void StackedPop::OnEnable() {
  line_ = -1;
  Showing().push_back(this);
}

StackedPop::~StackedPop() { OnDisable(); }

void StackedPop::OnDisable() {
  auto& s = Showing();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

void StackedPop::LateUpdate() {
  if (line_ >= 0) return;
  const engine::Vec2 at = transform().position();
  std::vector<int> taken;
  for (StackedPop* other : Showing()) {
    if (other == this || other->line_ < 0 || &other->scene() != &scene()) continue;
    const engine::Vec2 d = other->transform().position() - at;
    if (std::fabs(d.x) < reach && std::fabs(d.y) < reach) taken.push_back(other->line_);
  }
  line_ = 0;
  while (std::find(taken.begin(), taken.end(), line_) != taken.end()) ++line_;
  if (engine::Transform* t = label.Get()) {
    engine::Vec2 p = t->localPosition();
    t->SetLocalPosition({p.x, baseY_ + line_ * lineHeight});
  }
}

SIDEBRAWL_COMPONENT(StackedPop);

}  // namespace game
