#include "game/units/CharacterCounter.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/props/EffectPoolerCanvasUI.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {

namespace {

using RefList = std::vector<engine::Ref<engine::GameObject>>;

// Removes the first entry for unit, as a list removal by value would.
void RemoveFirst(RefList& list, const engine::GameObject* unit) {
  auto it = std::find_if(list.begin(), list.end(), [unit](const engine::Ref<engine::GameObject>& r) { return r == unit; });
  if (it != list.end()) list.erase(it);
}

void RemoveId(RefList& list, engine::ObjectId id) {
  // Matches by id because the object is already being destroyed, and clears out entries that have
  // gone empty at the same time.
  std::erase_if(list, [id](const engine::Ref<engine::GameObject>& r) { return r.id() == id || !r; });
}

bool IsMobOrElite(UnitType t) { return t == UnitType::mob || t == UnitType::elite; }

engine::GameObject* HubObject(FighterHub* hub) {
  // A hub is an interface that a component implements, so the cast goes sideways to the component.
  // A null hub, or one that is no component, gives null, which the register methods ignore.
  auto* c = dynamic_cast<engine::Component*>(hub);
  return c ? &c->gameObject() : nullptr;
}

// Rides on every registered unit so that its destruction, dead or not, takes it out of
// the lists before anyone can trip on an empty entry.
class RegistryWatch final : public engine::Component {
 public:
  void OnDestroy() override {
    // When the whole scene is going down, the lists go with it and need no upkeep.
    if (scene().isTearingDown()) return;
    // The scene comparison keeps an object of one scene from altering the lists of a counter that
    // lives in another.
    if (CharacterCounter* counter = CharacterCounter::instance; counter && &counter->scene() == &scene())
      counter->ForgetDestroyed(gameObject().objectId());
  }
};

}  // namespace

void CharacterCounter::Describe(engine::Fields<CharacterCounter>& f) {
  f.Field("joystick", &CharacterCounter::joystick).Field("indicators", &CharacterCounter::indicators);
}

void CharacterCounter::Awake() {
  // Must be set for the watchers to work, as they reach the counter only through this pointer.
  instance = this;
  // Subscribed before anyone else can be, so kills are counted before objectives hear of them.
  ownConnections_.push_back(OnAllyMobUnRegistered.Connect([this](engine::GameObject*) { ++alliesKilled; }));
  ownConnections_.push_back(OnEnemyMobUnRegistered.Connect([this](engine::GameObject* item) { CountEnemyKill(item); }));
  ownConnections_.push_back(OnEnemyBosUnRegistered.Connect([this](engine::GameObject* item) { CountEnemyKill(item); }));
}

void CharacterCounter::Start() {
  // Links set in the data are kept; the scene is searched only for those left empty.
  if (!joystick) joystick = scene().FindObjectOfType<PlayerStick>(true);
  if (!indicators) indicators = scene().FindObjectOfType<UnitIndicators>(true);
}

void CharacterCounter::OnDestroy() {
  if (instance == this) instance = nullptr;
}

StageProgress* CharacterCounter::FindLevel() const { return StageProgress::current; }

void CharacterCounter::AddIndicator(engine::GameObject* unit, const std::string& targetType) {
  if (UnitIndicators* ind = indicators.Get()) ind->AddTarget(unit, targetType);
}

void CharacterCounter::RemoveIndicator(engine::GameObject* unit) {
  if (UnitIndicators* ind = indicators.Get()) ind->RemoveTarget(unit);
}

void CharacterCounter::Watch(engine::GameObject* unit) {
  // One watcher per object is enough, even if the unit registers more than once.
  if (!unit->GetComponent<RegistryWatch>()) unit->AddComponent<RegistryWatch>();
}

void CharacterCounter::CharacterRegister(FighterHub* unit) { CharacterRegister(HubObject(unit)); }

// Sorts a unit by the faction and rank it has at this moment. It is listed before its event fires,
// so listeners already find it there. Objects without a UnitBase are ignored.
void CharacterCounter::CharacterRegister(engine::GameObject* unit) {
  if (!unit) return;
  auto* unitBase = unit->GetComponent<UnitBase>();
  if (!unitBase) return;
  const UnitType type = unitBase->type;
  if (unitBase->unitFaction == Faction::enemy) {
    if (IsMobOrElite(type)) {
      enemyMob.push_back(unit);
      Watch(unit);
      OnEnemyMobRegistered(unit);
      // Only the marker is left to do here, and the search for specified units is pointless
      // without an indicator display.
      if (!indicators) return;
      bool specified = false;
      // Looks through the current section's unit lists: an enemy named in one is marked as a
      // target to defeat, others as plain enemies.
      if (StageProgress* level = FindLevel())
        if (engine::GameObject* stage = level->CurrentStageObject())
          for (SpecifiedUnitList* list : stage->GetComponentsInChildren<SpecifiedUnitList>(true))
            if (list->ListsUnit(unit)) {
              specified = true;
              break;
            }
      AddIndicator(unit, specified ? "Defeat" : "Enemy");
    } else if (type == UnitType::bos) {
      enemyBos.push_back(unit);
      Watch(unit);
      OnEnemyBosRegistered(unit);
      AddIndicator(unit, "Defeat");
    }
  } else {
    // Every faction other than enemy lands here, and a bos among them is taken as the player. It
    // goes into `player` and not into a list, so it needs no watcher.
    if (type == UnitType::bos) {
      player = unit;
      OnPlayerRegistered(unit);
      if (PlayerStick* stick = joystick.Get()) stick->SetPlayerCharacter(FindHook<FighterHub>(unit));
    } else if (IsMobOrElite(type)) {
      allyMob.push_back(unit);
      Watch(unit);
      OnAllyMobRegistered(unit);
      // The search starts at the parent, so the unit counts as protected only when something above
      // it holds a unit list.
      engine::Transform* parent = unit->transform().parent();
      if (parent && parent->gameObject().GetComponentInParent<SpecifiedUnitList>(true)) AddIndicator(unit, "Protect");
    }
  }
}

void CharacterCounter::BuildingRegister(engine::GameObject* building) {
  if (!building) return;
  auto* unitBase = building->GetComponent<UnitBase>();
  if (!unitBase) return;
  if (unitBase->unitFaction == Faction::enemy) {
    enemyBuilding.push_back(building);
    Watch(building);
    OnEnemyBuildingRegistered(building);
    AddIndicator(building, "Defeat");
    // An enemy building leaves the list through its own death event, without a call to
    // CharacterUnRegister. Buildings of the other side are announced but not listed, so they need
    // no such link.
    Listen(unitBase->OnDie, [this](engine::GameObject* unit, engine::Vec2 force) { UnitBase_OnDie(unit, force); });
  } else {
    OnPlayerBuildingRegistered(building);
  }
}

void CharacterCounter::UnitBase_OnDie(engine::GameObject* unit, engine::Vec2 /*force*/) {
  RemoveIndicator(unit);
  RemoveFirst(enemyBuilding, unit);
}

// Destruction takes the same way out as death; the force is not used there, so an empty one will
// do.
void CharacterCounter::Building_OnDestroy(engine::GameObject* obj) { UnitBase_OnDie(obj, {}); }

void CharacterCounter::CharacterUnRegister(FighterHub* unit) { CharacterUnRegister(HubObject(unit)); }

// Reads faction and rank again, so they must be the same as at registration or the unit is looked
// for in the wrong list. Removal comes before the event, so listeners see the list without the
// unit.
void CharacterCounter::CharacterUnRegister(engine::GameObject* unit) {
  if (!unit) return;
  auto* unitBase = unit->GetComponent<UnitBase>();
  if (!unitBase) return;
  const UnitType type = unitBase->type;
  if (unitBase->unitFaction == Faction::enemy) {
    if (IsMobOrElite(type)) {
      RemoveFirst(enemyMob, unit);
      OnEnemyMobUnRegistered(unit);
    } else if (type == UnitType::bos) {
      RemoveFirst(enemyBos, unit);
      OnEnemyBosUnRegistered(unit);
    }
    RemoveIndicator(unit);
  } else if (IsMobOrElite(type)) {
    RemoveFirst(allyMob, unit);
    OnAllyMobUnRegistered(unit);
  } else if (type == UnitType::bos) {
    OnPlayerUnRegistered(unit);
  }
}

void CharacterCounter::CountEnemyKill(engine::GameObject* item) {
  // Units a skill spawned, and anything without a flag block, are not opponents that count.
  auto* stats = item ? item->GetComponent<Stats>() : nullptr;
  if (!stats || stats->isNotCountAsEnemy) return;
  ++enemiesKilled;
  TimeAdditionOrSubstraction();
}

void CharacterCounter::ShowTimeLabel(const char* effectName, const std::string& text) {
  // Labels are optional: with no pool or no free label the clock change stands and nothing is
  // shown.
  EffectPoolerCanvasUI* pool = EffectPoolerCanvasUI::instance;
  if (!pool) return;
  engine::GameObject* label = pool->Generate(effectName);
  if (!label) return;
  if (auto* t = label->GetComponentInChildren<EffectText>(true)) t->SetText(text);
}

// Applies a kill to the clocks of the section being played. On the win side it shortens a survival
// wait; on the lose side it grants more time to reach a place. Nothing happens once the stage is
// complete.
void CharacterCounter::TimeAdditionOrSubstraction() {
  StageProgress* level = FindLevel();
  if (!level || level->IsStageComplete()) return;
  engine::GameObject* stage = level->CurrentStageObject();
  if (!stage) return;
  ObjectiveClock* win = nullptr;
  ObjectiveClock* lose = nullptr;
  for (ObjectiveClock* clock : stage->GetComponents<ObjectiveClock>()) {
    // Takes the first clock of each side and ignores further ones.
    if (clock->IsWinSide() && !win) win = clock;
    if (!clock->IsWinSide() && !lose) lose = clock;
  }
  // The format drops trailing zeros, so a bonus of 2.0 would read as 2.
  const std::string amount = fmt::format("{:g}", kKillTimeBonus);
  // Needs a time objective named Survive and a clock still running, so a wait that is already over
  // is not changed again.
  if (win && win->CountTimeObjectives("Survive") > 0 && win->RemainingTime() > 0.0f) {
    win->SetRemainingTime(win->RemainingTime() - kKillTimeBonus);
    ShowTimeLabel("Fx Time Substraction", "-" + amount + " sec");
  }
  if (lose) {
    const int timeObjectives = lose->CountTimeObjectives("");
    // The bonus is given once per counted time objective, so two of them extend the clock twice.
    // The running check is repeated each time, and a lose clock that has reached zero is not
    // revived.
    for (int i = 0; i < timeObjectives; ++i)
      if (win && win->HasGoToPositionObjective() && lose->RemainingTime() > 0.0f) {
        lose->SetRemainingTime(lose->RemainingTime() + kKillTimeBonus);
        ShowTimeLabel("Fx Time Addition", "+" + amount + " sec");
      }
  }
}

void CharacterCounter::ForgetDestroyed(engine::ObjectId unit) {
  RemoveId(allyMob, unit);
  RemoveId(enemyBos, unit);
  RemoveId(enemyMob, unit);
  RemoveId(enemyBuilding, unit);
  if (UnitIndicators* ind = indicators.Get())
    if (auto* g = dynamic_cast<engine::GameObject*>(engine::Object::Resolve(unit))) ind->RemoveTarget(g);
}

SIDEBRAWL_COMPONENT(CharacterCounter);

}  // namespace game
