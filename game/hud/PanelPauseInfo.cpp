#include "game/hud/PanelPauseInfo.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/hud/HUD_Objectives.h"
#include "game/persistence/SaveData.h"
#include "game/stage/StageData.h"

namespace game {

SIDEBRAWL_COMPONENT(PanelPauseInfo);

std::string PanelPauseInfo::Heading(const SaveData* save) {
  std::string out = "PAUSE - STAGE ";
  if (!save) return out + "1";
  if (const StageData* stage = save->currentStageData; stage && stage->isFreeMode) return out + stage->freeModeTitle;
  return out + std::to_string((save->isHeroStage ? save->currentHeroStageIndex : save->currentVillainStageIndex) + 1);
}

std::string PanelPauseInfo::Summary() {
  const HUD_Objectives* hud = HUD_Objectives::instance;
  if (!hud) return "";
  std::string out;
  for (const auto& line : hud->Lines()) {
    if (line.kind == "BossFight") {
      out += out.empty() ? "" : "\n";
      out += "Defeat the boss";
      continue;
    }
    if (line.text.empty()) continue;
    out += out.empty() ? "" : "\n";
    out += (line.win ? "" : "Don't lose: ") + line.text + (line.met ? "  (done)" : "");
  }
  return out;
}

void PanelPauseInfo::Start() { Refresh(); }
void PanelPauseInfo::OnEnable() { Refresh(); }
void PanelPauseInfo::Update() { Refresh(); }

void PanelPauseInfo::Refresh() {
  const SaveData* save = saveData.Get() ? saveData.Get() : SaveData::instance;
  if (engine::Text* t = txtPause.Get()) t->text = Heading(save);
  if (engine::Text* t = txtObjectives.Get()) {
    t->text = Summary();
    if (t->text.empty()) t->text = "Clear the section's objectives";
  }
}

}  // namespace game
