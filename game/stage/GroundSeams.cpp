#include "game/stage/GroundSeams.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/Colliders2D.h"
#include "game/character/GroundType.h"

namespace game {
namespace {

struct GroundBox {
  engine::BoxCollider2D* box;
  float left, right, bottom, top;
};

bool Near(float a, float b) { return std::fabs(a - b) <= kSeamTolerance; }

// A wall or slope tag changes how a fighter treats the surface: only alike surfaces join.
bool SameSurface(const engine::BoxCollider2D& a, const engine::BoxCollider2D& b) {
  if (a.friction() != b.friction() || a.bounciness() != b.bounciness()) return false;
  const GroundType* ta = a.GetComponent<GroundType>();
  const GroundType* tb = b.GetComponent<GroundType>();
  if (!ta || !tb) return !ta && !tb;
  return ta->type == tb->type;
}

}  // namespace

int JoinGroundSeams(std::span<engine::GameObject* const> pieces) {
  const int ground = engine::Layers::NameToLayer("Ground");
  std::vector<GroundBox> boxes;
  for (engine::GameObject* piece : pieces) {
    if (!piece) continue;
    for (engine::BoxCollider2D* box : piece->GetComponentsInChildren<engine::BoxCollider2D>(true)) {
      const engine::Transform& t = box->transform();
      if (box->gameObject().layer() != ground || !box->enabled() || !box->gameObject().activeSelf() ||
          box->isTrigger() || box->usedByEffector() || box->attachedRigidbody() || std::fabs(t.rotation()) > 1e-4f)
        continue;
      const engine::Vec2 scale = t.lossyScale();
      const engine::Vec2 centre = t.TransformPoint(box->offset());
      const float hw = std::fabs(box->size().x * scale.x) * 0.5f, hh = std::fabs(box->size().y * scale.y) * 0.5f;
      if (hw <= 0.0f || hh <= 0.0f) continue;
      boxes.push_back({box, centre.x - hw, centre.x + hw, centre.y - hh, centre.y + hh});
    }
  }
  std::stable_sort(boxes.begin(), boxes.end(), [](const GroundBox& a, const GroundBox& b) { return a.left < b.left; });
  std::vector<bool> taken(boxes.size(), false);
  int joined = 0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (taken[i]) continue;
    GroundBox run = boxes[i];
    // The run grows rightwards one abutting box at a time; boxes in between that do not
    // fit (a step, a wall on top) are skipped, not crossed.
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      if (taken[j]) continue;
      const GroundBox& next = boxes[j];
      if (next.left > run.right + kSeamTolerance) break;
      if (!Near(next.left, run.right) || !Near(next.top, run.top) || !Near(next.bottom, run.bottom) ||
          !SameSurface(*run.box, *next.box))
        continue;
      run.right = next.right;
      next.box->SetEnabled(false);
      taken[j] = true;
      ++joined;
    }
    if (run.right == boxes[i].right) continue;
    // The first box covers the run, in its own object's units.
    engine::BoxCollider2D& first = *boxes[i].box;
    const engine::Transform& t = first.transform();
    const engine::Vec2 centre = t.InverseTransformPoint({(run.left + run.right) * 0.5f, (run.bottom + run.top) * 0.5f});
    const float sx = std::fabs(t.lossyScale().x);
    first.SetOffset(centre);
    first.SetSize({(run.right - run.left) / sx, first.size().y});
  }
  return joined;
}

}  // namespace game
