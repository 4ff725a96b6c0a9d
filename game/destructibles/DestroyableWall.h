#pragma once
// A wall that takes hits like a unit: mobs barely scratch it (half of their damage
// comes back), bosses hit it twice as hard (the smashing kinds four times), its picture
// cracks as its health falls, and when it goes, every wall of the same kind standing on
// it inside the collapse area comes down with it.
#include <string_view>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/render/Sprite.h"
#include "game/destructibles/PropFeedback.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Character_Audio;
class HitBox;
struct Hit;
class UnitBase;

class DestroyableWall : public engine::Component {
 public:
  engine::Ref<UnitBase> unitBase;            // the UnitBase on this object when left empty
  engine::Ref<Character_Audio> charAudio;
  engine::Ref<engine::Transform> visual;     // the picture that shakes
  engine::Ref<engine::SpriteRenderer> wallSprite;
  std::vector<engine::Sprite> wallCrackSprite;  // intact to most cracked (4)
  engine::LayerMask wallDestroyAffected;
  engine::Ref<HitBox> hitBoxWallDestroy;     // its size is the collapse area
  const engine::Template* prefabWallDestroyFx = nullptr;
  engine::Vec2 originalVisualPos;
  PropShake shake;

  // Crack picture for a health fraction: > 0.75 intact, > 0.5 one, > 0.25 two, else three.
  static int CrackStage(float healthFraction);
  int crackStage() const { return crackStage_; }
  // Units whose hits the wall takes four times (a boss's double, twice more).
  static bool IsSmasher(std::string_view unitName);

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("unitBase", &DestroyableWall::unitBase)
        .Field("charAudio", &DestroyableWall::charAudio)
        .Field("visual", &DestroyableWall::visual)
        .Field("wallSprite", &DestroyableWall::wallSprite)
        .Field("wallCrackSprite", &DestroyableWall::wallCrackSprite)
        .Field("wallDestroyAffected", &DestroyableWall::wallDestroyAffected)
        .Field("hitBoxWallDestroy", &DestroyableWall::hitBoxWallDestroy)
        .Field("prefabWallDestroyFx", &DestroyableWall::prefabWallDestroyFx);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnHit(const Hit& hit);
  void OnDeath(engine::Vec2 force);
  int crackStage_ = 0;
};

}  // namespace game
