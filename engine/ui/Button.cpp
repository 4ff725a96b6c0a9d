#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

SIDEBRAWL_COMPONENT(Button);

namespace {

Component* OfType(GameObject& g, std::type_index type, bool activeOnly) {
  for (auto& c : g.components())
    if (std::type_index(typeid(*c)) == type && (!activeOnly || c->isActiveAndEnabled())) return c.get();
  return nullptr;
}

Component* FindInTree(GameObject& g, std::type_index type, bool activeOnly) {
  if (Component* c = OfType(g, type, activeOnly)) return c;
  for (Transform* child : g.transform().children())
    if (Component* c = FindInTree(child->gameObject(), type, activeOnly)) return c;
  return nullptr;
}

const char* ArgName(MethodArg a) {
  switch (a) {
    case MethodArg::none: return "no argument";
    case MethodArg::boolean: return "a bool";
    case MethodArg::integer: return "a whole number";
    case MethodArg::number: return "a number";
    case MethodArg::text: return "a string";
  }
  return "?";
}

}  // namespace

void ValueReader<ButtonAction>::Read(const nlohmann::json& j, ButtonAction& out, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected { \"component\", \"method\", \"argument\", \"target\" }");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "component" && it.key() != "method" && it.key() != "argument" && it.key() != "target") {
      auto s = ctx.Push(it.key());
      ctx.Error("unknown key (expected component, method, argument, target)");
    }
  auto readName = [&](const char* key, std::string& into) {
    auto s = ctx.Push(key);
    auto it = j.find(key);
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) {
      ctx.Error("expected a name");
      return false;
    }
    into = it->get<std::string>();
    return true;
  };
  if (!readName("component", out.component) || !readName("method", out.method)) return;
  const ComponentMethods::Entry* e = ComponentMethods::Find(out.component, out.method);
  if (!e) {
    auto s = ctx.Push("method");
    std::string known;
    for (const std::string& m : ComponentMethods::MethodsOf(out.component)) known += (known.empty() ? "" : ", ") + m;
    ctx.Error("\"" + out.component + "\" has no method \"" + out.method + "\" that content may call" +
              (known.empty() ? std::string(" (it offers none)") : " (it offers " + known + ")"));
    return;
  }
  out.argument.kind = e->arg;
  auto arg = j.find("argument");
  auto s = ctx.Push("argument");
  const bool has = arg != j.end() && !arg->is_null();
  switch (e->arg) {
    case MethodArg::none:
      if (has) ctx.Error(out.method + " takes no argument");
      break;
    case MethodArg::boolean:
      if (!has || !arg->is_boolean()) ctx.Error(out.method + " takes " + ArgName(e->arg));
      else out.argument.flag = arg->get<bool>();
      break;
    case MethodArg::integer:
      if (!has || !arg->is_number_integer()) ctx.Error(out.method + " takes " + ArgName(e->arg));
      else out.argument.whole = arg->get<int>();
      break;
    case MethodArg::number:
      if (!has || !arg->is_number()) ctx.Error(out.method + " takes " + ArgName(e->arg));
      else out.argument.number = arg->get<float>();
      break;
    case MethodArg::text:
      if (!has || !arg->is_string()) ctx.Error(out.method + " takes " + ArgName(e->arg));
      else out.argument.text = arg->get<std::string>();
      break;
  }
  if (auto t = j.find("target"); t != j.end()) {
    auto st = ctx.Push("target");
    ReadValue(*t, out.target, ctx);
  }
}

Component* ButtonAction::Resolve(const Component& caller) const {
  const ComponentMethods::Entry* e = ComponentMethods::Find(component, method);
  if (!e) return nullptr;
  if (GameObject* g = target.Get()) return OfType(*g, e->type, false);
  Scene& scene = caller.scene();
  for (bool activeOnly : {true, false})
    for (GameObject* root : scene.rootObjects())
      if (Component* c = FindInTree(*root, e->type, activeOnly)) return c;
  return nullptr;
}

bool ButtonAction::Invoke(const Component& caller) const {
  const ComponentMethods::Entry* e = ComponentMethods::Find(component, method);
  Component* c = e ? Resolve(caller) : nullptr;
  if (!c) {
    Log::Warn("{}: button action {}.{}: no such component in the scene", caller.gameObject().name(), component, method);
    return false;
  }
  e->call(*c, argument);
  return true;
}

// onDown and onUp follow the held state: a second finger on a held button changes
// nothing, and the button lets go when the last finger does.
void Button::OnPointerDown(const PointerEventData& e) {
  if (!IsInteractable()) return;
  Selectable::OnPointerDown(e);
  if (pressCount_ == 1) onDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData& e) {
  // A release always ends a press that was counted, even if the button was switched
  // off meanwhile, so a hold button cannot stay held.
  if (pressCount_ <= 0) return;
  Selectable::OnPointerUp(e);
  if (pressCount_ == 0) onUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) Click();
}

void Button::Click() {
  onClick.Invoke();
  // An action may switch this button off or unload the scene's objects; the list is
  // copied so later actions still run as authored.
  const std::vector<ButtonAction> actions = onClickActions;
  for (const ButtonAction& a : actions) a.Invoke(*this);
}

void Button::OnDisable() {
  bool wasPressed = isPressed();
  Selectable::OnDisable();
  if (wasPressed) onUp.Invoke();
}

}  // namespace engine
