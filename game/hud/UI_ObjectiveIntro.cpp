#include "game/hud/UI_ObjectiveIntro.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace game {

SIDEBRAWL_COMPONENT(UI_ObjectiveIntro);

void UI_ObjectiveIntro::AddIntroText(const std::string& introName) {
  engine::GameObject* line = engine::Instantiate(txtIntroPrefab, scene(), &transform());
  if (!line) return;
  if (auto* t = line->GetComponentInChildren<engine::Text>(true)) t->text = introName;
  line->SetActive(false);
  introText.emplace_back(line);
}

engine::Routine UI_ObjectiveIntro::ShowIntroText() {
  for (size_t i = 0; i < introText.size(); ++i) {
    co_await engine::WaitForSeconds{kLineStep};
    if (engine::GameObject* line = introText[i].Get()) line->SetActive(true);
  }
}

void UI_ObjectiveIntro::ShowAll() {
  for (auto& ref : introText)
    if (engine::GameObject* line = ref.Get()) line->SetActive(true);
}

std::vector<std::string> UI_ObjectiveIntro::ShownLines() const {
  std::vector<std::string> out;
  if (!gameObject().activeInHierarchy()) return out;
  for (const auto& ref : introText)
    if (const engine::GameObject* line = ref.Get(); line && line->activeSelf())
      if (const auto* t = line->GetComponentInChildren<engine::Text>(true)) out.push_back(t->text);
  return out;
}

}  // namespace game
