#include "game/menus/TitleMove.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuTween.h"

namespace game {

SIDEBRAWL_COMPONENT(TitleMove);

void TitleMove::Start() {
  if (MenuManager* m = MenuManager::instance)
    menuSwitch_ = m->OnMenuSwitch.Connect([this](const std::string& n) { MenuManager_OnMenuSwitch(n); });
}

void TitleMove::MenuManager_OnMenuSwitch(const std::string& name) {
  const bool in = name == "MainMenu", out = name == "SelectSide";
  if (!in && !out) return;
  // The newest request wins; a fade still running would pull the other way.
  StopCoroutine(routine_);
  if (isFade) {
    routine_ = StartCoroutine(Fade(out));
  } else if (engine::RectTransform* target = (in ? defaultPos : endPos).Get()) {
    routine_ = StartCoroutine(Move(target->transform().localPosition()));
  }
}

engine::Routine TitleMove::Fade(bool out) {
  auto* group = GetComponent<engine::CanvasGroup>();
  const engine::Vec2 fromScale = transform().localScale();
  const float fromAlpha = group ? group->alpha : 1.0f;
  const engine::Vec2 toScale = out ? engine::Vec2{2, 2} : engine::Vec2{1, 1};
  const float toAlpha = out ? 0.0f : 1.0f;
  co_await MenuTween(kFadeSeconds, true, [=, this](float k) {
    transform().SetLocalScale(fromScale + (toScale - fromScale) * k);
    if (group) group->alpha = fromAlpha + (toAlpha - fromAlpha) * k;
    return true;
  });
}

engine::Routine TitleMove::Move(engine::Vec2 target) {
  const engine::Vec2 from = transform().localPosition();
  co_await MenuTween(kMoveSeconds, true, [=, this](float k) {
    transform().SetLocalPosition(from + (target - from) * k);
    return true;
  });
}

}  // namespace game
