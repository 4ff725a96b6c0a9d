#pragma once
// The stagger armour of bosses and some elites. While the armour is up the fighter
// shrugs off the chosen kinds of stagger and knock-down; taken hits wear the bar down,
// the hit after it runs empty breaks the armour, and so does any knock-down that gets
// through. A broken armour refills without waiting and comes back up when full; an
// armour that is up waits `staggerBarChargeTimeSpace` after a hit before it recharges.
//
// Hook-up: on the fighter's root, after Character_TakeHit (a hit is judged against the
// armour as it stood before the hit). Fighters whose data asks for a stagger bar and whose
// template authors none get one with the defaults below. `fxStagger` is the armour's look
// (Fx_StaggerResistArmor); one is made from the shipped template when not authored.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/units/Hit.h"

namespace game {

class CharacterMainController;
class Character_TakeHit;

using StaggerUpdate = engine::Event<float>;

// The resist flags of the hit reaction a skill may switch on the fighter itself.
enum class OwnResist { KnockdownNormal, SkillHit, KnockdownSkill };

class Character_StaggerBar : public engine::Component {
 public:
  static constexpr float kBasicResistance = 9.0f;  // normal hits giving this much or less do not stagger

  engine::Ref<CharacterMainController> mainControll;
  bool atkBasic = true;
  bool atkKnockdown = true;
  bool skillBasic = false;
  bool skillKnockdown = false;
  bool isStaggerActive = true;
  float staggerBarMax = 10.0f;
  float currentStaggerBar = 10.0f;
  float staggerBarRegenSpeed = 2.0f;        // per second
  float staggerBarChargeTimeSpace = 3.0f;   // seconds after a hit before an up armour recharges
  float currentTimeSpace = 0.0f;
  engine::Ref<engine::GameObject> fxStagger;

  StaggerUpdate OnCharge, OnDecrease, OnEmpty, OnFull;

  bool flagGetDefaultValue = false;
  float defaultStaggerResist = 0.0f;
  bool defaultKnockdownBasic = false;
  bool defaultSkillHit = false;
  bool defaultSkillKnockdown = false;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("atkBasic", &Character_StaggerBar::atkBasic)
        .Field("atkKnockdown", &Character_StaggerBar::atkKnockdown)
        .Field("skillBasic", &Character_StaggerBar::skillBasic)
        .Field("skillKnockdown", &Character_StaggerBar::skillKnockdown)
        .Field("isStaggerActive", &Character_StaggerBar::isStaggerActive)
        .Field("staggerBarMax", &Character_StaggerBar::staggerBarMax).Range(0, engine::Limits::kCount)
        .Field("currentStaggerBar", &Character_StaggerBar::currentStaggerBar).Range(-engine::Limits::kCount, engine::Limits::kCount)
        .Field("staggerBarRegenSpeed", &Character_StaggerBar::staggerBarRegenSpeed).Range(0, engine::Limits::kCount)
        .Field("staggerBarChargeTimeSpace", &Character_StaggerBar::staggerBarChargeTimeSpace).Range(0, engine::Limits::kDuration)
        .Field("fxStagger", &Character_StaggerBar::fxStagger);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  void TakeHit_OnHit(const Hit& hitValue, engine::GameObject* obj);
  void TakeHit_OnKnockdown1(const Hit& hitValue);
  // Switches the authored resistances on (armour up) or back to the hit reaction's own.
  void StaggerResistActive(bool isActive);
  void ChargeStaggerBar();
  // Skills that brace or arm the fighter change its own resistances through here, so the
  // armour hands back the skill's values, not stale ones, when it breaks, and an up armour
  // keeps its own for the options it covers.
  void SetOwnStaggerResistance(float value);
  void SetOwnResist(OwnResist which, bool on);
  // The fighter's own figures: what the hit reaction holds whenever the armour is down.
  float OwnStaggerResistance() const;
  bool OwnResistOn(OwnResist which) const;

  float percent() const { return staggerBarMax > 0.0f ? currentStaggerBar / staggerBarMax : 0.0f; }

 private:
  void Break();
  Character_TakeHit* reaction() const;
  bool Covers(OwnResist which) const;
  bool applied_ = false;  // the resistances currently stand as the armour wants them
  bool appliedActive_ = false;
};

// What skills call to change a fighter's own resistances: through its stagger armour when
// it wears one, straight on the hit reaction otherwise.
void SetOwnStaggerResistance(Character_TakeHit& reaction, float value);
void SetOwnResist(Character_TakeHit& reaction, OwnResist which, bool on);
float OwnStaggerResistance(const Character_TakeHit& reaction);
bool OwnResistOn(const Character_TakeHit& reaction, OwnResist which);

}  // namespace game
