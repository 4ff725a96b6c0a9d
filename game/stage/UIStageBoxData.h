#pragma once
// One campaign stage box of the menu.
#include <string>

#include "engine/assets/Assets.h"
#include "game/campaign/StageEnums.h"

namespace game {

class StageData;

class UIStageBoxData : public engine::DataAsset {
 public:
  int unlockedAtStage = 0;  // shown on a locked box as "Complete Stage " and this number
  StageData* stageData = nullptr;
  std::string title;
  std::string bgStageBox;  // picture names
  std::string icon;
  std::string stageName;
  UIStageType type = UIStageType::none;
  bool isCostumeUnlockable = false;
  std::string costumeIcon;
  std::string costumeName;

  static void Describe(engine::Fields<UIStageBoxData>& f);
};

}  // namespace game
