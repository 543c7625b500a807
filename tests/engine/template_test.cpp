// Templates: registered by name, built once, copied deep at a pose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.hpp"

using namespace engine;
using engine_test::Bystander;
using engine_test::Journal;
using engine_test::Listener;
using engine_test::Recorder;

namespace {

// root (Recorder "root", Listener)
//   arm (Recorder "arm" -> partner: root's recorder)
//     hand (Bystander)
//   leg (Listener)
void BuildSoldier(GameObject& root) {
    auto& r = root.AddComponent<Recorder>("root");
    r.value = 7;
    root.AddComponent<Listener>();
    GameObject& arm = root.CreateChild("arm");
    arm.transform().SetLocalPosition({4, 0, 0});
    auto& a = arm.AddComponent<Recorder>("arm");
    a.value = 3;
    a.partner = &r;
    arm.CreateChild("hand").AddComponent<Bystander>();
    root.CreateChild("leg").AddComponent<Listener>();
}

}  // namespace

TEST(Templates, CopyIsDeepDepthFirstAndWakesWithTheTemplatesData) {
    Engine e;
    Engine::Scope s(e);
    Journal().clear();
    e.RegisterTemplate("Soldier", BuildSoldier);
    GameObject& tpl = e.Template("Soldier");
    EXPECT_TRUE(tpl.isTemplate());
    EXPECT_TRUE(Journal().empty()) << "templates never wake";
    EXPECT_EQ(&e.Template("Soldier"), &tpl) << "built once";

    GameObject& copy = e.Instantiate(tpl, {100, 50, 0}, Quaternion::identity());
    EXPECT_FALSE(copy.isTemplate());
    EXPECT_EQ(copy.name(), "Soldier");
    EXPECT_EQ(copy.transform().position(), Vector3(100, 50, 0));
    EXPECT_EQ(copy.transform().Find("arm")->position(), Vector3(104, 50, 0));

    // Depth first, transform first on each object.
    std::vector<std::string> order;
    for (auto* c : copy.GetComponentsInChildren<Component>(true))
        order.push_back(c->gameObject().name() + ":" + std::string(c->GetType().shortName()));
    std::vector<std::string> expected = {
        "Soldier:Transform", "Soldier:Recorder", "Soldier:Listener",
        "arm:Transform",     "arm:Recorder",     "hand:Transform",
        "hand:Bystander",    "leg:Transform",    "leg:Listener"};
    EXPECT_EQ(order, expected);

    // Woken in that order, each seeing the template's data.
    std::vector<std::string> woke = {"root.Awake", "root.OnEnable", "arm.Awake", "arm.OnEnable"};
    EXPECT_EQ(Journal(), woke);
    auto* root = copy.GetComponent<Recorder>();
    auto* arm = copy.transform().Find("arm")->GetComponent<Recorder>();
    EXPECT_EQ(root->valueSeenOnAwake, 7);
    EXPECT_EQ(arm->valueSeenOnAwake, 3);

    // References inside the copied hierarchy point into the copy.
    EXPECT_EQ(arm->partner.get(), root);
    EXPECT_NE(arm->partner.get(), tpl.GetComponent<Recorder>());
}

TEST(Templates, ReferencesOutsideTheCopyAreKept) {
    Engine e;
    Engine::Scope s(e);
    GameObject& outside = e.CreateObject("outside");
    auto& target = outside.AddComponent<Recorder>();
    e.RegisterTemplate("Pointer",
                       [&](GameObject& root) { root.AddComponent<Recorder>().partner = &target; });
    GameObject& copy = e.Instantiate(e.Template("Pointer"));
    EXPECT_EQ(copy.GetComponent<Recorder>()->partner.get(), &target);
}

// A copy of a few objects and one of many find the copies of what they refer
// to differently; both point every reference into the hierarchy at the copy.
TEST(Templates, ReferencesIntoSmallAndLargeCopiesPointAtTheCopies) {
    for (const int links : {2, 40}) {
        SCOPED_TRACE(links);
        Engine e;
        Engine::Scope s(e);
        GameObject& outside = e.CreateObject("outside");
        auto& stranger = outside.AddComponent<Recorder>("stranger");
        // A chain: each link refers to the one before it, the first to the root,
        // and the root to the last link and to something outside the copy.
        e.RegisterTemplate("Chain", [&, links](GameObject& root) {
            auto& head = root.AddComponent<Recorder>("head");
            Recorder* before = &head;
            for (int i = 0; i < links; ++i) {
                auto& link = root.CreateChild("link" + std::to_string(i))
                                 .AddComponent<Recorder>("link" + std::to_string(i));
                link.partner = before;
                before = &link;
            }
            head.partner = before;
            root.CreateChild("out").AddComponent<Recorder>("out").partner = &stranger;
        });
        GameObject& copy = e.Instantiate(e.Template("Chain"));
        auto* head = copy.GetComponent<Recorder>();
        std::vector<Recorder*> chain{head};
        for (int i = 0; i < links; ++i)
            chain.push_back(
                copy.transform().Find("link" + std::to_string(i))->GetComponent<Recorder>());
        EXPECT_EQ(head->partner.get(), chain.back());
        for (int i = 1; i <= links; ++i)
            EXPECT_EQ(chain[static_cast<std::size_t>(i)]->partner.get(),
                      chain[static_cast<std::size_t>(i) - 1])
                << "link " << i - 1;
        EXPECT_EQ(copy.transform().Find("out")->GetComponent<Recorder>()->partner.get(), &stranger);
    }
}

TEST(Templates, AnInactiveTemplateCopiesInactiveAndWakesWhenActivated) {
    Engine e;
    Engine::Scope s(e);
    Journal().clear();
    e.RegisterTemplate("Sleeper", [](GameObject& root) {
        root.AddComponent<Recorder>("z");
        root.SetActive(false);
    });
    GameObject& copy = e.Instantiate(e.Template("Sleeper"));
    e.Step();
    EXPECT_TRUE(Journal().empty());
    copy.SetActive(true);
    e.Step();
    std::vector<std::string> expected = {"z.Awake", "z.OnEnable", "z.Start", "z.Update",
                                         "z.LateUpdate"};
    EXPECT_EQ(Journal(), expected);
}

TEST(Templates, CopiesShareTheirNamesUntilOneIsRenamed) {
    Engine e;
    Engine::Scope s(e);
    e.RegisterTemplate("Soldier", BuildSoldier);
    GameObject& tpl = e.Template("Soldier");
    GameObject& a = e.Instantiate(tpl);
    GameObject& b = e.Instantiate(tpl);
    // Longer than a short string keeps inside itself.
    a.SetName("Soldier who was renamed");
    tpl.SetName("Renamed template");
    GameObject& c = e.Instantiate(tpl);
    EXPECT_EQ(a.name(), "Soldier who was renamed");
    EXPECT_EQ(b.name(), "Soldier");
    EXPECT_EQ(c.name(), "Renamed template");
    EXPECT_EQ(b.transform().Find("arm/hand")->gameObject().name(), "hand");
    // A copy's name outlives the copies it came with.
    DestroyImmediate(a);
    DestroyImmediate(c);
    EXPECT_EQ(b.name(), "Soldier");
    EXPECT_EQ(tpl.name(), "Renamed template");
}

// Those that follow moves take a fresh copy's colliders and sprites where they
// stand when they come in: placing the copy, loose or under a parent, is no
// move for their lists, and every write after it is one.
TEST(Templates, PlacingACopyIsNoMoveAndMovingItAfterIs) {
    Engine e;
    Engine::Scope s(e);
    e.RegisterTemplate("Soldier", BuildSoldier);
    GameObject& tpl = e.Template("Soldier");
    GameObject& holder = e.CreateObject("holder");
    std::vector<Ref<Transform>> moved;
    e.TakeMovedTransforms(moved);  // the engine lists moves from now on
    holder.transform().SetPosition({1, 2, 0});
    GameObject& loose = e.Instantiate(tpl, {100, 50, 0}, Quaternion::identity());
    GameObject& held = e.Instantiate(tpl, &holder.transform(), false);
    EXPECT_EQ(held.transform().position(), Vector3(1, 2, 0));
    e.TakeMovedTransforms(moved);
    EXPECT_EQ(moved, (std::vector<Ref<Transform>>{holder.transform()}));

    Transform& arm = *loose.transform().Find("arm");
    held.transform().SetLocalPosition({5, 0, 0});
    arm.SetLocalPosition({6, 0, 0});
    loose.transform().SetPosition({0, 0, 0});
    held.transform().SetLocalPosition({7, 0, 0});
    e.TakeMovedTransforms(moved);
    EXPECT_EQ(moved, (std::vector<Ref<Transform>>{held.transform(), arm, loose.transform()}));
}

TEST(Templates, UnknownTemplateNamesItself) {
    Engine e;
    try {
        e.Template("Nope");
        FAIL();
    } catch (const std::out_of_range& ex) {
        EXPECT_NE(std::string(ex.what()).find("Nope"), std::string::npos);
    }
}

TEST(Templates, FindingBuildsOnceAndAnUnknownNameFindsNothing) {
    Engine e;
    Engine::Scope s(e);
    int builds = 0;
    e.RegisterTemplate("Soldier", [&builds](GameObject& root) {
        ++builds;
        BuildSoldier(root);
    });
    EXPECT_EQ(e.FindTemplate("Nope"), nullptr);
    EXPECT_EQ(e.FindTemplate(""), nullptr);
    GameObject* found = e.FindTemplate("Soldier");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), "Soldier");
    e.Template("Soldier");
    e.FindTemplate("Soldier");
    EXPECT_EQ(builds, 1);
}

TEST(Templates, LookupsIncludeInactiveWhenAsked) {
    Engine e;
    Engine::Scope s(e);
    GameObject& root = e.CreateObject("root");
    GameObject& hidden = root.CreateChild("hidden");
    hidden.AddComponent<Listener>();
    hidden.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Listener>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Listener>(true), nullptr);
    EXPECT_EQ(hidden.GetComponentInParent<Transform>(true), &hidden.transform());
}
