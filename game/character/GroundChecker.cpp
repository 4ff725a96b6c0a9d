#include "game/character/GroundChecker.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/character/CharacterMainController.h"
#include "game/character/GroundType.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {

namespace {
constexpr float kFloorTolerance = 0.05f;  // world units; a body resting on a floor sinks a little into it

// The probe results are only read inside one call, so one buffer serves every fighter.
std::vector<engine::Collider2D*>& ProbeBuffer() {
  // The next probe overwrites the contents, so results must be used up before another overlap is
  // made.
  static std::vector<engine::Collider2D*> buffer;
  return buffer;
}

// Own means on the same rigidbody, which covers child colliders, or on the hub's object itself.
// Without a hub nothing counts as own.
bool IsOwn(const engine::Collider2D* c, const CharacterMainController* hub) {
  if (!hub) return false;
  engine::Rigidbody2D* own = hub->body();
  return (own && c->attachedRigidbody() == own) || &c->gameObject() == &hub->gameObject();
}
}  // namespace

void GroundChecker::Describe(engine::Fields<GroundChecker>& f) {
  f.Field("shadow", &GroundChecker::shadow)
      .Field("booster", &GroundChecker::booster)
      .Field("layerGroundDetect", &GroundChecker::layerGroundDetect)
      .Field("unitLayers", &GroundChecker::unitLayers)
      .Field("groundDetectorSize", &GroundChecker::groundDetectorSize).Range(0, engine::Limits::kDistance)
      .Field("groundDetectorOffset", &GroundChecker::groundDetectorOffset).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("onWallSizeDetector", &GroundChecker::onWallSizeDetector).Range(0, engine::Limits::kDistance)
      .Field("onWallLayerMask", &GroundChecker::onWallLayerMask);
}

void GroundChecker::Awake() { mainControl = GetComponent<CharacterMainController>(); }

void GroundChecker::Start() {
  // Masks left unauthored take the layers every stage uses; names resolve only once the
  // physics settings are loaded, hence here rather than as member defaults.
  if (layerGroundDetect.bits == 0)
    layerGroundDetect = engine::LayerMask::GetMask({"Ground", "Platform", "DestroyableItem", "DestroyableWall"});
  if (onWallLayerMask.bits == 0) onWallLayerMask = engine::LayerMask::GetMask({"Ground", "DestroyableWall"});
}

bool GroundChecker::IsInLayerMask(const engine::GameObject& obj, engine::LayerMask mask) {
  return mask.Contains(obj.layer());
}

// Expects the grounded state: the booster objects are shown when it is false.
void GroundChecker::Booster(bool isActive) {
  for (auto& b : booster)
    if (engine::GameObject* g = b.Get()) g->SetActive(!isActive);
}

// GroundDetector returns through here on each path, which keeps the shadow and boosters in step
// with its answer.
bool GroundChecker::Grounded(bool grounded) {
  if (engine::GameObject* s = shadow.Get()) s->SetActive(grounded);
  Booster(grounded);
  return grounded;
}

bool GroundChecker::GroundDetector() {
  CharacterMainController* hub = mainControl.Get();
  UnitBase* unit = hub ? hub->unitBase.Get() : GetComponent<UnitBase>();
  Stats* st = hub ? hub->stats.Get() : nullptr;
  const bool alive = unit && unit->isAlive;
  // Dead mobs and elites are never grounded, so their bodies keep falling.
  if (unit && !alive && (unit->type == UnitType::mob || unit->type == UnitType::elite)) return Grounded(false);

  const engine::Vec2 centre = transform().position() + groundDetectorOffset;
  auto& cols = ProbeBuffer();
  engine::Physics2D::OverlapBoxNonAlloc(scene(), centre, groundDetectorSize, 0.0f, layerGroundDetect, cols);
  const int kGround = engine::Layers::NameToLayer("Ground");
  const int kPlatform = engine::Layers::NameToLayer("Platform");
  const int kDestroyableItem = engine::Layers::NameToLayer("DestroyableItem");
  const int kDestroyableWall = engine::Layers::NameToLayer("DestroyableWall");

  bool grounded = false;
  bool any = false;
  for (engine::Collider2D* c : cols) {
    if (IsOwn(c, hub)) continue;  // a fighter never stands on itself
    any = true;
    const engine::GameObject& obj = c->gameObject();
    const int layer = obj.layer();
    const bool solid = layer == kGround || layer == kPlatform;
    // Only solid ground under a living fighter changes isSlop. Untagged ground clears it, and a
    // GroundType of wall leaves it as it was.
    if (solid && alive) {
      if (auto* gt = obj.GetComponent<GroundType>()) {
        if (gt->type == GroundTypes::slop) isSlop = true;
      } else {
        isSlop = false;
      }
    }
    if (solid || layer == kDestroyableItem) {
      // For other dead units the first floor found is enough; gravity and surface flags are not
      // touched.
      if (!alive) return Grounded(true);
      if (solid) {
        // While a skill is in use the gravity scale is left alone, so a skill can hold its own
        // value.
        if (hub && !(st && st->isUsingSkill)) hub->SetGravityScale(1.0f);
        if (st) st->isFlying = false;
        isPlatform = obj.CompareTag("Platform");
        grounded = true;
      } else if (!obj.CompareTag("Building")) {
        // A destroyable item counts as floor unless it is tagged "Building", in which case it is
        // passed over.
        isPlatform = false;
        grounded = true;
      }
      continue;
    }
    if (layer == kDestroyableWall) {
      grounded = true;
      continue;
    }
    // What is left is expected to be a unit; a layer outside unitLayers ends the probe as not
    // grounded.
    if (!IsInLayerMask(obj, unitLayers)) {
      standOn = StepOnSumthing::none;
      return Grounded(false);
    }
    const engine::Vec2 d = obj.transform().position() - transform().position();
    // Another unit is stood on only when it is more than 1 unit away vertically and less than 1
    // sideways: an offset of (0.4, -1.6) counts, (1.2, -1.6) does not.
    if (std::fabs(d.y) > 1.0f && std::fabs(d.x) < 1.0f) {
      standOn = StepOnSumthing::unit;
      return Grounded(true);
    }
  }
  // With nothing underfoot the last platform must not be remembered.
  if (!any) isPlatform = false;
  if (grounded) {
    standOn = StepOnSumthing::ground;
    return Grounded(true);
  }
  standOn = StepOnSumthing::none;
  return Grounded(false);
}

bool GroundChecker::OnWallDetector() {
  CharacterMainController* hub = mainControl.Get();
  UnitBase* unit = hub ? hub->unitBase.Get() : GetComponent<UnitBase>();
  if (unit && !unit->isAlive) return false;
  auto& cols = ProbeBuffer();
  engine::Physics2D::OverlapBoxNonAlloc(scene(), transform().position(), onWallSizeDetector, 0.0f, onWallLayerMask,
                                        cols);
  // Fighters whose origin is at their feet have a wall probe that dips into the floor;
  // a surface that lies wholly below the feet is floor, not wall.
  const float feetY = transform().position().y + groundDetectorOffset.y;
  for (engine::Collider2D* c : cols) {
    if (IsOwn(c, hub)) continue;
    // With the feet at height 0, a surface whose top is at 0.04 is floor and one reaching 0.5 is a
    // wall.
    if (c->bounds().max().y <= feetY + kFloorTolerance) continue;
    return true;
  }
  return false;
}

// Probes the left and right halves of the wall box separately, with the same floor rule as
// OnWallDetector.
float GroundChecker::WallSide() {
  CharacterMainController* hub = mainControl.Get();
  auto& cols = ProbeBuffer();
  const engine::Vec2 at = transform().position();
  // Half the width but the full height. A box 1.2 wide gives two boxes 0.6 wide, centred 0.3 to
  // either side, which meet at the fighter's origin.
  const engine::Vec2 half{onWallSizeDetector.x * 0.5f, onWallSizeDetector.y};
  const float feetY = at.y + groundDetectorOffset.y;
  auto touches = [&](float side) {
    engine::Physics2D::OverlapBoxNonAlloc(scene(), {at.x + side * half.x * 0.5f, at.y}, half, 0.0f, onWallLayerMask,
                                          cols);
    for (engine::Collider2D* c : cols)
      if (!IsOwn(c, hub) && c->bounds().max().y > feetY + kFloorTolerance) return true;
    return false;
  };
  const bool left = touches(-1.0f), right = touches(1.0f);
  return left == right ? 0.0f : (right ? 1.0f : -1.0f);
}

// During the wait the ground probe sits at the object's origin, and the feet height used by the
// wall probes moves with it because they add the same offset.
engine::Routine GroundChecker::GetBackGroundDetector() {
  const engine::Vec2 previous = groundDetectorOffset;
  groundDetectorOffset = {0.0f, 0.0f};
  co_await engine::WaitForSeconds{0.05f};
  groundDetectorOffset = previous;
}

SIDEBRAWL_COMPONENT(GroundChecker);

}  // namespace game
