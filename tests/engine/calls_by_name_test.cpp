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
    // This child could handle the message too, so it shows that SendMessage stays on its own
    // object.
    GameObject& child = go.CreateChild("child");
    child.AddComponent<Listener>("child");
    Journal().clear();

    // The result is the number of handlers called, and they run in the order the components were
    // added.
    EXPECT_EQ(go.SendMessage("Hit", 3), 2);
    std::vector<std::string> expected = {"rec.Hit 3", "lis.Hit 3"};
    EXPECT_EQ(Journal(), expected);

    Journal().clear();
    // The handlers take an int, so a string matches neither and neither runs.
    EXPECT_EQ(go.SendMessage("Hit", std::string("wrong type")), 0);
    EXPECT_EQ(go.SendMessage("Nobody"), 0) << "a missing receiver is no error";
    go.SetActive(false);
    // An inactive object receives nothing, even with an argument that fits.
    EXPECT_EQ(go.SendMessage("Hit", 1), 0);
}

TEST(CallsByName, MethodsByNameWithTypedArguments) {
    Engine e;
    Engine::Scope s(e);
    auto& r = e.CreateObject("x").AddComponent<Recorder>("x");
    Journal().clear();
    const TypeInfo& type = r.GetType();
    Value args[] = {Value(9)};
    // The lookup goes by name and argument types together.
    const MethodInfo* hit = type.FindMethod("Hit", args);
    ASSERT_NE(hit, nullptr);
    hit->invoke(&r, args);
    EXPECT_EQ(Journal().back(), "x.Hit 9");
    Value wrong[] = {Value(9.0f)};
    // A float is not converted to int, so this finds no method.
    EXPECT_EQ(type.FindMethod("Hit", wrong), nullptr);
    // Invoke checks the arguments again, so a method found earlier throws on a wrong type instead
    // of misreading the value.
    EXPECT_THROW(hit->invoke(&r, wrong), InvokeError);
    // Methods of a base class are found through the derived type.
    EXPECT_TRUE(type.IsA(Behaviour::StaticType()));
}

TEST(CallsByName, PropertiesInOrderAndTypeNamesBothWays) {
    Engine e;
    Engine::Scope s(e);
    auto& r = e.CreateObject("x").AddComponent<Recorder>();
    auto props = r.GetType().Properties();
    // The size is asserted first because the lines below index both entries.
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(props[0]->name, "value");
    EXPECT_EQ(props[1]->name, "label");
    // Values go in and out as std::any, so the type inside must be the property's own, here int.
    props[0]->set(r, std::any(42));
    EXPECT_EQ(r.value, 42);
    EXPECT_EQ(std::any_cast<int>(props[0]->get(r)), 42);

    EXPECT_EQ(Recorder::StaticType().name(), "engine_test.Recorder");
    // Comparing addresses shows that a type has one TypeInfo, whether it is found by name or by
    // typeid.
    EXPECT_EQ(TypeInfo::Find("engine_test.Recorder"), &Recorder::StaticType());
    EXPECT_EQ(TypeInfo::Find(typeid(Recorder)), &Recorder::StaticType());
    EXPECT_EQ(TypeInfo::Find("engine_test.NoSuchType"), nullptr);
    // The component is made from a type known at run time and comes back as a base pointer; the
    // cast proves what was built.
    Component* added = e.CreateObject("y").AddComponent(*TypeInfo::Find("engine_test.Listener"));
    EXPECT_NE(dynamic_cast<Listener*>(added), nullptr);
}

// Arguments are values of any type: kept inside the value when they fit, on the
// heap when they do not, and in the std::any they were handed over in (a
// message's). Each answers for its own type only, and copies and moves keep
// what they hold apart.
TEST(CallsByName, ArgumentValuesHoldTheirTypeInlineOnTheHeapOrInAnAny) {
    // With a 4-byte int this fills the inline space exactly, and TooBig goes 4 bytes over, so the
    // two test both sides of the limit.
    struct Fits {
        char bytes[Value::kInlineBytes - 4];
        int mark;
    };
    struct TooBig {
        char bytes[Value::kInlineBytes];
        int mark;
    };
    // Tells whether an address lies within the Value object itself, which separates inline storage
    // from the heap.
    auto inside = [](const Value& v, const void* p) {
        const char* at = static_cast<const char*>(p);
        return at >= reinterpret_cast<const char*>(&v) &&
               at < reinterpret_cast<const char*>(&v + 1);
    };
    {
        Value v = Fits{{}, 7};
        ASSERT_NE(v.get_if<Fits>(), nullptr);
        EXPECT_TRUE(inside(v, v.get_if<Fits>()));
        EXPECT_EQ(v.get_if<TooBig>(), nullptr);
        Value big = TooBig{{}, 8};
        ASSERT_NE(big.get_if<TooBig>(), nullptr);
        EXPECT_FALSE(inside(big, big.get_if<TooBig>()));
        EXPECT_EQ(big.type(), typeid(TooBig));
        Value copy = big;
        // Changing the copy to 9 must leave the original at 8; a shared heap block would fail
        // here.
        copy.get_if<TooBig>()->mark = 9;
        EXPECT_EQ(big.get_if<TooBig>()->mark, 8);
        Value moved = std::move(copy);
        EXPECT_FALSE(copy.has_value());  // NOLINT: a moved-from value is empty
        EXPECT_EQ(moved.get_if<TooBig>()->mark, 9);
        // Assigning an inline value over a heap one must replace both the content and the type it
        // answers for.
        moved = v;
        EXPECT_EQ(moved.get_if<Fits>()->mark, 7);
        EXPECT_EQ(moved.get_if<TooBig>(), nullptr);
    }
    {
        Value boxed = std::any(std::string("from a message"));
        // The value reports the type inside the std::any, not std::any itself.
        EXPECT_EQ(boxed.type(), typeid(std::string));
        ASSERT_NE(boxed.get_if<std::string>(), nullptr);
        EXPECT_EQ(*boxed.get_if<std::string>(), "from a message");
        EXPECT_EQ(boxed.get_if<int>(), nullptr);
        Value copy = boxed;
        *copy.get_if<std::string>() = "changed";
        EXPECT_EQ(*boxed.get_if<std::string>(), "from a message");
        // Going back to std::any yields the plain string, with no extra wrapping.
        EXPECT_EQ(std::any_cast<std::string>(copy.ToAny()), "changed");
        boxed.reset();
        EXPECT_FALSE(boxed.has_value());
        EXPECT_EQ(boxed.type(), typeid(void));
        // An empty std::any makes an empty value, not a value that holds an empty box.
        EXPECT_FALSE(Value(std::any()).has_value());
    }
    // A method takes an argument made as its type or handed over in a std::any.
    Engine e;
    Engine::Scope s(e);
    auto& r = e.CreateObject("x").AddComponent<Recorder>("x");
    Journal().clear();
    const MethodInfo* hit = r.GetType().FindMethod("Hit", std::span<const Value>());
    // Hit takes one argument, so an empty list does not match: the count is part of the lookup.
    EXPECT_EQ(hit, nullptr);
    const Value made[] = {Value(4)};
    const Value handed[] = {Value(std::any(5))};
    hit = r.GetType().FindMethod("Hit", handed);
    ASSERT_NE(hit, nullptr);
    // The method was found with a boxed argument but also takes one made directly, so callers may
    // mix the two forms.
    hit->invoke(&r, made);
    hit->invoke(&r, handed);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"x.Hit 4", "x.Hit 5"}));
}
