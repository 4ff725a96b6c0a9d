#pragma once
// Puts one fighter of a development scene on the street, where its object stands, and
// brings a new one back a while after it dies, so the street never runs out of targets
// (nor of a player). The player's spawner takes --fighter over its own template (without
// it, the lead of the side --side asks for), hands the fighter to the player input, and with --autoplay to its brain instead.
#include <string>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"

namespace game {

inline constexpr const char* kDefaultTrainingFighter = "templates/fighters/DarerodIro.json";

class DevFighterSpawner : public engine::Component {
 public:
  const engine::Template* fighterTemplate = nullptr;
  std::string fighterName;          // empty keeps the template's name
  float facing = 1.0f;              // +1 faces right, -1 left
  bool isPlayer = false;
  float respawnDelay = -1.0f;       // seconds from death to the next fighter; negative: never
  const engine::Template* healthBar = nullptr;  // hung over the fighter's head when set
  float healthBarHeight = 2.2f;     // world units above the feet
  bool healthBarValue = true;       // the bar shows the health as a number too
  // A frictionless body collider shares the fighter's weight with the feet and takes
  // the grip out of them: a fighter that stops pushing would glide on for ever.
  bool gripBodyColliders = false;
  // The fighter's brain stays off, so it stands where it is put: a lineup to look at,
  // not a brawl of neighbours.
  bool standStill = false;
  // The player's fighter for "--side hero" and "--side villain" without --fighter.
  const engine::Template* heroLead = nullptr;
  const engine::Template* villainLead = nullptr;

  static void Describe(engine::Fields<DevFighterSpawner>& f);

  void Awake() override;
  void Start() override;

  // The fighter standing for this spawner now; null between a death and the next one.
  engine::GameObject* fighter() const { return current_.Get(); }
  engine::GameObject* Spawn();
  // The player's spawner of the scene, if it has one.
  static DevFighterSpawner* FindPlayer(const engine::Scene& scene);

 private:
  const engine::Template* ChooseTemplate() const;
  const engine::Template* SideLead(const engine::Template* t) const;
  engine::Ref<engine::GameObject> current_;
};

// Instantiates a fighter template with its feet at `at`, facing `facing`, keeping the
// size the template gives its root.
engine::GameObject* SpawnFighter(engine::Scene& scene, const engine::Template* t, engine::Vec2 at, float facing,
                                 bool gripBodyColliders);

// The template itself when it carries an AI brain, else its brain-carrying variant
// ("DarerodIro.json" -> "DarerodIroBoss.json") when there is one, else the template.
const engine::Template* WithBrain(const engine::Template* t);

// Makes an instantiated fighter the player's, as a battle does when it creates the
// player: layer "Player", AI brain off, player faction and kind `bos`, attacks aimed at
// enemies and destructibles, skills ready at once.
void MakePlayerFighter(engine::GameObject& fighter);

}  // namespace game
