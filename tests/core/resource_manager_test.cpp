// The bundle manager, the resource manager and the game's persistent content.

#include <gtest/gtest.h>

#include "content_rig.hpp"
#include "core/assets/asset_bundle_manager.hpp"
#include "core/assets/game_resource_manager.hpp"
#include "core/boot/service_updater.hpp"

using namespace Corvane::AssetManagement;
using namespace Corvane::AssetManagement::Loaders;

namespace {

// Wires the whole loading chain for one test: queue, bundle loader, bundle manager, content loader
// and resource manager. Members are built in the order declared and later ones take references to
// earlier ones, so that order must stay.
struct ManagerRig : core_test::ContentRig {
    LoadQueue queue;
    StreamingAssetsBundleLoader bundleLoader{queue};
    AssetBundleManager bundles{bundleLoader};
    BundlesContentLoader loader{bundles, queue};
    DovrinGames::Systems::ResourceManager resources{loader, bundles};
    Corvane::ServiceUpdater updater;
    std::vector<std::string> log;

    ManagerRig() {
        // The updater drives the queue, so waiting loads move on when the engine steps its frames.
        updater.RegisterService(queue);
        Resource("DamagePolicy.txt", "policy");
        // Shares its name with a bundle, so that the plain key "chunks" can be told apart from
        // keys of the form "chunks:asset".
        Resource("chunks.txt", "a resource named like the bundle");
        Resource("Slow.txt", "slow");
        // The second asset has a colon in its own name, so "chunks:a:b" must be split at the first
        // colon.
        Bundle("chunks", {{"manifest", "m"}, {"a:b", "colons"}});
        // The name begins with "chunks", which catches a bundle match made on the bare prefix
        // without the colon.
        Bundle("chunksmore", {{"x", "x"}});
        Bundle("scenesmenus", {{"menu", "menu"}});
    }
    // Starts a load directly on the content loader so that later queued requests have to wait. The
    // resource manager is passed by, so "Slow" does not add to its count.
    void Occupy() { loader.LoadItem("Slow", true, nullptr, nullptr, false); }
    AssetLoadedHandler Note(std::string tag) {
        // The tag is copied, but the log is reached through the rig, so the rig must outlive the
        // handlers it gives out.
        return [this, tag](const std::string& key, const ContentObject&) {
            log.push_back(tag + " " + key);
        };
    }
    BundleLoadedHandler NoteBundle(std::string tag) {
        return [this, tag](const std::string& name, const std::shared_ptr<engine::AssetBundle>&) {
            log.push_back(tag + " " + name);
        };
    }
    // Catches NotLoadedException alone, so another exception type still fails the test. The
    // fallback text differs from the expected messages, which exposes a call that did not throw.
    template <class F>
    static std::string ErrorOf(F&& f) {
        try {
            f();
        } catch (const NotLoadedException& e) {
            return e.what();
        }
        return "no error";
    }
};

using Log = std::vector<std::string>;

}  // namespace

TEST(AssetBundleManager, ALoadedBundleCallsBackAtOnceAndAsksForNothing) {
    ManagerRig rig;
    // The false flag completes the load within the call, so the callback has already run here.
    rig.bundles.LoadBundle("chunks", false, rig.NoteBundle("first"));
    // With the loader busy, a needless second load would show up in the queue. The queue count of
    // 0 below proves that none was made.
    rig.Occupy();
    rig.bundles.LoadBundle("chunks", true, rig.NoteBundle("again"));
    EXPECT_EQ(rig.log, (Log{"first chunks", "again chunks"}));
    EXPECT_EQ(rig.loader.QueueCount(), 0);
    EXPECT_EQ(rig.bundles.Count(), 1);
}

TEST(AssetBundleManager, EveryCallerOfAWaitingBundleIsCalledBackAndLoadedRaisedOnce) {
    ManagerRig rig;
    int loadedEvents = 0;
    rig.bundles.Loaded().Add(
        nullptr, 1,
        [&](const std::string&, std::shared_ptr<engine::AssetBundle>) { ++loadedEvents; });
    rig.Occupy();
    // The loader is busy, so both requests are pending together. They share one load, with one
    // Loaded event but a callback for each caller, in order of asking.
    rig.bundles.LoadBundle("chunks", true, rig.NoteBundle("a"));
    rig.bundles.LoadBundle("chunks", true, rig.NoteBundle("b"));
    rig.engine.StepFrames(4);
    EXPECT_EQ(rig.log, (Log{"a chunks", "b chunks"}));
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_TRUE(rig.bundles.IsLoaded("chunks"));
}

TEST(AssetBundleManager, ErrorTexts) {
    ManagerRig rig;
    // Indexing reads what is already loaded and throws otherwise; it does not start a load.
    EXPECT_EQ(ManagerRig::ErrorOf([&] { rig.bundles["chunks"]; }),
              "Bundle with name chunks has not been loaded.");
    EXPECT_EQ(ManagerRig::ErrorOf([&] { rig.bundles.UnloadBundle("chunks", true); }),
              "Bundle with ID chunks is not loaded.");
    EXPECT_EQ(ManagerRig::ErrorOf([&] { rig.resources["DamagePolicy"]; }),
              "Asset with name DamagePolicy has not been loaded.");
    EXPECT_EQ(ManagerRig::ErrorOf([&] { rig.resources.Unload("DamagePolicy", true); }),
              "Asset with name DamagePolicy has not been loaded.");
    // Loaded straight from the engine, so the manager has no entry for it. Unloading by content
    // names the asset and its type in the message, where unloading by key gives the key.
    auto stray = engine::Resources::Load("DamagePolicy");
    EXPECT_EQ(ManagerRig::ErrorOf([&] { rig.resources.Unload(ContentObject(stray), true); }),
              "Asset DamagePolicy (text) has not been loaded.");
}

TEST(ResourceManager, EveryCallerOfAWaitingKeyGetsItsCompletion) {
    ManagerRig rig;
    rig.Occupy();
    rig.resources.Load("DamagePolicy", true, rig.Note("a"));
    // Although this call asks not to wait, the key is already queued, so it joins that request and
    // its callback comes with the other one.
    rig.resources.Load("DamagePolicy", false, rig.Note("b"));
    EXPECT_EQ(rig.loader.QueueCount(), 1);
    rig.engine.StepFrames(4);
    EXPECT_EQ(rig.log, (Log{"a DamagePolicy", "b DamagePolicy"}));
    // Loaded now: a third caller is answered at once.
    rig.resources.Load("DamagePolicy", true, rig.Note("c"));
    EXPECT_EQ(rig.log.back(), "c DamagePolicy");
    EXPECT_EQ(rig.resources.Count(), 1);
}

TEST(ResourceManager, CancellingTheKeyInProgressKeepsItsCallback) {
    ManagerRig rig;
    // Nothing occupies the loader here, so this request starts at once, which puts it beyond
    // cancelling, while the next one has to wait.
    rig.resources.Load("DamagePolicy", true, rig.Note("a"));
    rig.resources.CancelLoad("DamagePolicy");  // in progress: not cancelled
    rig.resources.Load("Slow", true, rig.Note("s"));
    rig.resources.CancelLoad("Slow");  // waiting: cancelled, never called
    rig.engine.StepFrames(4);
    EXPECT_EQ(rig.log, (Log{"a DamagePolicy"}));
    EXPECT_FALSE(rig.resources.IsLoaded("Slow"));
}

TEST(ResourceManager, UnloadingABundleWithItsAssetsForgetsExactlyItsKeys) {
    // Both settings run on a fresh rig, since unloading changes the state that the second round
    // needs.
    for (bool withAssets : {true, false}) {
        ManagerRig rig;
        for (const char* b : {"chunks", "chunksmore"}) rig.bundles.LoadBundle(b, false, nullptr);
        // The last key has no colon and names the resource, so it must survive the unloading of
        // the bundle with the same name.
        for (const char* key : {"chunks:manifest", "chunks:a:b", "chunksmore:x", "chunks"})
            rig.resources.Load(key, false, nullptr);
        ASSERT_EQ(rig.resources.Count(), 4);
        rig.bundles.UnloadBundle("chunks", withAssets);
        // Unloading with assets drops the keys of the bundle; unloading without them keeps the
        // entries usable.
        EXPECT_EQ(rig.resources.IsLoaded("chunks:manifest"), !withAssets);
        EXPECT_EQ(rig.resources.IsLoaded("chunks:a:b"), !withAssets);
        EXPECT_TRUE(rig.resources.IsLoaded("chunksmore:x"));
        EXPECT_TRUE(rig.resources.IsLoaded("chunks"));
    }
}

TEST(GameResourceManager, ScenesOpenAsTheirContentArrives) {
    ManagerRig rig;
    rig.resources.RegisterPersistentBundle("chunks");
    rig.resources.RegisterPersistentBundle("scenesmenus");
    rig.resources.RegisterPersistentAsset("DamagePolicy");
    struct Case {
        const char* scene;
        bool before, afterMenus, afterAll;
    };
    // The two loading scenes need no content and the two intros stay shut even when everything is
    // there. "MainMenu" and "newJoin" open once both bundles are loaded; the rest, the empty name
    // included, wait for the resource as well.
    const Case cases[] = {{"Startup", true, true, true},      {"LoadingScreen", true, true, true},
                          {"Intro", false, false, false},     {"24BitIntro", false, false, false},
                          {"MainMenu", false, true, true},    {"newJoin", false, true, true},
                          {"HeroSelect", false, false, true}, {"", false, false, true},
                          {"Level_1", false, false, true}};
    for (auto& c : cases)
        EXPECT_EQ(rig.resources.HasAssetsToEnterScene(c.scene), c.before) << c.scene;
    rig.resources.LoadPersistentAssetsAsync();
    rig.engine.StepFrames(2);  // "chunks" first, then "scenesmenus" is still loading
    ASSERT_TRUE(rig.bundles.IsLoaded("chunks"));
    // The loop is bounded, so a load that stalls fails the assertions below instead of hanging the
    // test.
    for (int i = 0; i < 10 && !rig.bundles.IsLoaded("scenesmenus"); ++i) rig.engine.Step();
    // Confirms the state in between, bundles present and resource pending, without which the
    // middle column of the table would have no meaning.
    ASSERT_FALSE(rig.resources.AllPersistentAssetsLoaded());  // the resource is on its way
    for (auto& c : cases)
        EXPECT_EQ(rig.resources.HasAssetsToEnterScene(c.scene), c.afterMenus) << c.scene;
    for (int i = 0; i < 10 && !rig.resources.AllPersistentAssetsLoaded(); ++i) rig.engine.Step();
    EXPECT_TRUE(rig.resources.AllPersistentAssetsLoaded());
    EXPECT_TRUE(rig.resources.IsLoaded("DamagePolicy"));
    for (auto& c : cases)
        EXPECT_EQ(rig.resources.HasAssetsToEnterScene(c.scene), c.afterAll) << c.scene;
    // Everything there: asking again requests nothing.
    rig.resources.LoadPersistentAssetsAsync();
    EXPECT_FALSE(rig.loader.Busy());
    EXPECT_EQ(rig.loader.QueueCount(), 0);
}

TEST(GameResourceManager, LoadAssetSyncDeliversEvenWhileTheQueueIsBusy) {
    ManagerRig rig;
    rig.Occupy();
    // "Slow" still holds the loader, yet the asset must be there when the call returns, with no
    // frame stepped.
    auto policy = rig.resources.LoadAssetSync<engine::TextAsset>("DamagePolicy");
    ASSERT_TRUE(policy);
    EXPECT_EQ(policy->text(), "policy");
    EXPECT_TRUE(rig.resources.IsLoaded("DamagePolicy"));
    // The cached asset comes back without touching the queue.
    const int waiting = rig.loader.QueueCount();
    EXPECT_EQ(rig.resources.LoadAssetSync<engine::TextAsset>("DamagePolicy"), policy);
    EXPECT_EQ(rig.loader.QueueCount(), waiting);
    // The load that waited completes later and changes nothing.
    rig.engine.StepFrames(4);
    EXPECT_EQ(rig.resources[std::string("DamagePolicy")].asset(), policy);
    EXPECT_EQ(rig.resources.Count(), 1);
}

TEST(GameResourceManager, LoadAssetSyncOfNothingOrTheWrongType) {
    ManagerRig rig;
    // A missing asset gives null and leaves no entry, so the key can be asked for again later.
    EXPECT_EQ(rig.resources.LoadAssetSync<engine::TextAsset>("NoSuchThing"), nullptr);
    EXPECT_FALSE(rig.resources.IsLoaded("NoSuchThing"));
    // The asset exists but is text, so the wrong type is an error and not the null of a missing
    // asset.
    EXPECT_THROW(rig.resources.LoadAssetSync<engine::TemplateAsset>("DamagePolicy"),
                 Corvane::InvalidCastError);
    // The bundle has not been loaded, and a key that names it throws instead of returning null.
    EXPECT_THROW(rig.resources.LoadAssetSync<engine::TextAsset>("chunks:manifest"),
                 NotLoadedException);
}

TEST(ResourceManager, ScenesLoadThroughTheQueueAndUnloadingAllNamesEachBundle) {
    ManagerRig rig;
    int built = 0;
    // The builder runs when the scene is loaded, so the counter shows whether one request built it
    // more than once.
    rig.engine.RegisterScene("Level", [&](engine::Engine& e) {
        ++built;
        e.CreateObject("ground");
    });
    rig.resources.LoadScene("Level", true, rig.Note("scene"));
    for (int i = 0; i < 5 && rig.log.empty(); ++i) rig.engine.Step();
    EXPECT_EQ(rig.log, (Log{"scene Level"}));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(rig.engine.ActiveScene().name, "Level");

    std::vector<std::string> unloaded;
    rig.bundles.Unloaded().Add(nullptr, 1, [&](const std::string& name, bool withAssets) {
        unloaded.push_back(name + (withAssets ? " with assets" : ""));
    });
    for (const char* b : {"chunks", "scenesmenus"}) rig.bundles.LoadBundle(b, false, nullptr);
    rig.resources.Load("chunks:manifest", false, nullptr);
    rig.bundles.UnloadAllBundles();
    // Unloading everything raises the event once for each bundle, in the order they were loaded
    // here, with the assets flag set. That is also how the resource manager's key comes to be
    // forgotten.
    EXPECT_EQ(unloaded, (Log{"chunks with assets", "scenesmenus with assets"}));
    EXPECT_EQ(rig.bundles.Count(), 0);
    EXPECT_FALSE(rig.resources.IsLoaded("chunks:manifest"));
}
