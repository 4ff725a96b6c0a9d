#pragma once
// Identity for everything game code may hold a link to (game objects, transforms,
// components). A `Ref<T>` is a generational handle: it reads empty once its target is
// destroyed, so a link to a unit that died and was removed can be checked, not chased.
#include <cstdint>
#include <functional>

#include "engine/core/Assert.h"

namespace engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued: a zero id is the null handle
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return generation != 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId objectId() const { return id_; }

  // Finds a live object by id; nullptr once it was destroyed. Inline: links are
  // resolved tens of thousands of times a frame.
  static Object* Resolve(ObjectId id);

 protected:
  // Called by the scene when destruction starts, before the memory is freed, so that
  // every Ref to this object reads empty from then on.
  void ReleaseId();

 private:
  ObjectId id_;
};

namespace object_detail {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;  // never 0, so the null id matches no slot
};
// The id table's storage as it stands (Object.cpp keeps it current as it grows).
inline Slot* slots = nullptr;
inline uint32_t slotCount = 0;
}  // namespace object_detail

inline Object* Object::Resolve(ObjectId id) {
  if (id.index >= object_detail::slotCount) return nullptr;
  const object_detail::Slot& s = object_detail::slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->objectId() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    Object* o = Object::Resolve(id_);
    SIDEBRAWL_ASSERT(!o || dynamic_cast<T*>(o), "a Ref reads an object of another kind");
    return static_cast<T*>(o);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { id_ = {}; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const {
    return std::hash<uint64_t>()((uint64_t(r.id().index) << 32) | r.id().generation);
  }
};
