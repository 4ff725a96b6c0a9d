#pragma once
// The dark overlays of the side selection: once a side is chosen, only that side's shows.
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class MenuManager;

class MenuSideSelection : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> blackOverlay;  // hero side, villain side

  void Start() override;
  void Manager_OnMenuSwitch(const std::string& name);

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("blackOverlay", &MenuSideSelection::blackOverlay);
  }

 private:
  MenuManager* manager_ = nullptr;
  engine::Connection menuSwitch_;
};

}  // namespace game
