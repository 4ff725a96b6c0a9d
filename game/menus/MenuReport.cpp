// The menu's part of the run report: `menu` (screen, side, mode, costume, the open
// panel's stage boxes) and `ui` (every active button with its rectangle, so a script
// can see what it could tap).
#include <nlohmann/json.hpp>

#include "engine/ui/UI.h"
#include "game/campaign/StageData.h"
#include "game/menus/MenuCostumeManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuStageContent.h"
#include "game/menus/MenuStageSelection.h"
#include "game/menus/MenuUIStageBox.h"
#include "game/persistence/SaveData.h"
#include "game/run/RunReport.h"

namespace game {
namespace {

nlohmann::json MenuSection() {
  MenuManager* m = MenuManager::instance;
  if (!m) return nullptr;
  nlohmann::json out;
  out["screen"] = m->currentMenu;
  out["sideSelected"] = m->isSideSelected;
  out["side"] = m->currentSelected == 0 ? "hero" : "villain";
  out["mode"] = m->fightMode == 0 ? "campaign" : "free";
  out["leaving"] = m->isLeaving();
  SaveData* save = SaveData::instance;
  out["selectedHeroCostume"] = save ? save->selectedHeroCostume : 0;
  out["selectedVillainCostume"] = save ? save->selectedVillainCostume : 0;
  out["currentStage"] = save && save->currentStageData ? save->currentStageData->assetPath() : "";
  nlohmann::json pickers = nlohmann::json::array();
  for (MenuCostumeManager* c : m->scene().FindObjectsOfType<MenuCostumeManager>(false))
    pickers.push_back({{"side", c->isHero ? "hero" : "villain"},
                       {"shown", c->costumeIndex},
                       {"shownLocked", c->isShownLocked()}});
  out["costumePickers"] = pickers;
  nlohmann::json boxes = nlohmann::json::array();
  for (MenuStageContent* panel : m->scene().FindObjectsOfType<MenuStageContent>(false))
    for (MenuUIStageBox* b : panel->Boxes())
      boxes.push_back({{"name", b->gameObject().name()},
                       {"side", panel->isHeroSide ? "hero" : "villain"},
                       {"stageIndex", b->stageIndex},
                       {"unlocked", b->isUnlocked},
                       {"freeMode", b->isFreeMode},
                       {"stage", b->stage ? b->stage->assetPath() : ""}});
  out["stageBoxes"] = boxes;
  return out;
}

nlohmann::json UISection() {
  nlohmann::json buttons = nlohmann::json::array();
  for (const engine::UI::ButtonInfo& b : engine::UI::ActiveButtons()) {
    // Top-down reference pixels, as read off a screenshot and written in input scripts.
    const float top = 720.0f - (b.rect.y + b.rect.height);
    buttons.push_back({{"name", b.object->name()},
                       {"rect", {b.rect.x, top, b.rect.width, b.rect.height}},
                       {"interactable", b.interactable}});
  }
  return {{"buttons", buttons}};
}

const bool kSections = [] {
  RunReport::AddSection("menu", [](nlohmann::json& r) { r["menu"] = MenuSection(); });
  RunReport::AddSection("ui", [](nlohmann::json& r) { r["ui"] = UISection(); });
  return true;
}();

}  // namespace
}  // namespace game
