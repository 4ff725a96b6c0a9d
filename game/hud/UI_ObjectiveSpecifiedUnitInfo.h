#pragma once
// A specified-unit line: the objective's counter text with one row per unit to defeat
// under it. The line's layout group stacks the rows and grows or shrinks with them; when
// the last of its units has died, its panel shows every check mark.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class UI_PanelObjective;

class UI_ObjectiveSpecifiedUnitInfo : public engine::Component {
 public:
  static constexpr float kLineHeight = 35;  // canvas units, the text row
  static constexpr float kRowHeight = 40;   // canvas units, one unit row

  const engine::Template* specifiefUnitInfoPrefab = nullptr;  // carries UI_SpecifiedUnitInfo
  std::vector<engine::Ref<engine::GameObject>> specifiedUnits;
  float addHeightContent = 0;  // authored; the layout group sizes the line

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("specifiefUnitInfoPrefab", &UI_ObjectiveSpecifiedUnitInfo::specifiefUnitInfoPrefab)
        .Required()
        .Field("addHeightContent", &UI_ObjectiveSpecifiedUnitInfo::addHeightContent).Range(-engine::Limits::kCount, engine::Limits::kCount);
  }

  // Adds a row for `unit` and follows its death.
  virtual void AddSpecifiedUnit(engine::GameObject* unit);
  // The rows showing now.
  int RowCount() const;

 protected:
  void UnitDied();
  UI_PanelObjective* Panel() const;
};

}  // namespace game
