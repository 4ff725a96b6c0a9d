#pragma once
// One row of the settings panel: a slider and a mute button for music or effects.
// Moving the slider changes the level at once; letting go of it (OnVolumeChange) clicks
// and stores the slider's value. Mute silences the channel until it is pressed again;
// it is not saved, so the next start uses the saved volume.
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Button;
class Image;
class Slider;
}  // namespace engine

namespace game {

class SettingAudio : public engine::Component {
 public:
  bool isBGM = true;
  engine::Ref<engine::Slider> volume;
  engine::Ref<engine::Button> btnMute;
  // Icons of the mute button's image (Image sprite names).
  std::string sprMute = "speaker-muted";
  std::string sprUnmute = "speaker";

  static void Describe(engine::Fields<SettingAudio>& f);

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void OnVolumeChange();
  void ToggleMute();
  bool isMuted() const { return isMuted_; }
  const char* channel() const { return isBGM ? "BGM" : "SFX"; }

 private:
  engine::Image* imgBtn_ = nullptr;
  bool isMuted_ = false;
};

// On a slider: raises `released` when the pointer that moved it lets go (where a row
// stores its value, once per gesture rather than on every step of a drag).
class SliderRelease : public engine::Component, public engine::IPointerUpHandler {
 public:
  engine::Event<> released;
  template <class C>
  static void Describe(engine::Fields<C>&) {}
  void OnPointerUp(const engine::PointerEventData&) override { released(); }
};

// The settings panel: its rows, and a close button that hides it (whoever opened it
// listens to `closed` to show what was under it again).
class SettingsPanel : public engine::Component {
 public:
  engine::Ref<engine::Button> btnClose;
  engine::Event<> closed;
  static void Describe(engine::Fields<SettingsPanel>& f);
  void Start() override;
  void Open();
  void Close();
};

// On a button: opens the settings panel (the pause menu's and the menu's entry to it).
class SettingsPanelOpener : public engine::Component {
 public:
  engine::Ref<SettingsPanel> panel;
  static void Describe(engine::Fields<SettingsPanelOpener>& f);
  void Start() override;
};

// Gives a button the interface click.
class SfxButtonListener : public engine::Component {
 public:
  template <class C>
  static void Describe(engine::Fields<C>&) {}
  void Start() override;
  virtual void ButtonOnClickSfx();
};

}  // namespace game
