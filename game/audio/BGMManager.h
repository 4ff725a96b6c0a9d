#pragma once
// The music player: one for the whole run, on an object that survives scene loads. Each
// scene load sets its source back to full volume and starts that scene's track: the
// menu track on "Menu", the side's battle track on "Building Arena" (a restarted battle
// keeps its track running unless a versus track had taken over), and the authored
// track of any other scene (`sceneTracks`: Training, Sparring, Skirmish, Controls), the
// villain side's own where the scene has one.
// A boss section switches to a versus track; at the end of a stage the game manager
// plays its cue and the music dips under it (GameManager::OnMusicVolume). A fight with
// no game manager (Skirmish) ends on this manager's own `win` or `lose` cue instead.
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
  const engine::AudioClip* villainClip = nullptr;  // instead of `clip` when the villain side plays the scene
  static void Describe(engine::Fields<SceneTrack>& f);
};

class BGMManager : public engine::Component {
 public:
  static inline BGMManager* instance = nullptr;
  static constexpr float kStartDelay = 0.1f;

  engine::Ref<engine::AudioSource> source;  // the music (the object's own source when unset)
  const engine::AudioClip* menu = nullptr;
  const engine::AudioClip* game = nullptr;
  const engine::AudioClip* vsHero = nullptr;
  const engine::AudioClip* vsVillain = nullptr;
  std::vector<const engine::AudioClip*> bgmInGame;  // 0 the hero side's battle track, 1 the villain side's
  std::vector<const engine::AudioClip*> win;        // 0 hero side, 1 villain side (played by the game manager)
  const engine::AudioClip* lose = nullptr;
  std::vector<SceneTrack> sceneTracks;
  bool isBGMMenuPlaying = false;
  bool isBGMGamePlaying = false;
  bool isBGMVersusPlaying = false;

  static void Describe(engine::Fields<BGMManager>& f);

  void Awake() override;
  void OnDestroy() override;

  void PlayBGM(const engine::AudioClip* clip);
  // "vsHero" or "vsVillain"; any other name restarts the current clip.
  void PlayBGM(const std::string& vsName);

  // A section started: when its first win objective names units and the first of them
  // is a boss fighter, the versus track of the other side plays.
  void VersusCheck();

  // Dips the music and plays the side's `win` cue or the `lose` cue over it.
  void PlayEndCue(bool isWin);

  // What a scene load does (also called for the scene this manager was built in).
  void OnSceneLoaded(const std::string& sceneName);

  // The clip set on the music source, or null.
  const engine::AudioClip* currentTrack() const;
  // The end cue the game manager played in this scene, or null.
  const engine::AudioClip* lastCue() const { return cue_; }
  // Every track started this run, in order (the run report).
  const std::vector<const engine::AudioClip*>& started() const { return started_; }

 private:
  engine::AudioSource* Source() const;
  bool IsHeroSide() const;
  const engine::AudioClip* BattleTrack() const;

  void Start(engine::AudioSource& s);

  const engine::AudioClip* cue_ = nullptr;
  std::vector<const engine::AudioClip*> started_;
  engine::AudioSource* cueSource_ = nullptr;  // the end cues, beside the dipped music
  engine::Connection loaded_, dip_, section_, endCue_, decided_;
};

}  // namespace game
