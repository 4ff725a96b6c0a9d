// A development scene, "Sparring": the hero on a floor with a training dummy, the real
// combo pipeline (clip events through the animation bridge into the basic attacks and
// the dummy's hit reaction) and the touch controls. Run it with --scene Sparring to try
// the controls, or with an --input-script to replay a fight headless.
#include "game/input/SparringScene.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/AnimationEvent.h"
#include "game/character/AnimationTakeEvent.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/character/CharacterSkill.h"
#include "game/character/Character_Audio.h"
#include "game/character/Character_TakeHit.h"
#include "game/character/GroundChecker.h"
#include "game/character/HitBox.h"
#include "game/input/Joystick.h"
#include "game/input/PlayerControls.h"
#include "game/units/CharacterBase.h"
#include "game/units/CharacterCounter.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {

using namespace engine;

GameObject* Floor(Scene& scene) {
  GameObject* g = scene.CreateGameObject("Floor");
  // The fighters' GroundChecker looks only at the Ground and Platform layers, so on another layer
  // this floor would not count as ground.
  g->SetLayer(Layers::NameToLayer("Ground"));
  // The box is 2 high and centred at -1, which puts its top surface at y = 0.
  g->transform().SetPosition({0, -1.0f});
  g->AddComponent<BoxCollider2D>()->SetSize({40, 2});
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Rounded({40, 2}, 0.06f);
  sr->color = Color::Hex(0x4a4f5e);
  sr->sortingLayerName = "Background";
  return g;
}

// Assembles a fighter as one hierarchy: the root holds physics, unit data and combat, and three
// children hold the unit collider, the hit box and the animated rig. The objects are created
// dormant so that links between them can be set before FinishBuilding is called on the root. The
// data and rig arguments are asset paths, and facing is 1 for right or -1 for left.
GameObject* MakeFighter(Scene& scene, const char* name, const char* data, const char* rig, Faction faction,
                        UnitType type, float x, float facing) {
  GameObject* root = scene.CreateDormant(name);
  root->SetLayer(Layers::NameToLayer(faction == Faction::player ? "Player" : "Enemy"));
  // The feet are at the origin, so a fighter starts one unit above the floor's surface at y = 0.
  root->transform().SetPosition({x, 1.0f});
  // A negative x scale mirrors the children along with the root. The hit box at local x 0.9
  // therefore lands at 0.3 for a fighter standing at 1.2 and facing left.
  root->transform().SetLocalScale({facing, 1});
  auto* rb = root->AddComponent<Rigidbody2D>();
  // Keeps collisions from tipping the upright capsule over.
  rb->SetFreezeRotation(true);
  // The rig stands with its feet at the object's origin.
  auto* body = root->AddComponent<CapsuleCollider2D>();
  body->SetSize({0.8f, 1.9f});
  // Half the height of 1.9, so the capsule runs from the feet at 0 up to 1.9.
  body->SetOffset({0.0f, 0.95f});
  auto* unit = root->AddComponent<UnitBase>();
  unit->unitData = Assets::Load<CharacterData>(data);
  unit->unitFaction = faction;
  unit->type = type;
  root->AddComponent<Stats>();
  root->AddComponent<CharacterBase>();
  root->AddComponent<Character_Audio>();
  root->AddComponent<CharacterMovement>();
  auto* ground = root->AddComponent<GroundChecker>();
  ground->layerGroundDetect = LayerMask::GetMask({"Ground", "Platform"});
  // Placed slightly below the feet so that it reaches into the surface the fighter stands on.
  ground->groundDetectorOffset = {0.0f, -0.05f};
  root->AddComponent<CharacterSkill>();
  auto* combat = root->AddComponent<CharacterCombat>();
  root->AddComponent<Character_TakeHit>();
  root->AddComponent<CharacterMainController>();
  // What other fighters bump into; the hub puts it on the side's unit layer.
  GameObject* unitBody = scene.CreateDormant("UnitCollider", &root->transform());
  auto* unitCapsule = unitBody->AddComponent<CapsuleCollider2D>();
  // Slightly smaller than the body capsule: with the 0.95 offset it spans 0.05 to 1.85 in height
  // and stays inside the body's outline.
  unitCapsule->SetSize({0.7f, 1.8f});
  unitCapsule->SetOffset({0.0f, 0.95f});
  // The hub and the combat component below receive their child objects by hand here, since this
  // fighter comes from code and no template fills those fields.
  root->GetComponent<CharacterMainController>()->unitCollider = unitCapsule;
  GameObject* box = scene.CreateDormant("AtkHitBox", &root->transform());
  box->transform().SetLocalPosition({0.9f, 0.9f});
  auto* hitBox = box->AddComponent<HitBox>();
  hitBox->size = {1.8f, 1.6f};
  combat->atkHitBox = hitBox;
  GameObject* look = scene.CreateDormant("Animation", &root->transform());
  auto* builder = look->AddComponent<RigBuilder>();
  builder->rig = Assets::Load<RigDefinition>(rig);
  // The player's sprites get the higher order, so the hero is drawn in front where the two
  // fighters overlap.
  builder->sortingOrder = faction == Faction::player ? 20 : 10;
  auto* anim = look->AddComponent<Animator>();
  anim->controller = Assets::Load<AnimatorController>("anim/fighter.controller.json");
  look->AddComponent<AnimationTakeEvent>();
  look->AddComponent<AnimationEvent>();
  // Must follow the component and field setup above; anything assigned after it comes too late for
  // code that reads the fields on waking.
  scene.FinishBuilding(root);
  builder->Rebuild();
  return root;
}

}  // namespace

// Sets up the scene in dependency order: camera, unit registry and effect pool first, then the
// floor and fighters, and the controls last. The registry's joystick link can only be filled at
// the end, because the stick comes out of the controls template.
void BuildSparringScene(Scene& scene) {
  GameObject* cam = scene.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0.5f, 2.4f});
  auto* camera = cam->AddComponent<Camera2D>();
  camera->orthographicSize = 3.6f;
  camera->backgroundColor = Color::Hex(0x26304a);

  GameObject* registry = scene.CreateGameObject("Character Counter");
  auto* counter = registry->AddComponent<CharacterCounter>();
  Instantiate(Assets::LoadTemplate("templates/fx/EffectPooler.json"), scene);
  Floor(scene);

  // The fighters start 2.2 units apart and face each other, the hero at -1 looking right and the
  // dummy at 1.2 looking left.
  MakeFighter(scene, "DarerodIro", "characters/DarerodIro.json", "rigs/darerod_iro.rig.json", Faction::player,
              UnitType::bos, -1.0f, 1.0f);
  MakeFighter(scene, "Training Dummy", "characters/TrainingDummy.json", "rigs/mob_grunt.rig.json", Faction::enemy,
              UnitType::mob, 1.2f, -1.0f);

  PlayerControls controls = BuildPlayerControls(scene);
  // The conversion to PlayerStick needs the full Joystick type, which PlayerControls.h only
  // declares, hence the Joystick.h include. A null joystick stays null through the cast.
  counter->joystick = HookRef<PlayerStick>(static_cast<PlayerStick*>(controls.joystick));
}

namespace {
// The constant exists for its initializer, which registers the scene by name during static
// initialization, so nothing has to call this code explicitly.
const bool kRegistered = [] {
  SceneManager::RegisterScene("Sparring", BuildSparringScene);
  return true;
}();

}  // namespace
}  // namespace game
