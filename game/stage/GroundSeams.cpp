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
  bool guest;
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

int JoinGroundSeams(std::span<engine::GameObject* const> pieces, std::span<engine::GameObject* const> guests) {
  const int ground = engine::Layers::NameToLayer("Ground");
  std::vector<GroundBox> boxes;
  auto collect = [&](std::span<engine::GameObject* const> from, bool guest) {
    for (engine::GameObject* piece : from) {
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
        boxes.push_back({box, centre.x - hw, centre.x + hw, centre.y - hh, centre.y + hh, guest});
      }
    }
  };
  collect(pieces, false);
  collect(guests, true);
  std::stable_sort(boxes.begin(), boxes.end(), [](const GroundBox& a, const GroundBox& b) { return a.left < b.left; });
  std::vector<bool> taken(boxes.size(), false);
  std::vector<size_t> run;
  int joined = 0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (taken[i]) continue;
    run.assign(1, i);
    float right = boxes[i].right;
    // The box that will cover the run: the first that is not a guest, whose surface the
    // run takes.
    const GroundBox* owner = boxes[i].guest ? nullptr : &boxes[i];
    // The run grows rightwards one abutting box at a time; boxes in between that do not
    // fit (a step, a wall on top) are skipped, not crossed.
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      if (taken[j]) continue;
      const GroundBox& next = boxes[j];
      if (next.left > right + kSeamTolerance) break;
      if (!Near(next.left, right) || !Near(next.top, boxes[i].top) || !Near(next.bottom, boxes[i].bottom) ||
          (!next.guest && owner && !SameSurface(*owner->box, *next.box)))
        continue;
      right = next.right;
      run.push_back(j);
      if (!owner && !next.guest) owner = &next;
    }
    if (run.size() < 2 || !owner) continue;
    for (size_t k : run) {
      taken[k] = true;
      if (boxes[k].box != owner->box) boxes[k].box->SetEnabled(false);
    }
    joined += static_cast<int>(run.size()) - 1;
    // The owner covers the run, in its own object's units.
    engine::BoxCollider2D& cover = *owner->box;
    const engine::Transform& t = cover.transform();
    const float left = boxes[i].left;
    const engine::Vec2 centre = t.InverseTransformPoint({(left + right) * 0.5f, (owner->bottom + owner->top) * 0.5f});
    const float sx = std::fabs(t.lossyScale().x);
    cover.SetOffset(centre);
    cover.SetSize({(right - left) / sx, cover.size().y});
  }
  return joined;
}

}  // namespace game
