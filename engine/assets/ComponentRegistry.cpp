#include "engine/assets/ComponentRegistry.h"

namespace engine {
namespace {
std::map<std::string, ComponentRegistry::Entry>& Table() {
  static std::map<std::string, ComponentRegistry::Entry> t;
  return t;
}
}  // namespace

void ComponentRegistry::Register(Entry entry) {
  std::string name = entry.name;
  Table()[name] = std::move(entry);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Table()) out.push_back(k);
  return out;
}

}  // namespace engine
