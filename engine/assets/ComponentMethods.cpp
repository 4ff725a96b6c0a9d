#include "engine/assets/ComponentMethods.h"

#include <map>
#include <utility>

namespace engine {
namespace {
std::map<std::pair<std::string, std::string>, ComponentMethods::Entry, std::less<>>& Table() {
  static std::map<std::pair<std::string, std::string>, ComponentMethods::Entry, std::less<>> t;
  return t;
}
}  // namespace

bool ComponentMethods::Register(Entry entry) {
  auto key = std::make_pair(entry.typeName, entry.method);
  Table()[key] = std::move(entry);
  return true;
}

const ComponentMethods::Entry* ComponentMethods::Find(std::string_view typeName, std::string_view method) {
  auto it = Table().find(std::make_pair(std::string(typeName), std::string(method)));
  return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentMethods::MethodsOf(std::string_view typeName) {
  std::vector<std::string> out;
  for (auto& [key, e] : Table())
    if (key.first == typeName) out.push_back(key.second);
  return out;
}

}  // namespace engine
