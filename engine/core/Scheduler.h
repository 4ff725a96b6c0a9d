#pragma once
// Delayed calls by name and timed routines of one scene. Both belong to a component:
// destroying the component (or, for routines, deactivating its object) ends them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

enum class RoutinePhase { Update, FixedUpdate, EndOfFrame };

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Calls fn after `delay` seconds of game time, then every `repeatRate` seconds if it is > 0.
  void Invoke(Component* owner, std::string name, float delay, std::function<void()> fn, float repeatRate = 0.0f);
  void CancelInvoke(const Component* owner, std::string_view name);
  void CancelInvokes(const Component* owner);
  bool IsInvoking(const Component* owner, std::string_view name) const;
  bool IsInvoking(const Component* owner) const;

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t RoutineCount() const;

  // Driven by the scene's frame loop.
  void RunInvokes();
  void RunRoutines(RoutinePhase phase);

 private:
  struct InvokeEntry {
    Component* owner;
    ObjectId ownerId;
    std::string name;
    double due;
    float repeatRate;
    std::function<void()> fn;
    bool dead = false;
  };
  struct RoutineEntry {
    Component* owner;
    uint64_t id;
    Routine::Handle handle;
    bool dead = false;
  };
  bool Ready(Routine::promise_type& p, RoutinePhase phase) const;
  // Advances one routine (and the routine it waits on); true when it has finished.
  bool Advance(Routine::Handle h, RoutinePhase phase);
  void Sweep();

  std::vector<InvokeEntry> invokes_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  uint64_t nextRoutineId_ = 1;
  int runDepth_ = 0;
  int invokeDepth_ = 0;
};

}  // namespace engine
