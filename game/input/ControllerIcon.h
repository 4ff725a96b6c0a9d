#pragma once
// The combat buttons' pictures for the side being played: hero or villain glyphs on
// the ultimate, skill A, skill D and attack buttons, and the ultimate's tint that
// lights up in the side's colour when it is ready.
#include <array>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

// Which side the player chose; the saved data implements it.
class PlayedSide {
 public:
  virtual ~PlayedSide() = default;
  virtual bool IsHeroStage() const = 0;
  static inline PlayedSide* current = nullptr;
};

class ControllerIcon : public engine::Component {
 public:
  engine::Ref<engine::Image> skillU;
  engine::Ref<engine::Image> skillA;
  engine::Ref<engine::Image> skillD;
  engine::Ref<engine::Image> attack;
  // Icon names (engine::Icons) in the order ultimate, skill A, skill D, attack.
  std::array<std::string, 4> heroSprite{"hero-ultimate", "hero-skill-a", "hero-skill-d", "hero-attack"};
  std::array<std::string, 4> villainSprite{"villain-ultimate", "villain-skill-a", "villain-skill-d", "villain-attack"};
  std::vector<engine::Ref<engine::Image>> ultimateTintedSprites;
  engine::Color defaultUltiButtonColor{1.0f, 1.0f, 1.0f, 1.0f};
  std::array<engine::Color, 2> ultiColorBasedOnSide{engine::Color::Hex(0x4fc3ff), engine::Color::Hex(0xff4f6a)};

  void Awake() override;
  void Start() override;
  void ChangeUltiButtonToActive();
  void ChangeUltiButtonToNormal();
  bool IsHeroSide() const;

  static void Describe(engine::Fields<ControllerIcon>& f);
};

}  // namespace game
