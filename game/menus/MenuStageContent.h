#pragma once
// A side's stage panel: every time it opens it fills its scrolling strip anew. In
// campaign mode the side's stages in order, those not yet unlocked locked; in free mode
// a set of missions drawn from the panel's database with random difficulties, kept
// until every one of them is cleared, at most six, easiest first. Two empty spacers
// keep the boxes clear of the chosen side's character (first for the hero, last for
// the villain).
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Text;
}

namespace game {

class FreeMissionData;
class MenuUIStageBox;
class SaveData;
class UIStageBoxData;

class MenuStageContent : public engine::Component {
 public:
  static constexpr int kMaxFreeMissions = 6;
  static constexpr int kSpacers = 2;
  static constexpr float kCostumeCloseDelay = 0.5f;

  SaveData* saveData = nullptr;
  bool isHeroSide = true;
  bool isCostumeInfoOpened = false;
  engine::Ref<engine::Text> txtMode;
  std::vector<UIStageBoxData*> dataCampaign;
  const engine::Template* stageBox = nullptr;
  const engine::Template* spacerBox = nullptr;
  engine::Ref<engine::RectTransform> content;
  std::vector<engine::Ref<engine::GameObject>> stageBoxs;
  float stageBoxWidth = 260.0f;  // canvas units
  int counter = 0;
  int stageCounter = 0;
  bool isResetMissionHero = false, isResetMissionVillain = false;
  std::vector<FreeMissionData*> freeMissionStageDatabase;
  std::vector<FreeMissionData*> freeMissionStageChoosen;

  void OnEnable() override;
  // Fills the strip for the manager's mode and side (what opening the panel does).
  void Rebuild();
  // The boxes made, spacers left out, in the order shown.
  std::vector<MenuUIStageBox*> Boxes() const;

  // Free missions: the sections of a chosen mission, then its wave cards.
  static void DefineRelatedSections(FreeMissionData& mission);
  static void AppplyDifficultyToSectionSpawner(FreeMissionData& mission);
  // The costume pop-up of a box opened (true) or closed (false).
  void CostumeInfo(bool opened);

  // The rules of the free-mode set, apart from the panel (tests drive them directly).
  // Whether a saved set still has a mission not cleared.
  static bool SetStillOnOffer(const std::vector<FreeMissionData*>& saved);
  // A new set: every database mission reset and offered, one dropped at random (never
  // the last), difficulties drawn.
  static std::vector<FreeMissionData*> DrawNewSet(const std::vector<FreeMissionData*>& database);
  // Indices of `difficulty` in ascending order, equal ones keeping their order.
  static std::vector<size_t> DifficultyOrder(const std::vector<int>& difficulty);

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("isHeroSide", &MenuStageContent::isHeroSide)
        .Field("txtMode", &MenuStageContent::txtMode)
        .Field("dataCampaign", &MenuStageContent::dataCampaign)
        .Field("stageBox", &MenuStageContent::stageBox).Required()
        .Field("spacerBox", &MenuStageContent::spacerBox)
        .Field("content", &MenuStageContent::content).Required()
        .Field("stageBoxWidth", &MenuStageContent::stageBoxWidth)
        .Range(1, 4000)
        .Field("freeMissionStageDatabase", &MenuStageContent::freeMissionStageDatabase);
  }

 private:
  void AddSpacers();
  MenuUIStageBox* AddBox();
  void FillCampaign();
  void FillFree();
};

}  // namespace game
