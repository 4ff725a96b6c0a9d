#include "game/hud/HUD_Arena.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterSkill.h"
#include "game/run/RunReport.h"
#include "game/hud/HUD_BuffIcon.h"
#include "game/hud/HUD_HpBar.h"
#include "game/units/CharacterCounter.h"
#include "game/units/UnitBase.h"

namespace game {

namespace {
constexpr size_t kPlayerBar = 0, kBosBar = 1, kThirdBar = 2;

// 45 of 60 health gives 0.75. Overkill clamps to 0, and a maxHealth of 0 reads as empty.
float HealthShare(const UnitBase& u) { return u.maxHealth > 0.0f ? std::clamp(u.currentHealth / u.maxHealth, 0.0f, 1.0f) : 0.0f; }

std::string Avatar(const UnitBase& u) { return u.unitData ? u.unitData->visual.avatar : std::string(); }

UnitBase* First(std::vector<engine::Ref<UnitBase>>& list) {
  // A unit destroyed without dying (its section removed) leaves the list here.
  std::erase_if(list, [](const engine::Ref<UnitBase>& r) { return !r; });
  return list.empty() ? nullptr : list.front().Get();
}

// Dead references go along with the match, because `r->gameObject()` may only be called on a live
// one.
void Remove(std::vector<engine::Ref<UnitBase>>& list, const engine::GameObject* g) {
  std::erase_if(list, [g](const engine::Ref<UnitBase>& r) { return !r || &r->gameObject() == g; });
}
}  // namespace

void HUD_Arena::Awake() {
  instance = this;
  // All bars start hidden; registration, a hit, a heal or Update shows them.
  for (size_t i = 0; i < hpBar.size(); ++i) SetShown(i, false);
}

void HUD_Arena::OnDestroy() {
  // Cleared only while it still points here, so a HUD that has already taken over in its own Awake
  // stays registered.
  if (instance == this) instance = nullptr;
}

void HUD_Arena::Start() {
  if (!charCounter) charCounter = CharacterCounter::instance ? CharacterCounter::instance
                                                             : scene().FindObjectOfType<CharacterCounter>();
  CharacterCounter* c = charCounter.Get();
  if (!c) return;
  Listen(c->OnPlayerRegistered, [this](engine::GameObject* g) { PlayerRegistered(g); });
  auto append = [](std::vector<engine::Ref<UnitBase>>& list) {
    // The handler keeps a reference to `list`, so it must be given a member that outlives the
    // subscription, not a local.
    return [&list](engine::GameObject* g) {
      if (UnitBase* u = g ? g->GetComponent<UnitBase>() : nullptr) list.emplace_back(u);
    };
  };
  Listen(c->OnAllyMobRegistered, append(allyMobUnitBase_));
  Listen(c->OnEnemyMobRegistered, append(enemyMobUnitBase_));
  Listen(c->OnEnemyBosRegistered, [this](engine::GameObject* g) { BosRegistered(g); });
  Listen(c->OnEnemyBuildingRegistered, [this](engine::GameObject* g) { BuildingRegistered(g); });
  // Only bosses leave their list through the registry. Buildings leave on their own death event,
  // and destroyed units through First.
  Listen(c->OnEnemyBosUnRegistered, [this](engine::GameObject* g) { Remove(enemyBosUnitBase_, g); });
  // Units that registered before the HUD started are shown as if it had heard them.
  if (engine::GameObject* p = c->player.Get()) PlayerRegistered(p);
  // Runs after the subscriptions. BosRegistered and BuildingRegistered ignore a unit they already
  // hold, so one that is both announced and listed gets a single set of handlers.
  for (auto& g : c->enemyBos) BosRegistered(g.Get());
  for (auto& g : c->enemyBuilding) BuildingRegistered(g.Get());
}

// Null for an index past the list or an unlinked entry, so a scene may link fewer than three bars;
// callers must check.
HUD_HpBar* HUD_Arena::Bar(size_t index) const { return index < hpBar.size() ? hpBar[index].Get() : nullptr; }

bool HUD_Arena::Shown(size_t index) const {
  const HUD_HpBar* b = Bar(index);
  return b && b->gameObject().activeSelf();
}

void HUD_Arena::SetShown(size_t index, bool shown) {
  if (HUD_HpBar* b = Bar(index)) b->gameObject().SetActive(shown);
}

// With a controller, ShowHpBar names the bar and remembers the controller. Without one it does
// neither, so the name is set here, falling back to the object's name when the unit has no data.
void HUD_Arena::ShowBar(size_t index, UnitBase& unit, bool withController) {
  HUD_HpBar* b = Bar(index);
  if (!b) return;
  SetShown(index, true);
  CharacterMainController* hub = withController ? unit.GetComponent<CharacterMainController>() : nullptr;
  b->ShowHpBar(HealthShare(unit), Avatar(unit), hub);
  if (!hub) b->SetName(unit.unitData ? unit.unitData->unitName : unit.gameObject().name());
}

void HUD_Arena::PlayerRegistered(engine::GameObject* g) {
  UnitBase* u = g ? g->GetComponent<UnitBase>() : nullptr;
  if (!u) return;
  // A player that comes back (Training's next fighter) is heard once.
  if (playerUnitBase_.Get() != u) {
    playerUnitBase_ = u;
    Listen(u->OnTakeHit, [this](const Hit* hit, engine::GameObject*) { PlayerHit(hit); });
    // Asks for the current player instead of capturing `u`, so the bar shows whoever is the player
    // when the heal arrives.
    Listen(u->OnRecieveHp, [this](const Hit*, engine::GameObject*) {
      if (UnitBase* p = playerUnitBase_.Get()) ShowBar(kPlayerBar, *p, true);
    });
  }
  ShowBar(kPlayerBar, *u, true);
}

void HUD_Arena::BosRegistered(engine::GameObject* g) {
  UnitBase* u = g ? g->GetComponent<UnitBase>() : nullptr;
  if (!u || std::any_of(enemyBosUnitBase_.begin(), enemyBosUnitBase_.end(), [u](auto& r) { return r.Get() == u; }))
    return;
  // The boss is only listed and listened to here. Its bar appears on the next Update if it is the
  // first boss and alive, or on its first hit.
  enemyBosUnitBase_.emplace_back(u);
  Listen(u->OnTakeHit, [this](const Hit* hit, engine::GameObject* who) { EnemyHit(hit, who); });
  Listen(u->OnRecieveHp, [this](const Hit*, engine::GameObject*) {
    if (UnitBase* b = FirstBos()) ShowBar(kBosBar, *b, true);
  });
}

void HUD_Arena::BuildingRegistered(engine::GameObject* g) {
  UnitBase* u = g ? g->GetComponent<UnitBase>() : nullptr;
  if (!u || std::any_of(enemyBuildingItem_.begin(), enemyBuildingItem_.end(), [u](auto& r) { return r.Get() == u; }))
    return;
  enemyBuildingItem_.emplace_back(u);
  Listen(u->OnTakeHit, [this](const Hit* hit, engine::GameObject*) { BuildingHit(hit); });
  // Bar 1 goes at once, without the empty bar's delay. If the next boss or building in line is
  // alive, Update shows the bar again at that unit's health.
  Listen(u->OnDie, [this](engine::GameObject* who, engine::Vec2) {
    Remove(enemyBuildingItem_, who);
    SetShown(kBosBar, false);
  });
  if (HUD_HpBar* b = Bar(kBosBar)) b->SetName(u->unitData ? u->unitData->unitName : g->name());
}

UnitBase* HUD_Arena::FirstBos() { return First(enemyBosUnitBase_); }
UnitBase* HUD_Arena::FirstBuilding() { return First(enemyBuildingItem_); }

void HUD_Arena::PlayerHit(const Hit* hit) {
  UnitBase* p = playerUnitBase_.Get();
  HUD_HpBar* b = Bar(kPlayerBar);
  if (!p || !b) return;
  SetShown(kPlayerBar, true);
  // The shake only stores its strength and time; ShowBar then sets the new fill, and starts the
  // delayed hide when health has reached zero.
  b->HitHPBarShake(hit ? hit->amount : 0.0f);
  ShowBar(kPlayerBar, *p, true);
}

void HUD_Arena::EnemyHit(const Hit* hit, engine::GameObject* g) {
  UnitBase* u = g ? g->GetComponent<UnitBase>() : nullptr;
  if (!u) return;
  // The boss that was hit takes bar 1, whether or not it is first in the list.
  if (u->type == UnitType::bos) {
    SetShown(kThirdBar, false);
    SetShown(kBosBar, true);
    if (HUD_HpBar* b = Bar(kBosBar)) b->HitHPBarShake(hit ? hit->amount : 0.0f);
    ShowBar(kBosBar, *u, true);
  } else if ((u->type == UnitType::mob || u->type == UnitType::elite) && !FirstBos()) {
    SetShown(kBosBar, false);
  }
}

void HUD_Arena::BuildingHit(const Hit* hit) {
  UnitBase* u = FirstBuilding();
  if (!u) return;
  SetShown(kThirdBar, false);
  SetShown(kBosBar, true);
  if (HUD_HpBar* b = Bar(kBosBar)) b->HitHPBarShake(hit ? hit->amount : 0.0f);
  // No controller is passed for a building, so ShowBar takes the name from the unit itself.
  ShowBar(kBosBar, *u, false);
}

void HUD_Arena::Update() {
  // Shown is true only for a bar that exists, which is why Bar(kPlayerBar) is used below without a
  // null check.
  if (UnitBase* p = playerUnitBase_.Get(); p && Shown(kPlayerBar))
    if (auto* skill = p->GetComponent<CharacterSkill>())
      Bar(kPlayerBar)->UpdateUltiEnergy(skill->energySkillU / CharacterSkill::kFullEnergy);
  // While a boss is listed this branch returns, so buildings do not touch bar 1. The isAlive test
  // keeps a dead boss's bar from popping back once it has hidden itself.
  if (UnitBase* b = FirstBos()) {
    // Shown again at the boss's real health: a bar that pops back full would lie.
    if (!Shown(kBosBar) && b->isAlive) ShowBar(kBosBar, *b, true);
    if (HUD_HpBar* bar = Bar(kBosBar); bar && Shown(kBosBar)) {
      auto* skill = b->GetComponent<CharacterSkill>();
      bar->UpdateUltiEnergy(skill ? skill->energySkillU / CharacterSkill::kFullEnergy : 0.0f);
    }
    return;
  }
  if (UnitBase* b = FirstBuilding()) {
    if (!Shown(kBosBar) && b->isAlive) ShowBar(kBosBar, *b, false);
    // Emptied each frame, since the same bar may still hold a boss's energy.
    if (HUD_HpBar* bar = Bar(kBosBar)) bar->UpdateUltiEnergy(0.0f);
    return;
  }
  // The unit bar 1 showed is gone without a death (its section removed): so is its bar.
  if (HUD_HpBar* bar = Bar(kBosBar); bar && Shown(kBosBar) && bar->mainController.id() && !bar->mainController)
    SetShown(kBosBar, false);
}

SIDEBRAWL_COMPONENT(HUD_Arena);

namespace {
const bool kReportSection = [] {
  RunReport::AddSection("hud", [](nlohmann::json& r) {
    const HUD_Arena* hud = HUD_Arena::instance;
    if (!hud) {
      r["hud"] = nullptr;
      return;
    }
    nlohmann::json bars = nlohmann::json::array();
    for (size_t i = 0; i < hud->hpBar.size(); ++i) {
      const HUD_HpBar* b = hud->Bar(i);
      if (!b) continue;
      nlohmann::json entry = {{"bar", i}, {"unitName", b->unitName()}, {"fill", b->fill()}, {"visible", b->visible()},
                              {"stagger", b->staggerFill()}};
      if (const auto* icons = b->GetComponentInChildren<HUD_BuffIcon>(true)) entry["buffs"] = icons->Shown();
      bars.push_back(entry);
    }
    r["hud"] = {{"bars", bars}};
  });
  return true;
}();
}  // namespace

}  // namespace game
