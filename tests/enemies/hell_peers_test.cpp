// The hell's enemies on three loopback peers, the host owning them. The
// host's hell dog eats a corpse: every peer sees it spit four eggs (once, not
// once for every peer), and the host alone hatches them, so every peer has the
// same four new dogs, each grown from its egg. A corpse of the undead trooper
// by a hero rises once on every peer, at about the same moment; a silenced
// kill keeps it down everywhere. A joiner can neither change the host's dog nor
// make a dog grow from an egg. Strung-up skinned mooks twitch, and their ropes
// turn, alike on every peer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "core/random/effects_random.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/hell/hell_dog.hpp"
#include "enemies/hell/hell_dog_egg.hpp"
#include "enemies/hell/skinned_mook.hpp"
#include "enemies/hell/undead_suicide.hpp"
#include "enemies/hell/undead_trooper.hpp"
#include "enemies/mook_trooper.hpp"
#include "enemy_fixture.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/map_data.hpp"
#include "net/connect.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/xandru_rope.hpp"
#include "projectiles/shot_words.hpp"

namespace {
using namespace enemy_test;
using T = EnemyActionType;

constexpr std::size_t kPeers = 3;

class HellPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<Wystrel*> heroes;

    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 48, 10);
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [] {
                InstantiationController::AddSpawnable(
                    {hell_templates::kHellDog, hell_templates::kHellDog});
            });
        for (auto& e : peers.engines)
            e->RegisterTemplate(hell_templates::kHellDog, [](engine::GameObject& go) {
                auto& d = go.AddComponent<HellDog>();
                d.health = d.maxHealth = 1;
                d.babyPrefab = hell_templates::kHellDogEgg;
                go.AddComponent<PathAgent>();
                go.AddComponent<HellDogAI>();
            });
        peers.OnEach<MapController>("Map");
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [] {
                RunSeeds::Fix(4242);
                return 0;
            });
        // The new dogs only stand: the host's dog eats on a queue of its own.
        PolymorphicAI::thinkingEnabled = false;
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }

    template <class U>
    std::vector<engine::Ref<U>> Everywhere(int c, int health) {
        std::vector<engine::Ref<U>> out;
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                auto& go = engine::GameObject::Create("unit");
                auto& u = go.AddComponent<U>();
                u.health = u.maxHealth = health;
                u.SetXY(16.0f * c, kFloor);
                u.SetPosition();
                go.AddComponent<PathAgent>();
                if constexpr (std::is_same_v<U, HellDog>) {
                    u.babyPrefab = hell_templates::kHellDogEgg;
                    go.AddComponent<HellDogAI>();
                } else if constexpr (std::is_same_v<U, UndeadTrooper>) {
                    go.AddComponent<UndeadTrooperAI>();
                } else if constexpr (std::is_same_v<U, MookSuicideUndead>) {
                    go.AddComponent<UndeadSuicideAI>();
                }
                RegisterDeterministic(go);
                out.push_back(engine::Ref<U>(&u));
                return 0;
            });
        return out;
    }
    // The host's dog beside a corpse on every peer, set to eat it (the others
    // hear of it by the sync).
    std::vector<engine::Ref<HellDog>> DogAtACorpse() {
        auto dogs = Everywhere<HellDog>(10, 1);
        auto corpses = Everywhere<MookTrooper>(10, 1);
        peers.Step(2);
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                corpses[i]->health = 0;
                corpses[i]->SetActionState(ActionState::Dead);
                return 0;
            });
        peers.On(0, [&] {
            dogs[0]->enemyAI->ClearActionQueue(false);
            dogs[0]->enemyAI->AddAction(T::UseSpecial, 60.0f);
            return 0;
        });
        return dogs;
    }
    void HeroesAt(int c) {
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                heroes.push_back(&PeerHero(PID(std::uint8_t{6}), 16.0f * c));
                return 0;
            });
    }
    int Count(std::size_t i, auto pred) {
        return peers.On(i, [&] {
            int n = 0;
            for (HellDog* d : engine::Engine::Current().FindObjectsOfType<HellDog>())
                n += pred(*d) ? 1 : 0;
            return n;
        });
    }
};

TEST_F(HellPeers, TheHostsDogSpitsFourEggsEverywhereAndFourDogsHatchOnce) {
    auto dogs = DogAtACorpse();
    for (int f = 0; f < 900; ++f) peers.Step(1);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(peers.On(i, [&] { return dogs[i]->eggsSpat; }), 4) << "one change, not three";
        EXPECT_EQ(Count(i, [](HellDog&) { return true; }), 5) << "the dog and four hatched";
        // Each new dog grew out of its egg: its first change will spit two.
        EXPECT_EQ(Count(i, [](HellDog& d) { return d.babiesToMake == 2 && !d.spittingBabies; }), 4);
        EXPECT_EQ(
            peers.On(
                i, [] { return engine::Engine::Current().FindObjectsOfType<HellDogEgg>().size(); }),
            0u);
    }
}

// The eggs are the host's dog's word: a joiner whose copy of the dog stands
// two cells off still has each egg leave where the host's did, so its eggs
// land where the host's landed, and one dog hatches from each.
TEST_F(HellPeers, TheHostsDogsEggsLandWhereTheHostsDidOnEveryPeer) {
    auto dogs = DogAtACorpse();
    // Where each peer's eggs stood last, the column each landed in. Eggs are
    // told apart by their handles: one that goes may leave its place in memory
    // to the next.
    std::vector<std::map<std::pair<std::uint32_t, std::uint32_t>, float>> last(kPeers);
    for (int f = 0; f < 900; ++f) {
        peers.On(1, [&] {
            dogs[1]->SetXY(16.0f * 12, dogs[1]->y);
            dogs[1]->SetPosition();
            return 0;
        });
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                for (HellDogEgg* egg : engine::Engine::Current().FindObjectsOfType<HellDogEgg>())
                    if (!egg->gameObject().IsDestroyRequested())
                        last[i][{egg->slot(), egg->generation()}] = egg->x;
                return 0;
            });
    }
    std::vector<std::vector<int>> landed(kPeers);
    for (std::size_t i = 0; i < kPeers; ++i) {
        for (const auto& [egg, x] : last[i]) landed[i].push_back(Map::GetCollumn(x));
        std::sort(landed[i].begin(), landed[i].end());
    }
    ASSERT_EQ(landed[0].size(), 4u) << "the host's dog spat four eggs";
    for (std::size_t i = 1; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(landed[i], landed[0]);
        EXPECT_EQ(Count(i, [](HellDog&) { return true; }), 5) << "the dog and four hatched";
    }
}

// Only the dog's owner tells of its eggs.
TEST_F(HellPeers, AnEggIsTakenOnlyFromTheDogsOwner) {
    auto dogs = Everywhere<HellDog>(10, 1);
    peers.Step(2);
    auto eggs = [&](std::size_t i) {
        return peers.On(
            i, [] { return engine::Engine::Current().FindObjectsOfType<HellDogEgg>().size(); });
    };
    auto tell = [&](std::size_t from, std::uint32_t count) {
        peers.On(from, [&] {
            HellDog* d = dogs[from].get();
            Networking::RPC(
                PID::TargetOthers(),
                RpcSignature::Static<ProjectileController>("EnemyWeaponShotFromOwnerRPC"), false,
                static_cast<TestMarvadiAnim*>(d),
                static_cast<int>(shot_words::EnemySerial(count, 3)), Connect::Timef(), d->x,
                d->y + 12.0f, 40.0f, 350.0f, 0.0f, 5, 0.0f, 0.0f, -2);
            return 0;
        });
    };
    tell(1, 500);
    peers.Step(5);
    EXPECT_EQ(eggs(0), 0u) << "a joiner's egg for the host's dog";
    EXPECT_EQ(eggs(2), 0u);
    tell(0, 501);
    peers.Step(5);
    EXPECT_EQ(eggs(1), 1u) << "the owner's";
    EXPECT_EQ(eggs(2), 1u);
}

TEST_F(HellPeers, AJoinerCanNeitherChangeTheHostsDogNorHatchOne) {
    auto dogs = Everywhere<HellDog>(10, 1);
    peers.Step(2);
    peers.On(1, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*dogs[1], "TransformIntoMegaDogRPC"),
                        true, double{Connect::Timef()});
        Networking::RPC(PID::TargetOthers(), RpcSignature(*dogs[1], "GrowFromEgg"), true);
        return 0;
    });
    peers.Step(3);
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_FALSE(dogs[i]->spittingBabies);
        EXPECT_EQ(dogs[i]->growingFrames, 0);
        EXPECT_EQ(dogs[i]->babiesToMake, 4);
    }
}

TEST_F(HellPeers, AnUndeadCorpseByAHeroRisesOnceOnEveryPeerAndASilencedKillKeepsItDown) {
    auto undead = Everywhere<UndeadTrooper>(20, 1);
    HeroesAt(16);
    peers.Step(2);
    auto kill = [&](DamageType type) {
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                undead[i]->Damage(5, type, 0.0f, 0.0f, -1, nullptr, undead[i]->x, undead[i]->y);
                return 0;
            });
    };
    kill(DamageType::Bullet);
    std::vector<int> roseAt(kPeers, -1);
    for (int f = 0; f < 240; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            if (roseAt[i] < 0 && peers.On(i, [&] { return undead[i]->health; }) > 0) roseAt[i] = f;
    }
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_GE(roseAt[i], 0);
        EXPECT_LE(std::abs(roseAt[i] - roseAt[0]), 2) << "risen together";
        EXPECT_EQ(peers.On(i, [&] { return undead[i]->timesRisen; }), 1);
    }
    kill(DamageType::SilencedBullet);
    peers.Step(240);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_LE(peers.On(i, [&] { return undead[i]->health; }), 0);
        EXPECT_EQ(peers.On(i, [&] { return undead[i]->timesRisen; }), 1);
    }
}

// The host's brain sees the hero, leaps at him and the landing bursts once:
// every peer's copy is gone with one blast, and the hero is hurt.
TEST_F(HellPeers, AnUndeadSuicideSoldierLeapsAtTheHeroAndBurstsOnceOnEveryPeer) {
    PolymorphicAI::thinkingEnabled = true;
    auto soldiers = Everywhere<MookSuicideUndead>(10, 1);
    HeroesAt(18);
    peers.Step(2);
    HurtableOnEveryPeer(peers, heroes);
    std::vector<int> goneAt(kPeers, -1);
    bool leapt = false;
    for (int f = 0; f < 900; ++f) {
        peers.Step(1);
        leapt |= peers.On(0, [&] { return soldiers[0] && soldiers[0]->leaps > 0; });
        for (std::size_t i = 0; i < kPeers; ++i)
            if (goneAt[i] < 0 && peers.On(i, [&] { return !soldiers[i] || soldiers[i]->exploded; }))
                goneAt[i] = f;
    }
    EXPECT_TRUE(leapt);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_GE(goneAt[i], 0) << "it burst here too";
        EXPECT_LE(std::abs(goneAt[i] - goneAt[0]), 8) << "at about the same time";
    }
    EXPECT_LT(heroes[0]->health, 100);
}

// A ride is the hero's peer's to decide: a joiner naming the host's hero is
// refused everywhere, while the same call from the host, whose hero it is,
// puts the mook on that hero's back on every peer.
TEST_F(HellPeers, AJoinerCannotPutASkinnedMookOnTheHostsHero) {
    auto mooks = Everywhere<SkinnedMook>(30, 3);
    HeroesAt(10);
    peers.Step(2);
    // The drawn level is not hell, where a skinned mook starts as a corpse:
    // bring each copy to life so that only the sender rule can refuse the ride.
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.On(i, [&] {
            mooks[i]->health = 3;
            mooks[i]->SetActionState(ActionState::Idle);
            return 0;
        });
    // The ride starts the decision delay after the sender's word, on the
    // clock of the mook's owner (the host, the sender of the taken word).
    auto rideFrom = [&](std::size_t peer) {
        peers.On(peer, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*mooks[peer], "JumpOnBack"), true,
                            static_cast<engine::Object*>(heroes[peer]),
                            static_cast<double>(Connect::Timef()) + 0.1);
            return 0;
        });
        peers.Step(10);
    };
    rideFrom(1);
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_FALSE(mooks[i]->onBackOf);
        EXPECT_FALSE(heroes[i]->skinnedMookOnMyBack);
    }
    rideFrom(0);
    for (std::size_t i : {1u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_TRUE(mooks[i]->onBackOf) << "the hero's own peer may start the ride";
        EXPECT_TRUE(heroes[i]->skinnedMookOnMyBack);
    }
}

// A skinned mook strung up over open air twitches with pauses drawn alike on
// every peer, and each rope's frayed end turns the same way everywhere, though
// every peer's effects draw differently.
TEST_F(HellPeers, StrungUpSkinnedMooksTwitchAndTheirRopesTurnAlikeOnEveryPeer) {
    constexpr int kColumns[] = {12, 16, 20, 24, 28, 32};
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.On(i, [&] {
            EffectsRandom::Reset(static_cast<int>(1000 + 77 * i));
            Map::GetMapData()->theme = LevelTheme::Hell;
            for (const auto& object : level_object_registry::All())
                if (object.name == std::string(XandruRope::kTemplate))
                    object.registerTemplate(*peers.engines[i], object.name);
            for (int c : kColumns) Put(*peers.engines[i], c, 6);
            return 0;
        });
    std::vector<std::vector<engine::Ref<SkinnedMook>>> mooks;
    for (int c : kColumns) {
        mooks.push_back(Everywhere<SkinnedMook>(c, 3));
        // Feet at 40: rows 1 and 2 lie open under him.
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                mooks.back()[i]->SetXY(16.0f * c, 40.0f);
                mooks.back()[i]->SetPosition();
                return 0;
            });
    }
    // Each peer's frames of every mook, step by step: 12 s take in several pauses.
    std::vector<std::vector<int>> frames(kPeers);
    for (int f = 0; f < 720; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                for (auto& m : mooks) frames[i].push_back(m[i] ? m[i]->frame() : -1);
                return 0;
            });
    }
    std::vector<std::vector<float>> turns(kPeers);
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.On(i, [&] {
            for (auto& m : mooks) {
                XandruRope* rope = m[i] ? m[i]->strungUpBy.get() : nullptr;
                EXPECT_NE(rope, nullptr) << "strung up on peer " << i;
                if (rope == nullptr) continue;
                EXPECT_GT(m[i]->health, 0);
                turns[i].push_back(rope->frayedEnd->transform().localScale().x);
            }
            return 0;
        });
    // Some frames past the first: he did twitch.
    EXPECT_GT(std::count_if(frames[0].begin(), frames[0].end(), [](int fr) { return fr > 0; }), 0);
    for (std::size_t i = 1; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(frames[i], frames[0]);
        EXPECT_EQ(turns[i], turns[0]);
    }
}

}  // namespace
