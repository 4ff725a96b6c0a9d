#pragma once
// A side's costume picker: arrows step through the side's three costumes; a costume not
// yet earned shows darkened with a lock and is not stored; an earned one becomes the
// side's costume at once. Costume i opens once the side has 4 * i stages unlocked.
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

struct Costume {
  std::string costumeName;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("costumeName", &Costume::costumeName);
  }
};

class MenuCostumeManager : public engine::Component {
 public:
  static constexpr int kCostumes = 3;
  static constexpr int kStagesPerCostume = 4;
  static constexpr float kLockedShade = 0.2f;

  bool isHero = true;
  std::vector<Costume> costume;
  std::vector<engine::Ref<engine::GameObject>> characterCostume;
  engine::Ref<engine::GameObject> lockedIcon;
  engine::Ref<engine::Text> txtCostumeName;
  std::vector<engine::Ref<engine::GameObject>> arrowSelection;  // 0 left, 1 right
  int costumeIndex = 0;
  // Says what opens the locked costume shown ("Clear 8 stages"); optional.
  engine::Ref<engine::Text> txtLockedHint;

  // Whether costume `index` is open with `unlockedStages` stages unlocked on its side.
  static bool IsUnlocked(int index, int unlockedStages) { return unlockedStages >= kStagesPerCostume * index; }
  // The highest costume open with that many stages (never below 0).
  static int HighestUnlocked(int unlockedStages);

  void Start() override;
  void SwitchCostume(int addition);
  bool isShownLocked() const { return shownLocked_; }

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("isHero", &MenuCostumeManager::isHero)
        .Field("costume", &MenuCostumeManager::costume)
        .Field("characterCostume", &MenuCostumeManager::characterCostume)
        .Field("lockedIcon", &MenuCostumeManager::lockedIcon)
        .Field("txtCostumeName", &MenuCostumeManager::txtCostumeName)
        .Field("arrowSelection", &MenuCostumeManager::arrowSelection)
        .Field("txtLockedHint", &MenuCostumeManager::txtLockedHint);
  }

 private:
  void Arrow(size_t i, bool on);
  void Tint(engine::GameObject& figure, bool dark);
  bool shownLocked_ = false;
  std::vector<const engine::GameObject*> darkened_;
};

}  // namespace game
