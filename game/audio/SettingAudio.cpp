#include "game/audio/SettingAudio.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/audio/UISfxManager.h"
#include "game/persistence/SaveData.h"

namespace game {

void SettingAudio::Describe(engine::Fields<SettingAudio>& f) {
  f.Field("isBGM", &SettingAudio::isBGM)
      .Field("volume", &SettingAudio::volume).Required()
      .Field("btnMute", &SettingAudio::btnMute)
      .Field("sprMute", &SettingAudio::sprMute)
      .Field("sprUnmute", &SettingAudio::sprUnmute);
}

void SettingAudio::Awake() {
  engine::Button* b = btnMute.Get();
  if (!b) return;
  // The icon is the button's image that draws a sprite (often a child over a plain disc).
  for (engine::Image* img : b->gameObject().GetComponentsInChildren<engine::Image>(true))
    if (!img->sprite.empty()) {
      imgBtn_ = img;
      break;
    }
  if (!imgBtn_) imgBtn_ = b->GetComponent<engine::Image>();
}

void SettingsPanel::Describe(engine::Fields<SettingsPanel>& f) { f.Field("btnClose", &SettingsPanel::btnClose); }

void SettingsPanel::Start() {
  if (engine::Button* b = btnClose.Get()) Listen(b->onClick, [this] { Close(); });
}

void SettingsPanel::Open() { gameObject().SetActive(true); }

void SettingsPanel::Close() {
  gameObject().SetActive(false);
  closed();
}

void SettingAudio::OnEnable() {
  engine::Slider* s = volume.Get();
  if (!s || isMuted_) return;
  // The row shows the stored volume each time it opens.
  if (SaveData* save = SaveData::instance) s->SetValueWithoutNotify(isBGM ? save->bgmCurrentVolume : save->sfxCurrentVolume);
  else s->SetValueWithoutNotify(SaveData::StoredVolume(isBGM ? SaveData::kBGMVolume : SaveData::kSFXVolume));
}

void SettingAudio::Start() {
  if (engine::Button* b = btnMute.Get()) Listen(b->onClick, [this] { ToggleMute(); });
  if (engine::Slider* s = volume.Get()) {
    Listen(s->onValueChanged, [this](float v) {
      if (UISfxManager* ui = UISfxManager::instance) ui->SetVolume(channel(), v);
    });
    auto* release = s->GetComponent<SliderRelease>();
    if (!release) release = s->gameObject().AddComponent<SliderRelease>();
    Listen(release->released, [this] { OnVolumeChange(); });
  }
  if (imgBtn_) imgBtn_->sprite = sprUnmute;
}

void SettingAudio::OnVolumeChange() {
  UISfxManager* ui = UISfxManager::instance;
  if (!ui || isMuted_) return;
  if (engine::Slider* s = volume.Get()) ui->SetVolume(channel(), s->value());
  ui->Play("Click");
  ui->SaveVolume(channel());
}

void SettingAudio::ToggleMute() {
  isMuted_ = !isMuted_;
  if (imgBtn_) imgBtn_->sprite = isMuted_ ? sprMute : sprUnmute;
  engine::Slider* s = volume.Get();
  if (s) s->interactable = !isMuted_;
  UISfxManager* ui = UISfxManager::instance;
  if (!ui) return;
  ui->SetMuted(channel(), isMuted_);
  if (!isMuted_) {
    if (s) ui->SetVolume(channel(), s->value());
    ui->Play("Click");
  }
}

void SettingsPanelOpener::Describe(engine::Fields<SettingsPanelOpener>& f) { f.Field("panel", &SettingsPanelOpener::panel); }

void SettingsPanelOpener::Start() {
  if (auto* b = GetComponent<engine::Button>())
    Listen(b->onClick, [this] {
      if (UISfxManager* ui = UISfxManager::instance) ui->Play("Click");
      if (SettingsPanel* p = panel.Get()) p->Open();
    });
}

void SfxButtonListener::Start() {
  if (auto* b = GetComponent<engine::Button>()) Listen(b->onClick, [this] { ButtonOnClickSfx(); });
}

void SfxButtonListener::ButtonOnClickSfx() {
  if (UISfxManager* ui = UISfxManager::instance) ui->Play("Click");
}

SIDEBRAWL_COMPONENT(SettingAudio);
SIDEBRAWL_COMPONENT(SliderRelease);
SIDEBRAWL_COMPONENT(SfxButtonListener);
SIDEBRAWL_COMPONENT(SettingsPanel);
SIDEBRAWL_COMPONENT(SettingsPanelOpener);

}  // namespace game
