/*
 * Holds delayed calls and coroutine routines for components and runs those that are due when the
 * scene asks. Cancelling or stopping marks an entry dead; it is erased once no pass is on the
 * stack, as the depth counters tell. That lets a callback cancel itself or others while the lists
 * are being walked.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

Scheduler::~Scheduler() {
  // Destroying a routine's frame also destroys a child it waits for, through the promise's
  // destructor.
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
}

void Scheduler::Invoke(Component* owner, std::string name, float delay, std::function<void()> fn, float repeatRate) {
  // A negative delay counts as zero. The owner's id is stored beside the pointer so RunInvokes can
  // tell whether the owner still exists.
  invokes_.push_back({owner, owner->objectId(), std::move(name), Time::time() + std::max(0.0f, delay), repeatRate,
                      std::move(fn)});
}

void Scheduler::CancelInvoke(const Component* owner, std::string_view name) {
  for (auto& e : invokes_)
    if (e.owner == owner && e.name == name) e.dead = true;
}

void Scheduler::CancelInvokes(const Component* owner) {
  for (auto& e : invokes_)
    if (e.owner == owner) e.dead = true;
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const InvokeEntry& e) { return !e.dead && e.owner == owner && e.name == name; });
}

bool Scheduler::IsInvoking(const Component* owner) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const InvokeEntry& e) { return !e.dead && e.owner == owner; });
}

void Scheduler::RunInvokes() {
  const double now = Time::time();
  ++invokeDepth_;
  // Calls scheduled by a call run on a later pass, so a zero-delay repeat cannot spin.
  const size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    if (invokes_[i].dead || invokes_[i].due > now) continue;
    if (Object::Resolve(invokes_[i].ownerId) == nullptr) {
      invokes_[i].dead = true;
      continue;
    }
    std::function<void()> fn = invokes_[i].fn;  // the entry may move while fn runs
    if (invokes_[i].repeatRate > 0.0f)
      invokes_[i].due += invokes_[i].repeatRate;
    else
      invokes_[i].dead = true;
    // Runs after the entry is updated, so the call can cancel its own repeat.
    fn();
  }
  // A nested pass must not erase, as that would shift entries under the outer loop.
  if (--invokeDepth_ == 0) std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto entry = std::make_unique<RoutineEntry>(RoutineEntry{owner, nextRoutineId_++, h});
  RoutineEntry* e = entry.get();
  // Listed before the first resume, so a StopAll made by the routine's first part finds it.
  routines_.push_back(std::move(entry));
  // Keeps Sweep from destroying the coroutine while it is still executing.
  ++runDepth_;
  h.resume();
  if (h.done()) e->dead = true;
  --runDepth_;
  // Copied before the sweep, which frees the entry if the routine has already finished.
  RoutineHandle id{e->id};
  if (runDepth_ == 0) Sweep();
  return id;
}

void Scheduler::Stop(RoutineHandle handle) {
  for (auto& r : routines_)
    if (r->id == handle.id) r->dead = true;
  if (runDepth_ == 0) Sweep();
}

void Scheduler::StopAll(const Component* owner) {
  for (auto& r : routines_)
    if (r->owner == owner) r->dead = true;
  if (runDepth_ == 0) Sweep();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](const auto& r) { return !r->dead && r->id == handle.id; });
}

size_t Scheduler::RoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->dead; }));
}

// The frame check keeps a routine that suspends in frame 10 from resuming before frame 11.
// End-of-frame and physics waits lack it, so they can resume within the same frame.
bool Scheduler::Ready(Routine::promise_type& p, RoutinePhase phase) const {
  switch (p.wait) {
    case WaitKind::None: return phase == RoutinePhase::Update;
    case WaitKind::NextFrame: return phase == RoutinePhase::Update && Time::frameCount() > p.suspendedFrame;
    case WaitKind::Seconds:
      return phase == RoutinePhase::Update && Time::frameCount() > p.suspendedFrame && Time::time() >= p.until;
    case WaitKind::Realtime:
      return phase == RoutinePhase::Update && Time::frameCount() > p.suspendedFrame && Time::unscaledTime() >= p.until;
    case WaitKind::Until:
      return phase == RoutinePhase::Update && Time::frameCount() > p.suspendedFrame &&
             (p.condition() != p.invertCondition);
    case WaitKind::EndOfFrame: return phase == RoutinePhase::EndOfFrame;
    case WaitKind::FixedUpdate: return phase == RoutinePhase::FixedUpdate;
    case WaitKind::Child: return false;
  }
  return false;
}

// Follows the chain of awaited routines down to the innermost and returns true when h has
// finished. A parent resumes in the same pass in which its child ends.
bool Scheduler::Advance(Routine::Handle h, RoutinePhase phase) {
  auto& p = h.promise();
  if (p.wait == WaitKind::Child) {
    if (!Advance(p.child, phase)) return false;
    p.child.destroy();
    // Cleared so the promise's destructor does not destroy the child a second time.
    p.child = {};
    p.wait = WaitKind::None;
    h.resume();
    return h.done();
  }
  if (!Ready(p, phase)) return false;
  // Reset before resuming, because the next co_await writes its own kind here.
  p.wait = WaitKind::None;
  h.resume();
  return h.done();
}

void Scheduler::RunRoutines(RoutinePhase phase) {
  ++runDepth_;
  // Routines started during the pass wait for a later one; their first part has already run in
  // Start.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    // Entries are held by pointer, so this one stays put when the list grows.
    RoutineEntry* e = routines_[i].get();
    if (e->dead) continue;
    if (Advance(e->handle, phase)) e->dead = true;
  }
  if (--runDepth_ == 0) Sweep();
}

// Callers must be at depth zero, since destroying a coroutine that is not suspended is undefined.
void Scheduler::Sweep() {
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) {
    if (!r->dead) return false;
    if (r->handle) r->handle.destroy();
    return true;
  });
}

}  // namespace engine
