#pragma once
// The music player: one for the whole run, on an object that survives scene loads. Each
// scene load sets its source back to full volume and starts that scene's track: the
// menu track on "Menu", the side's battle track on "Building Arena" (a restarted battle
// keeps its track running unless a versus track had taken over), and the authored
// track of any other scene (`sceneTracks`: Training, Sparring, Skirmish, Controls).
// A boss section switches to a versus track; the end of a stage plays a cue over the
// dipped music.
//
// Starts wait 0.1 s on the audio clock, so a paused world (time scale 0) never holds
// the music back.
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
class Scene;
}  // namespace engine

namespace game {

struct SceneTrack {
  std::string scene;
  const engine::AudioClip* clip = nullptr;
  static void Describe(engine::Fields<SceneTrack>& f);
};

class BGMManager : public engine::Component {
 public:
  static inline BGMManager* instance = nullptr;
  static constexpr float kStartDelay = 0.1f;
  static constexpr float kEndOfStageVolume = 0.2f;

  engine::Ref<engine::AudioSource> source;  // the music; the cue source is found beside it
  const engine::AudioClip* menu = nullptr;
  const engine::AudioClip* game = nullptr;
  const engine::AudioClip* vsHero = nullptr;
  const engine::AudioClip* vsVillain = nullptr;
  std::vector<const engine::AudioClip*> bgmInGame;  // 0 the hero side's battle track, 1 the villain side's
  std::vector<const engine::AudioClip*> win;        // 0 hero side, 1 villain side
  const engine::AudioClip* lose = nullptr;
  std::vector<SceneTrack> sceneTracks;
  // A second source for the end cues, so the track under them can keep playing.
  engine::Ref<engine::AudioSource> cueSource;
  bool isBGMMenuPlaying = false;
  bool isBGMGamePlaying = false;
  bool isBGMVersusPlaying = false;

  static void Describe(engine::Fields<BGMManager>& f);

  void Awake() override;
  void OnDestroy() override;

  void PlayBGM(const engine::AudioClip* clip);
  // "vsHero" or "vsVillain"; any other name restarts the current clip.
  void PlayBGM(const std::string& vsName);
  // The end of a stage: the music dips to 0.2 and the side's win cue, or the lose cue, plays once.
  void PlayEndCue(bool isWin, bool isHeroSide);

  // What a scene load does (also called for the scene this manager was built in).
  void OnSceneLoaded(const std::string& sceneName);

  // The clip set on the music source, or null.
  const engine::AudioClip* currentTrack() const;
  const engine::AudioClip* lastCue() const { return lastCue_; }

 private:
  engine::AudioSource* Source() const;
  bool IsHeroSide() const;
  const engine::AudioClip* BattleTrack() const;

  engine::Connection loaded_;
  const engine::AudioClip* lastCue_ = nullptr;
};

}  // namespace game
