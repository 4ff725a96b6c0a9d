#pragma once
// A panel of the menu that buttons open and close (the info pages, the settings).
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class MenuPanel : public engine::Component {
 public:
  void Open() { gameObject().SetActive(true); }
  void Close() { gameObject().SetActive(false); }
  void Toggle() { gameObject().SetActive(!gameObject().activeSelf()); }

  template <class C>
  static void Describe(engine::Fields<C>&) {}
};

}  // namespace game
