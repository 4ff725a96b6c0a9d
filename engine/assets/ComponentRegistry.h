#pragma once
// The component factory: creates components by type name for templates, and knows
// each type's authored fields. A component registers itself in its .cpp:
//
//   SIDEBRAWL_COMPONENT(UnitBase);
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/ReadValue.h"
#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
 public:
  struct Entry {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    // The class itself, to compare with a component's dynamic type without creating one.
    std::type_index type = typeid(void);
    bool onePerObject = false;
  };

  static void Register(Entry entry);
  static const Entry* Find(const std::string& name);
  // The entry of a component's exact class; nullptr for a class never registered.
  static const Entry* Of(const Component& component);
  static std::vector<std::string> Names();

  template <class T>
  static bool Register(const char* name) {
    Register({name,
              [] {
                auto c = std::make_unique<T>();
                c->SetHooks(HooksOf<T>());
                return std::unique_ptr<Component>(std::move(c));
              },
              DescribeFields<T>(), typeid(T), OnePerObject<T>()});
    return true;
  }
};

}  // namespace engine

#define SIDEBRAWL_COMPONENT_CAT2(a, b) a##b
#define SIDEBRAWL_COMPONENT_CAT(a, b) SIDEBRAWL_COMPONENT_CAT2(a, b)
#define SIDEBRAWL_COMPONENT(T) \
  static const bool SIDEBRAWL_COMPONENT_CAT(kRegistered_, __LINE__) = ::engine::ComponentRegistry::Register<T>(#T)
