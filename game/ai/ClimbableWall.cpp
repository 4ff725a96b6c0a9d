#include "game/ai/ClimbableWall.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"

namespace game {

namespace {
// Few walls stand in a battle; a flat list is the cheapest lookup.
std::vector<ClimbableWall*>& Active() {
  static std::vector<ClimbableWall*> walls;
  return walls;
}
}  // namespace

void ClimbableWall::OnEnable() {
  auto& all = Active();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void ClimbableWall::OnDisable() {
  auto& all = Active();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void ClimbableWall::InScene(const engine::Scene& scene, std::vector<ClimbableWall*>& out) {
  out.clear();
  for (ClimbableWall* w : Active())
    if (&w->scene() == &scene && w->Shape()) out.push_back(w);
}

bool ClimbableWall::IsClimbable(const engine::Collider2D* c) {
  if (!c) return false;
  const ClimbableWall* w = c->gameObject().GetComponent<ClimbableWall>();
  return w && w->isActiveAndEnabled();
}

void ClimbableWall::Start() { MakePoints(); }

void ClimbableWall::MakePoints() {
  constexpr float kInside = 0.1f, kAboveFoot = 0.3f;
  for (int i = 0; i < 2; ++i) {
    if (points_[i]) continue;
    const float side = i == 0 ? -1.0f : 1.0f;
    engine::GameObject* p = scene().CreateGameObject(i == 0 ? "Climb Point Left" : "Climb Point Right", &transform());
    p->transform().SetPosition({Face(side) - side * kInside, Foot() + kAboveFoot});
    points_[i] = p;
  }
}

engine::GameObject* ClimbableWall::Point(float side) {
  MakePoints();
  return points_[side < 0.0f ? 0 : 1].Get();
}

float ClimbableWall::SideOf(const engine::GameObject* point) const {
  if (!point) return 0.0f;
  if (point == points_[0].Get()) return -1.0f;
  if (point == points_[1].Get()) return 1.0f;
  return 0.0f;
}

const engine::Collider2D* ClimbableWall::Shape() const { return GetComponent<engine::Collider2D>(); }

float ClimbableWall::Left() const {
  const engine::Collider2D* c = Shape();
  return c ? c->bounds().min().x : transform().position().x;
}

float ClimbableWall::Right() const {
  const engine::Collider2D* c = Shape();
  return c ? c->bounds().max().x : transform().position().x;
}

float ClimbableWall::Foot() const {
  const engine::Collider2D* c = Shape();
  return c ? c->bounds().min().y : transform().position().y;
}

SIDEBRAWL_COMPONENT(ClimbableWall);

}  // namespace game
