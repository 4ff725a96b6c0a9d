#pragma once
// An enemy building: it takes hits like a unit and shakes, and when it falls its side's
// mobs freeze, a small fire breaks out, and 2 s later the white flash of its big
// explosion knocks down every unit on its blast layers, however far. The flash is a
// pooled effect that every building shares, so a building listens to it only until it
// has called back once: a later flash set off by another building never replays this one.
#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Routine.h"
#include "game/destructibles/PropFeedback.h"

namespace game {

class Character_Audio;
struct Hit;
class UnitBase;
class UI_EffectScreenWhite;

class Building : public engine::Component {
 public:
  engine::Ref<UnitBase> unitBase;  // the UnitBase on this object when left empty
  engine::Ref<Character_Audio> charAudio;
  engine::Ref<engine::Transform> visual;
  engine::LayerMask explosionLayer;
  engine::Ref<engine::GameObject> fxExplosion;  // the small fire, shown at death
  const engine::Template* prefabBigExplosion = nullptr;
  engine::Vec2 originalVisualPos;
  PropShake shake;

  static constexpr float kRegisterDelay = 0.01f;  // seconds after start
  static constexpr float kFlashDelay = 2.0f;      // seconds from death to the big explosion
  static constexpr float kBlastRadius = 999.0f;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("unitBase", &Building::unitBase)
        .Field("charAudio", &Building::charAudio)
        .Field("visual", &Building::visual)
        .Field("explosionLayer", &Building::explosionLayer)
        .Field("fxExplosion", &Building::fxExplosion)
        .Field("prefabBigExplosion", &Building::prefabBigExplosion);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  // The flash's callback: the blast, once.
  void OnFlash();
  int blasts() const { return blasts_; }
  // Units the blast reached (knocked down, most of them dead).
  int blastVictims() const { return blastVictims_; }
  // Listens to `flash` until it calls back (what the big-explosion routine does).
  void WatchFlash(UI_EffectScreenWhite& flash);

 private:
  void OnHit(const Hit& hit);
  void OnDeath();
  engine::Routine BigExplosion();
  engine::Connection flashConnection_;
  int blasts_ = 0;
  int blastVictims_ = 0;
};

}  // namespace game
