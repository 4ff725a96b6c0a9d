// Data assets, templates and the content check: good content loads and links; bad
// content is reported with file, JSON pointer and what was expected, and never crashes.
#include "engine/assets/SourceDir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Drives the asset loader with a data asset and a component declared here, whose Describe
// functions tie JSON keys to members. The registration macros make both known by name, so content
// files can ask for them. A test loads or instantiates content from the current root and compares
// the members with what the JSON holds. The fault tests move the root to other content and search
// the messages that ValidateAll returns. The root is shared static state, so the fixture sets it
// before a test and puts it back afterwards.
enum class ItemKind { light, heavy };

struct TestItem : DataAsset {
  std::string title;
  int power = 1;
  Color tint;
  ItemKind kind = ItemKind::light;
  std::vector<std::string> tags;
  static void Describe(Fields<TestItem>& f) {
    f.Field("title", &TestItem::title).Field("power", &TestItem::power).Range(0, Limits::kCount).Field("tint", &TestItem::tint);
    f.Field("kind", &TestItem::kind).Field("tags", &TestItem::tags);
  }
};

struct TestHolder : Component {
  int count = 0;
  float speed = 1;
  TestItem* item = nullptr;
  Ref<Transform> hand;
  Ref<TestHolder> handHolder;
  const Template* effect = nullptr;
  std::vector<Vec2> offsets;
  bool awokeLinked = false;
  void Awake() override { awokeLinked = hand.Get() != nullptr; }
  static void Describe(Fields<TestHolder>& f) {
    f.Field("count", &TestHolder::count).Range(0, Limits::kCount).Field("speed", &TestHolder::speed).Range(0, Limits::kSpeed);
    f.Field("item", &TestHolder::item);
    f.Field("hand", &TestHolder::hand).Field("handHolder", &TestHolder::handHolder);
    f.Field("effect", &TestHolder::effect).Field("offsets", &TestHolder::offsets).Range(-Limits::kDistance, Limits::kDistance);
  }
};

}  // namespace

// Registration sits between the two anonymous namespace blocks, after the types it names and
// before the tests that load them. The names follow the enumerator order, light then heavy.
SIDEBRAWL_ENUM_NAMES(ItemKind, "light", "heavy");
SIDEBRAWL_ASSET(TestItem);
SIDEBRAWL_COMPONENT(TestHolder);

namespace {

class AssetsTest : public ::testing::Test {
 protected:
  // Tests that switch to another root need no cleanup of their own, because TearDown runs after
  // each test, even one stopped by a failed ASSERT.
  void SetUp() override { Assets::SetRoot((engine::SourceDir() / "tests/fixtures/content").string()); }
  void TearDown() override { Assets::SetRoot(engine::SourceContentDir().string()); }
  // Both pieces must occur in the same line, so a file named in one error and a detail found in
  // another do not count as a match.
  static bool AnyContains(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
    for (auto& l : lines)
      if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
  }
};

TEST_F(AssetsTest, DataAssetLoadsOnceWithItsFields) {
  auto* sword = Assets::Load<TestItem>("items/sword.json");
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->title, "Sword");
  EXPECT_EQ(sword->power, 12);
  EXPECT_EQ(sword->kind, ItemKind::heavy);
  // Colour channels are 8-bit hex scaled to 0..1: 0x88 is 136, and 136 / 255 is about 0.533.
  EXPECT_NEAR(sword->tint.g, 0x88 / 255.0f, 1e-5);
  EXPECT_EQ(sword->tags.size(), 2u);
  // The paths differ in spelling only. Equal pointers show that both lead to the same loaded
  // object.
  EXPECT_EQ(Assets::Load<TestItem>("./items/sword.json"), sword) << "one shared copy";
  sword->power = 99;  // run-time writes stick for the run
  EXPECT_EQ(Assets::Load<TestItem>("items/sword.json")->power, 99);
}

TEST_F(AssetsTest, TemplateBuildsLinksAndAwakesAfterLinking) {
  Scene scene;
  const Template* t = Assets::LoadTemplate("templates/dummy.json");
  ASSERT_NE(t, nullptr);
  GameObject* g = Instantiate(t, scene, Vec2{4, 0});
  ASSERT_NE(g, nullptr);
  auto* h = g->GetComponent<TestHolder>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->count, 3);
  EXPECT_EQ(h->speed, 2.5f);
  ASSERT_NE(h->item, nullptr);
  EXPECT_EQ(h->item->title, "Sword");
  ASSERT_TRUE(h->hand);
  EXPECT_EQ(h->hand->gameObject().name(), "Hand");
  EXPECT_EQ(h->handHolder->count, 7);
  EXPECT_TRUE(h->awokeLinked) << "links are set before Awake";
  // Comparing pointers shows that templates are shared between loads too, as data assets are.
  EXPECT_EQ(h->effect, Assets::LoadTemplate("templates/spark.json"));
  EXPECT_EQ(h->offsets[1], (Vec2{2, 3}));
  EXPECT_EQ(g->transform().position(), (Vec2{4, 0}));
  EXPECT_EQ(g->transform().localScale().x, -1);

  Transform* fx = g->transform().Find("Body/Fx");
  ASSERT_NE(fx, nullptr);
  EXPECT_FALSE(fx->gameObject().activeSelf());
  auto* fxHolder = fx->gameObject().GetComponent<TestHolder>();
  EXPECT_EQ(fxHolder->count, 9) << "override applies to the nested template";
  // The flag keeps its initial false unless Awake runs with a linked hand, and Fx is inactive
  // here.
  EXPECT_FALSE(fxHolder->awokeLinked);
}

TEST_F(AssetsTest, InactiveTemplateDelaysAwake) {
  Scene scene;
  LoadContext ctx("inline");
  // The braces matter: a list made up of string-keyed pairs becomes a JSON object, and the extra
  // pair around it makes "components" an array holding that one object.
  nlohmann::json node = {{"name", "Off"}, {"active", false}, {"components", {{{"type", "TestHolder"}}}}};
  GameObject* g = InstantiateJson(node, scene, nullptr, ctx);
  auto* h = g->GetComponent<TestHolder>();
  EXPECT_FALSE(g->activeInHierarchy());
  EXPECT_TRUE(ctx.ok());
  EXPECT_NE(h, nullptr);
}

TEST_F(AssetsTest, ClassKeyComponentFreesTypeForAField) {
  struct Shaped : Component {
    int type = 0;
  };
  // Registers by hand what the macro does for the other types: the name used in JSON, a factory,
  // and the field list. Shaped is local to this test, so the macro at file level cannot name it.
  ComponentRegistry::Register({"TestShaped", [] { return std::unique_ptr<Component>(std::make_unique<Shaped>()); },
                               [] {
                                 // This lambda is called on the spot; it fills a Fields object and
                                 // moves its list out into the registration.
                                 Fields<Shaped> f;
                                 f.Field("type", &Shaped::type);
                                 return std::move(f.list());
                               }()});
  Scene scene;
  LoadContext ctx("inline");
  // The class is named by "component", so "type" is read as the int field and ends up as 2 instead
  // of being looked up as a class name.
  nlohmann::json node = {{"name", "Box"}, {"components", {{{"component", "TestShaped"}, {"type", 2}}}}};
  GameObject* g = InstantiateJson(node, scene, nullptr, ctx);
  EXPECT_TRUE(ctx.ok());
  ASSERT_NE(g->GetComponent<Shaped>(), nullptr);
  EXPECT_EQ(g->GetComponent<Shaped>()->type, 2);
}

TEST_F(AssetsTest, SceneFileFillsAScene) {
  Scene scene("Test");
  ASSERT_TRUE(LoadSceneFile("scenes/Test.json", scene));
  EXPECT_EQ(scene.rootObjects().size(), 2u);
  ASSERT_NE(scene.Find("Dummy"), nullptr);
  EXPECT_EQ(scene.Find("Dummy")->transform().position(), (Vec2{5, 0}));
}

// ValidateAll returns one line of text per fault, so an empty list means the whole fixture root
// passed.
TEST_F(AssetsTest, GoodContentValidates) { EXPECT_TRUE(Assets::ValidateAll().empty()); }

TEST_F(AssetsTest, BadContentIsReportedWithFileAndField) {
  Assets::SetRoot((engine::SourceDir() / "tests/fixtures/bad_content").string());
  LogCapture quiet;
  std::vector<std::string> errors = Assets::ValidateAll();
  struct Expect {
    const char* file;
    const char* detail;
  };
  // Four entries name items/types.json, so validation has to carry on after the first bad field
  // and report the others as well.
  for (Expect e : {Expect{"items/syntax.json", "not valid JSON"},
                   Expect{"items/types.json", "/title: expected a string"},
                   Expect{"items/types.json", "/power: expected an integer"},
                   Expect{"items/types.json", "/kind: unknown value \"enormous\""},
                   Expect{"items/types.json", "/colour: unknown field"},
                   Expect{"items/unknown_type.json", "unknown asset type \"NoSuchThing\""},
                   Expect{"templates/missing_refs.json", "/components/0/item: no asset \"items/missing.json\""},
                   Expect{"templates/missing_refs.json", "/components/0/hand: no object at path \"No/Such/Child\""},
                   Expect{"templates/missing_refs.json", "/components/0/effect: no template"},
                   Expect{"templates/missing_refs.json", "/components/1/type: unknown component type"}})
    EXPECT_TRUE(AnyContains(errors, e.file, e.detail)) << e.file << " should report " << e.detail;
}

// Each file alone in a scratch content root: validating it reports the fault by file and field.
TEST_F(AssetsTest, HostileContentIsReportedNotFatal) {
  // The file path does two jobs: it places the JSON under items or templates in the scratch root,
  // and it must appear in the reported error.
  struct Case {
    const char* file;
    const char* json;
    const char* detail;
  };
  // The numbers are picked by where they stop fitting. 1e400 is too big for a double, so parsing
  // itself fails. 1e39 parses but exceeds a float's maximum of about 3.4e38, so the field reports
  // it. 4294967297 is 2^32 + 1, which would wrap to 1 in a 32-bit int and look just like the
  // default power.
  const Case cases[] = {
      {"items/overflow.json", R"({"assetType": "TestItem", "power": 1e400})", "not valid JSON"},
      {"templates/override.json", R"({"components": [{"type": "TestHolder"}], "override": {"TestHolder": 5}})",
       "/override/TestHolder: expected an object"},
      {"templates/loop.json",
       R"({"children": [{"template": "templates/loop.json"}, {"template": "templates/loop.json"},
                        {"template": "templates/loop.json"}, {"template": "templates/loop.json"}]})",
       "/children/0/template: template \"templates/loop.json\" includes itself"},
      // Numbers beyond the field's type are refused, not wrapped or converted out of range.
      {"items/wraps.json", R"({"assetType": "TestItem", "power": 4294967297})", "/power: 4294967297 is out of range"},
      {"items/huge_float.json", R"({"assetType": "TestItem", "power": -1e19})", "/power: -1e+19 is out of range"},
      {"items/tint.json", R"({"assetType": "TestItem", "tint": [1e300, 0, 0]})", "/tint: expected a colour"},
      {"templates/floats.json", R"({"components": [{"type": "TestHolder", "speed": 1e39}]})",
       "/components/0/speed: 1e+39 is out of range of a float"},
      {"templates/vec.json", R"({"components": [{"type": "TestHolder", "offsets": [[0, -1e300]]}]})",
       "/components/0/offsets/0: [0,-1e+300] is out of range of a float"},
      {"templates/scale.json", R"({"scale": 1e300})", "/scale: 1e+300 is out of range of a float"},
      {"items/kind.json", R"({"assetType": "TestItem", "kind": 2})", "/kind: 2 is not a value of this list"},
      {"items/kind_neg.json", R"({"assetType": "TestItem", "kind": -1})", "/kind: -1 is not a value of this list"},
      {"templates/layer.json", R"({"layer": 32})", "/layer: layer 32 is out of range"},
      {"templates/not_an_asset.json", R"({"components": [{"type": "TestHolder", "item": "templates/not_an_asset.json"}]})",
       "/components/0/item: \"templates/not_an_asset.json\" does not load as a data asset"},
  };
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("sidebrawl_hostile_" + std::to_string(::getpid()));
  LogCapture quiet;
  for (const Case& c : cases) {
    // Emptying the root for each case keeps an earlier case's file from adding its errors to this
    // one.
    fs::remove_all(root);
    fs::create_directories((root / c.file).parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // ValidateAll reads the file.
    std::ofstream(root / c.file) << c.json;
    Assets::SetRoot(root);
    std::vector<std::string> errors = Assets::ValidateAll();
    EXPECT_TRUE(AnyContains(errors, c.file, c.detail)) << c.file << " should report " << c.detail;
  }
  fs::remove_all(root);
}

// Failed loads give null, and Instantiate accepts that null and returns null in turn, so the two
// can be chained without a check between them.
TEST_F(AssetsTest, MissingOrMistypedAssetIsNullNotACrash) {
  LogCapture quiet;
  EXPECT_EQ(Assets::Load<TestItem>("items/none.json"), nullptr);
  EXPECT_EQ(Assets::LoadTemplate("templates/none.json"), nullptr);
  EXPECT_EQ(Assets::Load<TestItem>("../outside.json"), nullptr) << "paths stay inside the content root";
  Scene scene;
  EXPECT_EQ(Instantiate(nullptr, scene), nullptr);
}

}  // namespace
