// The alien ground on three peers: a flesh hole shot on one peer grows back on
// the same frame, from the same side, on all three; an explosive cell bursts on
// all; an egg opens on every peer when the host opens it, and neither a
// client's own step nor a hostile peer's flood of the call opens it; a grenade
// thrown into a tube mouth by one peer rides through on every peer, once, and
// a forged swallow, or a joiner's word that the host's carrier arrived, is refused.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "map/theme_holder.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "objects/alien_egg.hpp"
#include "objects/alien_transport.hpp"
#include "peer_group.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/alien_earth_block.hpp"
#include "terrain/alien_flesh_block.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/mouth_block.hpp"
#include "units/character_controller.hpp"

namespace {

const std::vector<std::string> kLevel = {
    "....................", "................JJJ.", "...LLL........O.....",
    "...LLL....AAA.AA....", "...LLL....AAA.AA....", "TTTTTTTTTTTTTTTTTTTT",
};

struct AlienPeers : PeerGroup {
    engine::Engine& Add(std::uint8_t id) {
        return PeerGroup::Add(id, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(77);
            auto* theme = e.Template("Theme Jungle").GetComponent<ThemeHolder>();
            theme->alienFaceHugger = theme->mook;
            auto data = level_test::Draw(kLevel);
            data->alienExplosiveBlockSpawnProbability = 54.0f;
            LevelSelectionController::LoadFromMapData(data);
            e.LoadScene(LevelSceneLayout::kName);
        });
    }
};

AlienPeers& Three(AlienPeers& peers) {
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
    peers.Step(10);
    return peers;
}

}  // namespace

// The centre of the flesh mass is broken two ways: by the host's hit sent to
// every peer as a call (each runs it when it arrives, the host at once), and
// by a crush on the host alone (the others hear of the collapse half a second
// later). Either way the peers destroy it frames apart, and the host's word
// has it grow back on one frame on every peer, from the same side.
TEST(AlienGroundPeers, AFleshHoleGrowsBackOnOneFrameOnEveryPeer) {
    const struct {
        const char* how;
        bool toAll;
        DamageType type;
    } kBreaks[] = {{"a hit sent to all", true, DamageType::Explosion},
                   {"a crush on the host", false, DamageType::Crush}};
    for (const auto& b : kBreaks) {
        SCOPED_TRACE(b.how);
        AlienPeers peers;
        Three(peers);
        peers.On(0, [&] {
            Block* centre = Map::GetBlock(4, 2);
            const DamageObject hit(50, b.type, 0, 0, 72, 40, nullptr);
            if (b.toAll)
                Networking::RPC(PID::TargetAll(), RpcSignature(*centre, "Damage"), false, hit);
            else
                centre->Damage(hit);
            return 0;
        });
        std::vector<int> destroyed(3, -1), started(3, -1);
        std::vector<DirectionEnum> from(3, DirectionEnum::None);
        for (int f = 0; f < 60 * 4; ++f) {
            peers.Step(1);
            for (std::size_t i = 0; i < 3; ++i)
                peers.On(i, [&] {
                    auto* c = dynamic_cast<AlienFleshBlock*>(Map::GetBlock(4, 2));
                    if (c && c->destroyed && destroyed[i] < 0) destroyed[i] = f;
                    if (c && c->regenerating && started[i] < 0) {
                        started[i] = f;
                        from[i] = c->regeningFrom;
                    }
                    return 0;
                });
        }
        ASSERT_GE(destroyed[0], 0);
        ASSERT_GE(started[0], 0);
        EXPECT_GT(destroyed[1], destroyed[0]) << "the joiners break it later";
        for (std::size_t i = 1; i < 3; ++i) {
            EXPECT_EQ(started[i], started[0]) << "it grows on the host's frame on peer " << i;
            EXPECT_EQ(from[i], from[0]) << i;
        }
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_FALSE(peers.On(i, [] { return Map::GetBlock(4, 2)->destroyed; })) << i;
    }
}

// A joiner's word that a hole grows back now is refused by the host and the
// other joiner: theirs waits for the host's word, past 0.5 s after the break.
TEST(AlienGroundPeers, AJoinersForgedRegrowthIsRefused) {
    AlienPeers peers;
    Three(peers);
    peers.On(0, [] {
        Block* centre = Map::GetBlock(4, 2);
        Networking::RPC(PID::TargetAll(), RpcSignature(*centre, "Damage"), false,
                        DamageObject(50, DamageType::Explosion, 0, 0, 72, 40, nullptr));
        return 0;
    });
    ASSERT_TRUE(peers.StepUntilOnEvery(30, [] { return Map::GetBlock(4, 2)->destroyed; }));
    peers.On(2, [] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*Map::GetBlock(4, 2), "StartRegrowthRPC"),
                        false, static_cast<int>(DirectionEnum::Up));
        return 0;
    });
    peers.Step(15);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_FALSE(peers.On(
            i, [] { return dynamic_cast<AlienFleshBlock*>(Map::GetBlock(4, 2))->regenerating; }))
            << "peer " << i;
}

TEST(AlienGroundPeers, AnExplosiveCellShotOnOnePeerBurstsOnEvery) {
    AlienPeers peers;
    Three(peers);
    // The shooter's hero stands at the far end, near enough for the others to
    // take its peer's word of the collapse.
    peers.CharacterOnEach<TestMarvadiAnim>("hero7", 288.0f, 8.0f, PID(std::uint8_t{7}), 1, true);
    peers.On(1, [] {
        Map::GetBlock(11, 2)->Damage(
            DamageObject(50, DamageType::Explosion, 0, 0, 184, 40, nullptr));
        return 0;
    });
    peers.Step(30);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(peers.On(i, [] {
            auto* cell = dynamic_cast<AlienEarthBlock*>(Map::GetBlock(11, 2));
            return cell != nullptr && cell->exploded;
        })) << i;
}

TEST(AlienGroundPeers, OnlyTheHostOpensAnEggAndItOpensOnEveryPeer) {
    AlienPeers peers;
    Three(peers);
    // The hidden hugger is one network object on every peer.
    const auto ids = peers.Collect([] {
        auto* egg = dynamic_cast<AlienEggExplosive*>(Map::GetBlock(14, 3));
        return egg && egg->faceHugger ? Registry::GetNID(egg->faceHugger->gameObject()).ToString()
                                      : std::string();
    });
    ASSERT_FALSE(ids[0].empty());
    EXPECT_EQ(ids[1], ids[0]);
    EXPECT_EQ(ids[2], ids[0]);
    // Hostile peer 8 floods the call, and peer 7 steps on it on its own copy
    // alone: neither opens it anywhere.
    auto opening = [&peers](std::size_t i) {
        return peers.On(i, [] {
            auto* egg = dynamic_cast<AlienEggExplosive*>(Map::GetBlock(14, 3));
            return egg != nullptr && egg->eggOpening ? 1 : 0;
        });
    };
    peers.On(1, [] {
        Map::GetBlock(14, 3)->StepOnBlock();
        return 0;
    });
    for (int i = 0; i < 30; ++i) {
        peers.On(2, [] {
            Block* egg = Map::GetBlock(14, 3);
            if (egg) Networking::RPC(PID::TargetOthers(), RpcSignature(*egg, "OpenEggRPC"), false);
            return 0;
        });
        peers.Step(1);
    }
    EXPECT_EQ(opening(0), 0) << "the host's egg";
    EXPECT_EQ(opening(1), 0) << "the honest client's egg";
    // The host sees the step and opens it for everyone.
    peers.On(0, [] {
        Map::GetBlock(14, 3)->StepOnBlock();
        return 0;
    });
    ASSERT_TRUE(peers.StepUntilOnEvery(60 * 6, [] {
        auto* egg = dynamic_cast<AlienEggExplosive*>(Map::GetBlock(14, 3));
        return egg == nullptr || egg->hasBecomDoodad;
    }));
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            auto* egg = dynamic_cast<AlienEggExplosive*>(Map::GetBlock(14, 3));
            if (egg) {
                EXPECT_TRUE(egg->faceHuggerReleased) << i;
                EXPECT_EQ(egg->loopCount, egg->warningLoops) << i;
            }
            return 0;
        });
}

// Peer 8 swallows what it does not own, and two of its own objects under one
// id: the host's block stays, and only the first swallow makes a carrier.
TEST(AlienGroundPeers, AForgedSwallowIsRefused) {
    AlienPeers peers;
    Three(peers);
    auto mouth = [] {
        auto* cap = dynamic_cast<AssMouthBlock*>(Map::GetBlock(16, 4));
        return cap && cap->orificeInstance ? cap->orificeInstance->GetComponent<AssMouthOrifice>()
                                           : nullptr;
    };
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_TRUE(peers.On(i, [&] { return mouth() != nullptr; }));
    // Two soldiers of peer 8, the same objects on every peer.
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [] {
            for (int k = 0; k < 2; ++k) {
                auto& go = engine::GameObject::Create(k == 0 ? "first" : "second");
                auto& h = go.AddComponent<TestMarvadiAnim>();
                Registry::RegisterDeterminsiticGameObject(go);
                h.SetOwner(PID(std::uint8_t{8}));
            }
            return 0;
        });
    peers.Step(5);
    peers.On(2, [&] {
        const NID id = Registry::AllocatePlayerUniqueID();
        std::vector<TestMarvadiAnim*> own;
        for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
            if (u->Owner() == PID(std::uint8_t{8})) own.push_back(u);
        EXPECT_EQ(own.size(), 2u);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*mouth(), "ConsumeRPC"), false,
                        static_cast<KavoxObject*>(Map::GetBlock(1, 0)),
                        Registry::AllocatePlayerUniqueID());
        for (TestMarvadiAnim* u : own)
            Networking::RPC(PID::TargetOthers(), RpcSignature(*mouth(), "ConsumeRPC"), false,
                            static_cast<KavoxObject*>(u), id);
        return 0;
    });
    peers.Step(10);
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            // One carrier: the first soldier's (not the host's block, not the second soldier).
            EXPECT_EQ(
                engine::Engine::Current().FindObjectsOfType<AssMouthTransportWrapper>().size(), 1u)
                << i;
            int stillFree = 0;
            for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
                stillFree += u->Owner() == PID(std::uint8_t{8}) && u->enabled();
            EXPECT_EQ(stillFree, 1) << i;
            return 0;
        });
}

// Peer 8 swallows a soldier of its own, but names for the carrier an id of its
// own range that is already taken: held by a living object of its own, or
// left behind by one it destroyed. Every other peer refuses the call and
// nothing changes: no carrier, the soldier free where he stood, the id still
// the holder's (or still a destroyed object's). The same call with a free id
// of its range is then accepted, so the refusal was the id's.
TEST(AlienGroundPeers, ASwallowUnderATakenIdIsRefusedOnEveryPeer) {
    const PID hostile(std::uint8_t{8});
    for (const bool holderLives : {true, false}) {
        SCOPED_TRACE(holderLives ? "held by a living object" : "left by a destroyed object");
        AlienPeers peers;
        Three(peers);
        auto mouth = [] {
            auto* cap = dynamic_cast<AssMouthBlock*>(Map::GetBlock(16, 4));
            return cap && cap->orificeInstance
                       ? cap->orificeInstance->GetComponent<AssMouthOrifice>()
                       : nullptr;
        };
        for (std::size_t i = 0; i < 3; ++i)
            ASSERT_TRUE(peers.On(i, [&] { return mouth() != nullptr; }));
        // An id of peer 8's range, taken on every peer by an object of its own.
        const NID taken = peers.On(2, [] { return Registry::AllocatePlayerUniqueID(); });
        ASSERT_TRUE(peers.On(0, [&] { return Registry::IsInRangeOf(taken, hostile); }));
        std::vector<engine::GameObject*> holders(3, nullptr);
        std::vector<engine::Ref<TestMarvadiAnim>> soldiers(3);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                auto& holder = engine::GameObject::Create("holder");
                holder.AddComponent<TestMarvadiAnim>().SetOwner(hostile);
                Registry::RegisterGameObject(taken, holder);
                holders[i] = &holder;
                // The soldier to swallow: peer 8's, the same object everywhere.
                auto& go = engine::GameObject::Create("swallowed");
                auto& s = go.AddComponent<TestMarvadiAnim>();
                Registry::RegisterDeterminsiticGameObject(go);
                s.SetOwner(hostile);
                soldiers[i] = engine::Ref<TestMarvadiAnim>(&s);
                return 0;
            });
        peers.Step(5);
        if (!holderLives) {
            for (std::size_t i = 0; i < 3; ++i)
                peers.On(i, [&] { return engine::Engine::Current().Destroy(*holders[i]), 0; });
            peers.Step(2);
            for (std::size_t i = 0; i < 3; ++i)
                ASSERT_TRUE(peers.On(i, [&] { return Registry::IsDestroyed(taken); })) << i;
        }
        auto swallow = [&](NID id) {
            peers.On(2, [&] {
                Networking::RPC(PID::TargetOthers(), RpcSignature(*mouth(), "ConsumeRPC"), false,
                                static_cast<KavoxObject*>(soldiers[2].get()), id);
                return 0;
            });
            peers.Step(10);
        };
        auto carriers = [] {
            return engine::Engine::Current().FindObjectsOfType<AssMouthTransportWrapper>().size();
        };
        std::vector<std::pair<float, float>> at;
        for (std::size_t i = 0; i < 3; ++i)
            at.push_back(
                peers.On(i, [&] { return std::make_pair(soldiers[i]->x, soldiers[i]->y); }));
        swallow(taken);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                EXPECT_EQ(carriers(), 0u) << i;
                EXPECT_TRUE(soldiers[i] && soldiers[i]->enabled()) << i;
                EXPECT_EQ(std::make_pair(soldiers[i]->x, soldiers[i]->y), at[i])
                    << "where he stood, " << i;
                if (holderLives) {
                    auto* at = dynamic_cast<engine::GameObject*>(Registry::GetObject(taken));
                    EXPECT_TRUE(at && at->name() == "holder") << "still the holder's, " << i;
                } else {
                    EXPECT_TRUE(Registry::IsDestroyed(taken)) << i;
                }
                return 0;
            });
        swallow(peers.On(2, [] { return Registry::AllocatePlayerUniqueID(); }));
        for (std::size_t i = 0; i < 2; ++i)
            peers.On(i, [&] {
                EXPECT_EQ(carriers(), 1u) << "a free id of its range is taken, " << i;
                return 0;
            });
    }
}

TEST(AlienGroundPeers, AGrenadeInAMouthRidesThroughOnceOnEveryPeer) {
    AlienPeers peers;
    Three(peers);
    auto mouthAt = [](int c) {
        auto* cap = dynamic_cast<AssMouthBlock*>(Map::GetBlock(c, 4));
        return cap && cap->orificeInstance ? cap->orificeInstance->GetComponent<AssMouthOrifice>()
                                           : nullptr;
    };
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_TRUE(peers.On(i, [&] { return mouthAt(16) && mouthAt(18); }));
    // Peer 8 throws it into the left mouth: its grenade, its decision.
    peers.On(2, [&] {
        AssMouthOrifice* in = mouthAt(16);
        const engine::Vector3 q = in->transform().position() - in->Up();
        return ProjectileController::SpawnGrenadeOverNetwork(
                   engine::Engine::Current().Template(projectile_templates::kGrenade), nullptr,
                   q.x - 4.0f, q.y, 0.001f, 0.011f, 10.0f, 0.0f, 0, 1.0f) != nullptr;
    });
    // On each peer: the most carriers at once, and where the grenade is on the
    // frame its carrier goes.
    int most[3] = {0, 0, 0};
    float outX[3] = {-1.0f, -1.0f, -1.0f};
    for (int f = 0; f < 90; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                const int n = static_cast<int>(
                    engine::Engine::Current().FindObjectsOfType<AssMouthTransportWrapper>().size());
                auto grenades = engine::Engine::Current().FindObjectsOfType<Grenade>();
                if (most[i] > 0 && n == 0 && outX[i] < 0.0f && grenades.size() == 1)
                    outX[i] = grenades[0]->x;
                most[i] = std::max(most[i], n);
                return 0;
            });
    }
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            EXPECT_EQ(most[i], 1) << "one carrier on peer " << i;
            EXPECT_TRUE(
                engine::Engine::Current().FindObjectsOfType<AssMouthTransportWrapper>().empty())
                << i;
            EXPECT_GT(outX[i], mouthAt(18)->transform().position().x)
                << "out of the far mouth on peer " << i;
            // The arrival call reaches each peer in its own time: a frame's
            // travel at 350 apart at most.
            EXPECT_NEAR(outX[i], outX[0], 350.0f / 60.0f + 0.01f) << "peer " << i;
            return 0;
        });
}

// The host's grenade rides the tube; peer 8 names the host's carrier and says
// it has arrived. Only the carrier's owner may: the other peers keep carrying
// it until the host's own word ends the trip, once.
TEST(AlienGroundPeers, AJoinerCannotEndTheHostsCarriersTrip) {
    AlienPeers peers;
    Three(peers);
    auto mouthAt = [](int c) {
        auto* cap = dynamic_cast<AssMouthBlock*>(Map::GetBlock(c, 4));
        return cap && cap->orificeInstance ? cap->orificeInstance->GetComponent<AssMouthOrifice>()
                                           : nullptr;
    };
    auto carrier = [] {
        auto all = engine::Engine::Current().FindObjectsOfType<AssMouthTransportWrapper>();
        return all.empty() ? nullptr : all.front();
    };
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_TRUE(peers.On(i, [&] { return mouthAt(16) && mouthAt(18); }));
    peers.On(0, [&] {
        AssMouthOrifice* in = mouthAt(16);
        const engine::Vector3 q = in->transform().position() - in->Up();
        return ProjectileController::SpawnGrenadeOverNetwork(
                   engine::Engine::Current().Template(projectile_templates::kGrenade), nullptr,
                   q.x - 4.0f, q.y, 0.001f, 0.011f, 10.0f, 0.0f, 0, 1.0f) != nullptr;
    });
    ASSERT_TRUE(peers.StepUntilOnEvery(60, [&] { return carrier() != nullptr; }));
    ASSERT_TRUE(peers.On(0, [&] { return carrier()->IsMine(); })) << "the host's carrier";
    peers.On(2, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*carrier(), "ExitAssMouth"), false,
                        mouthAt(18));
        return 0;
    });
    peers.Step(2);  // long enough for the forged word to arrive
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            EXPECT_NE(carrier(), nullptr) << "still carried on peer " << i;
            if (carrier()) {
                EXPECT_FALSE(carrier()->exited) << i;
            }
            return 0;
        });
    // The host's own arrival ends it on every peer.
    EXPECT_TRUE(peers.StepUntilOnEvery(120, [&] { return carrier() == nullptr; }));
}
