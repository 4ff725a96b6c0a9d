#pragma once
// The two markers over one side of the side selection: element 0 while the side can be
// chosen, element 1 once it is.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"

namespace game {

class MenuSelectionIndicator : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> selectIndicators;

  void Selection() { Show(true, false); }
  void SideSelected() { Show(false, true); }
  void HideSelection() { Show(false, false); }

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("selectIndicators", &MenuSelectionIndicator::selectIndicators);
  }

 private:
  void Show(bool choosable, bool chosen);
};

}  // namespace game
