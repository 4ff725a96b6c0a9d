#pragma once
// Plays an AnimatorController on this object: keeps its parameters, runs its state
// graph, poses the bones below with the current clip and fires the clip's events.
// Animators advance after Update, delayed calls and routines (AnimatorSystem), so
// parameters set in Update take effect the same frame and event handlers run before
// LateUpdate.
//
// Event delivery: a component on the animator's object subscribes by method name,
//
//   Listen(animator->OnEvent("Action"), [this](const AnimationEvent& e) { Action(e.stringParameter); });
//
// and gets every event of that name from any clip. An event fires once for each time
// clip time crosses it: at any speed, across loops, and several times in a frame longer
// than the clip. Events at time 0 fire as the state is entered. Events nobody listens
// to are dropped.
//
// Parameters that the controller does not declare are ignored (set) or read as 0/false
// (get), so logic never needs to know which controller a kind plays.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class AnimatorSystem;

class Animator : public Component {
 public:
  // Two animators would pose the same rig against each other.
  static constexpr bool kOnePerObject = true;
  AnimatorController* controller = nullptr;
  float speed = 1.0f;  // multiplies every state's speed
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // Off (the default), switching the animator or its object off and on again restarts
  // its default state with default parameters, so pooled effects replay from the start.
  bool keepStateOnDisable = false;

  static void Describe(Fields<Animator>& f);

  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Replaces the controller and takes a zero-length step, so the new default state
  // poses the rig (and fires its time-0 events) at once.
  void SetController(AnimatorController* newController);
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode = mode; }
  // Jumps to a state by name (development scenes, tools); false when there is none.
  bool Play(std::string_view stateName);
  // Binds tracks to the bones again (after a rig was rebuilt under this object).
  void Rebind();

  Event<const AnimationEvent&>& OnEvent(const std::string& functionName);

  // Advances by dt seconds of this animator's clock (before speed). The system calls it
  // each frame with the scaled or unscaled frame time.
  void Advance(float dt);

  // For tests and tools; game logic never asks which state plays.
  std::string_view currentStateName() const;
  float currentStateTime() const { return static_cast<float>(stateTime_); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend class AnimatorSystem;
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct Channel {
    std::string path;
    AnimatedProperty property;
    Ref<Transform> transform;
    Ref<Component> sprite;  // the SpriteRenderer for colour and visibility
    float rest[4] = {0, 0, 0, 0};
    bool bound = false;
  };
  struct ClipBinding {
    std::vector<int> trackChannel;  // per built track; -1 when its bone is missing
    std::vector<int> unusedChannels;  // channels this clip leaves at rest
  };

  bool EnsureGraph();
  void ResetParameters();
  void BindAll();
  void RestoreRest();
  void EnterState(int index);
  bool Evaluate(const AnimatorGraph::Transition& t) const;
  void ConsumeTriggers(const AnimatorGraph::Transition& t);
  void FireEvents(double from, double to, bool includeFrom);
  void ApplyPose();
  void ApplyChannel(Channel& ch, const float* v);
  float StateSpeed() const;
  int Index(std::string_view name, AnimatorParameterType type) const;

  const AnimatorGraph* graph_ = nullptr;
  AnimatorController* graphOf_ = nullptr;
  std::vector<Value> values_;
  std::vector<Channel> channels_;
  std::unordered_map<const AnimationClip*, ClipBinding> bindings_;
  std::vector<const ClipBinding*> stateBindings_;  // by state index; null without a clip
  const ClipBinding* StateBinding(int state) const {
    return state >= 0 && state < static_cast<int>(stateBindings_.size()) ? stateBindings_[state] : nullptr;
  }
  bool bound_ = false;
  int state_ = -1;
  double stateTime_ = 0;  // clip seconds since the state was entered (not wrapped)
  uint32_t playGeneration_ = 0;  // bumped when the state is replaced from outside
  std::unordered_map<std::string, std::unique_ptr<Event<const AnimationEvent&>>> handlers_;
  AnimatorSystem* system_ = nullptr;
  Scene* systemScene_ = nullptr;
  size_t systemSlot_ = SIZE_MAX;  // place in the system's list
};

// Advances every enabled animator of a scene after Update (see Component.h).
class AnimatorSystem : public SceneSystem {
 public:
  void AfterUpdate(Scene& scene) override;
  void OnObjectRemoved(GameObject& object) override;
  void Add(Animator* a);
  void Remove(Animator* a);
  size_t count() const { return live_; }
  bool Holds(const Animator* a) const;

 private:
  std::vector<Animator*> animators_;  // nullptr where removed; compacted between passes
  size_t live_ = 0;
  bool iterating_ = false;
  bool holes_ = false;
};

}  // namespace engine
