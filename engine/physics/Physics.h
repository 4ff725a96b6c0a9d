#pragma once
// Physics settings shared by every scene's world: gravity, solver iterations, query
// defaults and the layer collision matrix. They come from content/physics.json, which
// also names the layers (engine::Layers). World units are metres, time is seconds.
//
//   {
//     "gravity": [0, -30],
//     "velocityIterations": 8, "positionIterations": 3,
//     "queriesHitTriggers": true, "queriesStartInColliders": true,
//     "layers": ["Default", "TransparentFX", "", ..., "Player", "Enemy"],   // index = layer
//     "ignoreCollisions": [["Player", "Enemy"], ["Camera", "*"]],          // "*" = every layer
//     "allowCollisions": [["Camera", "WallLimit"]]                         // applied after the ignores
//   }
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/LoadContext.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

struct PhysicsSettings {
  // Projectile arcs are solved for a fall of 30 m/s^2 at gravity scale 1, so that is the default.
  Vec2 gravity{0.0f, -30.0f};
  int velocityIterations = 8;
  int positionIterations = 3;
  // Whether queries report trigger colliders unless a call says otherwise.
  bool queriesHitTriggers = true;
  // Whether ray and shape casts report colliders they start inside (at distance 0).
  bool queriesStartInColliders = true;
  // Bit j of collisionMask[i]: layers i and j collide. Kept symmetric.
  std::array<uint32_t, Layers::kCount> collisionMask{};

  PhysicsSettings() { collisionMask.fill(0xffffffffu); }
};

class Physics {
 public:
  // Reads the settings file under the content root, names the layers and sets the
  // matrix. On errors (logged with file and field) the faulty parts keep their defaults.
  static bool LoadSettings(const std::string& relative = "physics.json");
  // Parses settings from JSON; layer names go to `layerNames`. Errors go to ctx.
  static void Parse(const nlohmann::json& j, LoadContext& ctx, PhysicsSettings& out,
                    std::array<std::string, Layers::kCount>& layerNames);

  static const PhysicsSettings& settings() { return state_; }
  // Back to the defaults: everything collides, gravity (0, -30). Layer names stay.
  static void ResetSettings();

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // The layers that collide with `layer`.
  static uint32_t GetLayerCollisionMask(int layer);
  static void SetQueriesHitTriggers(bool value) { state_.queriesHitTriggers = value; }
  static void SetQueriesStartInColliders(bool value) { state_.queriesStartInColliders = value; }
  // New worlds start with this gravity; live worlds keep theirs (PhysicsWorld::SetGravity).
  static void SetDefaultGravity(Vec2 g) { state_.gravity = g; }

  // Bumped whenever the matrix changes, so worlds re-filter their colliders.
  static uint32_t matrixRevision() { return revision_; }

 private:
  static inline PhysicsSettings state_{};
  static inline uint32_t revision_ = 1;
};

}  // namespace engine
