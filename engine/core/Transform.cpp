/*
 * Stores only local values and works out world pose by walking up the parent chain at each call,
 * so moving a parent needs no update of its children. World setters convert into the parent's
 * space and go through the local setters, which bump the version. A root has no parent list to sit
 * in, so the scene keeps its membership and sibling order.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Scales first, then rotates, then translates. At 90 degrees with scale (2, 1) the columns are (0,
// 2) and (-1, 0), so the point (1, 0) lands at t + (0, 2).
Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
  float r = degrees * kDeg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  // A map flattened by a zero scale has no inverse; the identity returned instead avoids the
  // division and leaves points unchanged.
  if (std::fabs(det) < 1e-12f) return {};
  float id = 1.0f / det;
  Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Affine2 Transform::localToWorld() const {
  Affine2 local = Affine2::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorld() * local : local;
}

Vec2 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec2 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void Transform::SetRotation(float worldDegrees) {
  SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vec2 Transform::lossyScale() const {
  return parent_ ? Vec2::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Each path part is matched against direct children only, and the first of equal names wins. An
// empty path gives this transform; a missing part or a step above the root gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    if (part == ".") {
      next = t;
    } else if (part == "..") {
      next = t->parent_;
    } else {
      for (Transform* c : t->children_)
        if (c->gameObject().name() == part) {
          next = c;
          break;
        }
    }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject().scene().RootSiblingIndex(&gameObject());
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    gameObject().scene().SetRootSiblingIndex(&gameObject(), index);
    return;
  }
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // The list is already one shorter here, so with three siblings a huge index clamps to 2 and
  // inserts at the end.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // The world pose must be read while the old parent is still linked, since these getters walk
  // parent_.
  Vec2 wp = position();
  float wr = rotation();
  Vec2 ws = lossyScale();
  Scene& scene = gameObject().scene();
  bool wasRoot = parent_ == nullptr;
  DetachFromParent();
  if (wasRoot) scene.RemoveRoot(&gameObject());
  parent_ = newParent;
  if (newParent)
    newParent->children_.push_back(this);
  else
    scene.AddRoot(&gameObject());
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    // A world scale of 2 under a parent scale of 4 gives a local 0.5; a zero parent scale skips
    // the division.
    Vec2 ps = newParent ? newParent->lossyScale() : Vec2{1, 1};
    SetLocalScale({ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y});
  }
  ++version_;
  scene.RefreshActive(&gameObject());
}

}  // namespace engine
