/*
 * Feeds hand-built SDL events to DeviceInput::HandleEvent and reads the outcome back through
 * Input. Key state is read after a scene frame has run, while pointer positions and releases are
 * read straight after the event. Input, Time and the window size are global, so the fixture resets
 * input around each test and puts the window back to 1280x720 afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Viewport.h"
#include "engine/input/DeviceInput.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

class DeviceInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Input::Reset();
  }
  void TearDown() override {
    Input::Reset();
    Viewport::SetWindowSize(1280, 720);
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Pad(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
  }
  Scene scene;
};

TEST_F(DeviceInputTest, KeysAndControllerButtonsArriveAsKeys) {
  DeviceInput::HandleEvent(Key(SDL_KEYDOWN, SDLK_RIGHT));
  DeviceInput::HandleEvent(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X));  // attack
  scene.StepFrames(1);
  EXPECT_TRUE(Input::GetKeyDown("Right"));
  EXPECT_TRUE(Input::GetKeyDown("D"));
  DeviceInput::HandleEvent(Key(SDL_KEYDOWN, SDLK_RIGHT, true));  // auto-repeat is not a press
  scene.StepFrames(1);
  EXPECT_FALSE(Input::GetKeyDown("Right"));
  EXPECT_TRUE(Input::GetKey("Right"));

  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // Right is held by the keyboard and D by the controller, so losing the focus has to release the
  // keys of both sources.
  DeviceInput::HandleEvent(lost);
  scene.StepFrames(1);
  EXPECT_FALSE(Input::GetKey("Right")) << "nothing stays held when the window loses focus";
  EXPECT_FALSE(Input::GetKey("D"));
}

TEST_F(DeviceInputTest, TouchesMapThroughTheLetterboxToReferencePixels) {
  struct Case {
    int w, h;
    float nx, ny;  // SDL's normalised finger position, y down
    Vec2 expected;  // reference pixels, y up
  };
  // The view keeps 16:9 inside the window. At 1000x1000 it is 562.5 high, leaving bars of 218.75,
  // which is 0.21875 of the height. At 2560x1080 it is 1920 wide, leaving bars of 320, which is
  // 0.125 of the width.
  const Case cases[] = {
      {1280, 720, 0.5f, 0.5f, {640, 360}},
      {1280, 720, 0.0f, 1.0f, {0, 0}},
      {1000, 1000, 0.5f, 0.21875f, {640, 720}},  // the top edge of the letterboxed view
      {2560, 1080, 0.125f, 0.5f, {0, 360}},      // the left edge, after the side bar
  };
  for (const Case& c : cases) {
    Viewport::SetWindowSize(c.w, c.h);
    DeviceInput::HandleEvent(Finger(SDL_FINGERDOWN, 77, c.nx, c.ny));
    const Pointer* p = Input::GetPointer(0);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->position.x, c.expected.x, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(p->position.y, c.expected.y, 0.01f) << c.w << "x" << c.h;
    // Lifting the finger ends the pointer, so the next case can press with the same finger id and
    // get pointer 0 again.
    DeviceInput::HandleEvent(Finger(SDL_FINGERUP, 77, c.nx, c.ny));
    EXPECT_FALSE(Input::GetPointerHeld(0));
  }
}

}  // namespace
