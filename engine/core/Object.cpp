#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {
using object_detail::Slot;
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
    object_detail::slots = t.slots.data();
    object_detail::slotCount = static_cast<uint32_t>(t.slots.size());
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

}  // namespace engine
