#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PoseLibrary.h"
#include "engine/assets/ReadValue.h"

SIDEBRAWL_ENUM_NAMES(engine::AnimatorParameterType, "Float", "Int", "Bool", "Trigger");
SIDEBRAWL_ENUM_NAMES(engine::AnimatorConditionMode, "If", "IfNot", "Greater", "Less", "Equals", "NotEqual");

namespace engine {

void AnimatorParameter::Describe(Fields<AnimatorParameter>& f) {
  f.Field("name", &AnimatorParameter::name).Field("type", &AnimatorParameter::type);
  f.Field("defaultFloat", &AnimatorParameter::defaultFloat).Range(-Limits::kForce, Limits::kForce)
      .Field("defaultInt", &AnimatorParameter::defaultInt).Range(-Limits::kCount, Limits::kCount);
  f.Field("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorCondition::Describe(Fields<AnimatorCondition>& f) {
  f.Field("parameter", &AnimatorCondition::parameter).Field("mode", &AnimatorCondition::mode);
  f.Field("threshold", &AnimatorCondition::threshold).Range(-Limits::kForce, Limits::kForce);
}

void AnimatorTransition::Describe(Fields<AnimatorTransition>& f) {
  f.Field("to", &AnimatorTransition::to).Field("conditions", &AnimatorTransition::conditions);
  f.Field("hasExitTime", &AnimatorTransition::hasExitTime)
      .Field("exitTime", &AnimatorTransition::exitTime).Range(0, Limits::kScale);
  f.Field("duration", &AnimatorTransition::duration).Range(0, Limits::kDuration);
  f.Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimatorState::Describe(Fields<AnimatorState>& f) {
  f.Field("name", &AnimatorState::name)
      .Field("clip", &AnimatorState::clip).Required()
      .Field("speed", &AnimatorState::speed).Range(0, Limits::kScale);
  f.Field("speedParameter", &AnimatorState::speedParameter).Field("loop", &AnimatorState::loop);
  f.Field("transitions", &AnimatorState::transitions);
}

void AnimatorController::Describe(Fields<AnimatorController>& f) {
  f.Field("parameters", &AnimatorController::parameters).Field("states", &AnimatorController::states);
  f.Field("anyStateTransitions", &AnimatorController::anyStateTransitions);
  f.Field("defaultState", &AnimatorController::defaultState);
  f.Field("baseController", &AnimatorController::baseController);
  f.Field("clipOverrides", &AnimatorController::clipOverrides);
}

int AnimatorGraph::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

// Matches the field Animator::Evaluate reads for each mode. Equals and NotEqual compare the int
// field, which SetFloat does not write, so a Float parameter is refused there.
bool ConditionFits(AnimatorParameterType type, AnimatorConditionMode mode) {
  using T = AnimatorParameterType;
  using M = AnimatorConditionMode;
  switch (mode) {
    case M::If:
    case M::IfNot: return type == T::Bool || type == T::Trigger;
    case M::Greater:
    case M::Less: return type == T::Float || type == T::Int;
    case M::Equals:
    case M::NotEqual: return type == T::Int;
  }
  return false;
}

// Looks names up in g, so its parameters and states must already be complete. It goes on after an
// error to report the rest, and returns false when the caller should drop the transition.
bool ResolveTransition(const AnimatorTransition& t, const AnimatorGraph& g, AnimatorGraph::Transition& out,
                       LoadContext& ctx, bool anyState) {
  bool ok = true;
  out.to = g.FindState(t.to);
  if (out.to < 0) {
    auto s = ctx.Push("to");
    ctx.Error("no state \"" + t.to + "\"");
    ok = false;
  }
  out.hasExitTime = t.hasExitTime;
  out.exitTime = t.exitTime;
  out.canTransitionToSelf = t.canTransitionToSelf;
  // Animator::Advance tests only the conditions of any-state transitions, so an exit time would
  // have no effect on them.
  if (anyState && t.hasExitTime) {
    auto s = ctx.Push("hasExitTime");
    ctx.Error("an any-state transition cannot wait for an exit time");
    out.hasExitTime = false;
  }
  if (t.hasExitTime && t.exitTime < 0.0f) {
    auto s = ctx.Push("exitTime");
    ctx.Error("exitTime cannot be negative");
    ok = false;
  }
  if (!t.hasExitTime && t.conditions.empty()) {
    ctx.Error("a transition needs conditions or an exit time, or it would fire every frame");
    ok = false;
  }
  for (size_t i = 0; i < t.conditions.size(); ++i) {
    auto s0 = ctx.Push("conditions");
    auto s1 = ctx.Push(i);
    const AnimatorCondition& c = t.conditions[i];
    int p = g.FindParameter(c.parameter);
    if (p < 0) {
      auto s2 = ctx.Push("parameter");
      ctx.Error("no parameter \"" + c.parameter + "\"");
      // One bad condition drops the whole transition: without that condition it would fire more
      // readily than written.
      ok = false;
      continue;
    }
    if (!ConditionFits(g.parameters[p].type, c.mode)) {
      auto s2 = ctx.Push("mode");
      ctx.Error("mode " + std::string(EnumName(c.mode)) + " does not apply to the " +
                std::string(EnumName(g.parameters[p].type)) + " parameter \"" + c.parameter + "\"");
      ok = false;
      continue;
    }
    out.conditions.push_back({p, c.mode, c.threshold});
  }
  return ok;
}

}  // namespace

// Builds graph_ on the first call and returns the stored outcome afterwards. preparing_ is set
// while a base is followed, so a chain of bases that leads back here is reported instead of
// recursing without end.
bool AnimatorController::Prepare(LoadContext& outer) {
  if (prepared_) return ok_;
  if (preparing_) {
    outer.Error("controller is based on itself");
    return false;
  }
  preparing_ = true;
  // Errors belong under this controller's own file. If outer already stands for that file, or the
  // controller has no path, outer is used directly; otherwise a separate context collects them and
  // is appended to outer at the end.
  LoadContext ctx(assetPath().empty() ? outer.file() : assetPath());
  const bool ownFile = ctx.file() == outer.file();
  LoadContext& c = ownFile ? outer : ctx;
  // Errors already in the context before this point do not count against this controller.
  const size_t before = c.errors().size();

  if (baseController) {
    if (!parameters.empty() || !states.empty() || !anyStateTransitions.empty()) {
      c.Error("a controller with a baseController takes its graph from it; give only clipOverrides");
    }
    {
      auto s = c.Push("baseController");
      if (!baseController->Prepare(c)) c.Error("the base controller has errors");
    }
    // A copy, so the clips replaced below leave the base and other controllers built on it
    // unchanged. Speed, loop and transitions stay as the base has them.
    graph_ = baseController->graph_;
    for (auto& [stateName, clip] : clipOverrides) {
      auto s0 = c.Push("clipOverrides");
      auto s1 = c.Push(stateName);
      int i = graph_.FindState(stateName);
      if (i < 0) {
        c.Error("no state \"" + stateName + "\" in " + baseController->assetPath());
        continue;
      }
      // A null clip is accepted and makes this an empty state, which puts the rig at rest.
      graph_.states[i].clip = clip;
      if (clip && !clip->Prepare(c)) c.Error("the clip has errors");
    }
  } else {
    if (!clipOverrides.empty()) {
      auto s = c.Push("clipOverrides");
      c.Error("clipOverrides need a baseController");
    }
    graph_ = AnimatorGraph{};
    for (size_t i = 0; i < parameters.size(); ++i) {
      auto s0 = c.Push("parameters");
      auto s1 = c.Push(i);
      const auto& p = parameters[i];
      if (p.name.empty()) {
        c.Error("a parameter needs a name");
        continue;
      }
      if (graph_.parameterIndex.count(p.name)) {
        c.Error("parameter \"" + p.name + "\" is declared twice");
        continue;
      }
      // The index counts accepted parameters, not entries in the data: with a, a, b the second a
      // is skipped and b gets 1. The animator's values_ use the same positions.
      graph_.parameterIndex[p.name] = static_cast<int>(graph_.parameters.size());
      graph_.parameters.push_back(p);
    }
    for (size_t i = 0; i < states.size(); ++i) {
      const auto& st = states[i];
      auto s0 = c.Push("states");
      auto s1 = c.Push(i);
      // A duplicate is reported but still added, because the transition loop below relies on
      // graph_.states[i] and states[i] being the same state.
      if (graph_.FindState(st.name) >= 0) {
        auto s2 = c.Push("name");
        c.Error("state \"" + st.name + "\" is declared twice");
      }
      AnimatorGraph::State rs{st.name, st.clip, st.speed, -1, st.loop, {}};
      if (!st.speedParameter.empty()) {
        auto s2 = c.Push("speedParameter");
        rs.speedParameter = graph_.FindParameter(st.speedParameter);
        if (rs.speedParameter < 0) c.Error("no parameter \"" + st.speedParameter + "\"");
        else if (graph_.parameters[rs.speedParameter].type != AnimatorParameterType::Float) {
          c.Error("speedParameter \"" + st.speedParameter + "\" is not a Float");
          // -1 means no parameter. StateSpeed reads the float field, which would not hold the
          // value of a parameter of another type.
          rs.speedParameter = -1;
        }
      }
      if (st.clip) {
        auto s2 = c.Push("clip");
        if (!st.clip->Prepare(c)) c.Error("the clip has errors");
      }
      graph_.states.push_back(std::move(rs));
    }
    if (graph_.states.empty()) c.Error("a controller needs at least one state");
    // A second pass, since a transition may name a state declared further down: while only state 0
    // is in the graph, its transition to state 1 would not resolve.
    for (size_t i = 0; i < states.size(); ++i) {
      auto s0 = c.Push("states");
      auto s1 = c.Push(i);
      for (size_t k = 0; k < states[i].transitions.size(); ++k) {
        auto s2 = c.Push("transitions");
        auto s3 = c.Push(k);
        AnimatorGraph::Transition t;
        if (ResolveTransition(states[i].transitions[k], graph_, t, c, false)) graph_.states[i].transitions.push_back(t);
      }
    }
    for (size_t k = 0; k < anyStateTransitions.size(); ++k) {
      auto s0 = c.Push("anyStateTransitions");
      auto s1 = c.Push(k);
      AnimatorGraph::Transition t;
      if (ResolveTransition(anyStateTransitions[k], graph_, t, c, true)) graph_.anyState.push_back(t);
    }
    if (!defaultState.empty()) {
      graph_.defaultState = graph_.FindState(defaultState);
      if (graph_.defaultState < 0) {
        auto s = c.Push("defaultState");
        c.Error("no state \"" + defaultState + "\"");
        // The error is recorded, but the index must stay usable, since Animator::EnterState
        // indexes states with it unchecked.
        graph_.defaultState = 0;
      }
    }
  }
  ok_ = c.errors().size() == before;
  if (!ownFile) outer.Append(ctx);
  preparing_ = false;
  // Set even after errors, so later callers get the same result and whatever graph was built,
  // without this controller's checks running again.
  prepared_ = true;
  return ok_;
}

// Prepares on first use if nothing has done so yet; errors then stay in the local context.
// Animators keep a pointer to the returned graph, so the controller has to outlive their use of
// it.
const AnimatorGraph& AnimatorController::graph() {
  if (!prepared_) {
    LoadContext ctx(assetPath().empty() ? std::string("(controller built in code)") : assetPath());
    Prepare(ctx);
  }
  return graph_;
}

static const bool kControllerRegistered = Assets::RegisterType<AnimatorController>("AnimatorController");

// --check-content: controllers, clips and pose libraries are resolved as well as read,
// so a transition to a missing state or a pose with a misspelt bone shows up before play.
static const bool kAnimChecker = [] {
  Assets::RegisterChecker("anim/", [](const std::string& relative, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("assetType")) {
      ctx.Error("expected an animation asset with \"assetType\"");
      return;
    }
    DataAsset* asset = Assets::LoadAny(relative, &ctx);
    if (auto* c = dynamic_cast<AnimatorController*>(asset)) c->Prepare(ctx);
    else if (auto* clip = dynamic_cast<AnimationClip*>(asset)) clip->Prepare(ctx);
    else if (auto* lib = dynamic_cast<PoseLibrary*>(asset)) {
      // The resolved poses are discarded with scratch; the calls are made for the errors they
      // report through ctx.
      std::map<std::string, BonePose> scratch;
      for (auto& [name, pose] : lib->poses) {
        auto s0 = ctx.Push("poses");
        auto s1 = ctx.Push(name);
        lib->Resolve(name, scratch, ctx);
      }
    }
  });
  return true;
}();

}  // namespace engine
