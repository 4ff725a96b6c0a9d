/*
 * Checks how RectTransform turns anchors, pivot, offset and size into reference pixels, how those
 * map to the window and back for touches, and how Image cuts a filled shape. Most tests walk a
 * table of cases with hand-computed results, labelled so that a failure names its case. Rects are
 * y up with the origin at the bottom left until OverlayToWindow turns them into window pixels from
 * the top left. The named-anchor test goes through the component registry, the way content sets
 * these fields.
 */
#include <cmath>

#include <nlohmann/json.hpp>

#include "UITestUtil.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LoadContext.h"

using namespace engine;
using namespace uitest;

namespace {

// Compares within a hundredth of a pixel, since scales such as 0.78125 go through float
// arithmetic.
void ExpectRect(Rect got, Rect want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

class LayoutTest : public UIFixture {};

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceRectsInReferencePixels) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect expected;  // reference pixels, y up
  };
  // The anchor point plus the offset places the pivot. For the bottom-right button that is (1280 -
  // 40, 0 + 40) = (1240, 40), and with pivot (1, 0) the rect starts at 1240 - 120 = 1120. Where
  // the anchors span an axis, size is added to the span: the top bar is 1280 - 200 = 1080 wide,
  // its pivot at (640, 700), so it starts at x 640 - 540 = 100 and y 700 - 60 = 640.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
      {"bottom-left stick", {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 180}, {240, 240}, {80, 60, 240, 240}},
      {"bottom-right button", {1, 0}, {1, 0}, {1, 0}, {-40, 40}, {120, 120}, {1120, 40, 120, 120}},
      {"top bar stretched", {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-200, 60}, {100, 640, 1080, 60}},
      {"full stretch with margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
  };
  for (const Case& c : cases) {
    GameObject* g = scene.CreateGameObject(c.name, &canvasObject->transform());
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.pos;
    rt->sizeDelta = c.size;
    ExpectRect(rt->GetScreenRect(), c.expected, c.name);
  }
}

TEST_F(LayoutTest, ChildrenNestInParentsAndScaleWithCanvasAndTransform) {
  GameObject* panel = AddRect(scene, canvasObject, "Panel", {0, 0}, {300, 200}, {400, 200});  // 100..500 x 100..300
  GameObject* fill = AddRect(scene, panel, "Fill", {0, 0}, {0, 0}, {0, 0});
  auto* fillRt = fill->GetComponent<RectTransform>();
  // With a zero sizeDelta the rect is exactly the span of its anchors: half of the panel's 400
  // across and its full 200 up.
  fillRt->SetAnchors({0, 0}, {0.5f, 1});
  fillRt->pivot = {0, 0};
  ExpectRect(fillRt->GetScreenRect(), {100, 100, 200, 200}, "half of the parent");

  panel->transform().SetLocalScale({2, 2});  // about the panel's pivot (300, 200)
  // The pivot stays put while the distances to the edges double: 300 - 2 * 200 = -100 and 200 - 2
  // * 100 = 0.
  ExpectRect(panel->GetComponent<RectTransform>()->GetScreenRect(), {-100, 0, 800, 400}, "scaled panel");
  ExpectRect(fillRt->GetScreenRect(), {-100, 0, 400, 400}, "child follows the scale");
  EXPECT_NEAR(fillRt->GetSize().x, 200, 0.01f) << "size in canvas units excludes the scale above";
  // Undone before the canvas scale is tested, or the two factors would multiply in the rect
  // expected below.
  panel->transform().SetLocalScale({1, 1});

  canvas->referenceResolution = {640, 360};  // one canvas unit spans two reference pixels
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  // The canvas factor scales positions as well as sizes, unlike the panel's own scale: the centre
  // moves from (300, 200) to (600, 400), and 600 - 400 = 200.
  ExpectRect(panel->GetComponent<RectTransform>()->GetScreenRect(), {200, 200, 800, 400}, "canvas scale");
}

// The same widget at two window sizes: drawn where it should be inside the letterbox,
// and a touch at its window position lands on it.
TEST_F(LayoutTest, WidgetsMapToTheLetterboxedWindowAndTouchesFindThem) {
  Image* button = AddImage(scene, canvasObject, "Button", {1, 0}, {-100, 100}, {100, 100});  // centre (1180, 100)
  struct Size {
    int w, h;
    Rect window;  // expected window pixels, top-left origin
  };
  // The button spans 1130..1230 x 50..150 with y up, so its top is 720 - 150 = 570 from the top.
  // The smaller of the two window ratios sets the scale. At 1000x1000 it is 1000 / 1280 = 0.78125,
  // the picture is 562.5 high and each bar is 218.75. At 2560x1080 it is 1080 / 720 = 1.5, the
  // picture is 1920 wide and each bar is 320.
  const Size sizes[] = {
      {1280, 720, {1130, 570, 100, 100}},
      {1000, 1000, {1130 * 0.78125f, 218.75f + 570 * 0.78125f, 78.125f, 78.125f}},  // bars above and below
      {2560, 1080, {320 + 1130 * 1.5f, 570 * 1.5f, 150, 150}},                     // bars at the sides
  };
  for (const Size& s : sizes) {
    Viewport::SetWindowSize(s.w, s.h);
    std::string what = std::to_string(s.w) + "x" + std::to_string(s.h);
    ExpectRect(UIDrawContext::OverlayToWindow(button->GetComponent<RectTransform>()->GetScreenRect()), s.window, what);
    Vec2 centre{s.window.x + s.window.width / 2, s.window.y + s.window.height / 2};
    EXPECT_EQ(UI::Raycast(Input::FromWindowPixels(centre)), &button->gameObject()) << what;
    // One button width to the left of the centre is still inside the picture, but no widget lies
    // there.
    EXPECT_EQ(UI::Raycast(Input::FromWindowPixels({centre.x - s.window.width, centre.y})), nullptr) << what;
  }
}

TEST_F(LayoutTest, FillAmountsCutTheShapeFromTheirOrigin) {
  Image* img = AddImage(scene, canvasObject, "Bar", {0, 0}, {150, 70}, {200, 40});  // 50..250 x 50..90
  img->type = ImageType::Filled;
  const Rect r = img->GetComponent<RectTransform>()->GetScreenRect();
  using K = FillGeometry::Kind;
  struct Case {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    K kind;
    Rect clip;
    float start, sweep;
  };
  // A straight fill keeps the full size across and cuts along its axis: the right quarter is 0.25
  // * 200 = 50 wide and starts at 250 - 50 = 200. Dial angles are in degrees with 90 at the top,
  // and clockwise sweeps are negative: 0.25 * 360 gives -90. A full amount is reported as Whole,
  // not as a pie of 360. NaN fails ordered comparisons, so it needs an answer of its own apart
  // from the clamped values.
  const Case cases[] = {
      {"left quarter", FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, K::Clipped, {50, 50, 50, 40}, 0, 0},
      {"right quarter", FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, K::Clipped, {200, 50, 50, 40}, 0, 0},
      {"bottom half", FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, K::Clipped, {50, 50, 200, 20}, 0, 0},
      {"top half", FillMethod::Vertical, FillOrigin::Top, true, 0.5f, K::Clipped, {50, 70, 200, 20}, 0, 0},
      {"dial from top, clockwise", FillMethod::Radial360, FillOrigin::Top, true, 0.25f, K::Pie, {}, 90, -90},
      {"dial from bottom, counter", FillMethod::Radial360, FillOrigin::Bottom, false, 0.5f, K::Pie, {}, -90, 180},
      {"empty", FillMethod::Horizontal, FillOrigin::Left, true, 0.0f, K::Nothing, {}, 0, 0},
      {"over-full clamps", FillMethod::Radial360, FillOrigin::Top, true, 1.5f, K::Whole, {}, 0, 0},
      {"negative clamps", FillMethod::Vertical, FillOrigin::Top, true, -2.0f, K::Nothing, {}, 0, 0},
      {"not a number shows nothing", FillMethod::Horizontal, FillOrigin::Left, true, NAN, K::Nothing, {}, 0, 0},
  };
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->fillAmount = c.amount;
    FillGeometry g = img->ComputeFill(r);
    // Stops at a wrong kind, because the clip and the angles are compared just for the kind that
    // uses them.
    ASSERT_EQ(g.kind, c.kind) << c.name;
    if (c.kind == K::Clipped) ExpectRect(g.clip, c.clip, c.name);
    if (c.kind == K::Pie) {
      EXPECT_FLOAT_EQ(g.startDegrees, c.start) << c.name;
      EXPECT_FLOAT_EQ(g.sweepDegrees, c.sweep) << c.name;
    }
  }
  img->type = ImageType::Simple;
  // An amount that would cut a filled image, so Whole here shows that the type decides.
  img->fillAmount = 0.1f;
  EXPECT_EQ(img->ComputeFill(r).kind, K::Whole) << "only filled images cut";
}

// Content pins a rectangle to a corner, an edge or the centre by name; a name the list
// lacks is an error naming the field, and the anchors keep their defaults.
TEST_F(LayoutTest, NamedAnchorsPinToCornersEdgesAndCentre) {
  struct Case {
    const char* anchor;
    Vec2 min, max;
  };
  const Case cases[] = {
      {"bottomLeft", {0, 0}, {0, 0}},   {"bottom", {0.5f, 0}, {0.5f, 0}}, {"bottomRight", {1, 0}, {1, 0}},
      {"left", {0, 0.5f}, {0, 0.5f}},   {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"right", {1, 0.5f}, {1, 0.5f}},
      {"topLeft", {0, 1}, {0, 1}},      {"top", {0.5f, 1}, {0.5f, 1}},    {"topRight", {1, 1}, {1, 1}},
      {"stretch", {0, 0}, {1, 1}},
  };
  // The entry's field list is what ReadFields uses to match JSON keys to members of the component.
  const ComponentRegistry::Entry* entry = ComponentRegistry::Find("RectTransform");
  ASSERT_NE(entry, nullptr);
  for (const Case& c : cases) {
    // A fresh object for each case, so anchors left by the case before cannot make this one pass.
    RectTransform rt;
    LoadContext ctx("ui.json");
    ReadFields(entry->fields, {{"anchor", c.anchor}, {"sizeDelta", {120, 120}}}, &rt, ctx);
    EXPECT_TRUE(ctx.ok()) << c.anchor;
    EXPECT_EQ(rt.anchorMin, c.min) << c.anchor;
    EXPECT_EQ(rt.anchorMax, c.max) << c.anchor;
  }
  // Pinned bottom right: the button sits its offset in from that corner at any layout.
  GameObject* g = scene.CreateGameObject("Attack", &canvasObject->transform());
  auto* rt = g->AddComponent<RectTransform>();
  LoadContext ctx("ui.json");
  ReadFields(entry->fields, {{"anchor", "bottomRight"}, {"anchoredPosition", {-150, 140}}, {"sizeDelta", {150, 150}}}, rt,
             ctx);
  // The pivot is left at the centre, so the offset places the middle of the button: (1280 - 150,
  // 140) = (1130, 140). Half of 150 is then taken off for the lower left corner.
  ExpectRect(rt->GetScreenRect(), {1280 - 150 - 75, 140 - 75, 150, 150}, "bottom-right button");

  RectTransform bad;
  LoadContext badCtx("ui.json");
  ReadFields(entry->fields, {{"anchor", "middle"}}, &bad, badCtx);
  // Has to hold before the error list is indexed below.
  ASSERT_EQ(badCtx.errors().size(), 1u);
  EXPECT_NE(badCtx.errors()[0].find("/anchor"), std::string::npos) << badCtx.errors()[0];
  EXPECT_EQ(bad.anchorMin, Vec2(0.5f, 0.5f));
}

}  // namespace
