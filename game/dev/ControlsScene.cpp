/*
 * Builds a complete controls test scene in code: a backdrop canvas, and above it a canvas with an
 * event line, a slider, a stick and round buttons. Small helpers create the widgets, and
 * BuildControlsScene wires them together with lambdas and raw pointers between components. Input
 * ends up in EventLine::Show, so the line is created before the widgets that report to it. The
 * skill's wait is kept in a Cooldown component, the ultimate's charge in its ring's fillAmount. A
 * static initialiser registers the builder under a scene name.
 */
#include "game/dev/ControlsScene.h"

#include <cmath>
#include <string>

#include <spdlog/fmt/fmt.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace game {
namespace {

using namespace engine;

const Color kDisc{0.04f, 0.06f, 0.11f, 0.62f};
// Rims are drawn white so that their state can come from the tint alone, which switches between
// the idle and pressed colours below.
const Color kRim = Color::White();
const Color kRimIdle{1, 1, 1, 0.32f};
const Color kRimPressed{1.0f, 0.78f, 0.25f, 1.0f};
const Color kAccent = Color::Hex(0xffb43c);
const Color kLabel{1, 1, 1, 0.92f};

// Both anchors are set to one point, so the rect does not stretch with its parent: size is the
// full size and pos is the offset of the centre from that point. An existing RectTransform is
// reused, which lets a caller place the same object again to change its size.
RectTransform* Place(GameObject* g, Vec2 anchor, Vec2 pos, Vec2 size) {
  auto* rt = g->GetComponent<RectTransform>();
  if (!rt) rt = g->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

GameObject* Child(Scene& scene, GameObject* parent, const char* name) {
  return scene.CreateGameObject(name, &parent->transform());
}

// Width and height both come from the one size, so a shape that is not square has to be placed
// again afterwards, as the slider's track is.
Image* Disc(Scene& scene, GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, float size, Color c,
            ImageShape shape = ImageShape::Circle) {
  GameObject* g = Child(scene, parent, name);
  Place(g, anchor, pos, {size, size});
  auto* img = g->AddComponent<Image>();
  img->shape = shape;
  img->color = c;
  return img;
}

// Leaves the text unset; the caller fills it in through the returned pointer.
Text* Label(Scene& scene, GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, float fontSize,
            TextAnchor align = TextAnchor::MiddleCenter) {
  GameObject* g = Child(scene, parent, name);
  Place(g, anchor, pos, size);
  auto* t = g->AddComponent<Text>();
  t->fontSize = fontSize;
  t->color = kLabel;
  t->alignment = align;
  return t;
}

// The scene's one text line: whatever happened last.
class EventLine : public Component {
 public:
  Text* text = nullptr;
  void Show(const std::string& what) {
    // Without a text target the message is dropped, so the target must be assigned before the
    // first Show.
    if (text) text->text = what;
  }
  // Keys are development aids; name the ones the battle uses when they go down or up.
  void Update() override {
    static const char* keys[] = {"Left", "Right", "Up", "Down", "Space", "D", "S", "A", "Q", "X", "N"};
    for (const char* k : keys) {
      if (Input::GetKeyDown(k)) Show(fmt::format("Key {} down", k));
      if (Input::GetKeyUp(k)) Show(fmt::format("Key {} up", k));
    }
  }
};

// A fixed on-screen stick: the handle follows the finger within the rim and springs
// back on release.
class ControlsStick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  RectTransform* handle = nullptr;
  Image* rim = nullptr;
  EventLine* line = nullptr;
  Vec2 input;

  // A press moves the handle at once, without waiting for a drag.
  void OnPointerDown(const PointerEventData& e) override {
    Follow(e.position);
    if (rim) rim->tint = kRimPressed;
  }
  void OnDrag(const PointerEventData& e) override { Follow(e.position); }
  void OnPointerUp(const PointerEventData&) override {
    // Deflection and handle go back to the centre together, so input does not keep the last
    // direction after the finger lifts.
    input = {};
    if (handle) handle->anchoredPosition = {};
    if (rim) rim->tint = kRimIdle;
    if (line) line->Show("Stick released");
  }

 private:
  // Turns a screen position into a deflection of length 0 to 1, stores it in input, moves the
  // handle and reports it. The rect measured is that of the object carrying this component, so the
  // stick must sit on the disc itself and not on its handle.
  void Follow(Vec2 pointer) {
    auto* rt = GetComponent<RectTransform>();
    Rect r = rt->GetScreenRect();
    float radius = r.width * 0.5f;
    Vec2 d = (pointer - r.Center()) / radius;
    // Outside the rim only the direction counts: an offset of (3, 4) radii becomes (0.6, 0.8).
    // Inside, the length is kept, so small deflections stay small.
    if (d.Length() > 1) d = d.Normalized();
    input = d;
    // The radius was measured on screen, but anchoredPosition is in canvas units, hence the
    // division. For the 250-unit disc at scale 2 the radius is 250, and 250 * 0.62 / 2 allows 77.5
    // units of travel.
    const float unit = RectTransform::Of(gameObject()).unitScale.x;
    if (handle) handle->anchoredPosition = d * (radius * 0.62f / unit);
    if (line) line->Show(fmt::format("Stick {:+.2f}, {:+.2f}", d.x, d.y));
  }
};

// A skill button's cooldown: a dark sweep over the disc and the seconds left.
class Cooldown : public Component {
 public:
  Image* shade = nullptr;
  Image* icon = nullptr;
  Text* seconds = nullptr;
  float duration = 3.0f;
  float left = 0.0f;
  // Restarts the full wait whatever is left, so the caller checks ready() first.
  void Trigger() { left = duration; }
  bool ready() const { return left <= 0.0f; }
  void Update() override {
    // Clamped so that a long frame cannot push the time below zero, which would also make the
    // shade's fill negative.
    left = std::max(0.0f, left - Time::deltaTime());
    // Goes from 1 just after use down to 0 when ready; 1.5 s left of 3 s covers half the disc.
    if (shade) shade->fillAmount = left / duration;
    if (seconds) seconds->text = left > 0 ? fmt::format("{:.1f}", left) : "";
    if (icon) icon->color.a = left > 0 ? 0.2f : 1.0f;
  }
};

// Plain pointers to the parts that later wiring needs. The struct owns none of them, and disc and
// button sit on the same object.
struct RoundButton {
  Button* button;
  Image* disc;
  GameObject* object;
};

// Builds a round button from a disc with a rim, an icon and a caption as children. Positions are
// measured from the parent's bottom right corner, so a negative x and a positive y move the button
// inwards. The Button goes on the disc's object, and the rim is its target graphic, so a press
// recolours the rim and leaves the disc alone.
RoundButton MakeButton(Scene& scene, GameObject* parent, const char* name, const char* icon, const char* caption,
                       Vec2 pos, float size) {
  const Vec2 corner{1, 0};
  Image* disc = Disc(scene, parent, name, corner, pos, size, kDisc);
  GameObject* g = &disc->gameObject();
  Image* rim = Disc(scene, g, "Rim", {0.5f, 0.5f}, {0, 0}, size, kRim, ImageShape::Ring);
  rim->ringThickness = 3.5f;
  // Rim and icon lie over the disc; taking them out of hit testing leaves the disc to receive the
  // pointer.
  rim->raycastTarget = false;
  Image* glyph = Disc(scene, g, "Icon", {0.5f, 0.5f}, {0, size * 0.04f}, size * 0.5f, Color::White());
  glyph->sprite = icon;
  glyph->raycastTarget = false;
  Label(scene, g, "Caption", {0.5f, 0}, {0, -18}, {size + 40, 24}, 17);
  g->transform().Find("Caption")->gameObject().GetComponent<Text>()->text = caption;
  auto* b = g->AddComponent<Button>();
  b->targetGraphic = rim;
  b->normalColor = kRimIdle;
  b->pressedColor = kRimPressed;
  return {b, disc, g};
}

// A quiet city at dusk behind the controls, so their translucency reads.
void BuildBackdrop(Scene& scene) {
  GameObject* back = scene.CreateGameObject("Backdrop Canvas");
  // Below the controls canvas, which uses order 0, so the city stays behind the controls.
  back->AddComponent<Canvas>()->sortingOrder = -10;
  auto rect = [&](GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, Color c) {
    GameObject* g = Child(scene, parent, name);
    auto* rt = Place(g, anchor, pos, size);
    // Place centres the pivot; moving it to the lower left makes pos the rectangle's corner, so
    // buildings can be stood on a line by their y alone.
    rt->pivot = {0, 0};
    auto* img = g->AddComponent<Image>();
    img->color = c;
    img->raycastTarget = false;
    return g;
  };
  GameObject* sky = rect(back, "Sky", {0, 0}, {0, 0}, {1280, 720}, Color::Clear());
  (void)sky;
  // Anchored to the top left, so the negative y moves it down from the upper edge.
  Image* moon = Disc(scene, back, "Moon", {0, 1}, {860, -250}, 70, Color::Hex(0xf4e3c1, 0.55f));
  moon->raycastTarget = false;
  // Two rows of towers: far ones pale and tall, near ones darker with lit windows.
  const float farHeights[] = {300, 380, 260, 420, 330, 280, 450, 310, 360, 270, 400, 340};
  // A pitch of 110 for 96-wide towers leaves gaps of 14. The last one starts at 11 * 110 - 20 =
  // 1190 and ends at 1286, just past the 1280-wide street. The loop count must match the heights
  // array.
  for (int i = 0; i < 12; ++i)
    rect(back, "Far", {0, 0}, {i * 110.0f - 20, 60}, {96, farHeights[i]}, Color::Hex(0x19213a));
  const float nearHeights[] = {180, 240, 150, 210, 260, 170, 230, 190};
  for (int i = 0; i < 8; ++i) {
    float x = i * 165.0f - 30, h = nearHeights[i];
    GameObject* tower = rect(back, "Near", {0, 0}, {x, 60}, {140, h}, Color::Hex(0x11172a));
    // Rows are 42 apart with one left out at the top: height 180 gives 4 - 1 = 3 rows. The test
    // below lights column 0 of row 0, column 1 of row 1 and column 2 of row 2 on the first tower.
    for (int row = 0; row < int(h / 42) - 1; ++row)
      for (int col = 0; col < 3; ++col)
        if ((i * 7 + row * 3 + col * 5) % 4 == 0)
          rect(tower, "Window", {0, 0}, {22.0f + col * 38, 24.0f + row * 42}, {18, 22}, Color::Hex(0xffc861, 0.35f));
  }
  // The street reaches y 62 while the towers start at 60, so the two overlap and no gap shows; the
  // kerb, from 60 to 63, covers the join.
  rect(back, "Street", {0, 0}, {0, 0}, {1280, 62}, Color::Hex(0x0c101b));
  rect(back, "Kerb", {0, 0}, {0, 60}, {1280, 3}, Color::Hex(0x2a3552));
}

}  // namespace

// Order matters in here: the event line comes first because the slider, stick and button handlers
// capture it. Those handlers hold raw pointers, so the line, labels and rings must live as long as
// the widgets that call them.
void BuildControlsScene(Scene& scene) {
  BuildBackdrop(scene);
  GameObject* canvasObject = scene.CreateGameObject("Controls Canvas");
  canvasObject->AddComponent<Canvas>()->sortingOrder = 0;

  // The last-event line and a title.
  auto* title = Label(scene, canvasObject, "Title", {0, 1}, {150, -34}, {260, 40}, 22, TextAnchor::MiddleLeft);
  title->text = "CONTROLS";
  title->color = kAccent;
  GameObject* lineObject = Child(scene, canvasObject, "Last Event");
  auto* line = lineObject->AddComponent<EventLine>();
  Place(lineObject, {0.5f, 1}, {0, -150}, {900, 44});
  Image* lineBack = lineObject->AddComponent<Image>();
  lineBack->shape = ImageShape::RoundedRect;
  lineBack->cornerRadius = 22;
  lineBack->color = kDisc;
  lineBack->raycastTarget = false;
  line->text = Label(scene, lineObject, "Text", {0.5f, 0.5f}, {0, 0}, {880, 40}, 24);
  // Only works after the text has been assigned above, as Show ignores a missing target.
  line->Show("Touch, click or press a key");

  auto* hint = Label(scene, canvasObject, "Hint", {0.5f, 1}, {0, -192}, {760, 26}, 16);
  hint->text = "Mouse, touch or keys: arrows, D S A Q, X to block, Space to switch";
  hint->color = Color(1, 1, 1, 0.55f);

  // Slider at the top.
  GameObject* sliderObject = Child(scene, canvasObject, "Volume");
  Place(sliderObject, {0.5f, 1}, {0, -80}, {520, 44});
  Image* hitArea = sliderObject->AddComponent<Image>();
  hitArea->color = Color::Clear();  // a taller touch area than the track
  // Size 0 is a placeholder, because Disc can only make squares; the next call sets the real 520
  // by 14.
  Image* track = Disc(scene, sliderObject, "Track", {0.5f, 0.5f}, {0, 0}, 0, kDisc, ImageShape::RoundedRect);
  Place(&track->gameObject(), {0.5f, 0.5f}, {0, 0}, {520, 14});
  track->cornerRadius = 7;
  track->raycastTarget = false;
  GameObject* fillArea = Child(scene, sliderObject, "Fill Area");
  Place(fillArea, {0.5f, 0.5f}, {0, 0}, {520, 14});
  GameObject* fill = Child(scene, fillArea, "Fill");
  auto* fillRt = fill->AddComponent<RectTransform>();
  fillRt->SetAnchors({0, 0}, {1, 1});  // the slider moves the right edge
  fillRt->sizeDelta = {0, 0};
  auto* fillImg = fill->AddComponent<Image>();
  fillImg->shape = ImageShape::RoundedRect;
  fillImg->cornerRadius = 7;
  fillImg->color = kAccent;
  fillImg->raycastTarget = false;
  GameObject* handleArea = Child(scene, sliderObject, "Handle Area");
  // As wide as the fill's area, so the handle and the end of the fill travel over the same span.
  Place(handleArea, {0.5f, 0.5f}, {0, 0}, {520, 14});
  GameObject* handle = Child(scene, handleArea, "Handle");
  auto* handleRt = handle->AddComponent<RectTransform>();
  handleRt->sizeDelta = {30, 30};
  auto* handleImg = handle->AddComponent<Image>();
  handleImg->shape = ImageShape::Circle;
  handleImg->raycastTarget = false;
  auto* slider = sliderObject->AddComponent<Slider>();
  slider->fillRect = fillRt;
  slider->handleRect = handleRt;
  slider->targetGraphic = handleImg;
  slider->normalColor = Color::White();
  slider->pressedColor = kRimPressed;
  auto* volumeText = Label(scene, sliderObject, "Value", {1, 0.5f}, {70, 0}, {100, 30}, 20, TextAnchor::MiddleLeft);
  auto* volumeName = Label(scene, sliderObject, "Name", {0, 0.5f}, {-70, 0}, {110, 30}, 20, TextAnchor::MiddleRight);
  volumeName->text = "VOLUME";
  slider->onValueChanged
      .Connect([line, volumeText](float v) {
        volumeText->text = fmt::format("{:.0f}%", v * 100);
        line->Show(fmt::format("Slider {:.2f}", v));
      })
      .Release();
  // Set without raising onValueChanged, so the event line keeps its opening message. For the same
  // reason the percentage label has to be written by hand, and must agree with this value.
  slider->SetValueWithoutNotify(0.7f);
  volumeText->text = "70%";

  // Stick bottom left.
  Image* stickBack = Disc(scene, canvasObject, "Stick", {0, 0}, {200, 200}, 250, kDisc);
  Image* stickRim = Disc(scene, &stickBack->gameObject(), "Rim", {0.5f, 0.5f}, {0, 0}, 250, kRim, ImageShape::Ring);
  stickRim->tint = kRimIdle;
  stickRim->ringThickness = 3.5f;
  stickRim->raycastTarget = false;
  Image* stickHandle = Disc(scene, &stickBack->gameObject(), "Handle", {0.5f, 0.5f}, {0, 0}, 104, Color(1, 1, 1, 0.6f));
  stickHandle->raycastTarget = false;
  Image* handleRim = Disc(scene, &stickHandle->gameObject(), "Rim", {0.5f, 0.5f}, {0, 0}, 104, Color::White(), ImageShape::Ring);
  handleRim->ringThickness = 4;
  handleRim->raycastTarget = false;
  Image* arrows[4];
  const char* arrowNames[4] = {"arrow-right", "arrow-up", "arrow-left", "arrow-down"};
  for (int i = 0; i < 4; ++i) {
    // Quarter turns from the right give right, up, left and down, the order of arrowNames. At 96
    // from the centre the arrows stay inside the 125 radius.
    Vec2 dir = Rotate({1, 0}, 90.0f * i);
    arrows[i] = Disc(scene, &stickBack->gameObject(), arrowNames[i], {0.5f, 0.5f}, dir * 96, 24, Color(1, 1, 1, 0.5f));
    arrows[i]->sprite = arrowNames[i];
    arrows[i]->raycastTarget = false;
  }
  // Put on the back disc, whose rect Follow measures and which is the one stick image still open
  // to the pointer.
  auto* stick = stickBack->gameObject().AddComponent<ControlsStick>();
  stick->handle = stickHandle->GetComponent<RectTransform>();
  stick->rim = stickRim;
  stick->line = line;

  // Four round buttons bottom right.
  RoundButton attack = MakeButton(scene, canvasObject, "Attack", "sword", "ATTACK", {-170, 170}, 170);
  RoundButton block = MakeButton(scene, canvasObject, "Block", "shield", "BLOCK", {-390, 105}, 110);
  RoundButton skill = MakeButton(scene, canvasObject, "Skill", "bolt", "SKILL", {-345, 300}, 110);
  RoundButton ultimate = MakeButton(scene, canvasObject, "Ultimate", "star", "ULTIMATE", {-150, 400}, 110);

  // The attack button gets a second click handler further down, once the charge ring exists.
  attack.button->onClick.Connect([line] { line->Show("Attack clicked"); }).Release();
  block.button->onDown.Connect([line] { line->Show("Block held"); }).Release();
  block.button->onUp.Connect([line] { line->Show("Block released"); }).Release();

  // The skill's cooldown dial over its disc.
  Image* shade = Disc(scene, skill.object, "Cooldown", {0.5f, 0.5f}, {0, 0}, 110, Color(0, 0, 0, 0.6f));
  shade->type = ImageType::Filled;
  shade->fillMethod = FillMethod::Radial360;
  shade->fillOrigin = FillOrigin::Top;
  shade->fillAmount = 0;
  shade->raycastTarget = false;
  shade->transform().SetSiblingIndex(1);  // over the rim, under the icon
  auto* cd = skill.object->AddComponent<Cooldown>();
  cd->shade = shade;
  cd->icon = skill.object->transform().Find("Icon")->gameObject().GetComponent<Image>();
  // Added after the other children, so the number is drawn over the shade and the dimmed icon.
  cd->seconds = Label(scene, skill.object, "Seconds", {0.5f, 0.5f}, {0, 0}, {100, 40}, 30);
  skill.button->onClick
      .Connect([line, cd] {
        // A click during the wait reports the time left and returns before Trigger, so repeated
        // clicks cannot lengthen the cooldown.
        if (!cd->ready()) {
          line->Show(fmt::format("Skill cooling down: {:.1f} s", cd->left));
          return;
        }
        cd->Trigger();
        line->Show("Skill used");
      })
      .Release();

  // The ultimate charges from attacks: a ring that fills, gold when full.
  Image* charge = Disc(scene, ultimate.object, "Charge", {0.5f, 0.5f}, {0, 0}, 110, kAccent, ImageShape::Ring);
  charge->ringThickness = 7;
  charge->type = ImageType::Filled;
  charge->fillMethod = FillMethod::Radial360;
  charge->fillOrigin = FillOrigin::Top;
  charge->fillAmount = 0.25f;
  charge->raycastTarget = false;
  // From the initial 0.25, three attacks give 0.5, 0.75 and 1. Quarters are exact in floating
  // point, so the ring reaches exactly 1, which the ultimate's test needs; further attacks stay at
  // the cap.
  attack.button->onClick.Connect([charge] { charge->fillAmount = std::min(1.0f, charge->fillAmount + 0.25f); }).Release();
  ultimate.button->onClick
      .Connect([line, charge] {
        if (charge->fillAmount < 1.0f) {
          line->Show(fmt::format("Ultimate charging: {:.0f}%", charge->fillAmount * 100));
          return;
        }
        // Starts again from empty, so every later ultimate takes four attacks, not three.
        charge->fillAmount = 0;
        line->Show("ULTIMATE!");
      })
      .Release();
}

namespace {
// The constant exists for its initialiser, which registers the scene during static initialisation.
// RegisterScene therefore has to work that early, with no reliance on the order in which other
// source files initialise their globals.
const bool kRegistered = [] {
  engine::SceneManager::RegisterScene("Controls", BuildControlsScene);
  return true;
}();
}  // namespace

}  // namespace game
