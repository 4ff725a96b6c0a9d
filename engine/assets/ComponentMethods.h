#pragma once
// Methods of components that content may call by name: a button's actions, say, name a
// component type and one of its methods with an argument. A class registers the methods
// it offers in its .cpp, next to SIDEBRAWL_COMPONENT:
//
//   SIDEBRAWL_METHOD(MenuManager, GoToMenu);   // void GoToMenu(const std::string&)
//
// Methods take nothing, or one bool, int, float or string; the registry records which,
// so content naming a method with the wrong argument is an error at load, not a call
// that quietly does the wrong thing.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class MethodArg { none, boolean, integer, number, text };

// The argument of a call, read from content.
struct MethodValue {
  MethodArg kind = MethodArg::none;
  bool flag = false;
  int whole = 0;
  float number = 0.0f;
  std::string text;
};

template <class... A>
struct FirstArg {
  using type = void;
};
template <class A>
struct FirstArg<A> {
  using type = std::remove_cvref_t<A>;
};

class ComponentMethods {
 public:
  struct Entry {
    std::string typeName;
    std::string method;
    MethodArg arg = MethodArg::none;
    std::type_index type = typeid(void);
    std::function<void(Component&, const MethodValue&)> call;
  };

  static bool Register(Entry entry);
  // nullptr when the type has no method of that name.
  static const Entry* Find(std::string_view typeName, std::string_view method);
  // Every method registered for a type (error messages list them).
  static std::vector<std::string> MethodsOf(std::string_view typeName);

  template <class T, class R, class... A>
  static bool Register(const char* typeName, const char* method, R (T::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "a content-callable method takes at most one argument");
    Entry e{typeName, method, ArgOf<A...>(), typeid(T), nullptr};
    e.call = [fn](Component& c, const MethodValue& v) {
      T& self = static_cast<T&>(c);
      if constexpr (sizeof...(A) == 0) {
        (self.*fn)();
      } else {
        using Arg = typename FirstArg<A...>::type;
        if constexpr (std::is_same_v<Arg, bool>) (self.*fn)(v.flag);
        else if constexpr (std::is_integral_v<Arg>) (self.*fn)(static_cast<Arg>(v.whole));
        else if constexpr (std::is_floating_point_v<Arg>) (self.*fn)(static_cast<Arg>(v.number));
        else (self.*fn)(v.text);
      }
    };
    return Register(std::move(e));
  }

 private:
  template <class... A>
  static constexpr MethodArg ArgOf() {
    if constexpr (sizeof...(A) == 0) {
      return MethodArg::none;
    } else {
      using Arg = typename FirstArg<A...>::type;
      if constexpr (std::is_same_v<Arg, bool>) return MethodArg::boolean;
      else if constexpr (std::is_integral_v<Arg>) return MethodArg::integer;
      else if constexpr (std::is_floating_point_v<Arg>) return MethodArg::number;
      else {
        static_assert(std::is_same_v<Arg, std::string>, "arguments are bool, int, float or string");
        return MethodArg::text;
      }
    }
  }
};

}  // namespace engine

#define SIDEBRAWL_METHOD(T, M)                                                    \
  static const bool SIDEBRAWL_COMPONENT_CAT(kMethod_, __LINE__) =                 \
      ::engine::ComponentMethods::Register(#T, #M, &T::M)

#ifndef SIDEBRAWL_COMPONENT_CAT
#define SIDEBRAWL_COMPONENT_CAT2(a, b) a##b
#define SIDEBRAWL_COMPONENT_CAT(a, b) SIDEBRAWL_COMPONENT_CAT2(a, b)
#endif
