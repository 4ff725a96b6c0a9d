#include "game/hud/UI_PanelObjective.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"

namespace game {

SIDEBRAWL_COMPONENT(UI_PanelObjective);

void UI_PanelObjective::Awake() {
  if (engine::RectTransform* r = rectContent.Get()) content = &r->gameObject();
}

void UI_PanelObjective::Update() {
  if (!missionClear) return;
  for (auto& mark : objectiveCheckMark)
    if (engine::GameObject* g = mark.Get()) g->SetActive(true);
}

void UI_PanelObjective::GetCheckMark(engine::GameObject* obj) {
  if (!obj) return;
  if (engine::GameObject* mark = FindDescendant(*obj, kCheckMarkName)) objectiveCheckMark.emplace_back(mark);
}

engine::GameObject* UI_PanelObjective::FindDescendant(engine::GameObject& root, std::string_view name) {
  for (engine::Transform* child : root.transform().children()) {
    engine::GameObject& g = child->gameObject();
    if (g.name() == name) return &g;
    if (engine::GameObject* below = FindDescendant(g, name)) return below;
  }
  return nullptr;
}

engine::Transform& UI_PanelObjective::LineParent() {
  if (engine::GameObject* c = content.Get()) return c->transform();
  return transform();
}

}  // namespace game
