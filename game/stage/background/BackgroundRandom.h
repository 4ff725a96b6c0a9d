#pragma once
// The random numbers the city behind the street is drawn with: a stream of its own per
// piece of scenery, from the run's seed and where that piece stands, so one seed always
// lays the same city, another seed another, and none of it moves the numbers the
// fight itself draws (a replayed run stays the same with or without a backdrop).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Component;
}

namespace game {

class BackgroundRandom {
 public:
  explicit BackgroundRandom(uint64_t salt);
  // A stream for one component: salted by its object's name, world position and kind.
  static BackgroundRandom For(const engine::Component& c);

  float value();  // [0, 1]
  // Reals between the two ends, in either order.
  float Range(float a, float b);
  float Range(engine::Vec2 range) { return Range(range.x, range.y); }
  // Whole numbers between the two ends, both included, in either order.
  int RangeInt(int a, int b);
  // A random index of a list of `count`; -1 when it is empty.
  int Index(size_t count);

 private:
  uint64_t state_;
  uint64_t Next();
};

}  // namespace game
