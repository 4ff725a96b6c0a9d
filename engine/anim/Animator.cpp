#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/SpriteBinding.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"

SIDEBRAWL_ENUM_NAMES(engine::AnimatorUpdateMode, "Normal", "UnscaledTime");

namespace engine {

namespace {
// A graph whose transitions keep firing at once (A -> B -> A with conditions that
// hold) would otherwise spin forever inside one frame.
constexpr int kMaxTransitionsPerFrame = 8;
// A frame this many loops long is a stall or a bad speed; more would only burn time.
constexpr double kMaxLoopsPerFrame = 64.0;
}  // namespace

void Animator::Describe(Fields<Animator>& f) {
  f.Field("controller", &Animator::controller).Field("speed", &Animator::speed).Range(0, Limits::kScale);
  f.Field("updateMode", &Animator::updateMode).Field("keepStateOnDisable", &Animator::keepStateOnDisable);
}

// The result is valid in both graph_->parameters and values_, which run in parallel; -1 stands for
// no graph, an unknown name or a type that does not fit. SetBool comes through here too, so it can
// set or clear a trigger.
int Animator::Index(std::string_view name, AnimatorParameterType type) const {
  if (!graph_) return -1;
  int i = graph_->FindParameter(name);
  if (i < 0) return -1;
  auto t = graph_->parameters[i].type;
  // Bools and triggers share storage, so a trigger read as a bool tells whether it is set.
  bool fits = t == type || (type == AnimatorParameterType::Bool && t == AnimatorParameterType::Trigger);
  return fits ? i : -1;
}

void Animator::SetBool(std::string_view name, bool value) {
  // Must precede the lookup: for a controller just assigned to the field it fills values_ with
  // defaults, which would overwrite a value written earlier. The other setters keep the same
  // order.
  EnsureGraph();
  if (int i = Index(name, AnimatorParameterType::Bool); i >= 0) values_[i].b = value;
}
void Animator::SetFloat(std::string_view name, float value) {
  EnsureGraph();
  if (int i = Index(name, AnimatorParameterType::Float); i >= 0) values_[i].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  EnsureGraph();
  if (int i = Index(name, AnimatorParameterType::Int); i >= 0) values_[i].i = value;
}
void Animator::SetTrigger(std::string_view name) {
  EnsureGraph();
  if (int i = Index(name, AnimatorParameterType::Trigger); i >= 0) values_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  EnsureGraph();
  if (int i = Index(name, AnimatorParameterType::Trigger); i >= 0) values_[i].b = false;
}
bool Animator::GetBool(std::string_view name) const {
  int i = Index(name, AnimatorParameterType::Bool);
  return i >= 0 && values_[i].b;
}
float Animator::GetFloat(std::string_view name) const {
  int i = Index(name, AnimatorParameterType::Float);
  return i >= 0 ? values_[i].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  int i = Index(name, AnimatorParameterType::Int);
  return i >= 0 ? values_[i].i : 0;
}
bool Animator::HasParameter(std::string_view name) const {
  return graph_ && graph_->FindParameter(name) >= 0;
}

// Creates the event on first request. Handlers are not tied to a controller, so subscriptions
// survive a change of controller.
Event<const AnimationEvent&>& Animator::OnEvent(const std::string& functionName) {
  auto& slot = handlers_[functionName];
  if (!slot) slot = std::make_unique<Event<const AnimationEvent&>>();
  return *slot;
}

std::string_view Animator::currentStateName() const {
  if (!graph_ || state_ < 0 || state_ >= static_cast<int>(graph_->states.size())) return {};
  return graph_->states[state_].name;
}

bool Animator::EnsureGraph() {
  if (controller != graphOf_) {
    RestoreRest();
    channels_.clear();
    bindings_.clear();
    stateBindings_.clear();
    bound_ = false;
    state_ = -1;
    graphOf_ = controller;
    graph_ = controller ? &controller->graph() : nullptr;
    ResetParameters();
  }
  return graph_ && !graph_->states.empty();
}

void Animator::ResetParameters() {
  values_.assign(graph_ ? graph_->parameters.size() : 0, Value{});
  if (!graph_) return;
  for (size_t i = 0; i < values_.size(); ++i) {
    const auto& p = graph_->parameters[i];
    values_[i].f = p.defaultFloat;
    values_[i].i = p.defaultInt;
    // A trigger starts unset even if its defaultBool is true.
    values_[i].b = p.type == AnimatorParameterType::Bool && p.defaultBool;
  }
}

void Animator::SetController(AnimatorController* newController) {
  controller = newController;
  // When an event handler calls this, the new generation tells the Advance or Play further up the
  // stack to stop.
  ++playGeneration_;
  EnsureGraph();
  Advance(0.0f);
}

bool Animator::Play(std::string_view stateName) {
  if (!EnsureGraph()) return false;
  int i = graph_->FindState(stateName);
  if (i < 0) return false;
  if (!bound_) BindAll();
  ++playGeneration_;
  const uint32_t gen = playGeneration_;
  // A time-0 handler run by EnterState may destroy this animator or switch its state; posing is
  // then no longer this call's task, though the result is still true.
  Ref<Animator> self(this);
  EnterState(i);
  if (self && gen == playGeneration_) ApplyPose();
  return true;
}

void Animator::Rebind() {
  RestoreRest();
  channels_.clear();
  bindings_.clear();
  stateBindings_.clear();
  bound_ = false;
}

void Animator::BindAll() {
  bound_ = true;
  if (!graph_) return;
  auto channelFor = [this](const AnimationTrack& t) {
    for (size_t i = 0; i < channels_.size(); ++i)
      if (channels_[i].property == t.property && channels_[i].path == t.path) return static_cast<int>(i);
    Channel ch;
    ch.path = t.path;
    ch.property = t.property;
    Transform* target = t.path.empty() ? &transform() : transform().Find(t.path);
    if (target) {
      ch.transform = target;
      ch.bound = true;
      switch (t.property) {
        case AnimatedProperty::position:
        case AnimatedProperty::offset:
          ch.rest[0] = target->localPosition().x, ch.rest[1] = target->localPosition().y;
          break;
        case AnimatedProperty::rotation: ch.rest[0] = target->localRotation(); break;
        case AnimatedProperty::scale: ch.rest[0] = target->localScale().x, ch.rest[1] = target->localScale().y; break;
        case AnimatedProperty::color:
        case AnimatedProperty::visible:
        case AnimatedProperty::alpha: {
          Component* s = t.property == AnimatedProperty::alpha ? anim_detail::FindAlphaTarget(target->gameObject())
                                                               : anim_detail::FindSprite(target->gameObject());
          ch.sprite = s;
          ch.bound = s != nullptr;
          if (s) anim_detail::ReadSprite(s, t.property, ch.rest);
          break;
        }
      }
    }
    channels_.push_back(std::move(ch));
    return static_cast<int>(channels_.size() - 1);
  };
  for (const auto& st : graph_->states) {
    AnimationClip* clip = st.clip;
    if (!clip || bindings_.count(clip)) continue;
    if (!clip->prepared()) clip->Prepare();
    ClipBinding b;
    for (const auto& t : clip->builtTracks()) {
      int c = channelFor(t);
      b.trackChannel.push_back(channels_[c].bound ? c : -1);
    }
    bindings_[clip] = std::move(b);
  }
  for (auto& [clip, b] : bindings_) {
    std::vector<bool> used(channels_.size(), false);
    for (int c : b.trackChannel)
      if (c >= 0) used[c] = true;
    for (size_t c = 0; c < channels_.size(); ++c)
      if (!used[c] && channels_[c].bound) b.unusedChannels.push_back(static_cast<int>(c));
  }
  // Each state's binding, so posing every frame needs no search.
  stateBindings_.clear();
  for (const auto& st : graph_->states) {
    auto it = st.clip ? bindings_.find(st.clip) : bindings_.end();
    stateBindings_.push_back(it == bindings_.end() ? nullptr : &it->second);
  }
}

void Animator::RestoreRest() {
  for (auto& ch : channels_)
    if (ch.bound) {
      float v[4] = {0, 0, 0, 0};
      // ApplyChannel adds rest to an offset, so zero gives the rest position; passing rest itself
      // would turn 3 into 6.
      ApplyChannel(ch, ch.property == AnimatedProperty::offset ? v : ch.rest);
    }
}

void Animator::EnterState(int index) {
  state_ = index;
  stateTime_ = 0;
  const AnimationClip* clip = graph_->states[index].clip;
  if (!clip) {
    // An empty state leaves every bone at rest.
    RestoreRest();
    return;
  }
  if (const ClipBinding* b = StateBinding(index))
    for (int c : b->unusedChannels) {
      float zero[4] = {0, 0, 0, 0};
      ApplyChannel(channels_[c], channels_[c].property == AnimatedProperty::offset ? zero : channels_[c].rest);
    }
  FireEvents(0.0, 0.0, true);
}

// All conditions must hold. An empty list is true, which lets a transition with only an exit time
// pass. Equals and NotEqual round the threshold, so 2.6 compares as 3.
bool Animator::Evaluate(const AnimatorGraph::Transition& t) const {
  for (const auto& c : t.conditions) {
    const Value& v = values_[c.parameter];
    const bool isInt = graph_->parameters[c.parameter].type == AnimatorParameterType::Int;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v.b; break;
      case AnimatorConditionMode::IfNot: ok = !v.b; break;
      case AnimatorConditionMode::Greater: ok = isInt ? v.i > c.threshold : v.f > c.threshold; break;
      case AnimatorConditionMode::Less: ok = isInt ? v.i < c.threshold : v.f < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = v.i == static_cast<int>(std::lround(c.threshold)); break;
      case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int>(std::lround(c.threshold)); break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::ConsumeTriggers(const AnimatorGraph::Transition& t) {
  for (const auto& c : t.conditions)
    if (graph_->parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter].b = false;
}

float Animator::StateSpeed() const {
  const auto& st = graph_->states[state_];
  float s = st.speed;
  if (st.speedParameter >= 0) s *= values_[st.speedParameter].f;
  return s;
}

// Fires the current clip's events whose occurrences fall in (from, to] of state time,
// or exactly at `from` when includeFrom. Stops when a handler replaced the state or
// destroyed the animator.
void Animator::FireEvents(double from, double to, bool includeFrom) {
  const auto& st = graph_->states[state_];
  const AnimationClip* clip = st.clip;
  if (!clip || clip->builtEvents().empty() || handlers_.empty()) return;
  const auto& events = clip->builtEvents();
  const double len = clip->duration();
  const uint32_t gen = playGeneration_;
  Ref<Animator> self(this);
  auto fire = [&](const AnimationEvent& e) {
    auto it = handlers_.find(e.functionName);
    if (it == handlers_.end()) return true;
    it->second->Invoke(e);
    return self && gen == playGeneration_;
  };
  // Open at from and closed at to: an event exactly at the end of one step fires there and is not
  // repeated when the next step starts at that time.
  auto inRange = [&](double at) { return (at > from && at <= to) || (includeFrom && at == from); };
  if (!st.loop || len <= 0.0) {
    const double end = std::min(to, len);
    for (const auto& e : events)
      if (e.time <= end && inRange(e.time) && !fire(e)) return;
    return;
  }
  // Counted in integers: far from 0 a double loop counter plus 1 is itself, and a
  // loop on it would never end.
  const double k0 = std::floor(from / len);
  const double span = std::floor(to / len) - k0;
  if (!std::isfinite(k0) || !(span >= 0.0)) return;
  const int64_t loops = static_cast<int64_t>(std::min(span, kMaxLoopsPerFrame));
  for (int64_t i = 0; i <= loops; ++i) {
    const double base = (k0 + static_cast<double>(i)) * len;
    for (const auto& e : events) {
      double at = base + e.time;
      if (inRange(at) && !fire(e)) return;
    }
  }
}

// Spends dt across as many states as the transitions allow and samples tracks once at the end, so
// a state passed through within the frame fires its events without its tracks being posed.
void Animator::Advance(float dt) {
  if (!EnsureGraph()) return;
  if (!bound_) BindAll();
  const uint32_t gen = playGeneration_;
  Ref<Animator> self(this);
  auto interrupted = [&] { return !self || gen != playGeneration_; };
  if (state_ < 0) {
    EnterState(graph_->defaultState);
    if (interrupted()) return;
  }
  // Animator seconds still to spend. Each state converts them to clip seconds with its own speed,
  // and what a transition leaves over carries into the next state. A negative speed counts as 0.
  double remaining = std::max(0.0, static_cast<double>(dt) * speed);
  int hops = 0;
  for (;;) {
    const auto& st = graph_->states[state_];
    const AnimatorGraph::Transition* taken = nullptr;
    // At the limit no transition is looked for; the rest of the frame plays in the current state
    // and the search resumes on the next Advance.
    if (hops < kMaxTransitionsPerFrame) {
      for (const auto& t : graph_->anyState)
        if ((t.to != state_ || t.canTransitionToSelf) && Evaluate(t)) {
          taken = &t;
          break;
        }
      if (!taken)
        for (const auto& t : st.transitions)
          if (!t.hasExitTime && Evaluate(t)) {
            taken = &t;
            break;
          }
    }
    if (taken) {
      // Comes before EnterState, so a trigger that a time-0 handler sets again is not lost.
      ConsumeTriggers(*taken);
      ++hops;
      EnterState(taken->to);
      if (interrupted()) return;
      continue;
    }
    const double s = std::max(0.0f, StateSpeed());
    const double budget = remaining * s;
    const double len = st.clip ? st.clip->duration() : 0.0;
    const AnimatorGraph::Transition* exit = nullptr;
    double exitAt = std::numeric_limits<double>::infinity();
    if (hops < kMaxTransitionsPerFrame) {
      for (const auto& t : st.transitions) {
        if (!t.hasExitTime || !Evaluate(t)) continue;
        double at;
        // Finds the next pass of the exit point strictly after the present. With a length of 0.5
        // and exitTime 0.8, e is 0.4: from 0.3 the result is 0.4, from 0.6 it is 0.9. The check
        // below adds a loop if rounding lands on the present.
        if (st.loop && t.exitTime < 1.0f && len > 0.0) {
          const double e = t.exitTime * len;
          at = (std::floor((stateTime_ - e) / len) + 1.0) * len + e;
          if (at <= stateTime_) at += len;
        } else {
          // Counted once from entry: exitTime 2 on a looping clip of 0.5 seconds means 1.0. If
          // that moment has passed when the conditions come true, the exit happens at the current
          // time.
          at = std::max(stateTime_, static_cast<double>(t.exitTime) * len);
        }
        if (at <= stateTime_ + budget && at < exitAt) {
          exitAt = at;
          exit = &t;
        }
      }
    }
    if (exit) {
      FireEvents(stateTime_, exitAt, false);
      if (interrupted()) return;
      // Converts the clip time used back to animator seconds: with 0.2 remaining at speed 2, going
      // from 0.3 to 0.5 costs 0.1 and leaves 0.1. At speed 0 no clip time passed, and the division
      // must be skipped.
      if (s > 0.0) remaining = std::max(0.0, remaining - (exitAt - stateTime_) / s);
      stateTime_ = exitAt;
      ConsumeTriggers(*exit);
      ++hops;
      EnterState(exit->to);
      if (interrupted()) return;
      continue;
    }
    if (budget > 0.0) {
      const double to = stateTime_ + budget;
      FireEvents(stateTime_, to, false);
      if (interrupted()) return;
      stateTime_ = to;
    }
    break;
  }
  ApplyPose();
}

void Animator::ApplyPose() {
  if (state_ < 0) return;
  const AnimationClip* clip = graph_->states[state_].clip;
  if (!clip) return;
  const ClipBinding* binding = StateBinding(state_);
  if (!binding) return;
  const double len = clip->duration();
  double local = stateTime_;
  if (len > 0.0) local = graph_->states[state_].loop ? std::fmod(stateTime_, len) : std::min(stateTime_, len);
  const auto& tracks = clip->builtTracks();
  const auto& map = binding->trackChannel;
  float v[4];
  for (size_t i = 0; i < tracks.size(); ++i) {
    int c = map[i];
    if (c < 0) continue;
    tracks[i].Sample(static_cast<float>(local), v);
    ApplyChannel(channels_[c], v);
  }
}

void Animator::ApplyChannel(Channel& ch, const float* v) {
  switch (ch.property) {
    case AnimatedProperty::position:
      if (Transform* t = ch.transform.Get()) t->SetLocalPosition({v[0], v[1]});
      break;
    case AnimatedProperty::offset:
      if (Transform* t = ch.transform.Get()) t->SetLocalPosition({ch.rest[0] + v[0], ch.rest[1] + v[1]});
      break;
    case AnimatedProperty::rotation:
      if (Transform* t = ch.transform.Get()) t->SetLocalRotation(v[0]);
      break;
    case AnimatedProperty::scale:
      if (Transform* t = ch.transform.Get()) t->SetLocalScale({v[0], v[1]});
      break;
    case AnimatedProperty::color:
    case AnimatedProperty::visible:
    case AnimatedProperty::alpha:
      if (Component* s = ch.sprite.Get()) anim_detail::WriteSprite(s, ch.property, v);
      break;
  }
}

void Animator::OnEnable() {
  if (!system_ || systemScene_ != &scene()) {
    systemScene_ = &scene();
    system_ = &scene().System<AnimatorSystem>();
  }
  system_->Add(this);
}

void Animator::OnDisable() {
  if (system_) system_->Remove(this);
  if (!keepStateOnDisable) {
    // Stops an Advance in progress when a handler disables the animator. With state_ at -1 the
    // next Advance enters the default state; the bindings stay, so the rest pose is not read from
    // a posed rig.
    ++playGeneration_;
    state_ = -1;
    stateTime_ = 0;
    ResetParameters();
  }
}

void Animator::Update() {
  // An object kept across a scene load arrives in a scene whose system never saw it.
  if (systemScene_ != &scene()) OnEnable();
}

bool AnimatorSystem::Holds(const Animator* a) const {
  return a->systemSlot_ < animators_.size() && animators_[a->systemSlot_] == a;
}

void AnimatorSystem::Add(Animator* a) {
  if (Holds(a)) return;
  a->systemSlot_ = animators_.size();
  animators_.push_back(a);
  ++live_;
}

void AnimatorSystem::Remove(Animator* a) {
  if (!Holds(a)) return;
  animators_[a->systemSlot_] = nullptr;
  a->systemSlot_ = SIZE_MAX;
  --live_;
  holes_ = true;
}

void AnimatorSystem::AfterUpdate(Scene&) {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  iterating_ = true;
  // Animators added by event handlers during this pass start on the next frame.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i];
    if (!a || !a->isActiveAndEnabled()) continue;
    a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
  }
  iterating_ = false;
  if (holes_) {
    std::erase(animators_, nullptr);
    for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->systemSlot_ = i;
    holes_ = false;
  }
}

void AnimatorSystem::OnObjectRemoved(GameObject& object) {
  // The scene tells of every object of a subtree that goes, so each looks after its own.
  for (const auto& c : object.components()) {
    auto* a = dynamic_cast<Animator*>(c.get());
    if (!a || !Holds(a)) continue;
    Remove(a);
    a->system_ = nullptr;
    a->systemScene_ = nullptr;
  }
}

SIDEBRAWL_COMPONENT(Animator);

}  // namespace engine
