// Received states shown on a peer that does not own the object: which states are
// kept, the blend between the two around this peer's time for the owner, the
// switch of step kinds, the clamp before the first state, the owner clearing
// its own, and whose states are taken at all.

#include <gtest/gtest.h>

#include "net/sync_controller.hpp"
#include "test_unit.hpp"

namespace {

// One peer (6) showing a unit owned by peer 7, whose clock it reads as T = 10 s.
class ShownStates : public ::testing::Test {
  protected:
    void SetUp() override {
        PID::SetMyID(6);
        Connect::SetPeerClock(PID(std::uint8_t{7}), 10.0 + SyncController::SendInterval, 0.0);
        auto& go = engine::GameObject::Create("Unit");
        unit = &go.AddComponent<TestUnit>();
        Registry::RegisterDeterminsiticGameObject(go);
        unit->SetOwner(PID(std::uint8_t{7}));
        unit->syncronize = true;
    }
    void Receive(std::initializer_list<std::pair<float, float>> stampsAndX) {
        for (auto [stamp, x] : stampsAndX)
            unit->AddState(State(unit->Nid(), stamp, {WireValue(x)}));
    }
    std::vector<float> Stamps() const {
        std::vector<float> out;
        for (const State& s : unit->States()) out.push_back(s.timeStamp);
        return out;
    }

    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    TestUnit* unit = nullptr;
};

TEST_F(ShownStates, TheStatesAroundTheOwnersTimeAreBlended) {
    ASSERT_NEAR(Connect::GetInterpTime(PID(std::uint8_t{7})), 10.0, 1e-6);
    Receive({{10.75f, 8.0f}, {9.75f, 0.0f}});  // out of order: kept in stamp order
    EXPECT_EQ(Stamps(), (std::vector<float>{9.75f, 10.75f}));
    unit->RunSync();
    EXPECT_NEAR(unit->x, 2.0f, 1e-4f);  // a quarter of the way from 9.75 s to 10.75 s
}

TEST_F(ShownStates, ElapsedStatesGoExceptTheNewestOfThem) {
    Receive({{8.0f, 1.0f}, {9.0f, 2.0f}, {11.0f, 6.0f}});
    unit->RunSync();
    EXPECT_EQ(Stamps(), (std::vector<float>{9.0f, 11.0f}));
    EXPECT_NEAR(unit->x, 4.0f, 1e-4f);
    // Once every state is due only the newest is held, unchanged.
    unit->AddState(State(unit->Nid(), 9.5f, {WireValue(3.0f)}));
    Connect::SetPeerClock(PID(std::uint8_t{7}), 20.0 + SyncController::SendInterval, 0.0);
    unit->RunSync();
    EXPECT_EQ(Stamps(), (std::vector<float>{11.0f}));
    EXPECT_EQ(unit->x, 6.0f);
}

TEST_F(ShownStates, BeforeTheFirstStateTheOldestIsShown) {
    Receive({{10.25f, 4.0f}, {10.75f, 8.0f}});  // both later than T: the fraction is -1
    unit->RunSync();
    EXPECT_EQ(Stamps(), (std::vector<float>{10.25f, 10.75f}));
    EXPECT_EQ(unit->x, 4.0f);
}

// The owner's time read seconds behind its stamps: the copy shows the owner a
// second behind its newest state, and holds nothing older but the state it
// moves on from.
TEST_F(ShownStates, ACopyStandsNoMoreThanASecondBehindTheNewestState) {
    Receive({{12.0f, 0.0f}, {12.5f, 2.0f}, {13.5f, 4.0f}, {14.0f, 8.0f}});
    EXPECT_EQ(Stamps(), (std::vector<float>{12.5f, 13.5f, 14.0f}));
    unit->RunSync();
    EXPECT_NEAR(unit->x, 3.0f, 1e-4f);  // at 13 s: halfway from 12.5 s to 13.5 s
}

TEST_F(ShownStates, TheOwnerClearsWhatItReceivedAndShowsNothing) {
    unit->SetOwner(PID(std::uint8_t{6}));
    unit->x = 1.0f;
    Receive({{9.0f, 5.0f}, {11.0f, 7.0f}});
    unit->RunSync();
    EXPECT_TRUE(unit->States().empty());
    EXPECT_EQ(unit->x, 1.0f);
}

TEST(Interpolation, StepKindsSwitchOnlyPastTheMiddleAndBlendsClamp) {
    struct Case {
        WireValue prev, next;
        bool interpolate;
        float f;
        WireValue expected;
    };
    const std::vector<Case> cases = {
        {std::int32_t{1}, std::int32_t{2}, true, 0.5f, std::int32_t{1}},
        {std::int32_t{1}, std::int32_t{2}, true, 0.5001f, std::int32_t{2}},
        {false, true, true, 0.5f, false},
        {false, true, true, 0.75f, true},
        {1.0f, 3.0f, false, 0.5f, 1.0f},
        {1.0f, 3.0f, false, 0.6f, 3.0f},
        {1.0f, 3.0f, true, 0.25f, 1.5f},
        {1.0f, 3.0f, true, -0.5f, 1.0f},
        {1.0f, 3.0f, true, 1.5f, 3.0f},
        {engine::Vector2{0, 0}, engine::Vector2{4, 8}, true, 2.0f, engine::Vector2{4, 8}},
        {WireValue{}, 3.0f, true, 0.5f, WireValue{}},
        {WireValue{}, 3.0f, true, 0.75f, 3.0f},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        WireValue got = NetworkObject::TryInterpolateValue(c.prev, c.next, c.interpolate, c.f);
        SCOPED_TRACE("case " + std::to_string(i));
        ASSERT_EQ(got.type(), c.expected.type());
        if (auto* v = std::any_cast<std::int32_t>(&got)) {
            EXPECT_EQ(*v, std::any_cast<std::int32_t>(c.expected));
        }
        if (auto* v = std::any_cast<bool>(&got)) {
            EXPECT_EQ(*v, std::any_cast<bool>(c.expected));
        }
        if (auto* v = std::any_cast<float>(&got)) {
            EXPECT_FLOAT_EQ(*v, std::any_cast<float>(c.expected));
        }
        if (auto* v = std::any_cast<engine::Vector2>(&got)) {
            EXPECT_FLOAT_EQ(v->x, std::any_cast<engine::Vector2>(c.expected).x);
            EXPECT_FLOAT_EQ(v->y, std::any_cast<engine::Vector2>(c.expected).y);
        }
    }
}

// A unit whose synced state names what it rides.
class RidingUnit : public NetworkObject {
    KAVOX_COMPONENT(RidingUnit, NetworkObject)

  public:
    engine::Object* Rides() const { return rides; }
    void SetRides(engine::Object* o) {
        rides = o;
        ++ridesSet;
    }
    engine::Object* rides = nullptr;
    int ridesSet = 0;
};

}  // namespace

KAVOX_REGISTER(RidingUnit) {
    t.Property("Rides", &RidingUnit::Rides, &RidingUnit::SetRides, {"Syncronize"});
}

namespace {

// A state waits for its time; what it names may be destroyed before then, and
// the state then names nothing (the unit rides nothing) instead of the object
// that is gone.
TEST_F(ShownStates, AStateNamingAnObjectDestroyedBeforeItIsShownNamesNothing) {
    auto& go = engine::GameObject::Create("Rider");
    auto& rider = go.AddComponent<RidingUnit>();
    Registry::RegisterDeterminsiticGameObject(go);
    rider.SetOwner(PID(std::uint8_t{7}));
    rider.syncronize = true;
    auto& lift = engine::GameObject::Create("Lift");
    auto& crate = engine::GameObject::Create("Crate");
    rider.AddState(State(rider.Nid(), 9.0f, {WireValue(static_cast<engine::Object*>(&lift))}));
    rider.AddState(State(rider.Nid(), 11.0f, {WireValue(static_cast<engine::Object*>(&crate))}));
    engine::DestroyImmediate(lift);
    rider.RunSync();  // halfway between the two: the earlier state's object
    EXPECT_EQ(rider.ridesSet, 1);
    EXPECT_EQ(rider.rides, nullptr);
    Connect::SetPeerClock(PID(std::uint8_t{7}), 10.75 + SyncController::SendInterval, 0.0);
    rider.RunSync();
    EXPECT_EQ(rider.rides, &crate);
}

// Three peers: only the owner's states move an object on the others.
TEST(PropertySyncSenders, OnlyTheOwnersStatesAreTaken) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
    peers.Step(6);
    std::vector<TestUnit*> units = UnitOnEach(peers, PID(std::uint8_t{7}));
    // Peer 8 claims the unit for itself and sends its states.
    peers.On(2, [&] {
        units[2]->SetOwner(PID(std::uint8_t{8}));
        units[2]->x = 50.0f;
        units[2]->EnableSyncing(true, true);
    });
    peers.Step(30);
    EXPECT_EQ(units[0]->x, 0.0f);
    EXPECT_EQ(units[1]->x, 0.0f);
    EXPECT_TRUE(units[0]->States().empty());
    // The owner's do.
    peers.On(1, [&] {
        units[1]->x = 4.0f;
        units[1]->EnableSyncing(true, true);
    });
    peers.Step(30);
    EXPECT_EQ(units[0]->x, 4.0f);
    EXPECT_EQ(units[2]->x, 50.0f);  // it owns the unit in its own eyes and shows nothing received
}

}  // namespace
