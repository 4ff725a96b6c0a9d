#include "engine/assets/Template.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
// Compares the dynamic type, so a component of a class derived from entry.type does not count as
// one of that type.
bool HasExactly(const GameObject& g, const ComponentRegistry::Entry& entry) {
  for (auto& c : g.components())
    if (typeid(*c) == entry.type) return true;
  return false;
}

// A key that ApplyHeader or Build reads must also be listed here, or Build reports it as unknown
// even though it is applied.
const std::vector<std::string> kNodeKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                            "scale", "components", "children", "template", "override"};

void ApplyHeader(const nlohmann::json& node, GameObject& g, LoadContext& ctx) {
  if (auto it = node.find("name"); it != node.end()) {
    auto s = ctx.Push("name");
    std::string name = g.name();
    ReadValue(*it, name, ctx);
    g.SetName(name);
  }
  if (auto it = node.find("tag"); it != node.end()) {
    auto s = ctx.Push("tag");
    std::string tag = g.tag();
    ReadValue(*it, tag, ctx);
    g.SetTag(tag);
  }
  if (auto it = node.find("layer"); it != node.end()) {
    auto s = ctx.Push("layer");
    if (it->is_string()) {
      int layer = Layers::NameToLayer(it->get<std::string>());
      if (layer < 0) ctx.Error("no layer named \"" + it->get<std::string>() + "\"");
      else g.SetLayer(layer);
    } else if (it->is_number_integer()) {
      // Masks shift by the layer: one past 31 would be undefined.
      if (it->get<int64_t>() >= 0 && it->get<int64_t>() < Layers::kCount) g.SetLayer(it->get<int>());
      else ctx.Error("layer " + it->dump() + " is out of range (0 to " + std::to_string(Layers::kCount - 1) + ")");
    } else {
      ctx.Error("expected a layer name");
    }
  }
  if (auto it = node.find("active"); it != node.end()) {
    auto s = ctx.Push("active");
    bool active = true;
    ReadValue(*it, active, ctx);
    g.SetActive(active);
  }
  // The pose has ranges like any authored number: a scale of 1e30 once put a body where
  // Box2D asserts. A value outside keeps what the object had.
  Transform& t = g.transform();
  if (auto it = node.find("position"); it != node.end()) {
    auto s = ctx.Push("position");
    Vec2 p = t.localPosition();
    if (ReadInRange(*it, p, -Limits::kDistance, Limits::kDistance, ctx)) t.SetLocalPosition(p);
  }
  if (auto it = node.find("rotation"); it != node.end()) {
    auto s = ctx.Push("rotation");
    float r = t.localRotation();
    if (ReadInRange(*it, r, -Limits::kAngle, Limits::kAngle, ctx)) t.SetLocalRotation(r);
  }
  if (auto it = node.find("scale"); it != node.end()) {
    auto s = ctx.Push("scale");
    Vec2 sc = t.localScale();
    bool ok = false;
    if (it->is_number()) {
      float k = sc.x;
      ok = ReadInRange(*it, k, -Limits::kScale, Limits::kScale, ctx);
      if (ok) sc = {k, k};
    } else {
      ok = ReadInRange(*it, sc, -Limits::kScale, Limits::kScale, ctx);
    }
    if (ok) t.SetLocalScale(sc);
  }
}

GameObject* Build(const nlohmann::json& node, Scene& scene, Transform* parent, LoadContext& ctx, int depth);

// A nested template: built with its own fixups (its paths are relative to its own root).
GameObject* BuildNested(const nlohmann::json& node, Scene& scene, Transform* parent, LoadContext& ctx, int depth) {
  auto s = ctx.Push("template");
  const nlohmann::json& ref = node["template"];
  if (!ref.is_string()) {
    ctx.Error("expected the path of a template");
    return nullptr;
  }
  // A missing file is this file's fault, reported here; errors inside the one named are
  // reported under its own name.
  if (!Assets::Exists(ref.get<std::string>())) {
    ctx.Error("no template \"" + ref.get<std::string>() + "\"");
    return nullptr;
  }
  const Template* t = Assets::LoadTemplate(ref.get<std::string>(), &ctx);
  if (!t) return nullptr;
  // Caught at once: the depth limit alone lets a template that includes itself several
  // times build exponentially many objects before it stops.
  static std::vector<const Template*> building;
  if (std::find(building.begin(), building.end(), t) != building.end()) {
    ctx.Error("template \"" + t->path() + "\" includes itself");
    return nullptr;
  }
  building.push_back(t);
  LoadContext inner(t->path());
  inner.EnableFixups(ctx.acceptsFixups());
  inner.EnableRequiredChecks(ctx.checksRequired());
  GameObject* g = Build(t->json(), scene, parent, inner, depth + 1);
  building.pop_back();
  if (g) inner.RunFixups(*g);
  ctx.Append(inner);
  return g;
}

// Objects built by the template being instantiated, nested ones included; the entry
// points reset it.
size_t g_built = 0;

// Returns nullptr when the node itself cannot be built, and a parent then carries on with its
// other children. Errors inside a node, such as an unknown key or component, leave the object
// standing. The depth grows with each child level as well as each nested template.
GameObject* Build(const nlohmann::json& node, Scene& scene, Transform* parent, LoadContext& ctx, int depth) {
  if (depth > kMaxTemplateDepth) {
    ctx.Error("templates nest more than " + std::to_string(kMaxTemplateDepth) + " deep (a template that contains itself?)");
    return nullptr;
  }
  if (++g_built > kMaxTemplateObjects) {
    // The count keeps rising past the limit, so object 4097 reports the error and later ones are
    // dropped silently. A node that nests a template counts twice, once here and once for the
    // nested root.
    if (g_built == kMaxTemplateObjects + 1)
      ctx.Error("more than " + std::to_string(kMaxTemplateObjects) + " objects in one template; the rest are left out");
    return nullptr;
  }
  if (!node.is_object()) {
    ctx.Error(std::string("expected an object node, got ") + JsonTypeName(node));
    return nullptr;
  }
  for (auto it = node.begin(); it != node.end(); ++it)
    if (std::find(kNodeKeys.begin(), kNodeKeys.end(), it.key()) == kNodeKeys.end()) {
      auto s = ctx.Push(it.key());
      ctx.Error("unknown key \"" + it.key() + "\" in an object node");
    }

  GameObject* g = nullptr;
  if (node.contains("template")) {
    g = BuildNested(node, scene, parent, ctx, depth);
    if (!g) return nullptr;
  } else {
    std::string name = "GameObject";
    if (node.contains("name") && node["name"].is_string()) name = node["name"].get<std::string>();
    g = scene.CreateDormant(name, parent);
  }
  ApplyHeader(node, *g, ctx);

  // Components and children listed beside "template" are added to those the nested template built,
  // so the one-per-object check sees both.
  if (auto it = node.find("components"); it != node.end()) {
    auto s = ctx.Push("components");
    if (!it->is_array()) ctx.Error("expected a list of components");
    else if (it->size() > kMaxComponents)
      ctx.Error(std::to_string(it->size()) + " components; an object holds at most " + std::to_string(kMaxComponents));
    // A list over the limit is still built up to it: of 70 components, the first 64 are added.
    // Children work the same way.
    if (it->is_array())
      for (size_t i = 0; i < std::min(it->size(), kMaxComponents); ++i) {
        auto si = ctx.Push(i);
        const auto& cj = (*it)[i];
        // The class is named by "type", or by "component" when the class has an
        // authored field called "type" of its own (a hit box's shape, say).
        const char* classKey = cj.is_object() && cj.contains("component") ? "component" : "type";
        if (!cj.is_object() || !cj.contains(classKey) || !cj[classKey].is_string()) {
          ctx.Error("a component needs \"type\" (or \"component\") naming its class");
          continue;
        }
        std::string type = cj[classKey].get<std::string>();
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
        if (!entry) {
          auto st = ctx.Push(classKey);
          ctx.Error("unknown component type \"" + type + "\"");
          continue;
        }
        if (entry->onePerObject && HasExactly(*g, *entry)) {
          ctx.Error("a second " + type + " on one object (an object carries only one)");
          continue;
        }
        Component* c = g->AddComponent(entry->create());
        ReadFields(entry->fields, cj, c, ctx, {classKey});
        // Queued rather than checked now, because links are still unset until the fixups run.
        ctx.QueueRequired(c, entry->fields);
      }
  }

  if (auto it = node.find("override"); it != node.end()) {
    auto s = ctx.Push("override");
    if (!it->is_object()) ctx.Error("expected an object of component type to fields");
    else
      for (auto ov = it->begin(); ov != it->end(); ++ov) {
        auto st = ctx.Push(ov.key());
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(ov.key());
        Component* target = nullptr;
        if (entry) {
          // The first component of exactly the registered type.
          for (auto& c : g->components())
            if (typeid(*c) == entry->type) {
              target = c.get();
              break;
            }
        }
        if (!target) {
          ctx.Error("no component \"" + ov.key() + "\" to override");
          continue;
        }
        // Links read here are queued on this node's context, so their paths start at the root of
        // the enclosing tree, not at the nested template's.
        ReadFields(entry->fields, ov.value(), target, ctx);
      }
  }

  if (auto it = node.find("children"); it != node.end()) {
    auto s = ctx.Push("children");
    if (!it->is_array()) ctx.Error("expected a list of child nodes");
    else if (it->size() > kMaxChildren)
      ctx.Error(std::to_string(it->size()) + " children; an object holds at most " + std::to_string(kMaxChildren));
    if (it->is_array())
      for (size_t i = 0; i < std::min(it->size(), kMaxChildren); ++i) {
        auto si = ctx.Push(i);
        Build((*it)[i], scene, &g->transform(), ctx, depth + 1);
      }
  }
  return g;
}
}  // namespace

Template::Template(std::string path, nlohmann::json root)
    : path_(std::move(path)), root_(std::make_unique<const nlohmann::json>(std::move(root))) {}

// Defined here, where the JSON type is complete, since unique_ptr needs that to delete it.
Template::~Template() = default;

// The reference points into the template's JSON or at a static string, so it is good for as long
// as the template lives. A root that is not an object has no "name" to find and gets the fallback.
const std::string& Template::name() const {
  static const std::string fallback = "Template";
  auto it = root_->find("name");
  if (it != root_->end() && it->is_string()) return it->get_ref<const std::string&>();
  return fallback;
}

GameObject* ResolveObjectPath(GameObject& root, const std::string& path) {
  if (path.empty() || path == ".") return &root;
  Transform* t = root.transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

GameObject* InstantiateJson(const nlohmann::json& node, Scene& scene, Transform* parent, LoadContext& ctx) {
  ctx.EnableFixups(true);
  g_built = 0;
  GameObject* g = Build(node, scene, parent, ctx, 0);
  if (!g) return nullptr;
  // Links need every object in place, and Awake needs the links, so this stays between Build and
  // FinishBuilding.
  ctx.RunFixups(*g);
  scene.FinishBuilding(g);
  return g;
}

GameObject* Instantiate(const Template* t, Scene& scene, Transform* parent) {
  if (!t) return nullptr;
  LoadContext ctx(t->path());
  return InstantiateJson(t->json(), scene, parent, ctx);
}

GameObject* Instantiate(const Template* t, Scene& scene, Vec2 position, Transform* parent) {
  if (!t) return nullptr;
  LoadContext ctx(t->path());
  ctx.EnableFixups(true);
  g_built = 0;
  GameObject* g = Build(t->json(), scene, parent, ctx, 0);
  if (!g) return nullptr;
  ctx.RunFixups(*g);
  // Replaces the position authored on the root, and does so before FinishBuilding so that Awake
  // and OnEnable already see the requested one.
  g->transform().SetPosition(position);
  scene.FinishBuilding(g);
  return g;
}

void ValidateTemplate(const nlohmann::json& node, LoadContext& ctx) {
  Scene scratch("validation");
  ctx.EnableFixups(true);
  ctx.EnableRequiredChecks(true);
  g_built = 0;
  GameObject* g = Build(node, scratch, nullptr, ctx, 0);
  if (g) ctx.RunFixups(*g);
  // Comes after the fixups, which fill in links, and before scratch goes out of scope, since the
  // queued checks were given its components.
  ctx.CheckRequired();
  // Never finished: nothing awakes, and the scratch scene frees it all.
}

// False means the file is absent, unreadable or not of the expected shape. Objects that fail to
// build are recorded as errors and the result is still true.
bool LoadSceneFile(const std::string& relative, Scene& scene) {
  LoadContext ctx(relative);
  if (!Assets::Exists(relative)) return false;
  auto j = Assets::ReadJson(relative, &ctx);
  if (!j) return false;
  if (!j->is_object() || !j->contains("objects") || !(*j)["objects"].is_array()) {
    ctx.Error("a scene file is { \"objects\": [ ... ] }");
    return false;
  }
  auto s = ctx.Push("objects");
  const auto& objects = (*j)["objects"];
  if (objects.size() > kMaxSceneObjects)
    ctx.Error(std::to_string(objects.size()) + " objects; a scene file holds at most " + std::to_string(kMaxSceneObjects));
  for (size_t i = 0; i < std::min(objects.size(), kMaxSceneObjects); ++i) {
    auto si = ctx.Push(i);
    // Each object is finished before the next is built, so Awake may run before later objects
    // exist. The object count also restarts here, which applies kMaxTemplateObjects to each
    // top-level object separately.
    InstantiateJson(objects[i], scene, nullptr, ctx);
  }
  return true;
}

void ReadObjectLink(const nlohmann::json& j, LoadContext& ctx, const std::function<void()>& reset,
                    std::function<bool(GameObject&)> link) {
  if (j.is_null()) {
    reset();
    return;
  }
  if (!j.is_string()) {
    ctx.Error(std::string("expected a path to an object in this template, got ") + JsonTypeName(j));
    return;
  }
  // A null link has already been reset by now; a path is dropped without an error when the context
  // takes no fixups.
  if (!ctx.acceptsFixups()) return;
  std::string path = j.get<std::string>();
  // Deferred because a component is read before its object's children exist. The Ref reader's link
  // holds a pointer to the field, so the field must not move before the fixups run.
  ctx.AddFixup([link = std::move(link), path](GameObject& root, LoadContext& c) {
    GameObject* g = ResolveObjectPath(root, path);
    if (!g) {
      c.Error("no object at path \"" + path + "\" in this template");
      return;
    }
    if (!link(*g)) c.Error("object \"" + path + "\" has no component of the expected type");
  });
}

void UseSceneFiles() {
  SceneManager::SetLoader(
      [](const std::string& name, Scene& scene) { return LoadSceneFile("scenes/" + name + ".json", scene); });
}

void ValueReader<const Template*>::Read(const nlohmann::json& j, const Template*& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) {
    ctx.Error(std::string("expected the path of a template, got ") + JsonTypeName(j));
    return;
  }
  auto path = j.get<std::string>();
  if (!Assets::Exists(path)) {
    ctx.Error("no template \"" + path + "\"");
    return;
  }
  // A missing file or wrong type keeps the old value, but a file that exists and fails to load
  // overwrites it with nullptr.
  out = Assets::LoadTemplate(path, &ctx);
}

std::string ComponentClassOf(const nlohmann::json& component) {
  if (!component.is_object()) return {};
  auto it = component.find("component");
  if (it == component.end()) it = component.find("type");
  return it != component.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace engine
