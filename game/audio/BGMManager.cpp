#include "game/audio/BGMManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/campaign/StageData.h"
#include "game/flow/GameManager.h"
#include "game/flow/SkirmishResult.h"
#include "game/hud/SideBasedLooks.h"
#include "game/persistence/SaveData.h"
#include "game/stage/Level.h"
#include "game/stage/SectionBase.h"
#include "game/stage/SectionPlacement.h"
#include "game/stage/SpecifiedUnit.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {

void SceneTrack::Describe(engine::Fields<SceneTrack>& f) {
  f.Field("scene", &SceneTrack::scene).Field("clip", &SceneTrack::clip).Field("villainClip", &SceneTrack::villainClip);
}

void BGMManager::Describe(engine::Fields<BGMManager>& f) {
  f.Field("source", &BGMManager::source)
      .Field("menu", &BGMManager::menu)
      .Field("game", &BGMManager::game)
      .Field("vsHero", &BGMManager::vsHero)
      .Field("vsVillain", &BGMManager::vsVillain)
      .Field("bgmInGame", &BGMManager::bgmInGame)
      .Field("win", &BGMManager::win)
      .Field("lose", &BGMManager::lose)
      .Field("sceneTracks", &BGMManager::sceneTracks);
}

void BGMManager::Awake() {
  if (!engine::KeepFirstOfKind(this, instance)) return;
  if (!source) source = GetComponent<engine::AudioSource>();
  loaded_ = engine::SceneManager::sceneLoaded().Connect([this](engine::Scene& s) { OnSceneLoaded(s.name()); });
  section_ = SectionPlacement::OnStageRegistered.Connect([this](int) { VersusCheck(); });
  dip_ = GameManager::OnMusicVolume.Connect([this](float volume) {
    if (engine::AudioSource* s = Source()) s->volume = volume;
  });
  endCue_ = GameManager::OnEndCue.Connect([this](const engine::AudioClip* clip) { cue_ = clip; });
  decided_ = SkirmishResult::OnDecided.Connect([this](bool isWin) { PlayEndCue(isWin); });
  // Built as part of the first scene, before that scene's load is announced: the
  // announcement reaches it too.
}

void BGMManager::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  loaded_.Disconnect();
  dip_.Disconnect();
  section_.Disconnect();
  endCue_.Disconnect();
  decided_.Disconnect();
}

engine::AudioSource* BGMManager::Source() const { return source.Get(); }

bool BGMManager::IsHeroSide() const { return !SaveData::instance || SaveData::instance->isHeroStage; }

const engine::AudioClip* BGMManager::BattleTrack() const {
  const size_t side = IsHeroSide() ? 0 : 1;
  if (side < bgmInGame.size() && bgmInGame[side]) return bgmInGame[side];
  return game;
}

const engine::AudioClip* BGMManager::currentTrack() const {
  const engine::AudioSource* s = Source();
  return s ? s->clip : nullptr;
}

void BGMManager::Start(engine::AudioSource& s) {
  s.PlayDelayed(kStartDelay);
  if (s.clip) started_.push_back(s.clip);
}

void BGMManager::PlayBGM(const engine::AudioClip* clip) {
  engine::AudioSource* s = Source();
  if (!s) return;
  s->Stop();
  s->clip = clip;
  Start(*s);
}

void BGMManager::PlayBGM(const std::string& vsName) {
  engine::AudioSource* s = Source();
  if (!s) return;
  s->Stop();
  if (vsName == "vsHero") s->clip = vsHero;
  else if (vsName == "vsVillain") s->clip = vsVillain;
  Start(*s);
  isBGMVersusPlaying = true;
}

void BGMManager::PlayEndCue(bool isWin) {
  const size_t side = IsHeroSide() ? 0 : 1;
  const engine::AudioClip* clip = isWin ? (side < win.size() ? win[side] : nullptr) : lose;
  if (engine::AudioSource* s = Source()) s->volume = GameManager::kEndMusicVolume;
  if (!clip) return;
  if (!cueSource_) {
    cueSource_ = gameObject().AddComponent<engine::AudioSource>();
    if (engine::AudioSource* s = Source()) cueSource_->outputAudioMixerGroup = s->outputAudioMixerGroup;
  }
  cueSource_->PlayOneShot(clip);
  cue_ = clip;
}

void BGMManager::VersusCheck() {
  const Level* level = Level::instance;
  const engine::GameObject* section = level ? level->CurrentStageObject() : nullptr;
  const SectionBase* base = section ? section->GetComponent<SectionBase>() : nullptr;
  const SectionData* data = base ? base->data : nullptr;
  if (!data || data->winObjectives.empty()) return;
  const SpecifiedUnit* named = data->winObjectives.front().unitSpecified.Get();
  if (!named || named->specifiedUnits.empty()) return;
  const engine::GameObject* first = named->specifiedUnits.front().Get();
  if (!first || !first->GetComponent<Stats>()) return;
  const UnitBase* unit = first->GetComponent<UnitBase>();
  if (!unit || unit->type != UnitType::bos) return;
  PlayBGM(std::string(IsHeroSide() ? "vsVillain" : "vsHero"));
}

void BGMManager::OnSceneLoaded(const std::string& sceneName) {
  cue_ = nullptr;
  engine::AudioSource* s = Source();
  if (!s) return;
  s->volume = 1.0f;
  if (sceneName == "Menu") {
    if (!isBGMMenuPlaying || !s->isPlaying()) PlayBGM(menu);
    isBGMMenuPlaying = true;
    isBGMGamePlaying = false;
    isBGMVersusPlaying = false;
    return;
  }
  isBGMMenuPlaying = false;
  if (sceneName == "Building Arena") {
    if (!isBGMGamePlaying || isBGMVersusPlaying || currentTrack() != BattleTrack()) {
      PlayBGM(BattleTrack());
      isBGMVersusPlaying = false;
    }
    isBGMGamePlaying = true;
    return;
  }
  isBGMGamePlaying = false;
  isBGMVersusPlaying = false;
  for (const SceneTrack& t : sceneTracks)
    if (t.scene == sceneName) {
      // These scenes have no save data: their PracticeSide tells the side.
      const bool villain = PracticeSide::instance && !PracticeSide::instance->isHeroSide;
      const engine::AudioClip* clip = t.villainClip && villain ? t.villainClip : t.clip;
      if (currentTrack() != clip || !s->isPlaying()) PlayBGM(clip);
      return;
    }
  // A scene with no music of its own falls quiet rather than carrying the last one on.
  s->Stop();
  s->clip = nullptr;
}

SIDEBRAWL_COMPONENT(BGMManager);

}  // namespace game
