/*
 * Gives each test its own scene and one shared CharacterData, plus helpers that put boxes,
 * platforms and fighters into that scene. The box and fighter helpers follow one path: create a
 * dormant object, add components and set their fields, then call FinishBuilding. What comes back
 * are plain pointers into the scene, which the test steps and inspects itself. The scene must go
 * before the data and controllers its components point to, and TearDown sees to that order.
 */
#pragma once
// A headless battle floor for the fighter's hub: real physics (the shipped layer
// table), ground and platforms built from colliders, and fighters assembled from the
// same components a fighter template carries.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/character/AnimationEvent.h"
#include "game/character/AnimationTakeEvent.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/character/CharacterSkill.h"
#include "game/character/Character_TakeHit.h"
#include "game/character/GroundChecker.h"
#include "game/character/PlatformCheckGroundBelow.h"
#include "game/flow/GameManager.h"
#include "game/flow/PauseManager.h"
#include "game/units/CharacterBase.h"
#include "game/units/CharacterData.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game::testing {

// Borrowed pointers into the scene, valid only while it lives. combat and takeHit stay null
// without withCombat, and anim, bridge and events stay null without withAnimation, so a test must
// ask for the parts it reads.
struct Fighter {
  engine::GameObject* go = nullptr;
  CharacterMainController* hub = nullptr;
  CharacterMovement* move = nullptr;
  GroundChecker* ground = nullptr;
  CharacterSkill* skill = nullptr;
  UnitBase* unit = nullptr;
  Stats* stats = nullptr;
  engine::Rigidbody2D* rb = nullptr;
  engine::BoxCollider2D* feet = nullptr;
  CharacterCombat* combat = nullptr;
  Character_TakeHit* takeHit = nullptr;
  engine::Animator* anim = nullptr;
  AnimationTakeEvent* bridge = nullptr;
  AnimationEvent* events = nullptr;

  engine::Vec2 position() const { return go->transform().position(); }
  engine::Vec2 velocity() const { return rb->velocity(); }
};

struct FighterOptions {
  Faction faction = Faction::player;
  UnitType type = UnitType::bos;
  bool withCombat = false;    // CharacterCombat and Character_TakeHit
  bool withAnimation = false; // an animation child with the bridge
  // Read only when withAnimation is set; the test keeps it alive, for instance by taking it from
  // BridgeController.
  engine::AnimatorController* controller = nullptr;
};

// Holds the stick in one direction on every physics step, as the player input does.
class StickHold : public engine::Component {
 public:
  CharacterMainController* hub = nullptr;
  float direction = 0.0f;
  void FixedUpdate() override {
    // A zero direction makes no call at all, which is a released stick and not a Move(0).
    if (hub && direction != 0.0f) hub->Move(direction);
  }
};

class FighterTest : public ::testing::Test {
 protected:
  // Links the feet to the origin both ways: AddFighter lifts the body by it and lowers the ground
  // probe by it. It must stay half of the box height set there, 2.0 / 2 = 1.
  static constexpr float kFighterHalfHeight = 1.0f;  // the body box is 0.8 x 2, origin at its centre
  static constexpr float kFriction = 0.8f;
  static constexpr float kFeetGrip = 2.0f;  // the shipped fighters' feet

  void SetUp() override {
    engine::Time::Reset();
    engine::Physics::LoadSettings();
    data.HP = 100.0f;
    data.Damage = 10.0f;
    data.moveSpeed = 6.5f;
    // Phone-tuned: the stick bites at once, a blocking fighter still creeps against
    // friction, and a released stick stops within about a metre.
    data.acceleration = 200.0f;
    data.jumpForce = 14.5f;
    data.forceGround = {{2, 0}, {2, 0}, {4, 3}};
    // One entry per combo step, multiplied by Damage: with 1 everywhere, each step is worth 10 * 1
    // = 10.
    data.damageComboPercent = {1, 1, 1};
    data.staggerGive = {1, 1, 2};
    data.painIntensity = {1, 1, 3};
    data.atkDirection = {1, 1, 3};
    data.dashDuration = {0.1f, 0.1f, 0.1f};
  }
  void TearDown() override {
    // Members are destroyed in reverse order of declaration, so `data` and `controllers` would go
    // before `scene`. Resetting the scene here removes the fighters while what they point to still
    // exists.
    scene.reset();
    // These statics outlast the scene, so they are cleared to keep the next test from finding a
    // manager that belonged to this one.
    GameManager::instance = nullptr;
    PauseManager::instance = nullptr;
  }

  static int Layer(const char* name) { return engine::Layers::NameToLayer(name); }

  // Returns the box still dormant, so the caller can add more components; the caller must then
  // pass it to FinishBuilding, as AddGround and AddPlatform do.
  engine::GameObject* AddBox(const char* name, engine::Vec2 centre, engine::Vec2 size, const char* layer,
                             const char* tag = "Untagged") {
    engine::GameObject* g = scene->CreateDormant(name);
    g->transform().SetPosition(centre);
    g->SetLayer(Layer(layer));
    g->SetTag(tag);
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetFriction(kFriction);
    return g;
  }
  engine::GameObject* AddGround(engine::Vec2 centre, engine::Vec2 size) {
    engine::GameObject* g = AddBox("Ground", centre, size, "Ground");
    scene->FinishBuilding(g);
    return g;
  }
  // A one-way platform whose top is at `top`.
  engine::GameObject* AddPlatform(float x, float top, float width, bool withGroundCheck = true) {
    // The position is the box's centre, so half of the 0.5 thickness comes off: a top at 3 puts
    // the centre at 2.75.
    engine::GameObject* g = AddBox("Platform", {x, top - 0.25f}, {width, 0.5f}, "Platform", "Platform");
    g->GetComponent<engine::BoxCollider2D>()->SetUsedByEffector(true);
    g->AddComponent<engine::PlatformEffector2D>();
    if (withGroundCheck) g->AddComponent<PlatformCheckGroundBelow>();
    scene->FinishBuilding(g);
    return g;
  }

  // Takes the point under the feet, not the origin: feetAt {2, 0} puts the body at {2, 1}, and its
  // 2-high box spans y from 0 to 2.
  Fighter AddFighter(engine::Vec2 feetAt, FighterOptions o = {}) {
    Fighter f;
    f.go = scene->CreateDormant("Fighter");
    f.go->transform().SetPosition(feetAt + engine::Vec2{0.0f, kFighterHalfHeight});
    // Any faction other than player lands on the Enemy layer.
    f.go->SetLayer(Layer(o.faction == Faction::player ? "Player" : "Enemy"));
    f.rb = f.go->AddComponent<engine::Rigidbody2D>();
    f.rb->SetFreezeRotation(true);
    f.feet = f.go->AddComponent<engine::BoxCollider2D>();
    f.feet->SetSize({0.8f, 2.0f});
    f.feet->SetFriction(kFeetGrip);
    f.unit = f.go->AddComponent<UnitBase>();
    // All fighters of a test point at the same `data`, so editing it for one edits it for the
    // others too.
    f.unit->unitData = &data;
    f.unit->unitFaction = o.faction;
    f.unit->type = o.type;
    f.stats = f.go->AddComponent<Stats>();
    f.go->AddComponent<CharacterBase>();
    f.hub = f.go->AddComponent<CharacterMainController>();
    f.hub->groundCollider = f.feet;
    f.move = f.go->AddComponent<CharacterMovement>();
    f.move->maxJumpCount = 1;
    f.ground = f.go->AddComponent<GroundChecker>();
    // Brings the probe from the body's centre back to the feet: with the origin at y = 1 it sits
    // at y = 0.
    f.ground->groundDetectorOffset = {0.0f, -kFighterHalfHeight};
    f.ground->groundDetectorSize = {0.6f, 0.2f};
    f.ground->onWallSizeDetector = {1.2f, 1.0f};
    f.skill = f.go->AddComponent<CharacterSkill>();
    if (o.withCombat) {
      f.combat = f.go->AddComponent<CharacterCombat>();
      f.takeHit = f.go->AddComponent<Character_TakeHit>();
    }
    if (o.withAnimation) {
      engine::GameObject* child = scene->CreateDormant("Anim", &f.go->transform());
      f.anim = child->AddComponent<engine::Animator>();
      f.anim->controller = o.controller;
      f.bridge = child->AddComponent<AnimationTakeEvent>();
      f.events = child->AddComponent<AnimationEvent>();
    }
    // Comes last, once the collider, unit data, options and animation child are all in place.
    scene->FinishBuilding(f.go);
    return f;
  }

  // A controller that declares every parameter the bridge writes, with one empty state.
  engine::AnimatorController* BridgeController() {
    auto c = std::make_unique<engine::AnimatorController>();
    using T = engine::AnimatorParameterType;
    for (const char* b : {"IsBlocking", "IsHurt", "IsStunned", "IsKnockedDown", "IsDead", "IsMove", "OnGround",
                          "OnWall", "IsAiming"})
      c->parameters.push_back({b, T::Bool});
    for (const char* t : {"Attack", "TakeHit", "Jump", "WakeUp"}) c->parameters.push_back({t, T::Trigger});
    for (const char* fl : {"HitIntensity", "HitDirection", "JumpCount", "xSpeed", "ySpeed", "AimDirection"})
      c->parameters.push_back({fl, T::Float});
    c->parameters.push_back({"JoyStickIndex", T::Int});
    c->states.push_back({});
    c->states.back().name = "Idle";
    // The vector owns the controller, but the object itself sits on the heap, so pointers handed
    // out earlier stay good when a later call makes the vector grow.
    controllers.push_back(std::move(c));
    return controllers.back().get();
  }

  GameManager* AddGameManager(bool ready) {
    engine::GameObject* g = scene->CreateGameObject("GameManager");
    auto* gm = g->AddComponent<GameManager>();
    gm->isGameReady = ready;
    return gm;
  }

  // Reuses the fighter's StickHold if it has one, so a second call changes direction instead of
  // adding a rival. Hold(f, 0) lets go of the stick: the component stays but stops calling Move.
  StickHold* Hold(Fighter& f, float direction) {
    auto* s = f.go->GetComponent<StickHold>();
    if (!s) s = f.go->AddComponent<StickHold>();
    s->hub = f.hub;
    s->direction = direction;
    return s;
  }

  // Built with the fixture object, so it already exists when SetUp runs.
  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Hub test");
  CharacterData data;
  std::vector<std::unique_ptr<engine::AnimatorController>> controllers;
  std::vector<std::unique_ptr<engine::AnimationClip>> clips;
};

}  // namespace game::testing
