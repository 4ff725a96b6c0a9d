#pragma once
// A controller graph: parameters, states playing clips, and the transitions between
// them. One asset is shared by every animator that plays it.
//
//   { "assetType": "AnimatorController",
//     "parameters": [ { "name": "IsMove", "type": "Bool" }, { "name": "Attack", "type": "Trigger" } ],
//     "defaultState": "Idle",
//     "states": [ { "name": "Idle", "clip": "anim/clips/idle.clip.json",
//                   "transitions": [ { "to": "Walk", "conditions": [ { "parameter": "IsMove", "mode": "If" } ] } ] },
//                 { "name": "Attack1", "clip": "...", "loop": false,
//                   "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] } ],
//     "anyStateTransitions": [ { "to": "Attack1", "conditions": [ { "parameter": "Attack", "mode": "If" } ] } ] }
//
// A kind that only looks different reuses a graph: "baseController" names it and
// "clipOverrides" maps state names to the kind's own clips.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Assets.h"

namespace engine {

class AnimationClip;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
// If / IfNot test a bool or trigger; Greater / Less a float or int; Equals / NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
  static void Describe(Fields<AnimatorParameter>& f);
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
  static void Describe(Fields<AnimatorCondition>& f);
};

struct AnimatorTransition {
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  // Normalized time of the state (1 = the clip's end). On a looping state a value below
  // 1 is reached once per loop.
  float exitTime = 1.0f;
  // Accepted for authoring; transitions switch at once (no blending).
  float duration = 0.0f;
  // Any-state transitions only: may restart the state that is playing.
  bool canTransitionToSelf = true;
  static void Describe(Fields<AnimatorTransition>& f);
};

struct AnimatorState {
  std::string name;
  AnimationClip* clip = nullptr;  // none: an empty state
  float speed = 1.0f;
  std::string speedParameter;  // a float parameter multiplying speed
  bool loop = true;
  std::vector<AnimatorTransition> transitions;  // checked in order
  static void Describe(Fields<AnimatorState>& f);
};

// The graph resolved to indices, ready to run.
struct AnimatorGraph {
  struct Condition {
    int parameter;
    AnimatorConditionMode mode;
    float threshold;
  };
  struct Transition {
    int to;
    std::vector<Condition> conditions;
    bool hasExitTime;
    float exitTime;
    bool canTransitionToSelf;
  };
  struct State {
    std::string name;
    AnimationClip* clip;
    float speed;
    int speedParameter;  // -1: none
    bool loop;
    std::vector<Transition> transitions;
  };
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::vector<AnimatorParameter> parameters;
  std::unordered_map<std::string, int, StringHash, std::equal_to<>> parameterIndex;
  std::vector<State> states;
  std::vector<Transition> anyState;
  int defaultState = 0;

  int FindParameter(std::string_view name) const {
    auto it = parameterIndex.find(name);
    return it == parameterIndex.end() ? -1 : it->second;
  }
  int FindState(std::string_view name) const;
};

class AnimatorController : public DataAsset {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
  std::string defaultState;  // empty: the first state
  AnimatorController* baseController = nullptr;
  std::map<std::string, AnimationClip*> clipOverrides;  // state name -> clip

  static void Describe(Fields<AnimatorController>& f);

  // Resolves names to indices and prepares every clip, once. Errors name the file and
  // field; a graph with errors still runs what it could resolve.
  bool Prepare(LoadContext& ctx);
  void Validate(LoadContext& ctx) override { Prepare(ctx); }
  const AnimatorGraph& graph();

 private:
  bool prepared_ = false;
  bool preparing_ = false;
  bool ok_ = true;
  AnimatorGraph graph_;
};

}  // namespace engine
