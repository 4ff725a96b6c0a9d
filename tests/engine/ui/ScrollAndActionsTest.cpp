// Buttons that call component methods named in content, the masked scroll view, and
// the input script's tap on a named element.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentMethods.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UITestUtil.h"

namespace engine {

// What a button's actions called, in order.
class ActionProbe : public Component {
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("ping"); }
  void Say(const std::string& s) { calls.push_back("say " + s); }
  void Count(int n) { calls.push_back("count " + std::to_string(n)); }
  void Flag(bool b) { calls.push_back(b ? "flag on" : "flag off"); }
  template <class C>
  static void Describe(Fields<C>&) {}
};
SIDEBRAWL_COMPONENT(ActionProbe);
SIDEBRAWL_METHOD(ActionProbe, Ping);
SIDEBRAWL_METHOD(ActionProbe, Say);
SIDEBRAWL_METHOD(ActionProbe, Count);
SIDEBRAWL_METHOD(ActionProbe, Flag);

namespace {

using uitest::UIFixture;

class ScrollAndActionsTest : public UIFixture {
 protected:
  GameObject* Build(const std::string& json, LoadContext& ctx) {
    return InstantiateJson(nlohmann::json::parse(json), scene, canvasObject ? &canvasObject->transform() : nullptr, ctx);
  }
  static void Tap(Vec2 at) {
    Input::PointerDown(1, at);
    Input::PointerUp(1, at);
  }
};

TEST_F(ScrollAndActionsTest, ClickCallsTheNamedMethodsInOrderWithTheirArguments) {
  LoadContext ctx("menu.json");
  GameObject* root = Build(R"({ "name": "Panel", "components": [ { "type": "ActionProbe" } ], "children": [
      { "name": "Go", "components": [
        { "type": "RectTransform", "anchor": "center", "sizeDelta": [200, 100] }, { "type": "Image" },
        { "type": "Button", "onClickActions": [
          { "component": "ActionProbe", "method": "Say", "argument": "SelectSide", "target": "." },
          { "component": "ActionProbe", "method": "Count", "argument": -1, "target": "." },
          { "component": "ActionProbe", "method": "Flag", "argument": true },
          { "component": "ActionProbe", "method": "Ping" } ] } ] } ] })",
                           ctx);
  ASSERT_TRUE(ctx.errors().empty()) << ctx.errors().front();
  Tap({640, 360});
  EXPECT_EQ(root->GetComponent<ActionProbe>()->calls,
            (std::vector<std::string>{"say SelectSide", "count -1", "flag on", "ping"}))
      << "without a target, the scene's component of that type is called";
}

TEST_F(ScrollAndActionsTest, ActionsNamingNoMethodOrTheWrongArgumentAreContentErrors) {
  struct Case {
    const char* action;
    const char* expect;
  } cases[] = {
      {R"({ "component": "ActionProbe", "method": "Shout" })", "has no method \"Shout\""},
      {R"({ "component": "ActionProbe", "method": "Count", "argument": "three" })", "takes a whole number"},
      {R"({ "component": "ActionProbe", "method": "Say" })", "takes a string"},
      {R"({ "component": "ActionProbe", "method": "Ping", "argument": 1 })", "takes no argument"},
      {R"({ "component": "NoSuchThing", "method": "Ping" })", "has no method"},
      {R"({ "method": "Ping" })", "expected a name"},
  };
  for (const Case& c : cases) {
    LoadContext ctx("bad_menu.json");
    Build(std::string(R"({ "name": "B", "components": [ { "type": "RectTransform" }, { "type": "Image" },
                       { "type": "Button", "onClickActions": [ )") + c.action + " ] } ] }",
          ctx);
    ASSERT_EQ(ctx.errors().size(), 1u) << c.action;
    EXPECT_NE(ctx.errors()[0].find("bad_menu.json"), std::string::npos) << ctx.errors()[0];
    EXPECT_NE(ctx.errors()[0].find("/onClickActions/0"), std::string::npos) << ctx.errors()[0];
    EXPECT_NE(ctx.errors()[0].find(c.expect), std::string::npos) << ctx.errors()[0];
  }
}

// A 400 px window on a 1000 px strip, with a button at the strip's left end.
constexpr const char* kStrip = R"({ "name": "View", "components": [
    { "type": "RectTransform", "anchor": "center", "sizeDelta": [400, 200] }, { "type": "Image", "color": "#00000000" },
    { "type": "RectMask" }, { "type": "ScrollRect", "content": "Strip", "inertia": false } ], "children": [
    { "name": "Strip", "components": [ { "type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                         "pivot": [0, 0.5], "sizeDelta": [1000, 200] } ], "children": [
      { "name": "First", "components": [ { "type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                           "anchoredPosition": [100, 0], "sizeDelta": [150, 150] },
                                         { "type": "Image" }, { "type": "Button" } ] },
      { "name": "Far", "components": [ { "type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                         "anchoredPosition": [900, 0], "sizeDelta": [150, 150] }, { "type": "Image" } ] } ] } ] })";

TEST_F(ScrollAndActionsTest, TheStripScrollsWithinItsEndsAndADragDoesNotTapWhatItStartedOn) {
  LoadContext ctx("strip.json");
  GameObject* view = Build(kStrip, ctx);
  ASSERT_TRUE(ctx.errors().empty()) << ctx.errors().front();
  auto* strip = view->transform().Find("Strip")->gameObject().GetComponent<RectTransform>();
  auto* first = view->transform().Find("Strip/First")->gameObject().GetComponent<Button>();
  int clicks = 0;
  auto c = first->onClick.Connect([&] { ++clicks; });
  GameObject* far = &view->transform().Find("Strip/Far")->gameObject();
  // The far box lies at x 1340 of the view: outside the window it can be neither seen nor hit.
  EXPECT_EQ(UI::Raycast({1340, 360}), nullptr);

  const Vec2 onFirst{540, 360};  // the window starts at x 440
  Input::PointerDown(1, onFirst);
  Input::PointerMove(1, onFirst + Vec2{-300, 0});
  Input::PointerUp(1, onFirst + Vec2{-300, 0});
  EXPECT_FLOAT_EQ(strip->anchoredPosition.x, -300.0f);
  EXPECT_EQ(clicks, 0) << "a press that scrolled the strip is no tap";

  Input::PointerDown(1, {800, 360});
  Input::PointerMove(1, {-400, 360});
  Input::PointerUp(1, {-400, 360});
  EXPECT_FLOAT_EQ(strip->anchoredPosition.x, -600.0f) << "the strip's right end stops at the window's";
  EXPECT_EQ(UI::Raycast({740, 360}), far) << "scrolled into the window, the far box takes touches";

  Input::PointerDown(1, {800, 360});
  Input::PointerMove(1, {1800, 360});
  Input::PointerUp(1, {1800, 360});
  EXPECT_FLOAT_EQ(strip->anchoredPosition.x, 0.0f);
  Tap({540, 360});
  Input::PointerDown(1, {540, 360});
  Input::PointerMove(1, {548, 362});  // a finger's wobble is still a tap
  Input::PointerUp(1, {548, 362});
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollAndActionsTest, TapPressesTheActiveElementOfThatNameAndReportsANameWithNone) {
  LoadContext ctx("menu.json");
  GameObject* root = Build(R"({ "name": "Panel", "components": [ { "type": "ActionProbe" } ], "children": [
      { "name": "Play Button", "active": false, "components": [
        { "type": "RectTransform", "anchor": "bottomLeft", "anchoredPosition": [100, 100], "sizeDelta": [120, 80] },
        { "type": "Image" }, { "type": "Button", "onClickActions": [ { "component": "ActionProbe", "method": "Say", "argument": "hidden" } ] } ] },
      { "name": "Play Button", "components": [
        { "type": "RectTransform", "anchor": "topRight", "anchoredPosition": [-200, -150], "sizeDelta": [160, 90] },
        { "type": "Image" }, { "type": "Button", "onClickActions": [ { "component": "ActionProbe", "method": "Say", "argument": "shown" } ] } ] },
      { "name": "Side Back", "active": false, "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" } ] } ] })",
                           ctx);
  ASSERT_TRUE(ctx.errors().empty()) << ctx.errors().front();
  InputScript script = InputScript::Parse("0.5 tap Play Button\n0.5 tap Side Back\n1 tap\n", "menu.txt");
  ASSERT_EQ(script.errors().size(), 1u);
  EXPECT_NE(script.errors()[0].find("menu.txt:3"), std::string::npos) << script.errors()[0];
  ASSERT_EQ(script.events().size(), 2u);
  EXPECT_EQ(script.events()[0].kind, ScriptEvent::Kind::Tap);
  EXPECT_EQ(script.events()[0].target, "Play Button");

  LogCapture log;
  script.Advance(0.5);
  EXPECT_EQ(root->GetComponent<ActionProbe>()->calls, (std::vector<std::string>{"say shown"}));
  EXPECT_TRUE(log.Contains("menu.txt:2: tap: no active interface element named \"Side Back\"")) << log.Text();
}

}  // namespace
}  // namespace engine
