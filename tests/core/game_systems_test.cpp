// The game-systems object, the version tools, bundle references and the boot from
// the shipped content.

#include <gtest/gtest.h>

#include "content_rig.hpp"
#include "core/boot/framework_templates.hpp"
#include "core/systems/asset_bundle_reference.hpp"
#include "core/systems/game_systems.hpp"
#include "core/systems/version_number.hpp"

using DovrinGames::Systems::GameSystems;
using DovrinGames::Systems::VersionNumber;
namespace refs = DovrinGames::Management::Asset;

namespace {

// The default of 0 differs from the 7 set by the "Theme" template, so reading 7 proves that the
// component came from there.
class ThemeHolder : public engine::Behaviour {
    KAVOX_COMPONENT(ThemeHolder, engine::Behaviour)
  public:
    int theme = 0;
};

// Only prepares templates and content. No GameSystems exists until a test instantiates "Systems",
// which lets the tests look at the state before that as well.
struct SystemsRig : core_test::ContentRig {
    SystemsRig() {
        Resource("DamagePolicy.txt", "policy");
        engine.RegisterTemplate("Systems", [](engine::GameObject& root) {
            auto& s = root.AddComponent<GameSystems>();
            // The name is repeated on purpose: the resource manager keeps the list as given, and
            // loading must still finish with the duplicate in it.
            s.persistentBundles = {"levels", "levels"};
            s.persistentResources = {"DamagePolicy"};
            s.versionNumber = 42;
            s.buildDateString = "2026-12-01";
        });
        engine.RegisterTemplate(
            "Theme", [](engine::GameObject& root) { root.AddComponent<ThemeHolder>().theme = 7; });
        // The "theme" asset is JSON that names the registered template, so loading it leads back
        // to that object. "note" is plain text and serves as an asset of the wrong type.
        Bundle("levels", std::vector<engine::BundleInput>{
                             {"theme", engine::AssetType::Template,
                              core_test::Bytes(R"({"template": "Theme"})")},
                             {"note", engine::AssetType::Text, core_test::Bytes("n")}});
    }
};

}  // namespace

KAVOX_REGISTER(ThemeHolder) {}

TEST(GameSystems, BuildsTheServicesWhenItWakesAndDropsThemWhenDestroyed) {
    SystemsRig rig;
    // Without a live GameSystems the service accessors answer null, but the version tools throw,
    // so callers have to treat the two differently.
    EXPECT_EQ(GameSystems::BundleManager(), nullptr);
    EXPECT_EQ(GameSystems::ResourceManager(), nullptr);
    EXPECT_EQ(GameSystems::ServiceUpdater(), nullptr);
    EXPECT_THROW(VersionNumber::version(), Corvane::InvalidOperationError);

    auto& go = rig.engine.Instantiate(rig.engine.Template("Systems"));
    auto* systems = go.GetComponent<GameSystems>();
    // No frame has been stepped yet: the services are ready as soon as Instantiate returns.
    EXPECT_TRUE(systems->Initialized());
    EXPECT_EQ(go.scene(), rig.engine.PersistentScene());
    ASSERT_NE(GameSystems::ResourceManager(), nullptr);
    EXPECT_EQ(GameSystems::ResourceManager()->persistentBundles(),
              (std::vector<std::string>{"levels", "levels"}));
    EXPECT_EQ(GameSystems::ResourceManager()->persistentResources(),
              (std::vector<std::string>{"DamagePolicy"}));
    EXPECT_EQ(GameSystems::IoWrapper(), nullptr);
    EXPECT_NE(rig.engine.Find("ServiceUpdater"), nullptr);
    // The version and date come from the values set on the template, while the network version is
    // 1000 without the template giving it.
    EXPECT_EQ(VersionNumber::version(), 42);
    EXPECT_EQ(VersionNumber::versionDateString(), "2026-12-01");
    EXPECT_EQ(VersionNumber::networkVersion(), 1000);

    // The services load through the queue the updater ticks.
    GameSystems::ResourceManager()->LoadPersistentAssetsAsync();
    // Loading needs frames to pass. The limit of ten makes a load that never completes fail the
    // test instead of hanging it.
    for (int i = 0; i < 10 && !GameSystems::ResourceManager()->AllPersistentAssetsLoaded(); ++i)
        rig.engine.Step();
    EXPECT_TRUE(GameSystems::ResourceManager()->AllPersistentAssetsLoaded());
    EXPECT_TRUE(GameSystems::BundleManager()->IsLoaded("levels"));

    // The step lets the destruction finish before the accessors are read again.
    rig.engine.Destroy(go);
    rig.engine.Step();
    EXPECT_EQ(GameSystems::BundleManager(), nullptr);
    EXPECT_EQ(GameSystems::ResourceManager(), nullptr);
    EXPECT_EQ(GameSystems::ServiceUpdater(), nullptr);
    EXPECT_NE(rig.engine.Find("ServiceUpdater"), nullptr);  // the updater's object survives
}

TEST(GameSystems, ASecondOneLeavesTheFirstServicesInPlace) {
    SystemsRig rig;
    rig.engine.Instantiate(rig.engine.Template("Systems"));
    // Kept to compare addresses later: an equal pointer shows that the manager was neither
    // replaced nor rebuilt.
    auto* resources = GameSystems::ResourceManager();
    engine::ConsoleCapture capture;
    auto& second = rig.engine.Instantiate(rig.engine.Template("Systems"));
    EXPECT_FALSE(second.GetComponent<GameSystems>()->Initialized());
    // A frame passes so that anything the second object still has pending can run; even then the
    // first one's services must remain.
    rig.engine.Step();
    EXPECT_EQ(GameSystems::ResourceManager(), resources);
}

TEST(AssetBundleReference, ResolvesTheComponentOnTheTemplateOnceAndCaches) {
    SystemsRig rig;
    // The address has the form bundle:asset. The same reference object is asked before and after
    // the systems exist, so a null answer must not be cached, or the later lookup would fail.
    refs::AssetBundleReferenceOf<ThemeHolder> theme("levels:theme");
    EXPECT_EQ(theme.Asset(), nullptr);  // no game systems yet
    rig.engine.Instantiate(rig.engine.Template("Systems"));
    // No step follows, so the bundle has to be usable as soon as this call returns.
    GameSystems::BundleManager()->LoadBundle("levels", false, nullptr);

    ThemeHolder* holder = theme;
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->theme, 7);
    // The result is the component on the template itself, not on a copy, so a change made through
    // the reference would show in the template.
    EXPECT_EQ(holder, &*rig.engine.Template("Theme").GetComponent<ThemeHolder>());
    // Unloading the asset separates the cache from the manager: the reference still answers, and
    // IsLoaded staying false proves that asking did not load it again.
    GameSystems::ResourceManager()->Unload("levels:theme", true);
    EXPECT_EQ(theme.Asset(), holder);  // cached: no second load
    EXPECT_FALSE(GameSystems::ResourceManager()->IsLoaded("levels:theme"));

    refs::BundleReferences::GameObjectReference any("levels:theme");
    EXPECT_EQ(any.Asset(), &rig.engine.Template("Theme"));
    // An empty reference is a valid "nothing" and gives null. A set one that cannot be met throws
    // instead: a cast error for an asset of another type, a not-loaded error for a bundle that was
    // never loaded.
    refs::BundleReferences::GameObjectReference empty;
    EXPECT_EQ(empty.Asset(), nullptr);
    refs::BundleReferences::GameObjectReference notATemplate("levels:note");
    EXPECT_THROW(notATemplate.Asset(), Corvane::InvalidCastError);
    refs::BundleReferences::GameObjectReference unloadedBundle("other:thing");
    EXPECT_THROW(unloadedBundle.Asset(), Corvane::AssetManagement::NotLoadedException);
}

TEST(GameSystems, TheShippedContentBootsAndLoadsItsPersistentBundles) {
    testing_support::TempFolder dir;
    engine::Engine engine;
    engine::Engine::Scope scope(engine);
    // The order matters from here: the engine is current, then the asset service and the framework
    // templates are put in place, and only then does Main run, since the boot draws on them.
    engine.AddService(std::make_unique<engine::AssetSystem>(
        engine::AssetPaths{std::filesystem::path(KAVOX_SOURCE_DIR) / "content" / "Resources",
                           std::filesystem::path(KAVOX_BINARY_DIR) / "StreamingAssets"}));
    Corvane::RegisterFrameworkTemplates(engine);
    Corvane::Initializer::Main();
    ASSERT_TRUE(Corvane::Initializer::Initialized());
    GameSystems* systems = GameSystems::Instance();
    ASSERT_NE(systems, nullptr);
    EXPECT_EQ(systems->FnVersion(), 1000);
    // The number comes from the shipped content, so the test asks only that it is positive and
    // survives a change of version.
    EXPECT_GT(systems->VersionNumber(), 0);
    auto* resources = GameSystems::ResourceManager();
    ASSERT_NE(resources, nullptr);
    EXPECT_FALSE(resources->persistentBundles().empty());
    resources->LoadPersistentAssetsAsync();
    for (int i = 0; i < 20 && !resources->AllPersistentAssetsLoaded(); ++i) engine.Step();
    EXPECT_TRUE(resources->AllPersistentAssetsLoaded());
    // The boot object is gone once the systems are up and running.
    EXPECT_EQ(engine.FindObjectOfType<Corvane::Initializer>(true), nullptr);
}
