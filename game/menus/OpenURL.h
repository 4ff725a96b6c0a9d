#pragma once
// A link button's action: opens an address from our own content in the browser.
// Only http and https addresses go out (the platform service refuses the rest).
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class OpenURL : public engine::Component {
 public:
  // True when the address was handed on.
  bool OpenLink(const std::string& url);

  template <class C>
  static void Describe(engine::Fields<C>&) {}
};

}  // namespace game
