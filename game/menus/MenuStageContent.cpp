#include "game/menus/MenuStageContent.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/campaign/SpawnerCard.h"
#include "game/campaign/StageData.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuUIStageBox.h"
#include "game/persistence/SaveData.h"
#include "game/stage/FreeMissionData.h"
#include "game/stage/UIStageBoxData.h"

namespace game {

SIDEBRAWL_COMPONENT(MenuStageContent);

namespace {
const char* kDifficultyNames[] = {"Easy", "Medium", "Hard"};

// A uniform pick from [lo, hi); lo itself when the range is empty.
int Draw(int lo, int hi) { return hi > lo ? engine::Random::Range(lo, hi) : lo; }

template <class T>
T* Pick(const std::vector<T*>& list) {
  return list.empty() ? nullptr : list[static_cast<size_t>(Draw(0, static_cast<int>(list.size())))];
}
}  // namespace

void MenuStageContent::OnEnable() { Rebuild(); }

std::vector<MenuUIStageBox*> MenuStageContent::Boxes() const {
  std::vector<MenuUIStageBox*> out;
  for (auto& r : stageBoxs)
    if (engine::GameObject* g = r.Get())
      if (auto* b = g->GetComponent<MenuUIStageBox>()) out.push_back(b);
  return out;
}

void MenuStageContent::Rebuild() {
  saveData = SaveData::instance;
  for (auto& r : stageBoxs)
    if (engine::GameObject* g = r.Get()) scene().DestroyImmediate(g);
  stageBoxs.clear();
  counter = 0;
  stageCounter = 0;
  MenuManager* manager = MenuManager::instance;
  const int fightMode = manager ? manager->fightMode : 0;
  if (engine::Text* t = txtMode.Get()) t->text = fightMode == 0 ? "CAMPAIGN" : "FREE MODE";
  if (fightMode == 0) FillCampaign();
  else FillFree();
  // Room after the last box, so the strip drags it as far as its first one. Each side's
  // strip is clipped clear of its figure, so no room before the first is needed.
  AddSpacers();
  // The strip's row shows the boxes in list order (a free set is sorted after it was made).
  for (size_t i = 0; i < stageBoxs.size(); ++i)
    if (engine::GameObject* g = stageBoxs[i].Get()) g->transform().SetSiblingIndex(static_cast<int>(i));
  if (engine::RectTransform* c = content.Get()) {
    c->sizeDelta.x = stageBoxWidth * static_cast<float>(counter);
    c->anchoredPosition.x = 0;
    // Laid out now, so the boxes are where they are drawn from the first frame on.
    if (auto* row = c->GetComponent<engine::LayoutGroup>()) row->Rebuild();
  }
}

void MenuStageContent::AddSpacers() {
  for (int i = 0; i < kSpacers; ++i) {
    engine::RectTransform* c = content.Get();
    engine::GameObject* g = c && spacerBox ? engine::Instantiate(spacerBox, scene(), &c->transform()) : nullptr;
    if (!g) continue;
    stageBoxs.emplace_back(g);
    ++counter;
  }
}

MenuUIStageBox* MenuStageContent::AddBox() {
  engine::RectTransform* c = content.Get();
  engine::GameObject* g = c && stageBox ? engine::Instantiate(stageBox, scene(), &c->transform()) : nullptr;
  auto* box = g ? g->GetComponent<MenuUIStageBox>() : nullptr;
  if (!box) {
    if (g) scene().DestroyImmediate(g);
    return nullptr;
  }
  box->panel = this;
  box->isHeroStage = isHeroSide;
  stageBoxs.emplace_back(g);
  ++counter;
  return box;
}

void MenuStageContent::FillCampaign() {
  const int unlocked = saveData ? (isHeroSide ? saveData->unlockedHeroStage : saveData->unlockedVillainStage) : 0;
  for (UIStageBoxData* data : dataCampaign) {
    if (!data) continue;
    MenuUIStageBox* box = AddBox();
    if (!box) break;
    box->FillCampaign(*data);
    box->CheckStageAvailable(stageCounter, unlocked);
    box->gameObject().SetName("Stage Box " + std::to_string(stageCounter + 1));
    ++stageCounter;
  }
}

bool MenuStageContent::SetStillOnOffer(const std::vector<FreeMissionData*>& saved) {
  for (FreeMissionData* m : saved)
    if (m && m->stage && !m->stage->isFreeMissionClear) return true;
  return false;
}

std::vector<FreeMissionData*> MenuStageContent::DrawNewSet(const std::vector<FreeMissionData*>& database) {
  std::vector<FreeMissionData*> offer;
  for (FreeMissionData* m : database) {
    if (!m) continue;
    if (m->stage) {
      m->stage->sections.clear();
      m->stage->isFreeMissionClear = false;
    }
    offer.push_back(m);
  }
  // One mission sits this set out; never the last, and none when there is only one.
  if (offer.size() > 1) offer.erase(offer.begin() + Draw(0, static_cast<int>(offer.size()) - 1));
  // A database longer than the strip's six sits more out the same way, so the set is never
  // cut to its first six: cut so, every mission past the seventh would never come up.
  while (static_cast<int>(offer.size()) > kMaxFreeMissions)
    offer.erase(offer.begin() + Draw(0, static_cast<int>(offer.size()) - 1));
  for (FreeMissionData* m : offer) {
    m->difficultyIndex = Draw(0, 3);
    m->difficultyName = kDifficultyNames[m->difficultyIndex];
  }
  return offer;
}

std::vector<size_t> MenuStageContent::DifficultyOrder(const std::vector<int>& difficulty) {
  std::vector<size_t> order(difficulty.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return difficulty[a] < difficulty[b]; });
  return order;
}

void MenuStageContent::FillFree() {
  if (!saveData) return;
  const bool hero = isHeroSide;
  auto& saved = hero ? saveData->freeMissionHero : saveData->freeMissionVillain;
  bool& picked = hero ? saveData->heroFreeModeMissionPicked : saveData->villainFreeModeMissionPicked;
  if (!saved.empty()) {
    picked = SetStillOnOffer(saved);
    if (!picked) (hero ? isResetMissionHero : isResetMissionVillain) = true;
  }
  if (picked) {
    if (freeMissionStageChoosen.empty()) freeMissionStageChoosen = saved;
  } else {
    freeMissionStageChoosen = DrawNewSet(freeMissionStageDatabase);
    saved = freeMissionStageChoosen;
  }
  picked = true;
  if (static_cast<int>(freeMissionStageChoosen.size()) > kMaxFreeMissions) {
    freeMissionStageChoosen.resize(kMaxFreeMissions);
    saved = freeMissionStageChoosen;
  }
  std::vector<MenuUIStageBox*> made;
  for (FreeMissionData* m : freeMissionStageChoosen) {
    MenuUIStageBox* box = m ? AddBox() : nullptr;
    if (!box) continue;
    box->FillFree(*m);
    box->CheckMissionClear(m->stage);
    box->stageIndex = stageCounter;
    box->gameObject().SetName("Stage Box " + std::to_string(stageCounter + 1));
    made.push_back(box);
    ++stageCounter;
  }
  // Easiest first.
  std::vector<int> difficulty;
  for (MenuUIStageBox* b : made) difficulty.push_back(b->difficultyIndex);
  const std::vector<size_t> order = DifficultyOrder(difficulty);
  const size_t first = stageBoxs.size() - made.size();
  std::vector<engine::Ref<engine::GameObject>> sorted;
  for (size_t i : order) sorted.emplace_back(&made[i]->gameObject());
  for (size_t i = 0; i < sorted.size(); ++i) {
    stageBoxs[first + i] = sorted[i];
    if (auto* b = sorted[i].Get()->GetComponent<MenuUIStageBox>())
      b->gameObject().SetName("Stage Box " + std::to_string(i + 1));
  }
}

// The mission draws into run-time copies of its sections and cards: several missions
// share them, and a drawn difficulty must not leak into the next mission's play.
void MenuStageContent::DefineRelatedSections(FreeMissionData& m) { m.DefineRelatedSections(); }

void MenuStageContent::AppplyDifficultyToSectionSpawner(FreeMissionData& m) { m.AppplyDifficultyToSectionSpawner(); }

void MenuStageContent::CostumeInfo(bool opened) {
  if (opened) {
    isCostumeInfoOpened = true;
  } else {
    Invoke("CloseCostumeInfo", kCostumeCloseDelay, [this] { isCostumeInfoOpened = false; });
  }
}

}  // namespace game
