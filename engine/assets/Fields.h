#pragma once
// Authored fields. A component or data asset declares its fields once:
//
//   static void Describe(engine::Fields<UnitBase>& f) {
//     f.Field("maxHealth", &UnitBase::maxHealth);
//     f.Field("unitFaction", &UnitBase::unitFaction);
//   }
//
// Loading, validation and defaults all come from that declaration: a field missing
// from the data keeps the value the class gives it; a field of the wrong type is an
// error naming the file and JSON pointer; a name the class does not declare is an
// error too (it is almost always a typo). Field names in data are the code's names.
//
// A base class meant to be derived from writes `template <class C> static void
// Describe(engine::Fields<C>& f)` so subclasses can call `Base::Describe(f)` first.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadContext.h"
#include "engine/assets/ReadValue.h"

namespace engine {

struct FieldInfo {
  std::string name;
  std::function<void(const nlohmann::json&, void* object, LoadContext&)> read;
};

template <class C>
class Fields {
 public:
  template <class T, class B>
  Fields& Field(const char* name, T B::*member) {
    static_assert(std::is_base_of_v<B, C>, "field of another class");
    fields_.push_back({name, [member](const nlohmann::json& j, void* object, LoadContext& ctx) {
                         B* target = static_cast<B*>(static_cast<C*>(object));
                         ReadValue(j, target->*member, ctx);
                       }});
    return *this;
  }
  std::vector<FieldInfo>& list() { return fields_; }

 private:
  std::vector<FieldInfo> fields_;
};

template <class C>
concept Describable = requires(Fields<C>& f) { C::Describe(f); };

template <class C>
std::vector<FieldInfo> DescribeFields() {
  Fields<C> f;
  if constexpr (Describable<C>) C::Describe(f);
  return std::move(f.list());
}

// Reads an object's fields from a JSON object; keys in `ignore` belong to the caller.
void ReadFields(const std::vector<FieldInfo>& fields, const nlohmann::json& j, void* object, LoadContext& ctx,
                const std::vector<std::string>& ignore = {});

// Plain records with a Describe (a Hit template, a GiveStatus) read as nested objects.
template <class T>
  requires Describable<T>
struct ValueReader<T> {
  static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    static const std::vector<FieldInfo> fields = DescribeFields<T>();
    if (!j.is_object()) {
      ctx.Error(std::string("expected an object, got ") + JsonTypeName(j));
      return;
    }
    ReadFields(fields, j, &out, ctx);
  }
};

}  // namespace engine
