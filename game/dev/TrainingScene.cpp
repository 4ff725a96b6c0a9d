#include "game/dev/TrainingScene.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/assets/Assets.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

using namespace engine;

// Drives one fighter's animator through a fixed programme, the way the bridge would
// set its parameters, so every clip shows up within a few seconds.
class TrainingDemo : public Component {
 public:
  float offset = 0.0f;  // seconds: staggers the fighters so a screenshot shows different clips
  Ref<Animator> anim;

  void Update() override {
    Animator* a = anim.Get();
    if (!a) return;
    clock += Time::deltaTime();
    // step, seconds it lasts
    static const std::vector<std::pair<const char*, float>> programme = {
        {"idle", 1.2f}, {"walk", 1.5f}, {"combo", 1.4f}, {"skillA", 1.0f}, {"block", 0.8f},
        {"hurt", 0.8f}, {"skillD", 1.1f}, {"jump", 1.2f}, {"heavy", 0.9f}, {"idle", 0.6f}};
    float total = 0;
    for (auto& p : programme) total += p.second;
    float t = std::fmod(clock + offset, total);
    size_t step = 0;
    for (; step < programme.size() && t >= programme[step].second; ++step) t -= programme[step].second;
    const std::string name = programme[step % programme.size()].first;
    const bool entered = static_cast<int>(step) != lastStep;
    lastStep = static_cast<int>(step);

    a->SetBool("IsMove", name == "walk");
    a->SetFloat("xSpeed", name == "walk" ? 4.0f : 0.0f);
    a->SetBool("IsBlocking", name == "block");
    a->SetBool("IsHurt", (name == "hurt" || name == "heavy") && t < 0.35f);
    if (name == "jump") {
      // A charged hop: up for half a second, then down, landing before the step ends.
      a->SetFloat("ySpeed", t < 0.75f ? 6.0f - t * 12.0f : 0.0f);
      a->SetBool("OnGround", !(t > 0.25f && t < 0.95f));
      if (entered) a->SetTrigger("Jump");
    } else {
      a->SetFloat("ySpeed", 0.0f);
      a->SetBool("OnGround", true);
    }
    if (entered && name == "skillA") a->SetTrigger("SkillA");
    if (entered && name == "skillD") a->SetTrigger("SkillD");
    if (entered && (name == "hurt" || name == "heavy")) {
      a->SetFloat("HitIntensity", name == "heavy" ? 3.0f : -1.0f);
      a->SetTrigger("TakeHit");
    }
    // The combo: a new "Attack" as each step's window opens, as the basic attacks do.
    if (name == "combo") {
      int want = t < 0.01f ? 0 : t < 0.3f ? 1 : t < 0.62f ? 2 : 3;
      if (want > attacks && want <= 3) {
        a->SetTrigger("Attack");
        attacks = want;
      }
    } else {
      attacks = 0;
    }
  }

 private:
  float clock = 0.0f;
  int lastStep = -1;
  int attacks = 0;
};

GameObject* Block(Scene& scene, const char* name, Vec2 center, Vec2 size, Color color, int order) {
  GameObject* g = scene.CreateGameObject(name);
  g->transform().SetPosition(center);
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Rounded(size, 0.06f);
  sr->color = color;
  sr->outlineColor = Color::Hex(0x0d0f16);
  sr->outlineWidth = 0.04f;
  sr->sortingLayerName = "Background";
  sr->sortingOrder = order;
  return g;
}

void Fighter(Scene& scene, const char* name, const char* rig, const char* controller, float x, float facing,
             float offset, int order) {
  GameObject* root = scene.CreateGameObject(name);
  root->transform().SetPosition({x, 0});
  root->transform().SetLocalScale({facing, 1});
  // The look sits on a child, as on every fighter: the rig and its animator together.
  GameObject* look = scene.CreateGameObject("Animation", &root->transform());
  auto* builder = look->AddComponent<RigBuilder>();
  builder->sortingOrder = order;
  builder->rig = Assets::Load<RigDefinition>(rig);
  builder->Rebuild();
  auto* anim = look->AddComponent<Animator>();
  anim->controller = Assets::Load<AnimatorController>(controller);
  auto* demo = root->AddComponent<TrainingDemo>();
  demo->anim = anim;
  demo->offset = offset;
  // A soft shadow under the feet.
  GameObject* shadow = scene.CreateGameObject("Shadow", &root->transform());
  auto* sr = shadow->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite{};
  sr->sprite.shape = SpriteShape::Ellipse;
  sr->sprite.size = {1.1f, 0.22f};
  sr->color = Color(0, 0, 0, 0.35f);
  sr->sortingLayerName = "Background";
  sr->sortingOrder = 10;
}

}  // namespace

void BuildTrainingScene(Scene& scene) {
  GameObject* cam = scene.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 2.6f});
  auto* camera = cam->AddComponent<Camera2D>();
  camera->orthographicSize = 3.6f;
  camera->backgroundColor = Color::Hex(0x26304a);

  // Far city wall and a horizon band, so the fighters read against something.
  Block(scene, "Skyline", {0, 2.2f}, {30, 4.4f}, Color::Hex(0x2e3a58), -20);
  Block(scene, "Ground", {0, -1.0f}, {30, 2.0f}, Color::Hex(0x4a4f5e), 0);
  Block(scene, "GroundEdge", {0, -0.04f}, {30, 0.1f}, Color::Hex(0x6f7587), 1);
  Block(scene, "Platform", {-4.3f, 2.5f}, {2.6f, 0.22f}, Color::Hex(0x8a6a45), 2);
  Block(scene, "Wall", {5.8f, 2.2f}, {0.8f, 4.4f}, Color::Hex(0x5b6275), 2);

  Fighter(scene, "DarerodIro", "rigs/darerod_iro.rig.json", "anim/fighter.controller.json", -2.0f, 1, 0.0f, 10);
  Fighter(scene, "ReravarPrime", "rigs/reravar_prime.rig.json", "anim/reravar_prime.controller.json", 1.6f, -1, 2.6f,
          20);
  Fighter(scene, "Grunt", "rigs/mob_grunt.rig.json", "anim/fighter.controller.json", 4.2f, -1, 5.1f, 5);
}

namespace {
const bool kRegistered = [] {
  SceneManager::RegisterScene("Training", BuildTrainingScene);
  return true;
}();
}  // namespace

}  // namespace game
