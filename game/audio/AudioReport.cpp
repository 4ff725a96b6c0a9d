// The run report's "audio" and "ads" sections, and the icons of the settings rows.
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/AdService.h"
#include "engine/render/Painter.h"
#include "engine/ui/Icons.h"
#include "game/audio/BGMManager.h"
#include "game/run/RunReport.h"

namespace game {

namespace {

double Round2(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

const bool kReportSections = [] {
  RunReport::AddSection("audio", [](nlohmann::json& r) {
    const engine::AudioMixer& mixer = engine::AudioMixer::Main();
    float bgm = 0.0f, sfx = 0.0f;
    mixer.GetFloat("BGMVolume", bgm);
    mixer.GetFloat("SFXVolume", sfx);
    const BGMManager* music = BGMManager::instance;
    const engine::AudioClip* track = music ? music->currentTrack() : nullptr;
    const engine::AudioClip* cue = music ? music->lastCue() : nullptr;
    const auto& m = mixer.meters();
    nlohmann::json started = nlohmann::json::array();
    if (music)
      for (const engine::AudioClip* c : music->started()) started.push_back(c->name());
    r["audio"] = {{"track", track ? nlohmann::json(track->name()) : nlohmann::json(nullptr)},
                  {"tracksStarted", started},
                  {"cue", cue ? nlohmann::json(cue->name()) : nlohmann::json(nullptr)},
                  {"bgmDb", Round2(bgm)},
                  {"sfxDb", Round2(sfx)},
                  {"clipped", m.clippedSamples},
                  {"peakDb", Round2(engine::AudioMixer::GainToDb(m.peak))},
                  {"limiterMaxReductionDb", Round2(m.maxReductionDb)},
                  {"limitedSeconds", Round2(static_cast<float>(m.limitedFrames) / engine::AudioMixer::kSampleRate)}};
  });
  RunReport::AddSection("ads", [](nlohmann::json& r) {
    const engine::AdService& ads = engine::AdService::Current();
    const auto c = ads.counts();
    r["ads"] = {{"service", ads.name()},
                {"bannerVisible", ads.isBannerVisible()},
                {"bannerLoads", c.bannerLoads},
                {"interstitialsShown", c.interstitialsShown},
                {"rewardsGranted", c.rewardsGranted}};
  });
  return true;
}();

// The mute button of a settings row: a speaker, with waves or crossed out.
void Speaker(engine::Painter& p, engine::Rect b, engine::Color c, bool muted) {
  const float s = std::min(b.width, b.height);
  const engine::Vec2 o{b.x + (b.width - s) * 0.5f, b.y + (b.height - s) * 0.5f};
  auto at = [&](float x, float y) { return engine::Vec2{o.x + x * s, o.y + y * s}; };
  p.FillRect({o.x + 0.08f * s, o.y + 0.36f * s, 0.18f * s, 0.28f * s}, c);
  const engine::Vec2 cone[] = {at(0.26f, 0.36f), at(0.5f, 0.14f), at(0.5f, 0.86f), at(0.26f, 0.64f)};
  p.FillPolygon(cone, c);
  if (muted) {
    const engine::Vec2 a[] = {at(0.62f, 0.34f), at(0.92f, 0.66f)};
    const engine::Vec2 d[] = {at(0.62f, 0.66f), at(0.92f, 0.34f)};
    p.StrokePolyline(a, 0.09f * s, c);
    p.StrokePolyline(d, 0.09f * s, c);
  } else {
    for (float r : {0.2f, 0.34f}) {
      std::vector<engine::Vec2> arc;
      for (int i = -3; i <= 3; ++i) {
        const float ang = i * 0.22f;
        arc.push_back(at(0.5f + r * std::cos(ang), 0.5f + r * std::sin(ang)));
      }
      p.StrokePolyline(arc, 0.07f * s, c);
    }
  }
}

const bool kIcons = [] {
  engine::Icons::Register("speaker", [](engine::Painter& p, engine::Rect b, engine::Color c) { Speaker(p, b, c, false); });
  engine::Icons::Register("speaker-muted", [](engine::Painter& p, engine::Rect b, engine::Color c) { Speaker(p, b, c, true); });
  return true;
}();

}  // namespace
}  // namespace game
