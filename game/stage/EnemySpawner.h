#pragma once
// One spawn door inside a chunk. It watches for the player in front of it (a door the
// player stands at is not used while the section has others), opens and closes with its
// sounds when the section's spawner asks, and puts units out through its opening.
#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class Character_Audio;

// Authored; no behaviour depends on it.
enum class spawnDirection { left = 0, right = 1, random = 2 };

class EnemySpawner : public engine::Component {
 public:
  // The "Stay" hum starts this long (seconds) after the "On" clank.
  static constexpr float kStayDelay = 0.7f;
  // A door without an animator slides its shutter at this speed (world units a second).
  static constexpr float kShutterSpeed = 9.0f;

  engine::Ref<Character_Audio> audioC;
  bool readySpawn = true;  // no player near the door; refreshed every frame
  engine::Vec2 spawnOffset;  // where units appear, from the door
  spawnDirection direction = spawnDirection::random;
  engine::Vec2 moveRangeDuration;
  engine::Ref<engine::Animator> anim;  // found among the children at creation
  engine::LayerMask detectorLayerMask;
  engine::Vec2 detectorOffsetPoint;
  float detectorRadius = 2.0f;
  // Without an animator: the shutter that rises by `shutterRise` world units while open.
  engine::Ref<engine::Transform> shutter;
  float shutterRise = 2.6f;
  // A warning lamp over the door, lit while it is open.
  engine::Ref<engine::SpriteRenderer> lamp;
  engine::Color lampOpenColor = engine::Color::White();
  engine::Color lampClosedColor = engine::Color::White();

  void Awake() override;
  void Update() override;

  // Creates the unit at the door (plus spawnOffset) under the parent.
  void Spawn(const engine::Template* unit, engine::GameObject*& spawnedUnit, engine::Transform* parent);
  // The door's "Open" bool, on its animator when it has one.
  void SetOpen(bool open);
  bool IsOpen() const { return open_; }
  void OpenSound();
  void CloseSound();
  // Whether the player's fighter is inside the detector circle.
  bool PlayerNear() const;

  static void Describe(engine::Fields<EnemySpawner>& f);

 private:
  bool flagSfxOpen = false;
  bool flagSfxClose = true;  // a door starts closed: no close sound before it ever opened
  bool open_ = false;
  float shutterOpen_ = 0.0f;  // how far the shutter has risen
  engine::Vec2 shutterRest_;
};

}  // namespace game

SIDEBRAWL_ENUM_NAMES(game::spawnDirection, "left", "right", "random");
