#include "game/menus/MenuCharacterInWorld.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/UI.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuTween.h"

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

engine::Routine MenuCharacterInWorld::LerpTo(bool endPos) {
  const engine::Vec2 from = transform().position();
  // Re-read every step: the slot is on screen and the camera may still be moving.
  auto target = [this, endPos] {
    if (endPos) return SlotPosition();
    const engine::Transform* out = outPosCharacter.Get();
    return out ? out->position() : defaultPosition;
  };
  co_await MenuTween(kLerpSeconds, false, [this, from, target](float k) {
    transform().SetPosition(from + (target() - from) * k);
    return true;
  });
  if (endPos) {
    if (MenuManager* m = MenuManager::instance) m->CharacterSideHandler(true);
  } else {
    const engine::Vec2 out = transform().position(), home = defaultPosition;
    co_await MenuTween(kHomeSeconds, false, [this, out, home](float k) {
      transform().SetPosition(out + (home - out) * k);
      return true;
    });
  }
}

}  // namespace game
