#include "game/camera/OutFrameIndicator.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera2D.h"
#include "game/camera/ObjectGameViewVisibility.h"
#include "game/character/CharacterMainController.h"
#include "game/units/CharacterCounter.h"
#include "game/units/UnitBase.h"

namespace game {

void OutFrameIndicator::Awake() {
  mainController = GetComponentInParent<CharacterMainController>(true);
  if (CharacterMainController* hub = mainController.Get())
    visibility_ = hub->GetComponent<ObjectGameViewVisibility>();
}

engine::GameObject* OutFrameIndicator::RegistryPlayer() const {
  CharacterCounter* c = CharacterCounter::instance;
  return c ? c->player.Get() : nullptr;
}

void OutFrameIndicator::Start() {
  if (!player) player = RegistryPlayer();
}

bool OutFrameIndicator::UnitVisible() const {
  if (const ObjectGameViewVisibility* v = visibility_.Get()) return v->Check();
  // Without a visibility report the camera's view test of the unit's place stands in.
  const engine::Camera2D* cam = engine::Camera2D::main();
  const CharacterMainController* hub = mainController.Get();
  return cam && cam->IsVisible((hub ? hub->transform() : transform()).position());
}

void OutFrameIndicator::Update() {
  isVisible = UnitVisible();
  CharacterMainController* hub = mainController.Get();
  const UnitBase* unit = hub ? hub->GetComponent<UnitBase>() : nullptr;
  if (!unit || unit->unitFaction != Faction::enemy) {
    gameObject().SetActive(false);
    return;
  }
  if (!player) {
    player = RegistryPlayer();
    return;
  }
  engine::GameObject* marker = indicator.Get();
  if (!marker) return;
  if (isVisible) {
    if (marker->activeSelf()) marker->SetActive(false);
    return;
  }
  if (!marker->activeSelf()) marker->SetActive(true);
  const engine::Vec2 from = transform().position();
  const engine::Vec2 dir = player->transform().position() - from;
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast(scene(), from, dir, engine::Physics2D::kMaxDistance,
                                                              engine::LayerMask::GetMask({"Camera"}));
  if (hit) marker->transform().SetPosition(hit.point);
}

SIDEBRAWL_COMPONENT(OutFrameIndicator);

}  // namespace game
