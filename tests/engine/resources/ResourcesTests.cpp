/*
 * Checks loading by path and type, caching, overrides, custom loaders and object templates. The
 * fixture gives each test a scratch assets folder, and the tests write files there and load them
 * without naming the extension. Overrides and the assets root are shared by the whole process, so
 * teardown has to reset both before the next test runs.
 */
#include "engine/resources/JsonAsset.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {

struct Marker : Component {
    bool createdInsideInstantiate = false;
    // The test reads the flag straight after Instantiate with no world update in between, so a set
    // flag means that this ran during the call.
    void OnCreate() override { createdInsideInstantiate = true; }
};

// Constructed during static initialisation, which makes the template known by its path before a
// test asks for it. The builder has to pass the parent on itself, and the object it returns is
// what Instantiate hands to the caller.
const ObjectTemplate::Registrar testTemplate{"Prefabs/TestMarker", [](World& w, SceneObject* parent) -> SceneObject& {
    auto& o = w.CreateObject("Marker", parent);
    o.AddComponent<Marker>();
    w.CreateObject("Child", &o);
    return o;
}};

// Points the resources at a scratch folder for one test.
struct ResourcesTest : ::testing::Test {
    // Member initialisers run before SetUp, so this still sees the root that was set before the
    // test.
    std::filesystem::path previousRoot = Resources::AssetsRoot();
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("tessel-resources-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override {
        std::filesystem::create_directories(root / "Settings");
        Resources::SetAssetsRoot(root);
    }
    void TearDown() override {
        // The order matters: overrides are dropped and the old root is back before the scratch
        // folder disappears, so the resources do not point at a deleted directory.
        Resources::RestoreAll();
        Resources::SetAssetsRoot(previousRoot);
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& text) {
        // Binary mode keeps line ends as given. The stream does not create folders, so only the
        // root and Settings can be written to.
        std::ofstream(root / relative, std::ios::binary) << text;
    }
};

} // namespace

TEST_F(ResourcesTest, LoadsTextAndJsonByPathWithoutExtensionAndCachesThem) {
    Write("Settings/Game.json", R"({"players": 4, "name": "棋"})");
    auto json = Resources::Load<JsonAsset>("Settings/Game");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->Json().at("players"), 4);
    EXPECT_EQ(json->Json().at("name"), "棋");
    // The same path serves a second type, so a cached JSON asset must not stand in the way of the
    // text.
    auto text = Resources::Load<TextAsset>("Settings/Game");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), R"({"players": 4, "name": "棋"})");

    // New content on disk makes a second read visible; only a cached load can return the old
    // pointer.
    Write("Settings/Game.json", "{}");
    EXPECT_EQ(Resources::Load<JsonAsset>("Settings/Game"), json) << "cached: the same instance for the run";
}

TEST_F(ResourcesTest, MissingOrBrokenFileGivesNull) {
    EXPECT_EQ(Resources::Load<JsonAsset>("Settings/Nothing"), nullptr);
    Write("Settings/Broken.json", "{ not json");
    // Capturing starts after the missing file was tried, so the single error counted belongs to
    // the broken one.
    LogCapture capture;
    EXPECT_EQ(Resources::Load<JsonAsset>("Settings/Broken"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "The JSON resource Settings/Broken cannot be parsed"), 1);
}

TEST_F(ResourcesTest, ReplaceAndRemoveOverrideFilesUntilRestored) {
    Write("Settings/Game.json", R"({"players": 2})");
    const auto before = Resources::Generation();
    Resources::Replace<JsonAsset>("Settings/Game", std::make_shared<const JsonAsset>(nlohmann::json{{"players", 3}}));
    // The generation changes with an override, so code that keeps a loaded asset can notice that
    // it may be outdated.
    EXPECT_NE(Resources::Generation(), before);
    EXPECT_EQ(Resources::Load<JsonAsset>("Settings/Game")->Json().at("players"), 3);
    // Removal wins over the replacement made above and over the file on disk.
    Resources::Remove("Settings/Game");
    EXPECT_EQ(Resources::Load<JsonAsset>("Settings/Game"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Settings/Game"), nullptr) << "removal hides every type";
    Resources::RestoreAll();
    EXPECT_EQ(Resources::Load<JsonAsset>("Settings/Game")->Json().at("players"), 2);
}

TEST_F(ResourcesTest, CustomLoaderServesItsType) {
    struct Greeting {
        std::string text;
    };
    Resources::RegisterLoader<Greeting>([](const std::string& path) -> std::shared_ptr<Greeting> {
        // A loader may load other types itself. It receives the path without extension and returns
        // null when its source is absent.
        auto t = Resources::Load<TextAsset>(path);
        return t ? std::make_shared<Greeting>(Greeting{"hello " + t->Text()}) : nullptr;
    });
    Write("Settings/Who.txt", "world");
    ASSERT_TRUE(Resources::Load<Greeting>("Settings/Who"));
    EXPECT_EQ(Resources::Load<Greeting>("Settings/Who")->text, "hello world");
}

TEST_F(ResourcesTest, TemplateBuildsItsObjectsInsideInstantiateUnderTheParent) {
    World world;
    auto& parent = world.CreateObject("Parent");
    SceneObject* made = world.Instantiate("Prefabs/TestMarker", &parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Parent(), &parent);
    EXPECT_TRUE(made->GetComponent<Marker>()->createdInsideInstantiate);
    EXPECT_NE(made->FindChild("Child"), nullptr);

    // Removal works on registered templates as well as files, and the fixture's RestoreAll ends
    // it.
    Resources::Remove("Prefabs/TestMarker");
    EXPECT_EQ(world.Instantiate("Prefabs/TestMarker"), nullptr) << "a test can take a template away";
}

TEST(ResourcesRoot, DefaultsToTheSourceTreeAssets) {
    EXPECT_TRUE(std::filesystem::exists(Resources::AssetsRoot() / "TesselInputSettings.json"))
        << Resources::AssetsRoot();
}
