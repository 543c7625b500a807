// The registry of network ids: numbering an object with its components, the
// names the ids take, reuse of a dead object's id, and destroyed ids.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "net/network_object.hpp"
#include "net/registry.hpp"

namespace {

class Registered : public ::testing::Test {
  protected:
    void SetUp() override { Registry::Reset(); }
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
};

}  // namespace

TEST_F(Registered, AnObjectAndItsComponentsTakeNumbersInOrderWithTheirTextForms) {
    auto& crate = engine_.CreateObject("Crate");
    auto& net = crate.AddComponent<NetworkObject>();
    auto& lid = crate.CreateChild("Lid");
    Registry::RegisterDeterminsiticGameObject(crate);
    auto& barrel = engine_.CreateObject("Crate");  // the same text forms again
    Registry::RegisterDeterminsiticGameObject(barrel);

    const struct {
        engine::Object* object;
        std::uint32_t number;
        std::uint16_t component;
        const char* name;
    } expected[] = {
        {&crate, 0, 0, "Crate"},
        {&crate.transform(), 0, 1, "Crate (engine.Transform)"},
        {&net, 0, 2, "Crate (NetworkObject)"},
        {&lid.transform(), 0, 3, "Lid (engine.Transform)"},
        {&barrel, 1, 0, "Crate"},
        {&barrel.transform(), 1, 1, "Crate (engine.Transform)"},
    };
    for (const auto& e : expected) {
        NID id = Registry::GetNID(*e.object);
        EXPECT_EQ(id.GameObjectID(), e.number) << e.name;
        EXPECT_EQ(id.ComponentID(), e.component) << e.name;
        EXPECT_EQ(id.objName(), e.name);
        EXPECT_TRUE(id.OwnerID() == PID::TargetServer()) << e.name;
        EXPECT_EQ(Registry::GetObject(id), e.object) << e.name;
    }
    EXPECT_EQ(Registry::Count(), 6u);
    EXPECT_EQ(Registry::GetNID(lid), NID::NoID());  // the child object itself has no number
}

TEST_F(Registered, ADeadObjectsIdIsFreeAgainButALiveOneKeepsIt) {
    auto& first = engine_.CreateObject("First");
    NID id(SID(1), PID::TargetServer(), 7, 0);
    ASSERT_TRUE(Registry::RegisterObject(id, &first));
    auto& second = engine_.CreateObject("Second");
    EXPECT_FALSE(Registry::RegisterObject(id, &second));
    EXPECT_FALSE(Registry::RegisterObject(NID(SID(1), PID::TargetServer(), 8, 0), &first));
    EXPECT_FALSE(Registry::RegisterObject(id, nullptr));

    engine_.DestroyImmediate(first);
    EXPECT_TRUE(Registry::IsDestroyed(id));
    EXPECT_EQ(Registry::GetObject(id), nullptr);
    ASSERT_TRUE(Registry::RegisterObject(id, &second));
    EXPECT_EQ(Registry::GetObject(id), &second);
    EXPECT_EQ(Registry::GetNID(second).objName(), "Second");
    // An object made later in the freed object's place has no id of its own.
    auto& third = engine_.CreateObject("Third");
    EXPECT_EQ(Registry::GetNID(third), NID::NoID());
}

TEST_F(Registered, DestroyedIdsFindNothingUntilTheReset) {
    std::vector<engine::GameObject*> objects;
    std::vector<NID> ids;
    for (std::uint32_t i = 0; i < 300; ++i) {
        objects.push_back(&engine_.CreateObject("Block"));
        ids.emplace_back(SID(1), PID::TargetServer(), i, 0);
        ASSERT_TRUE(Registry::RegisterObject(ids.back(), objects.back()));
    }
    for (std::uint32_t i = 0; i < 300; i += 3) Registry::DestroyedMapObjects().push_back(ids[i]);
    for (std::uint32_t i = 0; i < 300; ++i) {
        const bool gone = i % 3 == 0;
        EXPECT_EQ(Registry::GetObject(ids[i]), gone ? nullptr : objects[i]) << i;
        EXPECT_EQ(Registry::IsDestroyed(ids[i]), gone) << i;
    }
    // Found after the list has grown since the last look-up.
    Registry::DestroyedMapObjects().push_back(ids[1]);
    EXPECT_EQ(Registry::GetObject(ids[1]), nullptr);
    Registry::Reset();
    EXPECT_TRUE(Registry::DestroyedMapObjects().empty());
    ASSERT_TRUE(Registry::RegisterObject(ids[0], objects[0]));
    EXPECT_EQ(Registry::GetObject(ids[0]), objects[0]);
}

TEST_F(Registered, IdsThatDifferOnlyInSessionOwnerOrComponentAreApart) {
    // The level's objects take the counter's numbers; ids that share a number
    // with them but not their session, owner or component are other ids.
    std::vector<engine::GameObject*> level;
    for (int i = 0; i < 3; ++i) {
        level.push_back(&engine_.CreateObject("Block"));
        Registry::RegisterDeterminsiticObject(*level.back());
    }
    const NID first = Registry::GetNID(*level[0]);
    ASSERT_EQ(first.GameObjectID(), 0u);
    const NID others[] = {
        NID(SID(static_cast<std::uint8_t>(first.Sid().AsByte() + 1)), PID::TargetServer(), 0, 0),
        NID(first.Sid(), PID(std::uint8_t{6}), 0, 0), NID(first.Sid(), PID::TargetServer(), 0, 1),
        NID(first.Sid(), PID::TargetServer(), 5000000, 0),  // far past the counter
    };
    std::vector<engine::GameObject*> theirs;
    for (const NID& id : others) {
        EXPECT_EQ(Registry::GetObject(id), nullptr) << id.ToString();
        EXPECT_FALSE(Registry::IsKeyInUse(id)) << id.ToString();
        theirs.push_back(&engine_.CreateObject("Other"));
        ASSERT_TRUE(Registry::RegisterObject(id, theirs.back())) << id.ToString();
    }
    for (std::size_t i = 0; i < std::size(others); ++i) {
        EXPECT_EQ(Registry::GetObject(others[i]), theirs[i]) << others[i].ToString();
        EXPECT_TRUE(Registry::GetNID(*theirs[i]) == others[i]) << others[i].ToString();
    }
    EXPECT_EQ(Registry::GetObject(first), level[0]);
    EXPECT_EQ(Registry::Count(), 3u + std::size(others));

    // A dead entry of either kind is replaced, and the count stays.
    engine_.DestroyImmediate(*level[1]);
    engine_.DestroyImmediate(*theirs[0]);
    auto& again = engine_.CreateObject("Again");
    auto& twice = engine_.CreateObject("Twice");
    const NID second(first.Sid(), PID::TargetServer(), 1, 0);
    ASSERT_TRUE(Registry::RegisterObject(second, &again));
    ASSERT_TRUE(Registry::RegisterObject(others[0], &twice));
    EXPECT_EQ(Registry::GetObject(second), &again);
    EXPECT_EQ(Registry::GetObject(others[0]), &twice);
    EXPECT_EQ(Registry::GetNID(twice).objName(), "Twice");
    EXPECT_EQ(Registry::GetObject(first), level[0]);
    EXPECT_EQ(Registry::Count(), 3u + std::size(others));
}
