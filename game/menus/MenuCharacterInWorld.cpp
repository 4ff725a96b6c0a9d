#include "game/menus/MenuCharacterInWorld.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/UI.h"
#include "game/menus/MenuManager.h"

namespace game {

SIDEBRAWL_COMPONENT(MenuCharacterInWorld);

void MenuCharacterInWorld::Start() { defaultPosition = transform().position(); }

void MenuCharacterInWorld::OffSelection() {
  if (auto* g = selection.Get()) g->SetActive(false);
  if (auto* g = selected.Get()) g->SetActive(false);
}

void MenuCharacterInWorld::SideSelection() {
  if (auto* g = selection.Get()) g->SetActive(true);
  if (auto* g = selected.Get()) g->SetActive(false);
}

void MenuCharacterInWorld::SideSelected() {
  if (auto* g = selection.Get()) g->SetActive(false);
  if (auto* g = selected.Get()) g->SetActive(true);
}

engine::Vec2 MenuCharacterInWorld::SlotPosition() const {
  const engine::RectTransform* r = rect.Get();
  const engine::Camera2D* cam = engine::Camera2D::main();
  if (!r || !cam) return transform().position();
  const engine::Rect screen = r->GetScreenRect();
  // The feet stand at the bottom middle of the slot.
  return cam->ScreenToWorld(engine::UI::ToCameraScreen({screen.x + screen.width * 0.5f, screen.y}));
}

void MenuCharacterInWorld::LerpToPosition(bool endPos) {
  // A new move replaces one still running: the two would fight over the position.
  StopCoroutine(routine_);
  routine_ = StartCoroutine(LerpTo(endPos));
}

engine::Routine MenuCharacterInWorld::Glide(engine::Vec2 target, float seconds) {
  const engine::Vec2 from = transform().position();
  float elapsed = 0.0f;
  while (elapsed < seconds) {
    co_await engine::WaitForEndOfFrame{};
    elapsed += engine::Time::deltaTime();
    const float k = std::min(1.0f, elapsed / seconds);
    transform().SetPosition(from + (target - from) * k);
  }
  transform().SetPosition(target);
}

engine::Routine MenuCharacterInWorld::LerpTo(bool endPos) {
  const engine::Vec2 from = transform().position();
  float elapsed = 0.0f;
  auto target = [&] {
    if (endPos) return SlotPosition();
    const engine::Transform* out = outPosCharacter.Get();
    return out ? out->position() : defaultPosition;
  };
  while (elapsed < kLerpSeconds) {
    co_await engine::WaitForEndOfFrame{};
    elapsed += engine::Time::deltaTime();
    const float k = std::min(1.0f, elapsed / kLerpSeconds);
    transform().SetPosition(from + (target() - from) * k);
  }
  transform().SetPosition(target());
  if (endPos) {
    if (MenuManager* m = MenuManager::instance) m->CharacterSideHandler(true);
  } else {
    co_await Glide(defaultPosition, kHomeSeconds);
  }
}

}  // namespace game
