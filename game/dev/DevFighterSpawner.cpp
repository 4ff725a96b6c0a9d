#include "game/dev/DevFighterSpawner.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/ai/AI_Basic.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterSkill.h"
#include "game/dev/TrainingHealthBar.h"
#include "game/run/LaunchOptions.h"
#include "game/skills/AI_Parasite.h"
#include "game/input/PlayerController.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {

constexpr float kBodyFriction = 0.8f;

// Searches the template's whole JSON as text for the quoted name, so a brain on a nested object
// counts too. A null template has none.
bool HasBrain(const engine::Template* t) {
  return t && t->json().dump().find("\"AI_Basic\"") != std::string::npos;
}

}  // namespace

// Autoplay needs a brain on the player's fighter, and a Skirmish side on each of its fighters.
const engine::Template* WithBrain(const engine::Template* t) {
  if (!t || HasBrain(t)) return t;
  const std::string& path = t->path();
  const auto dot = path.rfind(".json");
  const std::string variant = dot == std::string::npos ? std::string() : path.substr(0, dot) + "Boss.json";
  if (!variant.empty() && engine::Assets::Exists(variant)) return engine::Assets::LoadTemplate(variant);
  engine::Log::Warn("\"{}\" has no AI brain; its fighter stands still", path);
  return t;
}

void DevFighterSpawner::Describe(engine::Fields<DevFighterSpawner>& f) {
  f.Field("fighterTemplate", &DevFighterSpawner::fighterTemplate)
      .Field("fighterName", &DevFighterSpawner::fighterName)
      .Field("facing", &DevFighterSpawner::facing).Range(-1, 1)
      .Field("isPlayer", &DevFighterSpawner::isPlayer)
      .Field("respawnDelay", &DevFighterSpawner::respawnDelay).Range(0, engine::Limits::kDuration)
      .Field("healthBar", &DevFighterSpawner::healthBar)
      .Field("healthBarHeight", &DevFighterSpawner::healthBarHeight).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("healthBarValue", &DevFighterSpawner::healthBarValue)
      .Field("gripBodyColliders", &DevFighterSpawner::gripBodyColliders)
      .Field("standStill", &DevFighterSpawner::standStill)
      .Field("heroLead", &DevFighterSpawner::heroLead)
      .Field("villainLead", &DevFighterSpawner::villainLead);
}

// Fighters stand before the scene's first frame, as they did when scenes were built in code.
void DevFighterSpawner::Awake() { Spawn(); }

void DevFighterSpawner::Start() {
  // With --autoplay nobody holds the controls: left on, they would reset the stick the
  // brain is pushing every physics step.
  if (isPlayer && Launch().autoplay)
    if (auto* controls = scene().FindObjectOfType<PlayerController>()) controls->gameObject().SetActive(false);
}

// --side without --fighter plays the side's lead, as the menu would pick it.
const engine::Template* DevFighterSpawner::SideLead(const engine::Template* t) const {
  const std::string& side = Launch().side;
  const engine::Template* lead = side == "villain" ? villainLead : side == "hero" ? heroLead : nullptr;
  return lead ? lead : t;
}

const engine::Template* DevFighterSpawner::ChooseTemplate() const {
  const engine::Template* t = fighterTemplate;
  if (isPlayer && Launch().fighter.empty()) t = SideLead(t);
  if (isPlayer && !Launch().fighter.empty()) {
    if (const engine::Template* chosen = engine::Assets::LoadTemplate(Launch().fighter)) t = chosen;
    else engine::Log::Error("{}: no fighter template \"{}\"; playing \"{}\"", scene().name(), Launch().fighter,
                            t ? t->path() : std::string("nothing"));
  }
  if (isPlayer && Launch().autoplay) t = WithBrain(t);
  return t;
}

engine::GameObject* DevFighterSpawner::Spawn() {
  const engine::Template* t = ChooseTemplate();
  if (!t) {
    engine::Log::Error("{}: \"{}\" has no fighter template to spawn", scene().name(), gameObject().name());
    return nullptr;
  }
  engine::GameObject* g = SpawnFighter(scene(), t, transform().position(), facing, gripBodyColliders);
  if (!g) return nullptr;
  if (!fighterName.empty()) g->SetName(fighterName);
  if (standStill && !isPlayer) {
    for (AI_Basic* brain : g->GetComponents<AI_Basic>()) brain->SetEnabled(false);
    // A rider's own eyes (the mutant's gremlin gun) would still shoot at the neighbours.
    for (AI_Parasite* eyes : g->GetComponentsInChildren<AI_Parasite>(true)) eyes->SetEnabled(false);
  }
  if (isPlayer) {
    MakePlayerFighter(*g);
    if (Launch().autoplay)
      for (AI_Basic* brain : g->GetComponents<AI_Basic>()) brain->SetEnabled(true);
  }
  if (healthBar)
    if (engine::GameObject* bar = engine::Instantiate(healthBar, scene(), engine::Vec2{}, &g->transform())) {
      bar->transform().SetLocalPosition({0.0f, healthBarHeight});
      if (auto* view = bar->GetComponent<TrainingHealthBar>()) view->showValue = healthBarValue;
    }
  current_ = g;
  if (respawnDelay >= 0.0f)
    if (auto* unit = g->GetComponent<UnitBase>())
      Listen(unit->OnDie, [this](engine::GameObject*, engine::Vec2) { Invoke("Respawn", respawnDelay, [this] { Spawn(); }); });
  return g;
}

// Returns the first player spawner found, or null when the scene has none.
DevFighterSpawner* DevFighterSpawner::FindPlayer(const engine::Scene& scene) {
  for (DevFighterSpawner* s : scene.FindObjectsOfType<DevFighterSpawner>(true))
    if (s->isPlayer) return s;
  return nullptr;
}

engine::GameObject* SpawnFighter(engine::Scene& scene, const engine::Template* t, engine::Vec2 at, float facing,
                                 bool gripBodyColliders) {
  engine::GameObject* g = engine::Instantiate(t, scene, at);
  if (!g) return nullptr;
  const engine::Vec2 s = g->transform().localScale();
  // The template's own sign is dropped, so facing alone decides: x scale -1.5 becomes 1.5 for
  // facing 1 and -1.5 for facing -1. A facing of 0 counts as positive.
  g->transform().SetLocalScale({std::fabs(s.x) * (facing < 0.0f ? -1.0f : 1.0f), s.y});
  if (gripBodyColliders)
    for (engine::Collider2D* c : g->GetComponentsInChildren<engine::Collider2D>())
      if (!c->isTrigger() && c->friction() == 0.0f && &c->gameObject() != g) c->SetFriction(kBodyFriction);
  return g;
}

// Makes a spawned fighter the player's: layer, faction and unit type are set, its brains are
// disabled and its lerp targets become enemies and destroyable items. Components the fighter lacks
// are skipped.
void MakePlayerFighter(engine::GameObject& fighter) {
  int layer = engine::Layers::NameToLayer("Player");
  // A negative number means the project has no layer of that name; the fighter then keeps its own.
  if (layer >= 0) fighter.SetLayer(layer);
  for (AI_Basic* brain : fighter.GetComponents<AI_Basic>()) brain->SetEnabled(false);
  if (auto* unit = fighter.GetComponent<UnitBase>()) {
    unit->unitFaction = Faction::player;
    unit->type = UnitType::bos;
  }
  if (auto* combat = fighter.GetComponent<CharacterCombat>())
    combat->targetChainLerpLayer = engine::LayerMask::GetMask({"Enemy", "DestroyableItem"});
  if (auto* skill = fighter.GetComponent<CharacterSkill>()) {
    skill->cdSkillA = 0.0f;
    skill->cdSkillD = 0.0f;
  }
}

SIDEBRAWL_COMPONENT(DevFighterSpawner);

}  // namespace game
