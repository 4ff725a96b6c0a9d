#pragma once
// Comparers that order lists of units for target selection. Each gives Compare (-1, 0,
// +1) and a strict "less" for std::sort: two equal entries are never less than each
// other. Empty entries (a unit already gone) sort first in every order, so a list with
// holes still sorts without touching them.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

template <class Derived>
struct UnitComparer {
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return static_cast<const Derived&>(*this).Compare(Ptr(a), Ptr(b)) < 0;
  }
  static const engine::GameObject* Ptr(const engine::GameObject* g) { return g; }
  static const engine::GameObject* Ptr(const engine::Ref<engine::GameObject>& r) { return r.Get(); }

 protected:
  static int Order(float ka, float kb) { return ka < kb ? -1 : (kb < ka ? 1 : 0); }
  // Empty entries first; 2 means both are present and the keys decide.
  static int Presence(const engine::GameObject* a, const engine::GameObject* b) {
    if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
    return 2;
  }
};

// Nearest first, by plane distance from pos.
struct DistanceSorter : UnitComparer<DistanceSorter> {
  engine::Vec2 pos;
  explicit DistanceSorter(engine::Vec2 p) : pos(p) {}
  int Compare(const engine::GameObject* a, const engine::GameObject* b) const {
    if (int p = Presence(a, b); p != 2) return p;
    return Order((a->transform().position() - pos).SqrLength(), (b->transform().position() - pos).SqrLength());
  }
};

// Farthest first.
struct DistanceSorterDescanding : UnitComparer<DistanceSorterDescanding> {
  engine::Vec2 pos;
  explicit DistanceSorterDescanding(engine::Vec2 p) : pos(p) {}
  int Compare(const engine::GameObject* a, const engine::GameObject* b) const {
    if (int p = Presence(a, b); p != 2) return p;
    return Order((b->transform().position() - pos).SqrLength(), (a->transform().position() - pos).SqrLength());
  }
};

// Ascending by how far |x| is from |baseXPos|.
struct DistanceComparer : UnitComparer<DistanceComparer> {
  float baseXPos;
  explicit DistanceComparer(float base) : baseXPos(base) {}
  int Compare(const engine::GameObject* a, const engine::GameObject* b) const {
    if (int p = Presence(a, b); p != 2) return p;
    auto key = [this](const engine::GameObject* g) {
      return std::fabs(std::fabs(g->transform().position().x) - std::fabs(baseXPos));
    };
    return Order(key(a), key(b));
  }
};

// Buildings, then bosses, then elites and mobs, then items.
struct TargetTypeSorter : UnitComparer<TargetTypeSorter> {
  static int Rank(const engine::GameObject* g);
  int Compare(const engine::GameObject* a, const engine::GameObject* b) const {
    if (int p = Presence(a, b); p != 2) return p;
    int ra = Rank(a), rb = Rank(b);
    return ra < rb ? -1 : (rb < ra ? 1 : 0);
  }
};

struct ValueSorter {
  int Compare(int a, int b) const { return a < b ? -1 : (b < a ? 1 : 0); }
  bool operator()(int a, int b) const { return a < b; }
};

}  // namespace game
