// Scenes built by name, loaded at once, at the end of a frame or as a polled
// request, additively, with their events.
#include <gtest/gtest.h>

#include "fixtures.hpp"

using namespace engine;

namespace {

// Writes all three kinds of event into one list, so a test can check their order relative to each
// other and not just that they happened.
struct SceneEvents {
    std::vector<std::string> log;
    void Loaded(SceneInfo s, LoadSceneMode m) {
        log.push_back("loaded " + s.name + (m == LoadSceneMode::Additive ? " (additive)" : ""));
    }
    void Unloaded(SceneInfo s) { log.push_back("unloaded " + s.name); }
    void Active(SceneInfo from, SceneInfo to) {
        log.push_back("active " + from.name + " -> " + to.name);
    }
};

// The order of registration sets the build index: Menu is 0, Level 1 and Overlay 2. Reordering
// these calls would change what LoadScene(1) loads.
void RegisterScenes(Engine& e) {
    e.RegisterScene("Menu", [](Engine& en) { en.CreateObject("menu object"); });
    e.RegisterScene("Level", [](Engine& en) {
        en.CreateObject("level object");
        en.CreateObject("level object 2");
    });
    e.RegisterScene("Overlay", [](Engine& en) { en.CreateObject("overlay object"); });
}

std::vector<std::string> Names(const Engine& e) {
    std::vector<std::string> out;
    for (auto* go : e.AllObjects()) out.push_back(go->name());
    return out;
}

}  // namespace

TEST(Scenes, SingleLoadsReplaceAllButPersistentObjects) {
    Engine e;
    Engine::Scope s(e);
    RegisterScenes(e);
    SceneEvents ev;
    // Added before the first load, because the expected log begins with that load's events.
    e.sceneLoaded.Add(&ev, &SceneEvents::Loaded);
    e.sceneUnloaded.Add(&ev, &SceneEvents::Unloaded);
    e.activeSceneChanged.Add(&ev, &SceneEvents::Active);

    e.LoadScene("Menu");  // between frames: at once
    EXPECT_EQ(e.ActiveScene().name, "Menu");
    GameObject& keeper = e.CreateObject("keeper");
    DontDestroyOnLoad(keeper);

    e.LoadScene(1);  // "Level", by build index; during a frame it waits for the frame's end
    EXPECT_EQ(e.ActiveScene().name, "Level");
    std::vector<std::string> names = {"keeper", "level object", "level object 2"};
    EXPECT_EQ(Names(e), names);

    // The first entry has two spaces because no scene was active before, so its name is empty. On
    // a replacing load the old scene is unloaded first, then the active scene changes, and the new
    // one is reported loaded last.
    std::vector<std::string> log = {"active  -> Menu", "loaded Menu", "unloaded Menu",
                                    "active Menu -> Level", "loaded Level"};
    EXPECT_EQ(ev.log, log);
    EXPECT_THROW(e.LoadScene("Nowhere"), std::out_of_range);
}

TEST(Scenes, PolledAdditiveLoadCompletesInALaterFrame) {
    Engine e;
    Engine::Scope s(e);
    RegisterScenes(e);
    e.LoadScene("Level");
    auto op = e.LoadSceneAsync("Overlay", LoadSceneMode::Additive);
    // Holding activation back keeps the request unfinished at a progress of 0.9 however many
    // frames pass. Once it is allowed, one more step completes the load.
    op->allowSceneActivation = false;
    e.Step();
    e.Step();
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->allowSceneActivation = true;
    e.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(e.LoadedScenes().size(), 2u);
    // An additive load adds its scene beside the others without making it the active one.
    EXPECT_EQ(e.ActiveScene().name, "Level");

    auto overlay = e.SceneByName("Overlay");
    ASSERT_TRUE(overlay);
    auto unload = e.UnloadSceneAsync(overlay->handle);
    e.Step();
    EXPECT_TRUE(unload->isDone());
    std::vector<std::string> names = {"level object", "level object 2"};
    EXPECT_EQ(Names(e), names);
}

TEST(Scenes, EventHandlersAreRemovedByTargetAndFunction) {
    Event<int> ev;
    struct Counter {
        int n = 0;
        void Add(int k) { n += k; }
    } a, b;
    ev.Add(&a, &Counter::Add);
    ev.Add(&b, &Counter::Add);
    ev(2);
    // Both handlers use the same function, so removal must match the target as well. `a` receives
    // only the 2, while `b` receives 2 + 3 = 5.
    ev.Remove(&a, &Counter::Add);
    ev(3);
    EXPECT_EQ(a.n, 2);
    EXPECT_EQ(b.n, 5);
    Event<int> empty;
    empty(1);  // no handlers: nothing happens
}
