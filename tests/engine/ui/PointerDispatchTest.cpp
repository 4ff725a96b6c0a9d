/*
 * Feeds raw touches into Input and checks which widget hears about them. A press is raycast
 * through the canvases and given to the nearest handler at or above the object hit; that handler
 * then owns the pointer until release, wherever it moves. The fixture puts a probe that logs its
 * events on a stick and counts the signals of a button, so a test can show both what arrived and
 * what did not. Events take effect inside the Input calls, so most tests step no frames. Canvas
 * groups, canvas order and disabled objects then change who may be hit or respond.
 */
#include "UITestUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

class PointerDispatchTest : public UIFixture {
 protected:
  // A stick bottom left (40..280 x 40..280) and a button bottom right (1120..1240 x 40..160).
  void SetUp() override {
    // Must run first: it creates the canvas that the widgets are parented to and clears pointers
    // left by an earlier test.
    UIFixture::SetUp();
    stickImage = AddImage(scene, canvasObject, "Stick", {0, 0}, {160, 160}, {240, 240});
    stickImage->shape = ImageShape::Circle;
    stick = stickImage->gameObject().AddComponent<PointerProbe>();
    Image* img = AddImage(scene, canvasObject, "Attack", {1, 0}, {-100, 100}, {120, 120});
    button = img->gameObject().AddComponent<Button>();
    // The object Connect returns is gone at the end of the statement, yet the counters run for the
    // whole test: Release leaves the handler connected.
    button->onClick.Connect([this] { ++clicks; }).Release();
    button->onDown.Connect([this] { ++downs; }).Release();
    button->onUp.Connect([this] { ++ups; }).Release();
  }
  Image* stickImage = nullptr;
  PointerProbe* stick = nullptr;
  Button* button = nullptr;
  int clicks = 0, downs = 0, ups = 0;
};

TEST_F(PointerDispatchTest, TwoTouchesDriveTwoWidgetsAtOnce) {
  // 11 and 22 are device ids. Widgets see the small id that PointerDown returns, which is why the
  // probe logs this touch as 0.
  int a = Input::PointerDown(11, {160, 160});   // thumb on the stick
  int b = Input::PointerDown(22, {1180, 100});  // finger on the button
  EXPECT_TRUE(button->isPressed());
  Input::PointerMove(11, {200, 170});
  Input::PointerMove(22, {1185, 105});  // the button has no drag handler: nothing to the stick
  scene.StepFrames(1);
  EXPECT_TRUE(UI::IsPointerOverUI(a));
  EXPECT_TRUE(UI::IsPointerOverUI(b));
  Input::PointerUp(22, {1185, 105});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->isPressed());
  Input::PointerMove(11, {210, 170});
  Input::PointerUp(11, {210, 170});
  // The number after a drag is x alone. Had the second finger's move to 1185 leaked to the stick,
  // it would show up here.
  EXPECT_EQ(stick->seen, (std::vector<std::string>{"down 0", "drag 0 200", "drag 0 210", "up 0"}));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
}

TEST_F(PointerDispatchTest, DragThatLeavesTheWidgetKeepsReportingToItUntilRelease) {
  Input::PointerDown(11, {160, 160});
  Input::PointerMove(11, {600, 400});   // far outside the stick
  Input::PointerMove(11, {1180, 100});  // even over the button
  Input::PointerUp(11, {1180, 100});
  EXPECT_EQ(stick->seen, (std::vector<std::string>{"down 0", "drag 0 600", "drag 0 1180", "up 0"}));
  EXPECT_EQ(downs + ups + clicks, 0) << "the button never owned that pointer";

  // A press that leaves the button and is released outside: released, not clicked.
  Input::PointerDown(33, {1180, 100});
  Input::PointerMove(33, {900, 300});
  // A click needs the release to be over the button as well; onUp comes regardless, so code that
  // holds something while pressed can let go.
  Input::PointerUp(33, {900, 300});
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerDispatchTest, EventsGoToTheNearestHandlerUpTheParents) {
  // A label inside the button is hit first when it is a raycast target; the press still
  // reaches the button on its parent.
  auto* label = AddRect(scene, &button->gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {80, 30})->AddComponent<Text>();
  label->text = "HIT";
  label->raycastTarget = true;
  // Raycast reports the object hit, not the one that handles the event, so the label is returned
  // although it has no handler.
  EXPECT_EQ(UI::Raycast({1180, 100}), &label->gameObject());
  Input::PointerDown(1, {1180, 100});
  Input::PointerUp(1, {1180, 100});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDispatchTest, CanvasGroupsGateRaycastsAndInteraction) {
  // A translucent panel over the whole screen, above the widgets.
  GameObject* overlay = AddRect(scene, canvasObject, "Overlay", {0.5f, 0.5f}, {0, 0}, {1280, 720});
  // Added to the canvas after the stick and the button, so it lies above them and is hit first
  // while it blocks.
  overlay->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
  auto* group = overlay->AddComponent<CanvasGroup>();

  struct Case {
    const char* name;
    bool blocks;
    bool overUI;
    int clicks;
  };
  // The pointer is over the interface in both cases: on the overlay when it blocks, on the button
  // beneath when it does not.
  const Case cases[] = {
      {"blocking overlay takes the tap", true, true, 0},
      {"non-blocking overlay lets it through", false, true, 1},
  };
  for (const Case& c : cases) {
    clicks = 0;
    group->blocksRaycasts = c.blocks;
    Input::PointerDown(5, {1180, 100});
    // The finger is the sole one down, so it is asked for as pointer 0, not by its device id 5.
    EXPECT_EQ(UI::IsPointerOverUI(0), c.overUI) << c.name;
    Input::PointerUp(5, {1180, 100});
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }
  group->blocksRaycasts = false;
  Input::PointerDown(5, {640, 600});
  EXPECT_FALSE(UI::IsPointerOverUI(0)) << "nothing but the see-through overlay there";
  Input::PointerUp(5, {640, 600});

  // A group above the button: not interactable means no click; its alpha multiplies down.
  GameObject* hud = scene.CreateGameObject("Hud", &canvasObject->transform());
  auto* hudGroup = hud->AddComponent<CanvasGroup>();
  hudGroup->alpha = 0.5f;
  hudGroup->interactable = false;
  // Hud has no RectTransform of its own, and the button is still found at (1180, 100) under it.
  button->transform().SetParent(&hud->transform());
  auto* inner = button->gameObject().AddComponent<CanvasGroup>();
  inner->alpha = 0.5f;
  // The groups multiply: 0.5 on Hud times 0.5 on the button.
  EXPECT_FLOAT_EQ(GroupState::Of(button->gameObject()).alpha, 0.25f);
  clicks = 0;
  Input::PointerDown(5, {1180, 100});
  Input::PointerUp(5, {1180, 100});
  EXPECT_EQ(clicks, 0);
  // downs is not reset in this test. Its single count comes from the non-blocking case; the
  // blocked tap and the one at (640, 600) never reached the button.
  EXPECT_EQ(downs, 1) << "only the first press, before the group said no";
  inner->ignoreParentGroups = true;
  Input::PointerDown(5, {1180, 100});
  Input::PointerUp(5, {1180, 100});
  EXPECT_EQ(clicks, 1) << "a group that ignores its parents decides alone";
}

TEST_F(PointerDispatchTest, TopCanvasTakesTheTouchAndDisabledObjectsDoNot) {
  GameObject* top = scene.CreateGameObject("Popup");
  top->AddComponent<Canvas>()->sortingOrder = 10;
  // Covers 1080..1280 x 0..200, all of the button. It has no handler, yet it swallows the touch
  // instead of passing it to the canvas below.
  auto* cover = AddImage(scene, top, "Cover", {1, 0}, {-100, 100}, {200, 200});
  Input::PointerDown(1, {1180, 100});
  Input::PointerUp(1, {1180, 100});
  EXPECT_EQ(clicks, 0);
  cover->gameObject().SetActive(false);
  Input::PointerDown(1, {1180, 100});
  Input::PointerUp(1, {1180, 100});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDispatchTest, HoldButtonIsHeldUntilItsLastFingerLetsGoOrItIsSwitchedOff) {
  Input::PointerDown(1, {1180, 100});
  Input::PointerDown(2, {1170, 90});  // a second finger on the same button
  Input::PointerUp(1, {1180, 100});
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 0) << "still held by the second finger";
  EXPECT_TRUE(button->isPressed());
  Input::PointerUp(2, {1170, 90});
  EXPECT_EQ(ups, 1);
  // Clicks are counted per finger released over the button, while onDown and onUp mark the first
  // press and the last release.
  EXPECT_EQ(clicks, 2);
  ups = clicks = 0;

  Input::PointerDown(1, {1180, 100});
  // onUp fires inside SetActive, without waiting for the finger. The release that follows must add
  // neither a second onUp nor a click.
  button->gameObject().SetActive(false);
  EXPECT_EQ(ups, 1) << "a hold (block) button cannot stay held";
  Input::PointerUp(1, {1180, 100});
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerDispatchTest, SliderFollowsPressAndDragAlongItsTrack) {
  // Centre (640, 720 - 60 = 660), so it spans y 640..680 and the presses at y 640 are on its lower
  // edge.
  GameObject* sliderObject = AddRect(scene, canvasObject, "Volume", {0.5f, 1}, {0, -60}, {400, 40});  // 440..840
  sliderObject->AddComponent<Image>();
  GameObject* fill = AddRect(scene, sliderObject, "Fill", {0, 0}, {0, 0}, {0, 0});
  fill->AddComponent<Image>();
  fill->GetComponent<RectTransform>()->pivot = {0, 0};
  auto* slider = sliderObject->AddComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->fillRect = fill->GetComponent<RectTransform>();
  std::vector<float> values;
  slider->onValueChanged.Connect([&](float v) { values.push_back(v); }).Release();

  Input::PointerDown(1, {540, 640});  // a quarter along
  // (540 - 440) / 400 = 0.25 of the range 0..10. The fill below takes the same share of the track:
  // 0.25 * 400 = 100.
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  EXPECT_NEAR(fill->GetComponent<RectTransform>()->GetScreenRect().width, 100, 0.01f);
  Input::PointerMove(1, {2000, 100});  // far past the end, off the slider
  // The drag still belongs to the slider although the finger is off it, and the value stops at the
  // maximum.
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  Input::PointerUp(1, {2000, 100});
  Input::PointerMove(1, {440, 640});  // no longer held: ignored
  EXPECT_EQ(values, (std::vector<float>{2.5f, 10.0f}));

  slider->wholeNumbers = true;
  slider->SetValue(3.4f);
  slider->SetValueWithoutNotify(-5);
  // 3.4 is rounded to 3 and reported. The silent -5 is clamped to 0 and adds no entry.
  EXPECT_EQ(values, (std::vector<float>{2.5f, 10.0f, 3.0f}));
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);

  slider->interactable = false;
  // The right end of the track, which would set 10 if the slider still responded.
  Input::PointerDown(1, {840, 640});
  Input::PointerUp(1, {840, 640});
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

}  // namespace
