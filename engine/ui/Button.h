#pragma once
// A tappable widget. `onClick` fires when a pointer that pressed it is released over it;
// `onDown` and `onUp` fire when it becomes held and when the last pointer holding it
// lets go, wherever that happens (hold buttons such as block use those). Nothing fires
// for a press while it is not interactable.
//
// Content binds a click to methods by name (see ComponentMethods.h):
//
//   "onClickActions": [ { "component": "MenuManager", "method": "GoToMenu", "argument": "SelectSide" } ]
//
// `target` (a path inside the template) names the object whose component is called;
// without it the first component of that type in the scene is, active ones first.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/ComponentMethods.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

struct ButtonAction {
  std::string component;
  std::string method;
  MethodValue argument;
  Ref<GameObject> target;

  // The component the call goes to now, or nullptr (logged by Invoke).
  Component* Resolve(const Component& caller) const;
  // Calls the method; false (with a log line) when its component is not there.
  bool Invoke(const Component& caller) const;
};

// { component, method, argument?, target? }; unknown methods and arguments of the wrong
// kind are errors naming the field.
template <>
struct ValueReader<ButtonAction> {
  static void Read(const nlohmann::json& j, ButtonAction& out, LoadContext& ctx);
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  Event<> onDown;
  Event<> onUp;
  std::vector<ButtonAction> onClickActions;

  template <class C>
  static void Describe(Fields<C>& f) {
    Selectable::Describe(f);
    f.Field("onClickActions", &Button::onClickActions);
  }

  // What a click does: onClick, then the authored actions in order.
  void Click();

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnDisable() override;
};

}  // namespace engine
