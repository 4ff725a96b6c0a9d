#pragma once
// Templates: stored scene objects as JSON trees, instantiated at run time.
//
//   { "name": "Barrel", "tag": "Untagged", "layer": "DestroyableItem", "active": true,
//     "position": [0, 0], "rotation": 0, "scale": [1, 1],
//     "components": [ { "type": "UnitBase", "maxHealth": 30 }, ... ],
//     "children": [ { "name": "Sprite", ... },
//                   { "template": "templates/fx/smoke.json", "name": "Smoke", "position": [0, 1] } ] }
//
// A component whose class has an authored field named "type" names its class with
// "component" instead: { "component": "HitBox", "type": "Radial", ... }.
// A child node with "template" nests another template; its name, tag, layer, active
// flag and transform may be overridden, and "override" maps a component type to field
// values set on that template's first component of that type.
// A `Ref<T>` field is authored as a path from the template's root ("." for the root
// itself, "Body/Arm/FirePoint" for a descendant); T may be GameObject, Transform or a
// component type found on that object.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Sizes a template may reach. Real fighters have a dozen components and a few dozen
// objects; far beyond that a mistake (a list pasted thousands of times) would slow the
// game to a crawl, so the check reports it and the builder stops there.
constexpr size_t kMaxComponents = 64;        // on one object
constexpr size_t kMaxChildren = 256;         // under one object
constexpr size_t kMaxTemplateObjects = 4096;  // in one template, nested ones included
constexpr size_t kMaxSceneObjects = 4096;     // top-level objects of a scene file
constexpr int kMaxTemplateDepth = 32;         // templates within templates

class Template {
 public:
  Template(std::string path, nlohmann::json root);
  ~Template();
  const std::string& path() const { return path_; }
  const nlohmann::json& json() const { return *root_; }
  const std::string& name() const;

 private:
  std::string path_;
  // Behind a pointer so this header needs only the JSON library's declarations.
  std::unique_ptr<const nlohmann::json> root_;
};

// Builds the template into the scene; Awake/OnEnable run once the whole tree is built
// and linked (and only where it is active). Returns nullptr if the template is null.
GameObject* Instantiate(const Template* t, Scene& scene, Transform* parent = nullptr);
GameObject* Instantiate(const Template* t, Scene& scene, Vec2 position, Transform* parent = nullptr);
// Builds from a JSON node directly (scene files, tests); `file` names it in errors.
GameObject* InstantiateJson(const nlohmann::json& node, Scene& scene, Transform* parent, LoadContext& ctx);

// Checks a template by building it dormant in a scratch scene; errors go to ctx.
void ValidateTemplate(const nlohmann::json& node, LoadContext& ctx);

// Fills a scene from a scene file: { "objects": [ node, node, ... ] }.
bool LoadSceneFile(const std::string& relative, Scene& scene);
// Lets SceneManager load a scene by name from content/scenes/<name>.json.
void UseSceneFiles();

// The class a component entry of a template names: its "component" when it has one (a
// class whose own field is called "type"), else its "type"; empty when that is no string.
// For code that looks into template JSON without building it.
std::string ComponentClassOf(const nlohmann::json& component);

// Resolves a path from a template root to an object; nullptr if there is none.
GameObject* ResolveObjectPath(GameObject& root, const std::string& path);

template <class T>
struct RefTarget {
  static T* From(GameObject& g) {
    if constexpr (std::is_same_v<T, GameObject>) return &g;
    else if constexpr (std::is_same_v<T, Transform>) return &g.transform();
    else return g.GetComponent<T>();
  }
};

// Reads a link authored as a path inside the template. Null calls `reset`; a path is
// resolved once the template is built, and `link` gets the object found there and says
// whether it carries what the field expects.
void ReadObjectLink(const nlohmann::json& j, LoadContext& ctx, const std::function<void()>& reset,
                    std::function<bool(GameObject&)> link);

template <class T>
struct ValueReader<Ref<T>> {
  static void Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
    Ref<T>* target = &out;
    ReadObjectLink(
        j, ctx, [target] { target->Reset(); },
        [target](GameObject& g) {
          T* t = RefTarget<T>::From(g);
          if (t) *target = Ref<T>(t);
          return t != nullptr;
        });
  }
};

template <>
struct ValueReader<const Template*> {
  static void Read(const nlohmann::json& j, const Template*& out, LoadContext& ctx);
};

}  // namespace engine
