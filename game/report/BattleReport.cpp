#include "game/report/BattleReport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/ai/AI_Basic.h"
#include "game/ai/SpiderCrawler_Mode.h"
#include "game/battle/BattleState.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterSkill.h"
#include "game/run/RunReport.h"
#include "game/units/CharacterCounter.h"
#include "game/units/CharacterData.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {

nlohmann::json Position(const engine::GameObject& g) {
  engine::Vec2 p = g.transform().position();
  return nlohmann::json::array({p.x, p.y});
}

// The kind of a unit is its character asset's file name ("DarerodIro"); units without
// data go by their object's name.
std::string Kind(const UnitBase& unit) {
  if (unit.unitData && !unit.unitData->assetPath().empty())
    return std::filesystem::path(unit.unitData->assetPath()).stem().string();
  return unit.gameObject().name();
}

engine::GameObject* FindPlayer(const engine::Scene& scene) {
  if (CharacterCounter* counter = CharacterCounter::instance)
    if (engine::GameObject* p = counter->player.Get(); p && &p->scene() == &scene) return p;
  // Before the registry has heard of it (the first frames) the player is still the
  // player-side `bos`.
  for (UnitBase* u : scene.FindObjectsOfType<UnitBase>())
    if (u->unitFaction == Faction::player && u->type == UnitType::bos && u->GetComponent<CharacterMainController>())
      return &u->gameObject();
  return nullptr;
}

// Seconds in the report to the hundredth: the sampled figures carry float noise.
double Centi(double seconds) { return std::round(seconds * 100.0) / 100.0; }

// What a fighter is doing as the run ends: its brain's state and the flags that can hold
// it still, so a stalled fighter in a report tells why.
nlohmann::json FighterState(const UnitBase& u, const CharacterMainController& hub) {
  nlohmann::json flags = nlohmann::json::array();
  auto flag = [&flags](bool on, const char* name) {
    if (on) flags.push_back(name);
  };
  flag(u.isHitted, "hitted");
  flag(u.isKnockdown, "knockdown");
  flag(u.isStatusStun, "stun");
  flag(u.isBlocking, "blocking");
  flag(hub.isSimulated, "simulated");
  flag(hub.isJumpWall, "jumpWall");
  if (const Stats* st = hub.stats.Get()) {
    flag(st->onGround, "onGround");
    flag(st->isMove, "move");
    flag(st->isAttacking, "attacking");
    flag(st->isAction, "action");
    flag(st->isUsingSkill, "usingSkill");
    flag(st->isUltimate, "ultimate");
    flag(st->isAiming, "aiming");
    flag(st->isJumping, "jumping");
    flag(st->isInputJumping, "inputJumping");
    flag(st->isFlying, "flying");
    flag(st->isStickOnWall, "onWall");
  }
  // A wall crawler clinging to its wall (not a wall-jump cling).
  if (const SpiderCrawler_Mode* spider = u.GetComponent<SpiderCrawler_Mode>()) flag(spider->OnWallMode, "onWallMode");
  nlohmann::json state = {{"flags", std::move(flags)}};
  if (const engine::Animator* anim = hub.animator())
    state["anim"] = {{"state", std::string(anim->currentStateName())}, {"time", Centi(anim->currentStateTime())}};
  if (const AI_Basic* brain = u.GetComponent<AI_Basic>(); brain && brain->enabled()) {
    state["ai"] = std::string(engine::EnumName(brain->currentState));
    if (brain->isTroubleshooting) state["trouble"] = brain->troubleStatus;
    if (brain->isDoingSkill) state["skill"] = brain->doingSkillStatus;
    if (const engine::GameObject* t = brain->target.Get()) state["target"] = t->name();
  }
  return state;
}


}  // namespace

void BattleReport::Awake() { instance = this; }

void BattleReport::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void BattleReport::Start() {
  startTime_ = engine::Time::time();
  nextSample_ = startTime_;
  CharacterCounter* counter = CharacterCounter::instance;
  if (!counter) return;
  Listen(counter->OnPlayerRegistered, [this](engine::GameObject* g) { WatchSkills(g); });
  if (engine::GameObject* p = counter->player.Get()) WatchSkills(p);
  auto watch = [this](engine::GameObject* g) { Watch(g); };
  for (auto* e : {&counter->OnPlayerRegistered, &counter->OnAllyMobRegistered, &counter->OnEnemyBosRegistered,
                  &counter->OnEnemyMobRegistered, &counter->OnEnemyBuildingRegistered,
                  &counter->OnPlayerBuildingRegistered})
    Listen(*e, watch);
  // Units the registry took in before this started.
  if (engine::GameObject* p = counter->player.Get()) Watch(p);
  for (auto* list : {&counter->allyMob, &counter->enemyBos, &counter->enemyMob, &counter->enemyBuilding})
    for (auto& r : *list) Watch(r.Get());
}

void BattleReport::Watch(engine::GameObject* unit) {
  UnitBase* u = unit ? unit->GetComponent<UnitBase>() : nullptr;
  if (!u) return;
  if (std::find(watched_.begin(), watched_.end(), u->objectId()) != watched_.end()) return;
  watched_.push_back(u->objectId());
  Listen(u->OnTakeHit, [this](const Hit* hit, engine::GameObject* target) {
    if (hit) CountHit(*hit, target);
  });
  // Buildings and props never walk; only fighters can stall.
  if (unit->GetComponent<CharacterMainController>()) {
    const double now = engine::Time::time() - startTime_;
    still_.push_back({.unit = u,
                      .name = unit->name(),
                      .faction = u->unitFaction,
                      .alive = u->isAlive,
                      .anchor = unit->transform().position(),
                      .anchorSince = now,
                      .longestAt = unit->transform().position(),
                      .longestSince = now});
  }
}

void BattleReport::WatchSkills(engine::GameObject* player) {
  auto* hub = player ? player->GetComponent<CharacterMainController>() : nullptr;
  if (!hub || hub->objectId() == skillsOf_) return;
  skillsOf_ = hub->objectId();
  if (UnitBase* u = hub->unitBase.Get())
    Listen(u->OnDie, [this, u](engine::GameObject*, engine::Vec2) { fallenPlayer_ = PlayerJson(u->gameObject()); });
  Listen(hub->UseSkillA, [this] { ++skillsUsedA; });
  Listen(hub->UseSkillD, [this] { ++skillsUsedD; });
  Listen(hub->UseSkillU, [this] { ++skillsUsedU; });
}

void BattleReport::Update() {
  if (engine::Time::time() < nextSample_) return;
  nextSample_ = engine::Time::time() + kStillSampleSeconds;
  SampleStillness();
}

void BattleReport::SampleStillness() {
  // Once the stage is won or lost the fighters wait for the end panels: no stall.
  if (BattleState::IsOver()) return;
  const double now = engine::Time::time() - startTime_;
  bool sideAlive[2] = {false, false};
  for (StillWatch& w : still_) {
    const UnitBase* u = w.unit.Get();
    w.alive = u && u->isAlive;
    if (w.alive) sideAlive[static_cast<int>(w.faction) & 1] = true;
  }
  for (StillWatch& w : still_) {
    if (!w.alive) continue;
    const engine::Vec2 at = w.unit.Get()->transform().position();
    const bool foeLives = sideAlive[w.faction == Faction::player ? 1 : 0];
    // Standing about with nobody left to fight is no stall.
    if (!foeLives || std::hypot(at.x - w.anchor.x, at.y - w.anchor.y) > kStillRadius) {
      w.anchor = at;
      w.anchorSince = now;
      continue;
    }
    if (now - w.anchorSince > w.longest) {
      w.longest = now - w.anchorSince;
      w.longestAt = w.anchor;
      w.longestSince = w.anchorSince;
    }
  }
}

double BattleReport::LongestStill(const engine::GameObject* unit) const {
  const UnitBase* u = unit ? unit->GetComponent<UnitBase>() : nullptr;
  for (const StillWatch& w : still_)
    if (u && w.unit.Get() == u) return w.longest;
  return -1.0;
}

double BattleReport::LongestStillOfAll() const {
  double longest = 0.0;
  for (const StillWatch& w : still_) longest = std::max(longest, w.longest);
  return longest;
}

nlohmann::json BattleReport::StillnessJson() const {
  std::vector<const StillWatch*> order;
  for (const StillWatch& w : still_) order.push_back(&w);
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->longest > b->longest; });
  nlohmann::json fighters = nlohmann::json::array();
  for (const StillWatch* w : order)
    fighters.push_back({{"name", w->name},
                        {"faction", std::string(engine::EnumName(w->faction))},
                        {"seconds", Centi(w->longest)},
                        {"since", Centi(w->longestSince)},
                        {"position", nlohmann::json::array({w->longestAt.x, w->longestAt.y})}});
  return {{"radius", kStillRadius}, {"longestSeconds", Centi(LongestStillOfAll())}, {"fighters", std::move(fighters)}};
}

bool BattleReport::IsPlayers(const engine::GameObject* object, const engine::GameObject* player) {
  if (!object || !player) return false;
  for (const engine::Transform* t = &object->transform(); t; t = t->parent())
    if (&t->gameObject() == player) return true;
  return false;
}

void BattleReport::CountHit(const Hit& hit, engine::GameObject* target) {
  const engine::GameObject* player = FindPlayer(scene());
  if (!player) return;
  if (IsPlayers(target, player)) ++hitsTakenByPlayer;
  else if (IsPlayers(hit.hitSource.Get(), player)) ++hitsDealtByPlayer;
}

nlohmann::json BattleReport::PlayerJson(const engine::GameObject& player) {
  const UnitBase* u = player.GetComponent<UnitBase>();
  const CharacterSkill* skill = player.GetComponent<CharacterSkill>();
  if (!u) return nullptr;
  return {{"kind", Kind(*u)},
          {"alive", u->isAlive},
          {"health", u->currentHealth},
          {"maxHealth", u->maxHealth},
          {"position", Position(player)},
          {"ultimateEnergy", skill ? skill->energySkillU : 0.0f}};
}

void BattleReport::Fill(nlohmann::json& report, const engine::Scene* scene) {
  if (!scene) return;
  const BattleReport* self = instance && &instance->scene() == scene ? instance : nullptr;
  if (const engine::GameObject* player = FindPlayer(*scene)) report["player"] = PlayerJson(*player);
  // The fallen player's body is cleared away a few seconds after death; the report still
  // tells of it as it fell.
  else if (self && !self->fallenPlayer_.is_null()) report["player"] = self->fallenPlayer_;
  if (report["player"].is_object())
    report["player"]["skillsUsed"] = {{"A", self ? self->skillsUsedA : 0},
                                      {"D", self ? self->skillsUsedD : 0},
                                      {"U", self ? self->skillsUsedU : 0}};
  nlohmann::json units = nlohmann::json::array();
  for (const UnitBase* u : scene->FindObjectsOfType<UnitBase>()) {
    nlohmann::json unit = {{"name", u->gameObject().name()},
                           {"faction", std::string(engine::EnumName(u->unitFaction))},
                           {"type", std::string(engine::EnumName(u->type))},
                           {"alive", u->isAlive},
                           {"health", u->currentHealth},
                           {"position", Position(u->gameObject())}};
    if (const auto* hub = u->GetComponent<CharacterMainController>()) unit["state"] = FighterState(*u, *hub);
    units.push_back(std::move(unit));
  }
  report["units"] = std::move(units);
  if (const CharacterCounter* counter = CharacterCounter::instance)
    report["kills"] = {{"enemiesKilled", counter->enemiesKilled}, {"alliesKilled", counter->alliesKilled}};
  if (const BattleReport* hits = instance) {
    report["hitsDealtByPlayer"] = hits->hitsDealtByPlayer;
    report["hitsTakenByPlayer"] = hits->hitsTakenByPlayer;
    report["stillness"] = hits->StillnessJson();
  }
}

SIDEBRAWL_COMPONENT(BattleReport);

namespace {
const bool kSection = [] {
  RunReport::AddSection("battle", [](nlohmann::json& r) { BattleReport::Fill(r, engine::SceneManager::activeScene()); });
  // Every loaded scene counts hits, so no battle scene has to remember to add a counter.
  engine::SceneManager::sceneLoaded()
      .Connect([](engine::Scene& scene) {
        if (!scene.FindObjectOfType<BattleReport>(true))
          scene.CreateGameObject("Battle Report")->AddComponent<BattleReport>();
      })
      .Release();
  return true;
}();
}  // namespace

}  // namespace game
