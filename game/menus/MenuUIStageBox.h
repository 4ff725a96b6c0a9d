#pragma once
// One box of a stage strip: a campaign stage (open or locked with "Complete Stage …")
// or a free-mode mission (its difficulty, or greyed "COMPLETE" once cleared). Tapping
// an open box makes its stage the current one and leaves for the battle.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "game/campaign/StageEnums.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class FreeMissionData;
class MenuStageContent;
class SaveData;
class StageData;
class UIStageBoxData;

class MenuUIStageBox : public engine::Component {
 public:
  static constexpr float kCostumeCloseDelay = 0.5f;  // seconds the closing tap stays ignored

  bool isFreeMode = false;
  bool isHeroStage = true;
  int stageIndex = 0;
  bool isUnlocked = false;
  engine::Ref<engine::GameObject> lockedUI, unlockedUI;
  engine::Ref<engine::Text> txtUnlockedAtStage;
  engine::Ref<engine::Image> lockedIcon;
  engine::Ref<engine::Text> txtLocked;
  engine::Ref<engine::Image> imgStageType;
  std::string clock = "clock", run = "run";  // icon names
  StageData* stage = nullptr;
  FreeMissionData* stageFreeMode = nullptr;
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Image> imgBG, imgIcon;
  engine::Color lockedColor{0.35f, 0.37f, 0.45f, 1.0f};
  engine::Color unlockedColor = engine::Color::White();
  engine::Ref<engine::Text> txtStageName;
  bool isCostumeUnlocked = false;
  std::vector<engine::Ref<engine::GameObject>> buttonCostume;
  engine::Ref<engine::GameObject> costumeInfo;
  engine::Ref<engine::Image> imgCostume;
  engine::Ref<engine::Text> txtCostume;
  engine::Ref<engine::GameObject> lockedMasking;
  engine::Ref<engine::Button> button;
  int fingerID = -1;
  bool isCostumeOpened = false;
  int difficultyIndex = 0;  // of a free mission, for the order of the strip

  MenuStageContent* panel = nullptr;  // set by the panel that made the box

  void Awake() override;
  void Update() override;

  void FillCampaign(const UIStageBoxData& data);
  void FillFree(FreeMissionData& mission);
  void CheckStageAvailable(int thisStage, int unlockedCount);
  void CheckMissionClear(const StageData* s);
  void SelectStage();
  void OpenCostumeInfo();

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("isHeroStage", &MenuUIStageBox::isHeroStage)
        .Field("lockedUI", &MenuUIStageBox::lockedUI)
        .Field("unlockedUI", &MenuUIStageBox::unlockedUI)
        .Field("txtUnlockedAtStage", &MenuUIStageBox::txtUnlockedAtStage)
        .Field("lockedIcon", &MenuUIStageBox::lockedIcon)
        .Field("txtLocked", &MenuUIStageBox::txtLocked)
        .Field("imgStageType", &MenuUIStageBox::imgStageType)
        .Field("clock", &MenuUIStageBox::clock)
        .Field("run", &MenuUIStageBox::run)
        .Field("txtTitle", &MenuUIStageBox::txtTitle)
        .Field("imgBG", &MenuUIStageBox::imgBG)
        .Field("imgIcon", &MenuUIStageBox::imgIcon)
        .Field("lockedColor", &MenuUIStageBox::lockedColor)
        .Field("unlockedColor", &MenuUIStageBox::unlockedColor)
        .Field("txtStageName", &MenuUIStageBox::txtStageName)
        .Field("buttonCostume", &MenuUIStageBox::buttonCostume)
        .Field("costumeInfo", &MenuUIStageBox::costumeInfo)
        .Field("imgCostume", &MenuUIStageBox::imgCostume)
        .Field("txtCostume", &MenuUIStageBox::txtCostume)
        .Field("lockedMasking", &MenuUIStageBox::lockedMasking)
        .Field("button", &MenuUIStageBox::button);
  }

 private:
  void SetType(UIStageType type);
  int64_t openedFrame_ = -1;
};

}  // namespace game
