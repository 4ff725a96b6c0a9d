/*
 * Builds units in a bare scene and records what they ask of their hub and audio, so a test can act
 * on a unit and then read the calls back. The world owns both the scene and the character data,
 * and units point into that data, so it has to outlive their use.
 */
#pragma once
// Small stand-ins for the components the unit core talks to (fighter hub, sound), and
// a builder for units with their data filled in before they wake.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/units/CharacterData.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace unittest {

struct FakeHub : engine::Component, game::FighterHub {
  std::vector<std::string> fx;
  int stunCancels = 0;
  std::vector<std::pair<float, float>> energy;  // (attackValue, hittedSourceValue)
  // Borrowed and optional: a test can point it at a list shared with other recorders to check when
  // energy was added relative to other events.
  std::vector<std::string>* journal = nullptr;
  void CallFx(const std::string& name, engine::Vec2) override { fx.push_back(name); }
  void CancelActionsForStun() override { ++stunCancels; }
  void EnergySkillUAdd(float a, float b) override {
    energy.emplace_back(a, b);
    if (journal) journal->push_back("energy");
  }
  // Sums the product of each recorded pair: (10, 0.5) and (4, 1) give 5 + 4 = 9.
  float EnergyTotal() const {
    float t = 0;
    for (auto& [a, b] : energy) t += a * b;
    return t;
  }
};

struct FakeAudio : engine::Component, game::UnitAudio {
  std::vector<std::string> played;
  void Play(const std::string& name) override { played.push_back(name); }
};

struct UnitSpec {
  std::string name = "Unit";
  float hp = 100;
  game::Faction faction = game::Faction::enemy;
  game::UnitType type = game::UnitType::mob;
  bool hub = true;
  bool stats = true;
  float facing = 1;  // horizontal scale
  float energyGiveValue = 1;
};

class UnitWorld {
 public:
  engine::Scene scene;
  std::vector<std::unique_ptr<game::CharacterData>> data;

  game::UnitBase* Make(const UnitSpec& want) {
    auto d = std::make_unique<game::CharacterData>();
    d->unitName = want.name;
    d->HP = want.hp;
    engine::GameObject* g = scene.CreateDormant(want.name);
    g->transform().SetLocalScale({want.facing, 1});
    if (want.hub) g->AddComponent<FakeHub>();
    g->AddComponent<FakeAudio>();
    if (want.stats) g->AddComponent<game::Stats>();
    auto* unit = g->AddComponent<game::UnitBase>();
    // The unit holds a raw pointer; moving the unique_ptr into the list later leaves the data at
    // the same address, even when the list grows.
    unit->unitData = d.get();
    unit->unitFaction = want.faction;
    unit->type = want.type;
    unit->energyGiveValue = want.energyGiveValue;
    data.push_back(std::move(d));
    // Comes last so the unit wakes with its components and fields already set.
    scene.FinishBuilding(g);
    return unit;
  }
  static FakeHub* Hub(game::UnitBase* u) { return u->GetComponent<FakeHub>(); }
  static FakeAudio* Audio(game::UnitBase* u) { return u->GetComponent<FakeAudio>(); }
};

}  // namespace unittest
