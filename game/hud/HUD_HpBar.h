#pragma once
// One health bar of the battle HUD: the unit's face, name, health fill, ultimate-energy
// fill and stagger fill. It jitters when its unit is hit and hides itself half a second
// after its health runs out.
//
// Hook-up: on the bar's root interface object (with a RectTransform); the images and
// the name are children, linked by path.
#include <random>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class CharacterMainController;
class Character_StaggerBar;

class HUD_HpBar : public engine::Component {
 public:
  engine::Ref<engine::Image> imgFillHpBar;
  engine::Ref<engine::Image> imgAvatar;
  engine::Ref<engine::Image> imgFillUltiEnergy;
  engine::Ref<engine::Image> imgFillStaggerBar;
  engine::Ref<engine::Text> txtCharacterName;
  engine::Ref<CharacterMainController> mainController;  // empty for a building
  engine::Vec2 originalPos;   // the bar's resting local position, canvas units
  float shakeAmount = 0.0f;   // canvas units
  float shakeDuration = 0.0f; // seconds, unscaled

  // How long an empty bar stays on screen, seconds.
  static constexpr float kHideDelay = 0.5f;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("imgFillHpBar", &HUD_HpBar::imgFillHpBar)
        .Field("imgAvatar", &HUD_HpBar::imgAvatar)
        .Field("imgFillUltiEnergy", &HUD_HpBar::imgFillUltiEnergy)
        .Field("imgFillStaggerBar", &HUD_HpBar::imgFillStaggerBar)
        .Field("txtCharacterName", &HUD_HpBar::txtCharacterName);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  // Shows `currentHP` (0 to 1) with the face `avatar`; a controller names the bar and
  // lends it the unit's stagger and hurt face.
  void ShowHpBar(float currentHP, const std::string& avatar, CharacterMainController* controller);
  void UpdateUltiEnergy(float energyFill);
  void UpdateUltiUseTimeLeft(float percentage);
  void HitHPBarShake(float damage);
  void SetName(const std::string& name);

  // The jitter a hit of `damage` starts: canvas units and seconds.
  static engine::Vec2 ShakeFor(float damage);

  float fill() const;
  std::string unitName() const;
  bool visible() const { return gameObject().activeInHierarchy(); }
  // The stagger fill, 0 to 1, or -1 while the bar's unit wears no stagger armour.
  float staggerFill() const;

  bool flagInitilizeStaggerBar = false;  // the stagger fill is bound to mainController

 private:
  void BindStagger(CharacterMainController* hub);
  engine::Ref<CharacterMainController> staggerFor_;
  engine::Ref<Character_StaggerBar> staggerBar_;
  std::vector<engine::Connection> staggerSubs_;
  std::string avatar_;
  std::minstd_rand shakeRandom_{7u};
};

}  // namespace game
