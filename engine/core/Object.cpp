#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct SlotTable {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeList;
};
// Never destroyed: objects held by other statics (a scene kept by the scene manager)
// may be released after this file's statics would have been torn down.
SlotTable& Table() {
  static SlotTable* t = new SlotTable;
  return *t;
}
}  // namespace

Object::Object() {
  auto& t = Table();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
}

Object::~Object() { ReleaseId(); }

void Object::ReleaseId() {
  if (!id_) return;
  auto& t = Table();
  Slot& s = t.slots[id_.index];
  s.object = nullptr;
  if (++s.generation == 0) s.generation = 1;
  t.freeList.push_back(id_.index);
  id_ = {};
}

Object* Object::Resolve(ObjectId id) {
  if (!id) return nullptr;
  auto& t = Table();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace engine
