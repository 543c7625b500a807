// Messages by name, methods by name with typed arguments, property tables and
// type names.
#include <gtest/gtest.h>

#include "fixtures.hpp"

using namespace engine;
using engine_test::Bystander;
using engine_test::Journal;
using engine_test::Listener;
using engine_test::Recorder;

TEST(CallsByName, AMessageReachesEveryHandlerAndNoOther) {
    Engine e;
    Engine::Scope s(e);
    GameObject& go = e.CreateObject("target");
    go.AddComponent<Recorder>("rec");
    go.AddComponent<Bystander>();
    go.AddComponent<Listener>("lis");
    GameObject& child = go.CreateChild("child");
    child.AddComponent<Listener>("child");
    Journal().clear();

    EXPECT_EQ(go.SendMessage("Hit", 3), 2);
    std::vector<std::string> expected = {"rec.Hit 3", "lis.Hit 3"};
    EXPECT_EQ(Journal(), expected);

    Journal().clear();
    EXPECT_EQ(go.SendMessage("Hit", std::string("wrong type")), 0);
    EXPECT_EQ(go.SendMessage("Nobody"), 0) << "a missing receiver is no error";
    go.SetActive(false);
    EXPECT_EQ(go.SendMessage("Hit", 1), 0);
}

TEST(CallsByName, MethodsByNameWithTypedArguments) {
    Engine e;
    Engine::Scope s(e);
    auto& r = e.CreateObject("x").AddComponent<Recorder>("x");
    Journal().clear();
    const TypeInfo& type = r.GetType();
    std::any args[] = {std::any(9)};
    const MethodInfo* hit = type.FindMethod("Hit", args);
    ASSERT_NE(hit, nullptr);
    hit->invoke(&r, args);
    EXPECT_EQ(Journal().back(), "x.Hit 9");
    std::any wrong[] = {std::any(9.0f)};
    EXPECT_EQ(type.FindMethod("Hit", wrong), nullptr);
    EXPECT_THROW(hit->invoke(&r, wrong), InvokeError);
    // Methods of a base class are found through the derived type.
    EXPECT_TRUE(type.IsA(Behaviour::StaticType()));
}

TEST(CallsByName, PropertiesInOrderAndTypeNamesBothWays) {
    Engine e;
    Engine::Scope s(e);
    auto& r = e.CreateObject("x").AddComponent<Recorder>();
    auto props = r.GetType().Properties();
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(props[0]->name, "value");
    EXPECT_EQ(props[1]->name, "label");
    props[0]->set(r, std::any(42));
    EXPECT_EQ(r.value, 42);
    EXPECT_EQ(std::any_cast<int>(props[0]->get(r)), 42);

    EXPECT_EQ(Recorder::StaticType().name(), "engine_test.Recorder");
    EXPECT_EQ(TypeInfo::Find("engine_test.Recorder"), &Recorder::StaticType());
    EXPECT_EQ(TypeInfo::Find(typeid(Recorder)), &Recorder::StaticType());
    EXPECT_EQ(TypeInfo::Find("engine_test.NoSuchType"), nullptr);
    Component* added = e.CreateObject("y").AddComponent(*TypeInfo::Find("engine_test.Listener"));
    EXPECT_NE(dynamic_cast<Listener*>(added), nullptr);
}
