/*
 * Keeps component entries in a table by name, with a second index by C++ type pointing into it, so
 * Register fills both and each lookup reads just one.
 */
#include "engine/assets/ComponentRegistry.h"

namespace engine {
namespace {
// Built on first use, since components register from static initialisers in other .cpp files,
// which run in no fixed order.
std::map<std::string, ComponentRegistry::Entry>& Table() {
  static std::map<std::string, ComponentRegistry::Entry> t;
  return t;
}
std::map<std::type_index, const ComponentRegistry::Entry*>& ByType() {
  static std::map<std::type_index, const ComponentRegistry::Entry*> t;
  return t;
}
}  // namespace

void ComponentRegistry::Register(Entry entry) {
  std::string name = entry.name;
  SIDEBRAWL_ASSERT(!Table().contains(name), "two component classes registered under one name");
  // A std::map never moves its nodes, so the address indexed below stays good as more types
  // register.
  const Entry& stored = Table()[name] = std::move(entry);
  ByType()[stored.type] = &stored;
}

const ComponentRegistry::Entry* ComponentRegistry::Of(const Component& component) {
  auto it = ByType().find(typeid(component));
  return it == ByType().end() ? nullptr : it->second;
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
