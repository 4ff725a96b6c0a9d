#pragma once
// Authored fields. A component or data asset declares its fields once:
//
//   template <class C>
//   static void Describe(engine::Fields<C>& f) {
//     f.Field("maxHealth", &UnitBase::maxHealth);
//     f.Field("unitFaction", &UnitBase::unitFaction);
//   }
//
// Loading, validation and defaults all come from that declaration: a field missing
// from the data keeps the value the class gives it; a field of the wrong type is an
// error naming the file and JSON pointer; a name the class does not declare is an
// error too (it is almost always a typo). Field names in data are the code's names.
//
// Describe is a template so that subclasses can call `Base::Describe(f)` first, and so
// that a header declaring fields costs nothing: the readers, and the JSON library under
// them, are compiled only where the fields are registered (SIDEBRAWL_COMPONENT comes with
// them; a .cpp with SIDEBRAWL_ASSET or its own reading includes "engine/assets/ReadValue.h").
// A Describe declared here and defined in the .cpp works as well.
//
// This header is light on purpose (no JSON library): component headers include it.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/LoadContext.h"

namespace engine {

// Reading one authored value: `ReadValue(json, out, ctx)` dispatches on the type through
// `ValueReader<T>`. A type gains a reader by specialising it; the readers of plain types
// are in "engine/assets/ReadValue.h".
template <class T, class Enable = void>
struct ValueReader;

template <class T>
void ReadValue(const nlohmann::json& j, T& out, LoadContext& ctx) {
  ValueReader<T>::Read(j, out, ctx);
}

// Enums read from their names (declared with SIDEBRAWL_ENUM_NAMES) or their numbers.
template <class E>
struct EnumNames {
  static constexpr bool known = false;
};

template <class E>
std::string_view EnumName(E value) {
  if constexpr (EnumNames<E>::known) {
    int i = static_cast<int>(value);
    if (i >= 0 && i < static_cast<int>(std::size(EnumNames<E>::names))) return EnumNames<E>::names[i];
  }
  return "?";
}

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

// ReadFields for a value that must be a JSON object (a nested record).
void ReadRecord(const std::vector<FieldInfo>& fields, const nlohmann::json& j, void* object, LoadContext& ctx);

// Plain records with a Describe (a Hit template, a GiveStatus) read as nested objects.
template <class T>
  requires Describable<T>
struct ValueReader<T> {
  static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    static const std::vector<FieldInfo> fields = DescribeFields<T>();
    ReadRecord(fields, j, &out, ctx);
  }
};

}  // namespace engine

// Use at global scope, after the enum: SIDEBRAWL_ENUM_NAMES(game::Faction, "player", "enemy")
// Names are listed in the enum's value order starting at 0.
#define SIDEBRAWL_ENUM_NAMES(E, ...)                               \
  template <>                                                      \
  struct engine::EnumNames<E> {                                    \
    static constexpr bool known = true;                            \
    static constexpr std::string_view names[] = {__VA_ARGS__};     \
  }
