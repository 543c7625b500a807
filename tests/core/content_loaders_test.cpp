// The content loaders and their queue: synchronous loads on an idle queue, waiting
// and joined requests, cancelling, bundle keys and the file wrapper.

#include <gtest/gtest.h>

#include "content_rig.hpp"
#include "core/assets/asset_bundle_manager.hpp"
#include "core/assets/content_loaders.hpp"
#include "core/assets/io_wrapper.hpp"
#include "core/boot/service_updater.hpp"

using namespace Corvane::AssetManagement;
using namespace Corvane::AssetManagement::Loaders;

namespace {

// The base is built first, so an engine is in scope by the time these members are made. Their
// order matters too: the queue comes before the loaders constructed from it, and bundleLoader
// before the manager that takes it. Reordering the fields would hand out references to objects not
// yet built.
struct LoaderRig : core_test::ContentRig {
    LoadQueue queue;
    StreamingAssetsBundleLoader bundleLoader{queue};
    AssetBundleManager bundles{bundleLoader};
    BundlesContentLoader loader{bundles, queue};
    Corvane::ServiceUpdater updater;
    std::vector<std::string> log;

    LoaderRig() {
        // This registration is what lets engine.Step() advance the queue. The last test in the
        // file takes it back so that it can call Update() by hand.
        updater.RegisterService(queue);
        Resource("DamagePolicy.txt", "policy");
        Resource("Slow.txt", "slow");
        Resource("XML/Weapons.txt", "weapons");
        Resource("XML/Armour.txt", "armour");
        Bundle("chunks", {{"manifest", "the manifest"}, {"a:b", "colons"}});
    }
    LoadStartHandler Start(std::string tag) {
        // The tag is copied because the parameter is gone when the handler runs. The rig is held
        // by pointer, so it must outlive each request made with this handler.
        return [this, tag](const std::string& key) { log.push_back(tag + " start " + key); };
    }
    LoadCompleteHandler Done(std::string tag) {
        return [this, tag](const std::string& key, const ContentObject& o) {
            // An empty object is logged as "none", so a load that found nothing still leaves a
            // line in the log instead of dereferencing a null asset.
            log.push_back(tag + " done " + key + " " + (o ? o.asset()->name() : "none"));
        };
    }
    // Keeps the queue busy until the next frame.
    void Occupy() { loader.LoadItem("Slow", true, nullptr, nullptr, false); }
    // Asks for a synchronous load, so on an idle queue the bundle is ready on return. Call it
    // before Occupy() and before the first "chunks:" key is requested, because such a key throws
    // while the bundle is not loaded.
    void LoadChunks() { bundles.LoadBundle("chunks", false, nullptr); }
};

using Log = std::vector<std::string>;

}  // namespace

TEST(ContentLoaders, SynchronousRequestOnAnIdleQueueCompletesInsideTheCall) {
    LoaderRig rig;
    rig.LoadChunks();
    // A resource path and a bundle key both resolve.
    EXPECT_TRUE(rig.loader.LoadItem("DamagePolicy", false, rig.Start("a"), rig.Done("a"), false));
    EXPECT_TRUE(
        rig.loader.LoadItem("chunks:manifest", false, rig.Start("b"), rig.Done("b"), false));
    // Both requests log start and done before the first Step(), which shows that no frame is
    // needed when the queue is idle.
    EXPECT_EQ(rig.log, (Log{"a start DamagePolicy", "a done DamagePolicy DamagePolicy",
                            "b start chunks:manifest", "b done chunks:manifest manifest"}));
    EXPECT_FALSE(rig.loader.Busy());
    EXPECT_FALSE(rig.loader.IsQueued("DamagePolicy"));
}

TEST(ContentLoaders, SynchronousRequestWhileBusyWaitsItsTurn) {
    LoaderRig rig;
    rig.Occupy();
    EXPECT_TRUE(rig.loader.Busy());
    // True means that an operation was accepted, not that it has run: the log is still empty on
    // the next line, although the request was a synchronous one.
    EXPECT_TRUE(rig.loader.LoadItem("DamagePolicy", false, rig.Start("a"), rig.Done("a"), false));
    EXPECT_TRUE(rig.log.empty());
    // The count covers waiting operations; "Slow" is in progress and is not part of it.
    EXPECT_EQ(rig.loader.QueueCount(), 1);
    rig.engine.Step();  // "Slow" completes and "DamagePolicy" starts and runs at once
    EXPECT_EQ(rig.log, (Log{"a start DamagePolicy"}));
    rig.engine.Step();  // ... and is completed one step after it started
    EXPECT_EQ(rig.log, (Log{"a start DamagePolicy", "a done DamagePolicy DamagePolicy"}));
}

TEST(ContentLoaders, TwoCallersOfAWaitingKeyBothGetTheirCompletion) {
    LoaderRig rig;
    rig.Occupy();
    EXPECT_TRUE(rig.loader.LoadItem("DamagePolicy", true, rig.Start("a"), rig.Done("a"), false));
    // The built-in resource loader behind the content loader joins the waiting one.
    ResourcesContentLoader resources{rig.queue};
    // False reports that the request joined a waiting operation and made no new one. Its handlers
    // are still kept and called.
    EXPECT_FALSE(resources.LoadItem("DamagePolicy", true, rig.Start("b"), rig.Done("b"), false));
    // Without a start handler the completion used to be dropped.
    EXPECT_FALSE(resources.LoadItem("DamagePolicy", true, nullptr, rig.Done("c"), false));
    // The content loader hands the key on (and says true), joining the same operation.
    EXPECT_TRUE(rig.loader.LoadItem("DamagePolicy", true, nullptr, rig.Done("d"), false));
    // Four requests for the key have collapsed into one waiting operation.
    EXPECT_EQ(rig.loader.QueueCount(), 1);
    rig.engine.StepFrames(3);
    // Each start handler runs before the first completion, and both groups keep the order in which
    // the callers joined. Callers c and d gave no start handler, so they appear among the
    // completions alone.
    EXPECT_EQ(rig.log,
              (Log{"a start DamagePolicy", "b start DamagePolicy",
                   "a done DamagePolicy DamagePolicy", "b done DamagePolicy DamagePolicy",
                   "c done DamagePolicy DamagePolicy", "d done DamagePolicy DamagePolicy"}));
}

TEST(ContentLoaders, AddToFrontMovesAWaitingOperation) {
    for (bool front : {false, true}) {
        LoaderRig rig;
        rig.Occupy();
        rig.loader.LoadItem("DamagePolicy", true, rig.Start("p"), nullptr, false);
        rig.loader.LoadItem("XML/Weapons", true, rig.Start("w"), nullptr, false);
        // This request has no handlers, so its one possible effect is the position of the waiting
        // XML/Weapons operation: with front true it overtakes DamagePolicy, with false it stays
        // second.
        rig.loader.LoadItem("XML/Weapons", true, nullptr, nullptr, front);
        rig.engine.StepFrames(4);
        // An ASSERT, because log[0] below must not be read from an empty vector.
        ASSERT_EQ(rig.log.size(), 2u);
        EXPECT_EQ(rig.log[0], front ? "w start XML/Weapons" : "p start DamagePolicy");
    }
}

TEST(ContentLoaders, TheKeyInProgressIsNotJoinedAndCannotBeCancelled) {
    LoaderRig rig;
    // The queue is idle, so this asynchronous request starts inside the call and is already in
    // progress for the checks that follow.
    rig.loader.LoadItem("DamagePolicy", true, rig.Start("a"), rig.Done("a"), false);
    EXPECT_TRUE(rig.loader.IsQueued("DamagePolicy"));  // in progress
    EXPECT_FALSE(rig.loader.CancelLoadItem("DamagePolicy"));
    EXPECT_TRUE(rig.loader.LoadItem("DamagePolicy", true, rig.Start("b"), rig.Done("b"), false));
    EXPECT_EQ(rig.loader.QueueCount(), 1);  // a second operation of the key
    rig.loader.LoadItem("XML/Weapons", true, rig.Start("w"), rig.Done("w"), false);
    // A waiting operation can be cancelled, once; the second call finds nothing and returns false.
    EXPECT_TRUE(rig.loader.CancelLoadItem("XML/Weapons"));
    EXPECT_FALSE(rig.loader.CancelLoadItem("XML/Weapons"));
    rig.engine.StepFrames(4);
    // No "w" line appears, so a cancelled operation calls neither its start nor its done handler.
    // The second DamagePolicy starts after the first has completed.
    EXPECT_EQ(rig.log, (Log{"a start DamagePolicy", "a done DamagePolicy DamagePolicy",
                            "b start DamagePolicy", "b done DamagePolicy DamagePolicy"}));
}

TEST(ContentLoaders, AtMostOneOperationCompletesAFrame) {
    LoaderRig rig;
    rig.Occupy();
    for (const char* key : {"DamagePolicy", "XML/Weapons", "XML/Armour"})
        rig.loader.LoadItem(key, false, nullptr, rig.Done(key), false);
    std::vector<std::size_t> seen;
    for (int i = 0; i < 4; ++i) {
        rig.engine.Step();
        seen.push_back(rig.log.size());
    }
    // The first step completes "Slow", which has no handler, hence 0. Each later step adds one
    // line, even though the three requests were synchronous.
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1, 2, 3}));
}

TEST(ContentLoaders, BundleKeysSplitAtTheFirstColon) {
    LoaderRig rig;
    try {
        // An unloaded bundle is reported by an exception out of LoadItem itself, not through the
        // completion handler.
        rig.loader.LoadItem("chunks:manifest", false, nullptr, nullptr, false);
        FAIL();
    } catch (const NotLoadedException& e) {
        EXPECT_STREQ(e.what(),
                     "Trying to load an asset from bundle chunks which hasn't been loaded.");
    }
    try {
        rig.loader.LoadAllItems("chunks", false, nullptr, nullptr, false);
        FAIL();
    } catch (const NotLoadedException& e) {
        EXPECT_STREQ(e.what(),
                     "Trying to load all assets from bundle chunks which hasn't been loaded.");
    }
    rig.LoadChunks();
    // The bundle is "chunks" and the asset "a:b". Splitting at the last colon would look for a
    // bundle named "chunks:a".
    rig.loader.LoadItem("chunks:a:b", false, nullptr, rig.Done("x"), false);
    // An asset missing from a loaded bundle is no exception: the handler gets an empty object,
    // logged as "none".
    rig.loader.LoadItem("chunks:missing", false, nullptr, rig.Done("y"), false);
    EXPECT_EQ(rig.log, (Log{"x done chunks:a:b a:b", "y done chunks:missing none"}));
}

TEST(ContentLoaders, MultiLoadsReportEachAssetThenTheSet) {
    LoaderRig rig;
    rig.LoadChunks();
    std::vector<std::string> all;
    auto allDone = [&](const std::string& key, const std::vector<ContentObject>& assets) {
        all.push_back(key + " " + std::to_string(assets.size()));
    };
    // From a bundle, asynchronously: per-asset reports in the step the request finishes.
    rig.loader.LoadAllItems("chunks", true, rig.Start("c"), allDone, false);
    rig.engine.Step();
    EXPECT_EQ(all, (Log{"chunks 2"}));
    // From the built-in resources: always loaded at once, completed in the next step.
    ResourcesContentLoader resources{rig.queue};
    // The key names a folder here, and the rig put two files in XML, Weapons and Armour, hence the
    // set of 2.
    resources.LoadAllItems("XML", true, nullptr, allDone, false);
    EXPECT_EQ(all.size(), 1u);
    rig.engine.Step();
    EXPECT_EQ(all, (Log{"chunks 2", "XML 2"}));
}

TEST(ContentLoaders, BundleFilesLoadFromTheStreamingAssetsFolder) {
    LoaderRig rig;
    EXPECT_EQ(StreamingAssetsBundleLoader::BundlePath("chunks"),
              (rig.dir / "StreamingAssets" / "chunks.assetbundle").string());
    // A name that climbs out of the streaming assets folder is refused with an exception instead
    // of being turned into a path.
    EXPECT_ANY_THROW(StreamingAssetsBundleLoader::BundlePath("../secrets"));
    std::shared_ptr<engine::AssetBundle> got;
    // Synchronous on an idle queue, so got is filled in when the call returns and can be tested
    // without stepping a frame.
    rig.bundleLoader.LoadItem(
        "chunks", false, nullptr,
        [&](const std::string&, const ContentObject& o) { got = o.bundle(); }, false);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->name(), "chunks");
    // Through the memory wrapper the same bytes arrive.
    Corvane::IO::TamsorIO io;
    StreamingAssetsBundleLoader viaMemory{rig.queue, &io};
    std::shared_ptr<engine::AssetBundle> again;
    viaMemory.LoadItem(
        "chunks", false, nullptr,
        [&](const std::string&, const ContentObject& o) { again = o.bundle(); }, false);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->Contains("manifest"));
}

TEST(TamsorIO, ReadsWhatFitsAfterTheOffset) {
    testing_support::TempFolder dir;
    Corvane::IO::TamsorIO io;
    const std::string path = (dir / "f.bin").string();
    // The last two arguments are an offset and a count: from index 1, four bytes are written, so
    // the file holds 1, 2, 3, 4 and neither 9.
    EXPECT_TRUE(io.WriteToFile(path, {9, 1, 2, 3, 4, 9}, 1, 4));
    struct Case {
        std::size_t bufferSize;
        std::int32_t offset;
        std::int64_t read;
        Corvane::IO::Bytes expected;
    };
    // An empty buffer grows to the file's 4 bytes. Six bytes with offset 1 take all 4 and leave
    // the zeros at both ends. Three bytes with offset 1 have room for 2, so the read is cut to 1,
    // 2.
    for (const Case& c : {Case{0, 0, 4, {1, 2, 3, 4}}, Case{6, 1, 4, {0, 1, 2, 3, 4, 0}},
                          Case{3, 1, 2, {0, 1, 2}}}) {
        Corvane::IO::Bytes buffer(c.bufferSize, 0);
        std::int64_t read = -1;
        EXPECT_TRUE(io.ReadFromFile(path, buffer, c.offset, read));
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(buffer, c.expected);
    }
    Corvane::IO::Bytes none;
    std::int64_t read = 0;
    EXPECT_ANY_THROW(io.ReadFromFile((dir / "missing").string(), none, read));
}

TEST(ContentLoaders, AHandlerThatFailsDoesNotStallTheQueue) {
    LoaderRig rig;
    // With the queue off the updater, the handler's exception comes out of the explicit Update()
    // below.
    rig.updater.DeregisterService(rig.queue);  // this test steps the queue itself
    rig.loader.LoadItem(
        "DamagePolicy", true, nullptr,
        [](const std::string&, const ContentObject&) { throw std::runtime_error("handler"); },
        false);
    rig.loader.LoadItem("XML/Weapons", true, nullptr, rig.Done("w"), false);
    rig.engine.Step();
    EXPECT_THROW(rig.queue.Update(), std::runtime_error);
    // The failed operation no longer counts as in progress although its handler threw, so
    // XML/Weapons, still waiting, can start in the loop below.
    EXPECT_FALSE(rig.loader.Busy());
    for (int i = 0; i < 3; ++i) {
        rig.queue.Update();
        rig.engine.Step();
    }
    EXPECT_EQ(rig.log, (Log{"w done XML/Weapons Weapons"}));
}
