#include "game/hud/PanelPauseInfo.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/campaign/StageData.h"
#include "game/hud/HUD_Objectives.h"
#include "game/hud/UI_PanelObjective.h"
#include "game/persistence/SaveData.h"

namespace game {

SIDEBRAWL_COMPONENT(PanelPauseInfo);

std::string PanelPauseInfo::Heading(const SaveData* save) {
  std::string out = "PAUSE - STAGE ";
  if (!save) return out + "1";
  if (const StageData* stage = save->currentStageData; stage && stage->isFreeMode) return out + stage->freeModeTitle;
  return out + std::to_string((save->isHeroStage ? save->currentHeroStageIndex : save->currentVillainStageIndex) + 1);
}

void PanelPauseInfo::Start() { Refresh(); }
void PanelPauseInfo::OnEnable() { Refresh(); }
void PanelPauseInfo::Update() { Refresh(); }

void PanelPauseInfo::Refresh() {
  const SaveData* save = saveData.Get() ? saveData.Get() : SaveData::instance;
  if (engine::Text* t = txtPause.Get()) t->text = Heading(save);
  engine::GameObject* parent = objectiveRows.Get();
  if (!parent) return;

  std::vector<HUD_Objectives::LineView> lines;
  if (const HUD_Objectives* hud = HUD_Objectives::instance) lines = hud->Lines();
  // Rows are made again only when the lines change in number or side.
  bool same = rows_.size() == lines.size();
  for (size_t i = 0; same && i < lines.size(); ++i) same = rows_[i].row && rows_[i].win == lines[i].win;
  if (!same) {
    for (Shown& s : rows_)
      if (engine::GameObject* g = s.row.Get()) Destroy(g);
    rows_.clear();
    for (const auto& line : lines) {
      engine::GameObject* g = engine::Instantiate(line.win ? winRowPrefab : loseRowPrefab, scene(), &parent->transform());
      rows_.push_back({g, line.win});
    }
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    engine::GameObject* g = rows_[i].row.Get();
    if (!g) continue;
    if (auto* t = g->GetComponentInChildren<engine::Text>(true))
      t->text = lines[i].kind == "BossFight" && lines[i].text.empty() ? "Defeat the boss" : lines[i].text;
    if (engine::GameObject* mark = UI_PanelObjective::FindDescendant(*g, UI_PanelObjective::kCheckMarkName))
      mark->SetActive(lines[i].met);
  }
}

std::vector<PanelPauseInfo::Row> PanelPauseInfo::Rows() const {
  std::vector<Row> out;
  for (const Shown& s : rows_) {
    const engine::GameObject* g = s.row.Get();
    if (!g || g->isDestroying()) continue;
    Row r;
    r.win = s.win;
    if (const auto* t = g->GetComponentInChildren<engine::Text>(true)) r.text = t->text;
    if (const engine::GameObject* mark =
            UI_PanelObjective::FindDescendant(const_cast<engine::GameObject&>(*g), UI_PanelObjective::kCheckMarkName))
      r.met = mark->activeSelf();
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace game
