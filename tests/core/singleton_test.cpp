/*
 * Compares three ways of reaching a single instance. SingletonMono searches the active components
 * when asked, the Corvane singletons claim their place on waking and destroy latecomers, and the
 * plain Singleton builds its object on first access. Instances belong to the engine whose scope is
 * current, so a Peer comes first in the tests.
 */
#include <gtest/gtest.h>

#include "core/singletons/corvane_singleton.hpp"
#include "core/singletons/singleton.hpp"
#include "core/singletons/singleton_mono.hpp"
#include "engine/engine.hpp"

namespace {

class Manager : public SingletonMono<Manager> {
    KAVOX_COMPONENT(Manager, SingletonMono<Manager>)
  public:
    bool wokeAsDuplicate = false;
};

class Announcer : public Corvane::Singleton<Announcer> {
    KAVOX_COMPONENT(Announcer, Corvane::Singleton<Announcer>)
};

class Systems : public Corvane::PersistentSingleton<Systems> {
    KAVOX_COMPONENT(Systems, Corvane::PersistentSingleton<Systems>)
};

struct Loader {
    // Numbers the loaders as they are built, so two separate objects would show different values.
    int made = ++count;
    static inline int count = 0;
};

struct Peer {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
};

}  // namespace

KAVOX_REGISTER(Manager) {}
KAVOX_REGISTER(Announcer) {}
KAVOX_REGISTER(Systems) {}

TEST(SingletonMono, FoundLazilyAndFoundAgainAfterDestruction) {
    Peer p;
    EXPECT_EQ(Manager::Instance(), nullptr);
    auto& a = p.engine.CreateObject("a").AddComponent<Manager>();
    auto& b = p.engine.CreateObject("b").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &a);
    p.engine.Destroy(a.gameObject());
    p.engine.Step();
    // The destroyed component is not handed out again; a new search finds the remaining one.
    EXPECT_EQ(Manager::Instance(), &b);
}

TEST(SingletonMono, DestroyDuplicatesKeepsTheFirstFound) {
    Peer p;
    auto& a = p.engine.CreateObject("a").AddComponent<Manager>();
    auto& b = p.engine.CreateObject("b").AddComponent<Manager>();
    auto& c = p.engine.CreateObject("c").AddComponent<Manager>();
    EXPECT_TRUE(c.DestroyDuplicates());
    EXPECT_FALSE(a.DestroyDuplicates());
    (void)b;
    p.engine.Step();
    // Only one is left although b never made a call itself, so the calls on c and a cleared it as
    // well.
    EXPECT_EQ(p.engine.FindObjectsOfType<Manager>().size(), 1u);
    EXPECT_EQ(Manager::Instance(), &a);
}

TEST(SingletonMono, InactiveComponentsAreNotFound) {
    Peer p;
    auto& go = p.engine.CreateObject("off");
    go.AddComponent<Manager>();
    go.SetActive(false);
    EXPECT_EQ(Manager::Instance(), nullptr);
    go.SetActive(true);
    EXPECT_NE(Manager::Instance(), nullptr);
}

TEST(CorvaneSingleton, SecondInstanceWarnsAndDestroysItself) {
    Peer p;
    engine::ConsoleCapture capture(p.engine.console());
    // A non-null value that is never dereferenced, to show that a failed lookup writes null into
    // the argument and doesn't just leave it alone.
    Announcer* none = reinterpret_cast<Announcer*>(1);
    EXPECT_FALSE(Announcer::TryGetInstance(none));
    EXPECT_EQ(none, nullptr);
    auto& first = p.engine.CreateObject("first").AddComponent<Announcer>();
    auto& second = p.engine.CreateObject("second");
    second.AddComponent<Announcer>();
    // The warning is already logged before a frame is stepped, while the duplicate's object is
    // looked up only after the step.
    EXPECT_EQ(capture.Texts(engine::LogChannel::Warning),
              std::vector<std::string>{"Trying to create a second instance of Announcer"});
    p.engine.Step();
    EXPECT_EQ(p.engine.Find("second"), nullptr);
    EXPECT_EQ(Announcer::Instance(), &first);
    p.engine.Destroy(first.gameObject());
    p.engine.Step();
    EXPECT_FALSE(Announcer::InstanceExists());  // never searches
}

TEST(CorvaneSingleton, PersistentDuplicateIsDestroyedAllTheSame) {
    Peer p;
    auto& first = p.engine.CreateObject("first").AddComponent<Systems>();
    p.engine.CreateObject("second").AddComponent<Systems>();
    // Waking moves the object into the persistent scene; being persistent doesn't spare a
    // duplicate from destruction.
    EXPECT_EQ(first.gameObject().scene(), p.engine.PersistentScene());
    p.engine.Step();
    EXPECT_EQ(p.engine.Find("second"), nullptr);
    EXPECT_EQ(Systems::Instance(), &first);
}

TEST(CorvaneSingleton, EachEngineKeepsItsOwnInstances) {
    Peer a;
    auto& mine = a.engine.CreateObject("x").AddComponent<Announcer>();
    {
        // This scope covers the outer one until the block ends, after which lookups go to the
        // first engine again.
        Peer b;
        EXPECT_EQ(Announcer::Instance(), nullptr);
        EXPECT_EQ(Singleton<Loader>::Instance().made, Singleton<Loader>::Instance().made);
    }
    EXPECT_EQ(Announcer::Instance(), &mine);
}

TEST(Singleton, CreatedOnFirstAccessOnly) {
    Peer p;
    // The count is static and outlives an engine, so the test compares with its value beforehand.
    // If an earlier test built one Loader, before is 1 and the count must become 2.
    int before = Loader::count;
    Loader& l = Singleton<Loader>::Instance();
    EXPECT_EQ(&l, &Singleton<Loader>::Instance());
    EXPECT_EQ(Loader::count, before + 1);
}
