#include "game/stage/background/BackgroundRandom.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace game {
namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

uint64_t HashText(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Positions in hundredths, so a float's last bit never changes the city.
uint64_t Quantised(float v) { return static_cast<uint64_t>(static_cast<int64_t>(std::lround(v * 100.0f))); }

}  // namespace

BackgroundRandom::BackgroundRandom(uint64_t salt) : state_(Mix(engine::Random::seed() * 0xD1B54A32D192ED03ull, salt)) {}

BackgroundRandom BackgroundRandom::For(const engine::Component& c) {
  const engine::Vec2 p = c.transform().position();
  uint64_t salt = HashText(c.gameObject().name());
  salt = Mix(salt, HashText(typeid(c).name()));
  salt = Mix(salt, Quantised(p.x));
  salt = Mix(salt, Quantised(p.y));
  return BackgroundRandom(salt);
}

uint64_t BackgroundRandom::Next() {
  // splitmix64: small, fast and well spread for a handful of draws per piece.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float BackgroundRandom::value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

float BackgroundRandom::Range(float a, float b) {
  if (a > b) std::swap(a, b);
  return a + (b - a) * value();
}

int BackgroundRandom::RangeInt(int a, int b) {
  if (a > b) std::swap(a, b);
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
  return a + static_cast<int>(Next() % span);
}

int BackgroundRandom::Index(size_t count) { return count == 0 ? -1 : static_cast<int>(Next() % count); }

}  // namespace game
