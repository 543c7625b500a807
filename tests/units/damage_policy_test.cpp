#include <gtest/gtest.h>

#include "ai/polymorphic_ai.hpp"
#include "engine/engine.hpp"
#include "map/map_controller.hpp"
#include "net/ids.hpp"
#include "objects/level_object_kinds.hpp"
#include "peer_group.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/damage_object.hpp"
#include "units/damage_policy.hpp"
#include "units/networked_unit.hpp"

// Stand-ins for kinds that other areas build: the policy knows them by class name.
// Remove each when its real class arrives.
namespace policy_test {
#define POLICY_KIND(Name)                        \
    class Name : public engine::Behaviour {      \
        KAVOX_COMPONENT(Name, engine::Behaviour) \
    };
POLICY_KIND(Boss)
POLICY_KIND(BossPiece)
POLICY_KIND(BossBlockWeapon)
POLICY_KIND(Mine)
POLICY_KIND(HeroTransport)
POLICY_KIND(HiddenExplosives)
POLICY_KIND(DoodadPiece)
// The tank is a unit of its owner, as the vehicles have it.
class Tank : public NetworkedUnit {
    KAVOX_COMPONENT(Tank, NetworkedUnit)
};
POLICY_KIND(Parachute)
KAVOX_REGISTER(Boss) {}
KAVOX_REGISTER(BossPiece) {}
KAVOX_REGISTER(BossBlockWeapon) {}
KAVOX_REGISTER(Mine) {}
KAVOX_REGISTER(HeroTransport) {}
KAVOX_REGISTER(HiddenExplosives) {}
KAVOX_REGISTER(DoodadPiece) {}
KAVOX_REGISTER(Tank) {}
KAVOX_REGISTER(Parachute) {}
}  // namespace policy_test

namespace {
using namespace policy_test;
using P = PolicyType;

class Policy : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};

    template <class T>
    T& Make(const char* name = "obj") {
        return engine_.CreateObject(name).AddComponent<T>();
    }
    NetworkedUnit& Brainless(bool mine) {
        auto& u = Make<NetworkedUnit>("brainless");
        u.SetOwner(mine ? PID::TargetServer() : PID(std::uint8_t{9}));
        return u;
    }
    NetworkedUnit& Mook(bool mine) {
        auto& u = Make<NetworkedUnit>("mook");
        u.gameObject().AddComponent<PolymorphicAI>();
        u.Awake();
        u.enemyAI = u.gameObject().GetComponent<PolymorphicAI>();
        u.SetOwner(mine ? PID::TargetServer() : PID(std::uint8_t{9}));
        return u;
    }
};

TEST_F(Policy, EveryTypeComesFromItsKind) {
    auto& hero = Make<TestMarvadiAnim>("hero");
    hero.isHero = true;
    auto& remoteHero = Make<TestMarvadiAnim>("hero2");
    remoteHero.isHero = true;
    remoteHero.SetOwner(PID(std::uint8_t{9}));
    auto& rescue = Make<TestMarvadiAnim>("caged");  // not an enemy either
    rescue.isHero = true;

    // A parachute on a hero: heroes are never local mooks.
    auto& chute = hero.gameObject().AddComponent<policy_test::Parachute>();
    auto& bossGo = engine_.CreateObject("boss");
    auto& piece = bossGo.AddComponent<BossPiece>();
    auto& tankGo = engine_.CreateObject("tank");
    auto& tank = tankGo.AddComponent<policy_test::Tank>();

    struct Case {
        const engine::Component* c;
        P expected;
    } cases[] = {
        {&hero, P::Hero_Local},
        {&remoteHero, P::Hero_Replicant},
        {&rescue, P::Hero_Local},
        {&Mook(true), P::Light_Local_Unit},
        {&Mook(false), P::Light_Remote_Unit},
        // An enemy without a brain is decided where it is owned, like one with.
        {&Make<NetworkedUnit>(), P::Light_Local_Unit},
        {&Brainless(false), P::Light_Remote_Unit},
        {&chute, P::Light_Remote_Unit},
        {&Make<Block>(), P::Block},
        {&Make<BossBlockWeapon>(), P::Block},
        {&Make<Boss>(), P::Boss},
        {&piece, P::Boss},
        {&tank, P::Light_Local_Unit},  // a tank passed as a component is a light unit
        {&Make<MapController>(), P::Scene_Owned},
        {&Make<HiddenExplosives>(), P::Scene_Owned},
        {&Make<HeroTransport>(), P::Scene_Owned},
        {&Make<Mine>(), P::Scene_Owned},
        {&Make<Doodad>(), P::Doodad},
        {&Make<DoodadPiece>(), P::Doodad},
        {nullptr, P::Unknown},
        {&Make<PolymorphicAI>(), P::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DamagePolicy::GetPolicyType(c.c), c.expected)
            << (c.c ? c.c->gameObject().name() + " " + c.c->GetType().name() : "null");

    // Scene objects are judged by what they and their children hold.
    auto& parent = engine_.CreateObject("holder");
    auto& child = engine_.CreateObject("child");
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Block>();
    child.SetActive(false);
    EXPECT_EQ(DamagePolicy::GetPolicyType(&parent), P::Block);
    EXPECT_EQ(DamagePolicy::GetPolicyType(&tankGo), P::Heavy_Local_Unit);
    // Another peer's tank too: a tank's scene object is never a replica.
    auto& theirTankGo = engine_.CreateObject("their tank");
    theirTankGo.AddComponent<policy_test::Tank>().SetOwner(PID(std::uint8_t{9}));
    EXPECT_EQ(DamagePolicy::GetPolicyType(&theirTankGo), P::Heavy_Local_Unit);
    EXPECT_EQ(DamagePolicy::GetPolicyType(&bossGo), P::Boss);
    EXPECT_EQ(DamagePolicy::GetPolicyType(&engine_.CreateObject("empty")), P::Unknown);
    EXPECT_EQ(DamagePolicy::GetPolicyType(static_cast<engine::GameObject*>(nullptr)), P::Unknown);
}

TEST_F(Policy, UnknownPartyIsAppliedHereAndNeverForwarded) {
    for (int i = 0; i < DamagePolicy::kTypes; ++i) {
        auto p = static_cast<P>(i);
        EXPECT_TRUE(DamagePolicy::AcceptDamage(p, P::Unknown));
        EXPECT_TRUE(DamagePolicy::AcceptBurn(P::Unknown, p));
        EXPECT_FALSE(DamagePolicy::NetworkDamage(p, P::Unknown));
        EXPECT_FALSE(DamagePolicy::NetworkBurn(P::Unknown, p));
    }
}

// What a party is on the other peer of a two-peer game.
P Mirror(P p) {
    switch (p) {
        case P::Hero_Local:
            return P::Hero_Replicant;
        case P::Hero_Replicant:
            return P::Hero_Local;
        case P::Light_Local_Unit:
            return P::Light_Remote_Unit;
        case P::Light_Remote_Unit:
            return P::Light_Local_Unit;
        default:
            return p;  // a tank is a heavy local unit on both
    }
}
bool Shared(P p) {
    return p == P::Scene_Owned || p == P::Block || p == P::Doodad || p == P::Boss;
}
// What a shared sender's hit lands on alike on every peer.
bool SharedReceiver(P p) {
    return Shared(p) || p == P::Heavy_Local_Unit;
}
// Only a scene object is heavy, and only ever as a local one; a sender is
// always a component.
bool Classified(P r, P s) {
    return r != P::Unknown && s != P::Unknown && r != P::Heavy_ReplicantUnit &&
           s != P::Heavy_Local_Unit && s != P::Heavy_ReplicantUnit;
}

// For every pair, in both modes: exactly one of two peers decides a hit and tells
// the other, or (between things every peer runs alike) both apply it and nobody
// is told.
TEST_F(Policy, OnePeerDecidesEachHitAndTheOtherIsTold) {
    for (GameMode mode : {GameMode::Campaign, GameMode::DeathMatch}) {
        GameModeController::SetGameMode(mode);
        for (int r = 0; r < DamagePolicy::kTypes; ++r)
            for (int s = 0; s < DamagePolicy::kTypes; ++s) {
                P rv = static_cast<P>(r), sd = static_cast<P>(s);
                if (!Classified(rv, sd)) continue;
                bool here = DamagePolicy::AcceptDamage(rv, sd);
                bool there = DamagePolicy::AcceptDamage(Mirror(rv), Mirror(sd));
                SCOPED_TRACE(testing::Message()
                             << "mode " << static_cast<int>(mode) << " r " << r << " s " << s);
                if (SharedReceiver(rv) && Shared(sd)) {
                    EXPECT_TRUE(here && there);
                    EXPECT_FALSE(DamagePolicy::NetworkDamage(rv, sd));
                    continue;
                }
                EXPECT_NE(here, there);
                bool tells = here ? DamagePolicy::NetworkDamage(rv, sd)
                                  : DamagePolicy::NetworkDamage(Mirror(rv), Mirror(sd));
                EXPECT_TRUE(tells);
                // Burns follow the same owners outside deathmatch's hero duels.
                if (mode == GameMode::Campaign) {
                    EXPECT_EQ(DamagePolicy::AcceptBurn(rv, sd), here);
                }
            }
    }
    GameModeController::SetGameMode(GameMode::Campaign);
}

TEST_F(Policy, DeathmatchLetsTheVictimDecideHeroDuels) {
    EXPECT_TRUE(DamagePolicy::AcceptDamage(P::Hero_Replicant, P::Hero_Local));
    EXPECT_FALSE(DamagePolicy::AcceptDamage(P::Hero_Local, P::Hero_Replicant));
    GameModeController::SetGameMode(GameMode::DeathMatch);
    EXPECT_FALSE(DamagePolicy::AcceptDamage(P::Hero_Replicant, P::Hero_Local));
    EXPECT_TRUE(DamagePolicy::AcceptDamage(P::Hero_Local, P::Hero_Replicant));
    // Burns keep their usual table.
    EXPECT_TRUE(DamagePolicy::AcceptBurn(P::Hero_Replicant, P::Hero_Local));
    GameModeController::SetGameMode(GameMode::Campaign);
}

TEST_F(Policy, ShortTableIsAnIndexError) {
    std::vector<BoolArray> table(3, BoolArray{{true, true, true}});
    EXPECT_TRUE(DamagePolicy::CheckMatrix(P::Light_Local_Unit, P::Hero_Local, table, false));
    EXPECT_THROW(DamagePolicy::CheckMatrix(P::Boss, P::Hero_Local, table, false),
                 std::out_of_range);
    EXPECT_FALSE(DamagePolicy::CheckMatrix(P::Boss, P::Unknown, table, false));
}

TEST_F(Policy, DamageRecordText) {
    DamageObject d(5, DamageType::Bullet, 100.0f, 50.0f, 1.0f, 2.0f, nullptr);
    EXPECT_EQ(ToString(d),
              "[ damage: 5] [ damageType: Bullet] [ damageSender: ] [ Force: 100, 50] ");
    EXPECT_EQ(DamageSenderAsNetObj(d), nullptr);
    auto& sender = Make<NetworkedUnit>("shooter");
    d.damageSender = &sender;
    EXPECT_EQ(DamageSenderAsNetObj(d), &sender);
}

}  // namespace

namespace {
using namespace policy_test;

// Every kind of party on two peers, each peer judging its own copies: for every
// receiver and sender, in both modes, exactly one peer applies a hit and tells
// the other, except between things that every peer runs alike, which both apply
// and nobody is told.
TEST(PolicyOnTwoPeers, EveryPairIsDecidedByExactlyOnePeer) {
    PeerGroup peers;
    peers.Add(6);  // the host
    peers.Add(7);
    peers.Connect();
    struct Party {
        const char* name;
        bool shared;          // run alike by every peer
        bool sharedReceiver;  // hit alike on every peer by what every peer runs
    };
    const Party parties[] = {{"host's hero", false, false},
                             {"client's hero", false, false},
                             {"mook with a brain", false, false},
                             {"mook without a brain", false, false},
                             {"client's mook", false, false},
                             {"host's tank", false, true},
                             {"client's tank", false, true},
                             {"block", true, true},
                             {"doodad", true, true},
                             {"map controller", true, true},
                             {"boss piece", true, true}};
    constexpr std::size_t kParties = std::size(parties);
    // Each party's policy type as seen on each peer, as a receiver (a tank is
    // hit as its scene object) and as a sender (a tank shoots as its unit).
    PolicyType seen[2][kParties], seenSending[2][kParties];
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            auto make = [&](const char* name) -> engine::GameObject& {
                auto& go = engine::GameObject::Create(name);
                RegisterDeterministic(go);
                return go;
            };
            auto hero = [&](const char* name, std::uint8_t owner) {
                auto& u = make(name).AddComponent<TestMarvadiAnim>();
                u.isHero = true;
                u.SetOwner(PID(owner));
                return &u;
            };
            auto mook = [&](const char* name, bool brain, PID owner) {
                auto& go = make(name);
                auto& u = go.AddComponent<NetworkedUnit>();
                if (brain) u.enemyAI = &go.AddComponent<PolymorphicAI>();
                u.SetOwner(owner);
                return &u;
            };
            auto tank = [&](const char* name, PID owner) {
                auto& t = make(name).AddComponent<policy_test::Tank>();
                t.SetOwner(owner);
                return &t;
            };
            const engine::Component* c[kParties] = {
                hero("host's hero", 6),
                hero("client's hero", 7),
                mook("mook with a brain", true, PID::TargetServer()),
                mook("mook without a brain", false, PID::TargetServer()),
                mook("client's mook", false, PID(std::uint8_t{7})),
                tank("host's tank", PID::TargetServer()),
                tank("client's tank", PID(std::uint8_t{7})),
                &make("block").AddComponent<Block>(),
                &make("doodad").AddComponent<Doodad>(),
                &make("map controller").AddComponent<MapController>(),
                &make("boss piece").AddComponent<BossPiece>(),
            };
            for (std::size_t k = 0; k < kParties; ++k) {
                const bool isTank = dynamic_cast<const policy_test::Tank*>(c[k]) != nullptr;
                seenSending[i][k] = DamagePolicy::GetPolicyType(c[k]);
                seen[i][k] =
                    isTank ? DamagePolicy::GetPolicyType(&c[k]->gameObject()) : seenSending[i][k];
            }
            return 0;
        });
    for (GameMode mode : {GameMode::Campaign, GameMode::DeathMatch})
        for (std::size_t r = 0; r < kParties; ++r)
            for (std::size_t s = 0; s < kParties; ++s) {
                SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << ": "
                                                << parties[s].name << " hits " << parties[r].name);
                bool applies[2], tells[2];
                for (std::size_t i = 0; i < 2; ++i)
                    peers.On(i, [&] {
                        GameModeController::SetGameMode(mode);
                        const PolicyType rv = seen[i][r], sd = seenSending[i][s];
                        applies[i] = DamagePolicy::AcceptDamage(rv, sd);
                        tells[i] = applies[i] && DamagePolicy::NetworkDamage(rv, sd);
                        GameModeController::SetGameMode(GameMode::Campaign);
                        return 0;
                    });
                if (parties[r].sharedReceiver && parties[s].shared) {
                    EXPECT_TRUE(applies[0] && applies[1]);
                    EXPECT_FALSE(tells[0] || tells[1]);
                } else {
                    EXPECT_NE(applies[0], applies[1]);
                    EXPECT_TRUE(tells[0] || tells[1]);
                }
            }
}

}  // namespace
