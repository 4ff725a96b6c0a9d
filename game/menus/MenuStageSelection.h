#pragma once
// The two stage panels of the menu, hero's and villain's; one is open at a time.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"

namespace game {

class MenuStageSelection : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> stageSelections;

  // Opens panel `index` (an index with no panel opens nothing).
  void Show(int index);
  void Hide();
  // The open panel's index, or -1.
  int OpenIndex() const;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("stageSelections", &MenuStageSelection::stageSelections);
  }
};

}  // namespace game
