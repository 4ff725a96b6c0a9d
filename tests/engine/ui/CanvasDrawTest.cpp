/*
 * Draws canvases into a software frame and checks single pixels, from overlay shapes and fills to
 * a world canvas seen through a camera and widgets built from JSON. The tests name points in
 * reference pixels with y up, and the fixture turns them into frame pixels, so the frame and the
 * Viewport must keep the same window size. The JSON test draws nothing: it checks links, clamping
 * and error texts on the built objects.
 */
#include <nlohmann/json.hpp>

#include "UITestUtil.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

using namespace engine;
using namespace uitest;

namespace {

// Each channel may be off by 0.02, about 5 steps of 255, which absorbs rounding in the frame's
// pixels. Alpha is not compared.
bool Near(Color a, Color b) {
  return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
}
const Color kBlack = Color::Black();
const Color kRed = Color::Red();
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Draws the canvas into a software frame of a window size other than the reference, so
// the letterbox mapping is part of what is checked.
class CanvasDrawTest : public UIFixture {
 protected:
  SoftwareRenderer frame{1000, 1000};  // 1280x720 shows at 1000x562.5, from y = 218.75
  // The base fixture sets the window to 1280x720, so the resize has to come after it.
  void SetUp() override {
    UIFixture::SetUp();
    Viewport::SetWindowSize(1000, 1000);
  }
  // Flips y, then applies the letterbox. (200, 620) is 100 from the top, so it lands at (200 *
  // 0.78125, 218.75 + 100 * 0.78125) = (156.25, 296.875), pixel (156, 296).
  Color At(Vec2 referencePx) {  // reference pixels, y up
    Vec2 w = Viewport::ReferenceToWindow(Input::FromReferenceTopDown(referencePx));
    return frame.PixelAt(int(w.x), int(w.y));
  }
  // Clears first, so a second Draw in the same test shows nothing left from the one before.
  void Draw() {
    frame.Clear(kBlack);
    UI::Draw(scene, frame);
  }
};

TEST_F(CanvasDrawTest, ShapesFillsGroupsAndCanvasOrderShowWhereExpected) {
  Image* bar = AddImage(scene, canvasObject, "Bar", {0, 1}, {300, -100}, {400, 60});  // 100..500 x 590..650
  bar->color = kRed;
  bar->type = ImageType::Filled;
  bar->fillAmount = 0.5f;  // from the left: 100..300
  Image* dot = AddImage(scene, canvasObject, "Dot", {1, 0}, {-200, 200}, {200, 200});  // centre (1080, 200)
  dot->shape = ImageShape::Circle;
  dot->color = kGreen;
  Draw();
  EXPECT_TRUE(Near(At({200, 620}), kRed)) << "filled half";
  EXPECT_TRUE(Near(At({400, 620}), kBlack)) << "unfilled half";
  EXPECT_TRUE(Near(At({1080, 200}), kGreen));
  // 90 off the centre on both axes is about 127 away, beyond the radius of 100 but inside the box
  // 980..1180 x 100..300.
  EXPECT_TRUE(Near(At({990, 110}), kBlack)) << "outside the circle, inside its box";
  EXPECT_TRUE(Near(frame.PixelAt(500, 100), kBlack)) << "nothing in the letterbox bar";

  // A covering canvas drawn later; a group at alpha 0 hides a branch entirely.
  GameObject* top = scene.CreateGameObject("Top");
  top->AddComponent<Canvas>()->sortingOrder = 5;
  // Shares its centre with the green dot, so the colour found there tells which canvas was drawn
  // last.
  AddImage(scene, top, "Cover", {1, 0}, {-200, 200}, {60, 60})->color = kBlue;
  bar->gameObject().AddComponent<CanvasGroup>()->alpha = 0.0f;
  Draw();
  EXPECT_TRUE(Near(At({1080, 200}), kBlue));
  EXPECT_TRUE(Near(At({200, 620}), kBlack));
}

TEST_F(CanvasDrawTest, WorldCanvasHangsAtItsObjectThroughTheCamera) {
  GameObject* cam = scene.CreateGameObject("Camera");
  cam->AddComponent<Camera2D>()->orthographicSize = 3.6f;  // 100 reference pixels a metre
  GameObject* barCanvas = scene.CreateGameObject("Prop Bar");
  auto* c = barCanvas->AddComponent<Canvas>();
  c->renderMode = RenderMode::WorldSpace;
  // At scale 0.01 the bar is 1 x 0.2 metres. Centred on (2, 1), it spans x 1.5..2.5 and y
  // 0.9..1.1.
  barCanvas->AddComponent<RectTransform>()->sizeDelta = {100, 20};
  barCanvas->transform().SetPosition({2, 1});
  barCanvas->transform().SetLocalScale({0.01f, 0.01f});  // 100 canvas units a metre
  // No size is set for this child; the pixels checked below expect it to cover the whole bar
  // before the fill cuts it.
  Image* fill = scene.CreateGameObject("Fill", &barCanvas->transform())->AddComponent<Image>();
  fill->color = kRed;
  fill->type = ImageType::Filled;
  fill->fillAmount = 0.5f;  // the left half: world x 1.5..2
  Draw();
  // World (1.75, 1) is reference (815, 260) from the top: 460 from the bottom.
  EXPECT_TRUE(Near(At({815, 460}), kRed));
  // Reference x 865 is world x 2.25, in the right half that a fill of 0.5 leaves out.
  EXPECT_TRUE(Near(At({865, 460}), kBlack)) << "the empty half";
  // The bar is 20 reference pixels high around y 460, so it ends at 470.
  EXPECT_TRUE(Near(At({815, 480}), kBlack)) << "above the bar";
  EXPECT_EQ(UI::Raycast({815, 460}), nullptr) << "world canvases take no touches";
}

TEST_F(CanvasDrawTest, CanvasesBuiltFromContentLinkTheirWidgets) {
  // The button names its graphic by a path from the root of the content, "Attack/Ring", not from
  // itself. Ring takes no raycasts, so a touch there lands on Attack's own image.
  auto node = nlohmann::json::parse(R"({
    "name": "Hud",
    "components": [ { "type": "Canvas", "sortingOrder": 3 } ],
    "children": [
      { "name": "Attack",
        "components": [
          { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-100, 100], "sizeDelta": [120, 120] },
          { "type": "Image", "shape": "Circle", "color": "#00FF00" },
          { "type": "Button", "targetGraphic": "Attack/Ring", "pressedColor": [1, 0, 0] } ],
        "children": [
          { "name": "Ring", "components": [ { "type": "Image", "shape": "Ring", "raycastTarget": false } ] } ] },
      { "name": "Volume",
        "components": [ { "type": "RectTransform", "sizeDelta": [400, 40] }, { "type": "Image" },
                        { "type": "Slider", "minValue": 0, "maxValue": 2, "value": 5 } ] } ] })");
  LoadContext ctx("hud.json");
  GameObject* hud = InstantiateJson(node, scene, nullptr, ctx);
  ASSERT_NE(hud, nullptr);
  // The message is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(ctx.errors().empty()) << ctx.errors().front();
  auto* button = hud->transform().Find("Attack")->gameObject().GetComponent<Button>();
  auto* ring = hud->transform().Find("Attack/Ring")->gameObject().GetComponent<Image>();
  EXPECT_EQ(button->targetGraphic.Get(), ring);
  EXPECT_FLOAT_EQ(hud->transform().Find("Volume")->gameObject().GetComponent<Slider>()->value(), 2.0f)
      << "an authored value beyond the range is clamped";
  // Anchored to the right edge at 1280 - 100, the button has its centre at (1180, 100). Three
  // numbers in pressedColor give an alpha of 1.
  Input::PointerDown(1, {1180, 100});
  EXPECT_EQ(ring->tint, (Color{1, 0, 0, 1})) << "the pressed tint goes to the linked graphic";
  Input::PointerUp(1, {1180, 100});

  auto bad = nlohmann::json::parse(R"({ "name": "Bad", "components": [ { "type": "Image", "shape": "Hexagon" } ] })");
  LoadContext badCtx("bad_hud.json");
  InstantiateJson(bad, scene, nullptr, badCtx);
  // An assert rather than an expect, since the lines below index the first error.
  ASSERT_EQ(badCtx.errors().size(), 1u);
  EXPECT_NE(badCtx.errors()[0].find("bad_hud.json"), std::string::npos) << badCtx.errors()[0];
  EXPECT_NE(badCtx.errors()[0].find("shape"), std::string::npos) << badCtx.errors()[0];
}

}  // namespace
