#pragma once
// The fighter test kit: fighters built from the shipped templates (or from a small
// fixture template where a test needs a special shape) on a headless floor with the
// scene-wide services a battle has. Used by game_tests and the benchmarks, so it needs
// no test framework.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ai/AI_Basic.h"
#include "game/character/AnimationAudio.h"
#include "game/character/AnimationEvent.h"
#include "game/character/AnimationTakeEvent.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/character/CharacterSkill.h"
#include "game/character/Character_Audio.h"
#include "game/character/Character_TakeHit.h"
#include "game/character/GroundChecker.h"
#include "game/character/PlatformCheckGroundBelow.h"
#include "game/dev/DevScene.h"
#include "game/dev/DevFighterSpawner.h"
#include "game/flow/GameManager.h"
#include "game/flow/PauseManager.h"
#include "game/skills/AnimationSkill.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game::kit {

// The shipped fighters the kit's users reach for most.
inline constexpr const char* kDarerodIro = "templates/fighters/DarerodIro.json";
inline constexpr const char* kReravarPrime = "templates/fighters/ReravarPrime.json";
inline constexpr const char* kDarerodIroBoss = "templates/fighters/DarerodIroBoss.json";
inline constexpr const char* kReravarPrimeBoss = "templates/fighters/ReravarPrimeBoss.json";
inline constexpr const char* kGrunt = "templates/fighters/Grunt.json";
inline constexpr const char* kBrawler = "templates/fighters/Brawler.json";
inline constexpr const char* kEnforcerElite = "templates/fighters/EnforcerElite.json";
inline constexpr const char* kDummy = "templates/fighters/TrainingDummy.json";
inline constexpr const char* kSpirit = "templates/fighters/ReravarSpirit.json";

// One fighter's parts, looked up once after it is built.
struct Fighter {
  engine::GameObject* go = nullptr;
  CharacterMainController* hub = nullptr;
  CharacterMovement* move = nullptr;
  GroundChecker* ground = nullptr;
  CharacterSkill* skill = nullptr;
  CharacterCombat* combat = nullptr;
  Character_TakeHit* takeHit = nullptr;
  UnitBase* unit = nullptr;
  Stats* stats = nullptr;
  engine::Rigidbody2D* rb = nullptr;
  engine::Animator* anim = nullptr;
  AnimationSkill* skills = nullptr;      // the character's skill class, if it has one
  Character_Audio* audio = nullptr;      // the body's groups ("Hitted", "Die", ...)
  Character_Audio* animAudio = nullptr;  // the clips' groups ("Combo", "Whoosh", ...)

  explicit operator bool() const { return go != nullptr; }
  engine::Vec2 position() const { return go->transform().position(); }
  engine::Vec2 velocity() const { return rb ? rb->velocity() : engine::Vec2{}; }
};

struct SpawnOptions {
  std::optional<Faction> side = std::nullopt;   // unset: the template's own
  std::optional<UnitType> type = std::nullopt;  // unset: the template's own
  float facing = 1.0f;              // +1 right, -1 left
  bool player = false;              // made the player's fighter, as the battle scenes do
  bool brain = false;               // keep the AI brain on (off by default: tests drive)
  const char* name = nullptr;
  float y = 0.02f;                  // feet height; the kit's floors have their top at 0
};

inline Fighter Parts(engine::GameObject* g) {
  Fighter f;
  if (!g) return f;
  f.go = g;
  f.hub = g->GetComponent<CharacterMainController>();
  f.move = g->GetComponent<CharacterMovement>();
  f.ground = g->GetComponent<GroundChecker>();
  f.skill = g->GetComponent<CharacterSkill>();
  f.combat = g->GetComponent<CharacterCombat>();
  f.takeHit = g->GetComponent<Character_TakeHit>();
  f.unit = g->GetComponent<UnitBase>();
  f.stats = g->GetComponent<Stats>();
  f.rb = g->GetComponent<engine::Rigidbody2D>();
  f.anim = g->GetComponentInChildren<engine::Animator>();
  f.skills = g->GetComponentInChildren<AnimationSkill>();
  f.audio = g->GetComponent<Character_Audio>();
  if (f.anim) f.animAudio = f.anim->gameObject().GetComponent<Character_Audio>();
  return f;
}

// What the battle scenes do to a freshly built fighter before its first frame.
inline void Prepare(engine::GameObject& g, const SpawnOptions& o) {
  if (o.name) g.SetName(o.name);
  const engine::Vec2 s = g.transform().localScale();
  g.transform().SetLocalScale({std::fabs(s.x) * (o.facing < 0.0f ? -1.0f : 1.0f), s.y});
  if (o.player) MakePlayerFighter(g);
  UnitBase* unit = g.GetComponent<UnitBase>();
  if (unit && o.side) {
    unit->unitFaction = *o.side;
    if (int layer = engine::Layers::NameToLayer(*o.side == Faction::player ? "Player" : "Enemy"); layer >= 0)
      g.SetLayer(layer);
  }
  if (unit && o.type) unit->type = *o.type;
  if (!o.brain)
    for (AI_Basic* brain : g.GetComponents<AI_Basic>()) brain->SetEnabled(false);
}

// A fighter from a shipped template, standing at x.
inline Fighter Spawn(engine::Scene& scene, const std::string& path, float x, const SpawnOptions& o = {}) {
  const engine::Template* t = engine::Assets::LoadTemplate(path);
  if (!t) return {};
  engine::GameObject* g = engine::Instantiate(t, scene, engine::Vec2{x, o.y});
  if (!g) return {};
  Prepare(*g, o);
  return Parts(g);
}

// A fighter from a fixture template given inline, usually `{"template": <shipped>,
// ...}` with the one field the test is about changed.
inline Fighter SpawnJson(engine::Scene& scene, const nlohmann::json& node, float x, const SpawnOptions& o = {}) {
  engine::LoadContext ctx("fixture template");
  engine::GameObject* g = engine::InstantiateJson(node, scene, nullptr, ctx);
  if (!g || !ctx.ok()) return {};
  g->transform().SetPosition({x, o.y});
  Prepare(*g, o);
  return Parts(g);
}

// Holds the stick on every physics step as the player input does, and lets go of it the
// way the input does: `ResetJoystick` on the first step without a direction.
class StickHold : public engine::Component {
 public:
  CharacterMainController* hub = nullptr;
  float direction = 0.0f;
  void FixedUpdate() override {
    if (!hub) return;
    if (direction != 0.0f) {
      hub->Move(direction);
      held_ = true;
    } else if (held_) {
      hub->ResetJoystick();
      held_ = false;
    }
  }

 private:
  bool held_ = false;
};

// A battle floor: the shipped physics settings, the unit registry and the effect pool.
class Arena {
 public:
  explicit Arena(const char* name = "Kit arena") {
    engine::Time::Reset();
    engine::Physics::LoadSettings();
    scene_ = std::make_unique<engine::Scene>(name);
    AddBattleServices(*scene_, name);
  }
  ~Arena() {
    scene_.reset();
    engine::Time::Reset();
    GameManager::instance = nullptr;
    PauseManager::instance = nullptr;
  }
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  engine::Scene& scene() { return *scene_; }

  // A solid block on `layer`, with the street's grip.
  engine::GameObject* Block(const char* name, engine::Vec2 centre, engine::Vec2 size, const char* layer = "Ground") {
    engine::GameObject* g = scene_->CreateDormant(name);
    g->transform().SetPosition(centre);
    g->SetLayer(engine::Layers::NameToLayer(layer));
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetFriction(0.8f);
    scene_->FinishBuilding(g);
    return g;
  }
  // Ground from `left` to `right` whose top is at `top`.
  engine::GameObject* Floor(float left, float right, float top = 0.0f) {
    return Block("Ground", {(left + right) * 0.5f, top - 1.0f}, {right - left, 2.0f});
  }
  // A one-way platform whose top is at `top`.
  engine::GameObject* Platform(float x, float top, float width) {
    engine::GameObject* g = scene_->CreateDormant("Platform");
    g->transform().SetPosition({x, top - 0.14f});
    g->SetLayer(engine::Layers::NameToLayer("Platform"));
    g->SetTag("Platform");
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize({width, 0.28f});
    box->SetFriction(0.8f);
    box->SetUsedByEffector(true);
    g->AddComponent<engine::PlatformEffector2D>();
    g->AddComponent<PlatformCheckGroundBelow>();
    scene_->FinishBuilding(g);
    return g;
  }

  Fighter Spawn(const std::string& path, float x, const SpawnOptions& o = {}) { return kit::Spawn(*scene_, path, x, o); }
  Fighter SpawnJson(const nlohmann::json& node, float x, const SpawnOptions& o = {}) {
    return kit::SpawnJson(*scene_, node, x, o);
  }

  void Hold(Fighter& f, float direction) {
    auto* s = f.go->GetComponent<StickHold>();
    if (!s) s = f.go->AddComponent<StickHold>();
    s->hub = f.hub;
    s->direction = direction;
  }

  void Step(float seconds) { scene_->StepSeconds(seconds); }
  void Frames(int n) { scene_->StepFrames(n); }
  // Steps until `done` holds or `limit` seconds pass; returns the seconds stepped.
  template <class F>
  float StepUntil(F done, float limit) {
    const float dt = 1.0f / 60.0f;
    float t = 0.0f;
    while (t < limit && !done()) {
      scene_->Step(dt);
      t += dt;
    }
    return t;
  }

 private:
  std::unique_ptr<engine::Scene> scene_;
};

}  // namespace game::kit
