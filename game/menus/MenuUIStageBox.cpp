#include "game/menus/MenuUIStageBox.h"

#include "engine/assets/ComponentMethods.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/campaign/StageData.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuStageContent.h"
#include "game/persistence/SaveData.h"
#include "game/stage/FreeMissionData.h"
#include "game/stage/UIStageBoxData.h"

namespace game {

SIDEBRAWL_COMPONENT(MenuUIStageBox);
SIDEBRAWL_METHOD(MenuUIStageBox, SelectStage);
SIDEBRAWL_METHOD(MenuUIStageBox, OpenCostumeInfo);

namespace {
void SetText(engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* x = t.Get()) x->text = s;
}
void Show(engine::Ref<engine::GameObject>& g, bool on) {
  if (engine::GameObject* x = g.Get()) x->SetActive(on);
}
void ShowText(engine::Ref<engine::Text>& t, bool on) {
  if (engine::Text* x = t.Get()) x->gameObject().SetActive(on);
}
// A picture name the game cannot draw keeps the box's own look instead of a blank shape.
void SetSprite(engine::Ref<engine::Image>& i, const std::string& s) {
  if (engine::Image* x = i.Get(); x && engine::Icons::Has(s)) x->sprite = s;
}
}  // namespace

void MenuUIStageBox::Awake() { fingerID = 0; }

void MenuUIStageBox::SetType(UIStageType type) {
  engine::Image* img = imgStageType.Get();
  if (!img) return;
  img->gameObject().SetActive(type != UIStageType::none);
  if (type == UIStageType::run) img->sprite = run;
  else if (type == UIStageType::clock) img->sprite = clock;
}

void MenuUIStageBox::FillCampaign(const UIStageBoxData& data) {
  isFreeMode = false;
  stage = data.stageData;
  SetText(txtTitle, data.title);
  SetSprite(imgBG, data.bgStageBox);
  SetSprite(imgIcon, data.icon);
  SetText(txtStageName, data.stageName);
  isCostumeUnlocked = data.isCostumeUnlockable;
  SetText(txtUnlockedAtStage, "Complete Stage " + std::to_string(data.unlockedAtStage));
  SetType(data.type);
  for (auto& b : buttonCostume) Show(b, isCostumeUnlocked);
  if (isCostumeUnlocked) {
    SetSprite(imgCostume, data.costumeIcon);
    SetText(txtCostume, data.costumeName);
  }
}

void MenuUIStageBox::FillFree(FreeMissionData& mission) {
  stageFreeMode = &mission;
  isFreeMode = true;
  stage = mission.stage;
  difficultyIndex = mission.difficultyIndex;
  SetText(txtTitle, mission.title);
  SetSprite(imgIcon, mission.iconStage);
  SetSprite(imgBG, mission.bgStage);
  SetText(txtStageName, mission.difficultyName);
  // Green, amber or red at a glance.
  static const engine::Color kDifficultyColor[] = {engine::Color::Hex(0x7be08a), engine::Color::Hex(0xffc93c),
                                                   engine::Color::Hex(0xff6a5c)};
  if (engine::Text* t = txtStageName.Get(); t && mission.difficultyIndex >= 0 && mission.difficultyIndex <= 2)
    t->color = kDifficultyColor[mission.difficultyIndex];
  isCostumeUnlocked = false;
  SetType(mission.type);
  for (auto& b : buttonCostume) Show(b, false);
}

void MenuUIStageBox::CheckStageAvailable(int thisStage, int unlockedCount) {
  stageIndex = thisStage;
  isUnlocked = unlockedCount >= thisStage;
  if (engine::Image* icon = imgIcon.Get()) icon->color = isUnlocked ? unlockedColor : lockedColor;
  Show(lockedUI, !isUnlocked);
  Show(unlockedUI, isUnlocked);
  // The lock's "Complete Stage …" stands where the name is; under it the name would
  // show through as a smudge.
  ShowText(txtStageName, isUnlocked);
  if (engine::Button* b = button.Get()) b->interactable = true;
}

void MenuUIStageBox::CheckMissionClear(const StageData* s) {
  if (s && s->isFreeMissionClear) {
    isUnlocked = false;
    SetText(txtUnlockedAtStage, "COMPLETE");
    if (engine::Image* li = lockedIcon.Get(); li && imgIcon.Get()) li->sprite = imgIcon.Get()->sprite;
    if (engine::Text* tl = txtLocked.Get(); tl && txtTitle.Get()) tl->text = txtTitle.Get()->text;
    if (engine::Button* b = button.Get()) b->interactable = false;
    Show(lockedMasking, false);
    Show(lockedUI, true);
    Show(unlockedUI, false);
  } else {
    isUnlocked = true;
    Show(lockedUI, false);
    Show(unlockedUI, true);
  }
  // A cleared mission's locked face carries its own title, icon and "COMPLETE" where the
  // open face has its title, icon and difficulty: one face at a time, not both on top of each other.
  ShowText(txtTitle, isUnlocked);
  ShowText(txtStageName, isUnlocked);
  if (engine::Image* icon = imgIcon.Get()) icon->gameObject().SetActive(isUnlocked);
}

void MenuUIStageBox::SelectStage() {
  SaveData* save = SaveData::instance;
  MenuManager* menu = MenuManager::instance;
  // Once the menu is leaving, a tap on another box must not change the stage on its way.
  if (!save || !stage || (menu && menu->isLeaving())) return;
  if (!isUnlocked || (panel && panel->isCostumeInfoOpened)) return;
  save->isHeroStage = isHeroStage;
  save->currentStageData = stage;
  stage->heroSelected = save->SelectedCostume();
  if (!isFreeMode) {
    if (isHeroStage) save->currentHeroStageIndex = stageIndex;
    else save->currentVillainStageIndex = stageIndex;
  } else if (stageFreeMode) {
    MenuStageContent::DefineRelatedSections(*stageFreeMode);
    MenuStageContent::AppplyDifficultyToSectionSpawner(*stageFreeMode);
  }
  if (menu) menu->StagePlay();
}

void MenuUIStageBox::OpenCostumeInfo() {
  const bool wasOpen = isCostumeOpened;
  isCostumeOpened = !isCostumeOpened;
  Show(costumeInfo, isCostumeOpened);
  openedFrame_ = engine::Time::frameCount();
  if (panel) panel->CostumeInfo(!wasOpen);
}

void MenuUIStageBox::Update() {
  // While the pop-up is open any press closes it (and does nothing else).
  // The press of the tap that opened it (a press and release within one frame) is not a second one.
  if (isCostumeOpened && engine::Time::frameCount() != openedFrame_ && engine::Input::GetPrimaryPointerDown())
    OpenCostumeInfo();
}

}  // namespace game
