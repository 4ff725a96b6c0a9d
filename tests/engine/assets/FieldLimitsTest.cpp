// Ranges and required links declared with the fields, and the sizes content may reach:
// each fault is reported with file, JSON pointer and what is allowed, and the value
// keeps its default.
#include "engine/assets/SourceDir.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Checks the limits that a field declares in Describe, and the size limits on content as a whole.
// Tests put small JSON files into a scratch folder with Write, then Validate points the asset root
// there and returns the errors, which Has searches by prefix and detail. Files must be written
// before Validate runs. The root stays on the scratch folder until TearDown, so a test can still
// load an asset from it afterwards.
struct RangedAsset : DataAsset {
  float speed = 2;
  int count = 1;
  std::vector<Vec2> points;
  const Template* look = nullptr;
  // Range, AtLeast and Required apply to the field declared just before them. On a list of points
  // the range covers the coordinates, so [5, 1e4] fails against 100 and is reported under its
  // index, /points/1.
  static void Describe(Fields<RangedAsset>& f) {
    f.Field("speed", &RangedAsset::speed).Range(0, 10);
    f.Field("count", &RangedAsset::count).AtLeast(0);
    f.Field("points", &RangedAsset::points).Range(-100, 100);
    f.Field("look", &RangedAsset::look).Required();
  }
};

// Pairs a required link with a label that has no such mark, so a test can tell that only the
// marked field is demanded.
struct LinkedHolder : Component {
  Ref<Transform> hand;
  std::string label;
  float reach = 1;
  static void Describe(Fields<LinkedHolder>& f) {
    f.Field("hand", &LinkedHolder::hand).Required();
    f.Field("label", &LinkedHolder::label);
    f.Field("reach", &LinkedHolder::reach).Range(0, Limits::kDistance);
  }
};

// An asset that links another: the linked one is loaded first through the link.
struct LinkingAsset : DataAsset {
  RangedAsset* other = nullptr;
  static void Describe(Fields<LinkingAsset>& f) { f.Field("other", &LinkingAsset::other); }
};

// Numbers declared without a range, beside fields that take none.
struct LooseHolder : Component {
  float slack = 1;
  std::vector<Vec2> marks;
  Vec2 ranged{};
  std::string label;
  bool on = false;
  static void Describe(Fields<LooseHolder>& f) {
    f.Field("slack", &LooseHolder::slack)
        .Field("marks", &LooseHolder::marks)
        .Field("ranged", &LooseHolder::ranged).Range(-1, 1)
        .Field("label", &LooseHolder::label)
        .Field("on", &LooseHolder::on);
  }
};

}  // namespace

SIDEBRAWL_ASSET(RangedAsset);
SIDEBRAWL_ASSET(LinkingAsset);
SIDEBRAWL_COMPONENT(LinkedHolder);
SIDEBRAWL_COMPONENT(LooseHolder);

namespace {

class FieldLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("sidebrawl_limits_" + std::to_string(::getpid()));
    // Process ids get reused, so a folder left by an earlier run is cleared before the test writes
    // into it.
    std::filesystem::remove_all(root);
  }
  void TearDown() override {
    // The root moves back to the source content before the scratch folder is deleted, so it never
    // points at a missing folder.
    Assets::SetRoot(SourceContentDir());
    std::filesystem::remove_all(root);
  }
  void Write(const std::string& rel, const std::string& text) {
    auto p = root / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  std::vector<std::string> Validate() {
    LogCapture quiet;
    Assets::SetRoot(root);
    return Assets::ValidateAll();
  }
  // rfind with position 0 matches only at the start of the line, which pins the file and pointer.
  // An empty detail matches any text, so Has(errors, "items/b.json", "") asks whether that file
  // has any error at all.
  static bool Has(const std::vector<std::string>& errors, const std::string& start, const std::string& detail) {
    for (auto& e : errors)
      if (e.rfind(start, 0) == 0 && e.find(detail) != std::string::npos) return true;
    return false;
  }
  std::filesystem::path root;
};

TEST_F(FieldLimitsTest, ValuesOutOfRangeAreReportedAndKeepTheirDefault) {
  Write("templates/look.json", R"({"name": "Look"})");
  Write("items/a.json", R"({"assetType": "RangedAsset", "speed": -1e30, "count": -1, "points": [[0, 0], [5, 1e4]],
                            "look": "templates/look.json"})");
  // Sits exactly on the ends: speed 10 is the top of 0 to 10, and count 0 is the lowest allowed.
  Write("items/b.json", R"({"assetType": "RangedAsset", "speed": 10, "count": 0, "look": "templates/look.json"})");
  Write("templates/reach.json", R"({"children": [{"name": "Hand"}],
                                    "components": [{"type": "LinkedHolder", "hand": "Hand", "reach": 1e9}]})");
  auto errors = Validate();
  EXPECT_TRUE(Has(errors, "items/a.json: /speed: ", "-1e+30 is out of range (0 to 10)"));
  EXPECT_TRUE(Has(errors, "items/a.json: /count: ", "-1 is out of range (at least 0)"));
  EXPECT_TRUE(Has(errors, "items/a.json: /points/1: ", "10000 is out of range (-100 to 100)"));
  EXPECT_TRUE(Has(errors, "templates/reach.json: /components/0/reach: ", "(0 to 10000)"));
  EXPECT_FALSE(Has(errors, "items/b.json", "")) << "the ends of a range are inside it";
  // The asset still loads despite its faults; the refused -1e30 and -1 leave speed at 2 and count
  // at 1.
  auto* a = Assets::Load<RangedAsset>("items/a.json");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->speed, 2.0f) << "a value out of range leaves the default";
  EXPECT_EQ(a->count, 1);
}

// The content check asks for the range of every number content sets: a field added
// without one is named, with the file and pointer, the first time content sets it.
TEST_F(FieldLimitsTest, NumbersWhoseFieldDeclaresNoRangeAreNamedByTheContentCheck) {
  Write("templates/loose.json", R"({"components": [{"type": "LooseHolder", "slack": 3, "marks": [[1, 2]],
                                    "ranged": [0.5, 0], "label": "x", "on": true}]})");
  auto errors = Validate();
  EXPECT_TRUE(Has(errors, "templates/loose.json: /components/0/slack: ", "declares no range"));
  EXPECT_TRUE(Has(errors, "templates/loose.json: /components/0/marks: ", "declares no range"));
  for (const char* field : {"ranged", "label", "on"})
    EXPECT_FALSE(Has(errors, std::string("templates/loose.json: /components/0/") + field, ""))
        << field << " is ranged or no number";
  // In play the number is read as it stands and nothing is reported.
  LogCapture quiet;
  Scene scene;
  GameObject* g = Instantiate(Assets::LoadTemplate("templates/loose.json"), scene, {0, 0});
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetComponent<LooseHolder>()->slack, 3.0f);
  EXPECT_FALSE(quiet.Contains("declares no range")) << quiet.Text();
}

// An asset first loaded through another file's link has its errors reported at its own
// turn in the content check too (they were lost to the check once).
TEST_F(FieldLimitsTest, AnAssetLoadedFirstThroughALinkReportsItsOwnErrors) {
  Write("templates/look.json", R"({"name": "Look"})");
  Write("items/a_link.json", R"({"assetType": "LinkingAsset", "other": "items/z_linked.json"})");
  Write("items/z_linked.json", R"({"assetType": "RangedAsset", "speed": -5, "look": "templates/look.json"})");
  auto errors = Validate();
  EXPECT_TRUE(Has(errors, "items/z_linked.json: /speed: ", "-5 is out of range (0 to 10)"));
}

TEST_F(FieldLimitsTest, RequiredLinksAreReportedOnceTheWholeTemplateIsBuilt) {
  Write("templates/look.json", R"({"name": "Look"})");
  Write("items/unlinked.json", R"({"assetType": "RangedAsset"})");
  // A key left out and an explicit null count the same for a required field.
  Write("items/null.json", R"({"assetType": "RangedAsset", "look": null})");
  Write("templates/holder.json", R"({"children": [{"name": "Hand"}], "components": [{"type": "LinkedHolder"}]})");
  // The nested holder gets its hand from the outer template: not an error there.
  Write("templates/outer.json", R"({"children": [{"template": "templates/holder.json", "name": "Holder",
                                                  "override": {"LinkedHolder": {"hand": "Holder/Hand"}}}]})");
  auto errors = Validate();
  EXPECT_TRUE(Has(errors, "items/unlinked.json: /look: ", "required"));
  EXPECT_TRUE(Has(errors, "items/null.json: /look: ", "required"));
  // Reported once, by holder.json's own check; outer.json fills the link in.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.rfind("templates/holder.json: /components/0/hand: ", 0) == 0; }),
            1);
  for (auto& e : errors) EXPECT_EQ(e.find("label"), std::string::npos) << "an optional name is not required: " << e;
}

TEST_F(FieldLimitsTest, SizesThatWouldSlowTheGameAreReported) {
  // Joins n copies with commas and no trailing one, so "x" three times gives "x,x,x", which is
  // valid inside a JSON array.
  auto repeat = [](const std::string& item, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += (i ? "," : "") + item;
    return s;
  };
  // Each count is one past its limit: 65 components, 257 children, 4097 objects. Every component
  // here links its hand, so the size is the only thing wrong with it.
  Write("templates/many_components.json",
        R"({"children": [{"name": "Hand"}], "components": [)" +
            repeat(R"({"type": "LinkedHolder", "hand": "Hand"})", kMaxComponents + 1) + "]}");
  Write("templates/many_children.json", R"({"children": [)" + repeat(R"({"name": "C"})", kMaxChildren + 1) + "]}");
  Write("scenes/crowd.json", R"({"objects": [)" + repeat(R"({"name": "O"})", kMaxSceneObjects + 1) + "]}");
  // The 100 brackets are balanced, so the text is well-formed JSON and only its depth breaks the
  // limit of 64.
  Write("items/deep.json", R"({"assetType": "RangedAsset", "points": )" + std::string(100, '[') + std::string(100, ']') + "}");
  auto errors = Validate();
  EXPECT_TRUE(Has(errors, "templates/many_components.json: /components: ", "at most 64"));
  EXPECT_TRUE(Has(errors, "templates/many_children.json: /children: ", "at most 256"));
  EXPECT_TRUE(Has(errors, "scenes/crowd.json: /objects: ", "at most 4096"));
  EXPECT_TRUE(Has(errors, "items/deep.json: ", "nest more than 64"));
}

}  // namespace
