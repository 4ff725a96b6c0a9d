#pragma once
// A spike trap in the street: while the battle runs it opens (0.5 s warning), thrusts
// for 1 s and rests for 1.1 s, over and over. A thrust hits every fighter standing in it
// once, however long the fighter stays.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

namespace game {

class Spike : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;  // found among the children when left empty
  float damage = 30.0f;
  engine::Vec2 spikeSize{1.2f, 0.9f};  // the damage box, world units
  engine::Vec2 spikeOffset{0.0f, 0.45f};
  bool isSpiking = false;
  std::vector<engine::Ref<engine::GameObject>> EnemiesHit;
  // The blades' picture: raised while thrusting, sunk otherwise (drawn without a clip).
  engine::Ref<engine::Transform> blades;
  float bladesRaise = 0.6f;  // world units

  static constexpr float kWarnSeconds = 0.5f;
  static constexpr float kThrustSeconds = 1.0f;
  static constexpr float kRestSeconds = 1.0f;
  static constexpr float kPollSeconds = 0.1f;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("anim", &Spike::anim)
        .Field("damage", &Spike::damage).Range(0, engine::Limits::kCount)
        .Field("spikeSize", &Spike::spikeSize).Range(0, engine::Limits::kDistance)
        .Field("spikeOffset", &Spike::spikeOffset).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
        .Field("blades", &Spike::blades)
        .Field("bladesRaise", &Spike::bladesRaise).Range(0, engine::Limits::kDistance);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  bool isOpen() const { return open_; }

 private:
  engine::Routine Cycle();
  void SetOpen(bool open);
  engine::Vec2 bladesRest_;
  bool open_ = false;
};

}  // namespace game
