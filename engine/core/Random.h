#pragma once
// The run's random numbers. One generator, seeded once per run (`--seed`), so a run
// with scripted input replays exactly. Our own arithmetic, not <random>'s
// distributions, so the same seed gives the same numbers with any standard library.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  // The last seed given (0 before any), for streams of their own derived from the run's.
  static uint64_t seed();
  static uint64_t NextU64();
  // A float in [0, 1].
  static float value();
  // A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // An int in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  static bool Chance(float probability) { return value() < probability; }

  template <class T>
  static void Shuffle(std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(Range(0, static_cast<int>(i)))]);
  }
};

}  // namespace engine
