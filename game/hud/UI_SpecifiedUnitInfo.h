#pragma once
// One row of a specified-unit line: the unit's face and a small health bar that follows
// its hits and heals. The row goes when its unit dies.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class UI_SpecifiedUnitInfo : public engine::Component {
 public:
  engine::Ref<engine::GameObject> unit;
  engine::Ref<engine::Image> unitIcon;
  engine::Ref<engine::Image> hpFill;  // fill 0..1 of the unit's health
  engine::Ref<engine::Text> unitName;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("unitIcon", &UI_SpecifiedUnitInfo::unitIcon)
        .Field("hpFill", &UI_SpecifiedUnitInfo::hpFill)
        .Field("unitName", &UI_SpecifiedUnitInfo::unitName);
  }

  // Follows `unitPass` (nothing more than remembering it when it has no unit core).
  void GetUnit(engine::GameObject* unitPass);

 private:
  void Refresh();
};

}  // namespace game
