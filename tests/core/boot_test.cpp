// The boot: the "Main" template, the prefab factory's once-per-name rule, the wait
// for pre-initialisation workers and the post-initialise pass.

#include <gtest/gtest.h>

#include "content_rig.hpp"
#include "core/boot/initializer.hpp"

using Corvane::Initializer;
using Corvane::PrefabFactory;

namespace {

class SlowWorker : public engine::Behaviour, public Corvane::IPreInitializationWorker {
    KAVOX_COMPONENT(SlowWorker, engine::Behaviour)

  public:
    bool ready = false;
    bool Initialized() const override { return ready; }
    Corvane::InitializationCompleteEvent& InitializationComplete() override { return done; }
    void Report() {
        ready = true;
        done(*this);
    }
    Corvane::InitializationCompleteEvent done;
};

class PostCounter : public engine::Behaviour, public Corvane::IPostInitializationWorker {
    KAVOX_COMPONENT(PostCounter, engine::Behaviour)

  public:
    int calls = 0;
    bool bootFinishedWhenCalled = true;
    void PostInitialize() override {
        ++calls;
        bootFinishedWhenCalled = Initializer::Initialized();
    }
};

struct BootRig : core_test::ContentRig {
    // "Main" lists the templates by resource name, as the shipped content does.
    explicit BootRig(const std::string& prefabsJson) {
        Resource("Main.template", "{\"template\": \"TestMain\", \"prefabs\": " + prefabsJson + "}");
        for (const char* name : {"Workers", "Post", "Plain"})
            Resource(std::string(name) + ".template",
                     std::string("{\"template\": \"") + name + "\"}");
        engine.RegisterTemplate("Workers", [](engine::GameObject& root) {
            root.AddComponent<SlowWorker>();
            root.CreateChild("second").AddComponent<SlowWorker>();
        });
        engine.RegisterTemplate("Post", [](engine::GameObject& root) {
            root.AddComponent<PostCounter>();
            auto& child = root.CreateChild("inactive child");
            child.AddComponent<PostCounter>();
            child.SetActive(false);
        });
        engine.RegisterTemplate("Plain", [](engine::GameObject&) {});
        engine.RegisterTemplate("TestMain", [this](engine::GameObject& root) {
            auto& init = root.AddComponent<Initializer>();
            auto doc = engine::Resources::Load<engine::TemplateAsset>("Main")->document();
            for (auto& name : doc["prefabs"])
                init.prefabs.emplace_back(&engine.Template(name.get<std::string>()));
        });
    }
    engine::GameObject* Created(const std::string& name) {
        for (auto& [n, obj] : PrefabFactory::createdObjects())
            if (n == name) return obj.get();
        return nullptr;
    }
};

}  // namespace

KAVOX_REGISTER(SlowWorker) {}
KAVOX_REGISTER(PostCounter) {}

TEST(Boot, WithoutWorkersFinishesInsideTheEntryAndReachesInactiveChildren) {
    BootRig rig(R"(["Post", "Plain", "Post"])");
    Initializer::Main();
    EXPECT_TRUE(Initializer::Initialized());
    ASSERT_NE(rig.Created("Post"), nullptr);
    auto counters = rig.Created("Post")->GetComponentsInChildren<PostCounter>(true);
    ASSERT_EQ(counters.size(), 2u);  // the duplicate name made one object
    for (auto* c : counters) EXPECT_EQ(c->calls, 1);
    EXPECT_FALSE(counters[0]->bootFinishedWhenCalled);  // post-initialise comes first
    EXPECT_EQ(PrefabFactory::createdObjects().size(), 2u);
    // The "Main" copy removes its own object at the end of the frame.
    rig.engine.Step();
    EXPECT_EQ(rig.engine.FindObjectOfType<Initializer>(true), nullptr);
}

TEST(Boot, WaitsForEveryWorkerAndCountsARepeatedReportOnce) {
    BootRig rig(R"(["Workers", "Post"])");
    Initializer::Main();
    EXPECT_FALSE(Initializer::Initialized());
    rig.engine.StepFrames(2);  // the "Main" copy is gone; its counters still work
    auto workers = rig.Created("Workers")->GetComponentsInChildren<SlowWorker>(true);
    ASSERT_EQ(workers.size(), 2u);
    workers[0]->Report();
    workers[0]->Report();  // removed its handler the first time
    EXPECT_FALSE(Initializer::Initialized());
    auto* post = rig.Created("Post")->GetComponent<PostCounter>();
    EXPECT_EQ(post->calls, 0);
    workers[1]->Report();
    EXPECT_TRUE(Initializer::Initialized());
    EXPECT_EQ(post->calls, 1);
}

TEST(Boot, MissingMainLeavesTheBootUndone) {
    core_test::ContentRig rig;
    Initializer::Main();
    EXPECT_FALSE(Initializer::Initialized());
    // A "Main" whose template has no initialiser does nothing either.
    rig.Resource("Main.template", R"({"template": "Bare"})");
    rig.engine.RegisterTemplate("Bare", [](engine::GameObject&) {});
    Initializer::Main();
    EXPECT_FALSE(Initializer::Initialized());
    EXPECT_TRUE(rig.engine.AllObjects().empty());
}

TEST(PrefabFactory, CreatesANameOnceAndAgainAfterItsObjectIsDestroyed) {
    BootRig rig("[]");
    auto makeFactory = [&] {
        auto& go = rig.engine.CreateObject("factory");
        go.SetActive(false);
        auto& f = go.AddComponent<PrefabFactory>();
        f.prefabs = {&rig.engine.Template("Plain")};
        go.SetActive(true);  // wakes: creates, then removes itself
        return engine::Ref<engine::GameObject>(go);
    };
    auto firstFactory = makeFactory();
    engine::GameObject* first = rig.Created("Plain");
    ASSERT_NE(first, nullptr);
    makeFactory();
    EXPECT_EQ(rig.Created("Plain"), first);  // alive: nothing new
    rig.engine.Step();
    EXPECT_FALSE(firstFactory);  // the factory's own object went at the end of the frame
    // The new object may take the old one's memory: the old handle stays
    // empty, since the destruction moved its generation on.
    const engine::Ref<engine::GameObject> firstHandle(*first);
    rig.engine.Destroy(*first);
    rig.engine.Step();
    EXPECT_FALSE(firstHandle);
    makeFactory();
    ASSERT_NE(rig.Created("Plain"), nullptr);  // made again: the factory's handle is alive
    EXPECT_FALSE(firstHandle);
    EXPECT_EQ(PrefabFactory::createdObjects().size(), 1u);
}
