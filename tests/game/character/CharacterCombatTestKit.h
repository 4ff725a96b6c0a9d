#pragma once
// A headless arena for the basic attacks and the hit reaction: real fighters (body,
// collider, unit core, hub, combat, hit reaction) on named layers standing on a floor, and a stand-in for the attack clip that fires the combo's animation
// events when a test says so.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/character/CharacterSkill.h"
#include "game/character/Character_Audio.h"
#include "game/character/Character_TakeHit.h"
#include "game/character/HitBox.h"
#include "game/units/CharacterBase.h"
#include "game/units/CharacterCounter.h"
#include "game/units/CharacterData.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace combattest {

inline void NameLayers() {
  int next = 8;
  for (const char* name : {"Player", "Enemy", "PlayerCollider", "EnemyCollider", "PlayerMobCollider", "EnemyMobCollider",
                           "DestroyableItem", "Ground", "DestroyableWall", "Solid"}) {
    if (engine::Layers::NameToLayer(name) >= 0) continue;
    while (!engine::Layers::LayerToName(next).empty()) ++next;
    engine::Layers::SetName(next++, name);
  }
}

// What the animation bridge does when a combo starts or continues.
struct ClipStandIn {
  int starts = 0;
  int combos = 0;
};

struct Fighter {
  engine::GameObject* go = nullptr;
  game::CharacterMainController* hub = nullptr;
  game::CharacterCombat* combat = nullptr;
  game::Character_TakeHit* takeHit = nullptr;
  game::UnitBase* unit = nullptr;
  game::Stats* stats = nullptr;
  engine::Rigidbody2D* rb = nullptr;
  std::shared_ptr<ClipStandIn> clip = std::make_shared<ClipStandIn>();
  std::vector<game::Hit> taken;  // hits this fighter took, as OnTakeHit saw them

  // The clip's "Hit" event: knock-down on the last step, then the step advances.
  void HitEvent() {
    bool knock = stats->atkCounter >= static_cast<int>(stats->forceGround.size()) - 1;
    combat->HitAttack(knock);
    stats->atkCounter += 1;
  }
  // "OpenCombo": the window for the next press.
  void OpenComboEvent() {
    stats->isAction = false;
    combat->isOpenCombo = true;
  }
};

struct FighterSpec {
  std::string name = "Fighter";
  game::Faction faction = game::Faction::enemy;
  game::UnitType type = game::UnitType::mob;
  engine::Vec2 position;
  float facing = 1.0f;
  game::CharacterData* data = nullptr;
};

// One scene with its fighters; a table of cases builds one per case.
class World {
 public:
  engine::Scene scene{"Arena"};
  std::vector<std::unique_ptr<game::CharacterData>> data;
  std::vector<std::unique_ptr<Fighter>> fighters;

  World() {
    engine::Time::Reset();
    NameLayers();
    // A floor whose top is at y = -1, where a fighter standing at y = 0 has its feet.
    engine::GameObject* floor = scene.CreateGameObject("Floor");
    floor->SetLayer(engine::Layers::NameToLayer("Ground"));
    floor->transform().SetLocalPosition({0.0f, -2.0f});
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({200.0f, 2.0f});
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Three steps of 1x, 1.5x and 2x of Damage 20; stagger 1, 1, 3.
  game::CharacterData* MakeData(bool lastKnocks = true, float staggerResist = 0.0f, float hp = 500.0f) {
    auto d = std::make_unique<game::CharacterData>();
    d->unitName = "Kind";
    d->HP = hp;
    d->Damage = 20.0f;
    d->staggerResist = staggerResist;
    d->isLastAttackKnock = lastKnocks;
    d->damageComboPercent = {1.0f, 1.5f, 2.0f};
    d->staggerGive = {1.0f, 1.0f, 3.0f};
    d->painIntensity = {1.0f, 1.0f, 3.0f};
    d->atkDirection = {1.0f, -1.0f, 3.0f};
    d->dashDuration = {0.1f, 0.1f, 0.1f};
    d->forceGround = {{2.0f, 0.0f}, {2.0f, 0.0f}, {8.0f, 6.0f}};
    d->forceAir = d->forceGround;
    data.push_back(std::move(d));
    return data.back().get();
  }

  Fighter& MakeFighter(const FighterSpec& want) {
    auto f = std::make_unique<Fighter>();
    engine::GameObject* g = scene.CreateDormant(want.name);
    g->SetLayer(engine::Layers::NameToLayer(want.faction == game::Faction::player ? "Player" : "Enemy"));
    g->transform().SetLocalPosition(want.position);
    g->transform().SetLocalScale({want.facing, 1.0f});
    auto* rb = g->AddComponent<engine::Rigidbody2D>();
    rb->SetFreezeRotation(true);
    g->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 2.0f});
    auto* unit = g->AddComponent<game::UnitBase>();
    unit->unitData = want.data ? want.data : MakeData();
    unit->unitFaction = want.faction;
    unit->type = want.type;
    g->AddComponent<game::Stats>();
    g->AddComponent<game::CharacterBase>();
    g->AddComponent<game::Character_Audio>();
    g->AddComponent<game::CharacterMovement>();
    g->AddComponent<game::CharacterSkill>();
    auto* combat = g->AddComponent<game::CharacterCombat>();
    g->AddComponent<game::Character_TakeHit>();
    g->AddComponent<game::CharacterMainController>();
    engine::GameObject* box = scene.CreateDormant("AtkBox", &g->transform());
    box->transform().SetLocalPosition({1.0f, 0.0f});
    auto* hitBox = box->AddComponent<game::HitBox>();
    hitBox->size = {2.0f, 2.0f};
    combat->atkHitBox = hitBox;
    scene.FinishBuilding(g);

    f->go = g;
    f->hub = g->GetComponent<game::CharacterMainController>();
    f->combat = combat;
    f->takeHit = g->GetComponent<game::Character_TakeHit>();
    f->unit = unit;
    f->stats = g->GetComponent<game::Stats>();
    f->rb = rb;
    Fighter* raw = f.get();
    auto clip = f->clip;
    game::CharacterMainController* hub = f->hub;
    game::Stats* stats = f->stats;
    auto started = [hub, stats] {
      stats->isAction = true;
      hub->actionQueue.clear();
    };
    combat->OnStartAttack.Connect([clip, started] {
      ++clip->starts;
      started();
    }).Release();
    combat->OnCombo.Connect([clip, started] {
      ++clip->combos;
      started();
    }).Release();
    unit->OnTakeHit.Connect([raw](const game::Hit* h, engine::GameObject*) {
      if (h) raw->taken.push_back(*h);
    }).Release();
    fighters.push_back(std::move(f));
    return *raw;
  }

  // Keeps a fighter standing: no ground sensor in this arena.
  void Ground(Fighter& f) { f.stats->onGround = true; }

  void Press(Fighter& f) { f.hub->actionQueue = game::CharacterMainController::kNormalAttack; }
};

class Arena : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    NameLayers();
  }
};

}  // namespace combattest
