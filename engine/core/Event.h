#pragma once
// Multicast events. Listeners run in subscription order; connecting or disconnecting
// from inside a dispatch is safe (a listener added during a dispatch first runs on the
// next one). An event with no listener costs a null check.
//
// `Connect` returns a `Connection` that disconnects when it goes out of scope, so a
// listener that keeps its connections (components do, through `Component::Listen`)
// never gets a call after it is destroyed, even if it never unsubscribed.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<void> state, uint64_t id, void (*disconnect)(void*, uint64_t))
      : state_(std::move(state)), id_(id), disconnect_(disconnect) {}
  Connection(Connection&& o) noexcept { *this = std::move(o); }
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      state_ = std::move(o.state_);
      id_ = std::exchange(o.id_, 0);
      disconnect_ = std::exchange(o.disconnect_, nullptr);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto s = state_.lock(); s && disconnect_) disconnect_(s.get(), id_);
    state_.reset();
    disconnect_ = nullptr;
  }
  bool Connected() const { return !state_.expired(); }
  // Leaves the listener subscribed for the event's whole life.
  void Release() {
    state_.reset();
    disconnect_ = nullptr;
  }

 private:
  std::weak_ptr<void> state_;
  uint64_t id_ = 0;
  void (*disconnect_)(void*, uint64_t) = nullptr;
};

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Connection Connect(Listener fn) {
    if (!state_) state_ = std::make_shared<State>();
    uint64_t id = state_->nextId++;
    auto& list = state_->dispatchDepth > 0 ? state_->added : state_->listeners;
    list.push_back({id, std::move(fn), true});
    return Connection(std::weak_ptr<void>(std::static_pointer_cast<void>(state_)), id, &State::Remove);
  }

  // Raises the event. Arguments are passed as given to every listener in turn.
  template <class... A>
  void Invoke(A&&... args) const {
    if (!state_ || state_->listeners.empty()) return;
    std::shared_ptr<State> keep = state_;  // a listener may destroy the owner
    ++keep->dispatchDepth;
    const size_t n = keep->listeners.size();
    for (size_t i = 0; i < n; ++i) {
      auto& entry = keep->listeners[i];
      if (entry.alive) entry.fn(args...);
    }
    if (--keep->dispatchDepth == 0) keep->Settle();
  }
  template <class... A>
  void operator()(A&&... args) const { Invoke(std::forward<A>(args)...); }

  bool HasListeners() const { return ListenerCount() > 0; }
  size_t ListenerCount() const {
    if (!state_) return 0;
    size_t n = state_->added.size();
    for (auto& e : state_->listeners) n += e.alive ? 1 : 0;
    return n;
  }
  void Clear() { state_.reset(); }

 private:
  struct Entry {
    uint64_t id;
    Listener fn;
    bool alive;  // cleared on disconnect; the entry goes once no dispatch runs
  };
  struct State {
    std::vector<Entry> listeners;
    std::vector<Entry> added;  // connected during a dispatch
    int dispatchDepth = 0;
    bool removedAny = false;
    uint64_t nextId = 1;

    static void Remove(void* p, uint64_t id) {
      auto* s = static_cast<State*>(p);
      for (auto& e : s->listeners)
        if (e.id == id) {
          e.alive = false;
          s->removedAny = true;
        }
      std::erase_if(s->added, [id](const Entry& e) { return e.id == id; });
      if (s->dispatchDepth == 0) s->Settle();
    }
    void Settle() {
      if (removedAny) {
        std::erase_if(listeners, [](const Entry& e) { return !e.alive; });
        removedAny = false;
      }
      for (auto& e : added) listeners.push_back(std::move(e));
      added.clear();
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
