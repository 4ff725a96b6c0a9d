#include "game/stage/UIStageBoxData.h"

#include "engine/assets/ReadValue.h"

#include "game/campaign/StageData.h"

namespace game {

void UIStageBoxData::Describe(engine::Fields<UIStageBoxData>& f) {
  f.Field("unlockedAtStage", &UIStageBoxData::unlockedAtStage).Range(0, 100)
      .Field("stageData", &UIStageBoxData::stageData).Required()
      .Field("title", &UIStageBoxData::title)
      .Field("bgStageBox", &UIStageBoxData::bgStageBox)
      .Field("icon", &UIStageBoxData::icon)
      .Field("stageName", &UIStageBoxData::stageName)
      .Field("type", &UIStageBoxData::type)
      .Field("isCostumeUnlockable", &UIStageBoxData::isCostumeUnlockable)
      .Field("costumeIcon", &UIStageBoxData::costumeIcon)
      .Field("costumeName", &UIStageBoxData::costumeName);
}

SIDEBRAWL_ASSET(UIStageBoxData);

}  // namespace game
