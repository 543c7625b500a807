// Three peers in one process bring their heroes in by the level's drop-off
// helicopter: the host alone calls it in, at the start it found, so every
// peer's helicopter comes down once and over the same point, in a level that
// flies its heroes in and in a deathmatch (where each ask for the start
// alternates the side of the view it gives); a joiner's own call-in is
// refused (a truck level here). Outside a deathmatch the helicopter, the truck
// or the portal sets off on one frame on every peer, though a joiner's hero
// spawns late on the others. A carried hero's jump off lands on one frame
// everywhere, a rotor's cut is decided by its victim's owner, and a forged
// word of either is refused. A peer that joins while the extraction helicopter
// waits for the players takes its wait, and the host's word, from the join
// sync. The helicopter comes in on one frame on every
// peer, the host too, and flies one path whatever each peer's camera shows;
// boarding and letting go of the heroes leave the level's shared stream as it
// was, so a draw from it after the release is the same on every peer.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "engine/console/console.hpp"
#include "engine/math/random.hpp"
#include "engine/render/camera.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/transport_call_in.hpp"
#include "net/byte_io.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/state_fields.hpp"
#include "net/vantor_stream.hpp"
#include "players/hero_level_enter_portal.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "vehicles/helicopter_kinds.hpp"
#include "vehicles/hero_transports.hpp"

namespace {

using players_test::PlayerPeers;

// A floor with three spawn points near its left end, open sky above.
const std::vector<std::string> kArena = {
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "..X.X.X.........................................",
    "################################################",
    "################################################",
};

// The same field with one spawn point, at column 2 of the row above the floor.
const std::vector<std::string> kLandingField = {
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "..X.............................................",
    "################################################",
    "################################################",
};

class ArrivalPeers : public PlayerPeers {
  protected:
    void TearDown() override {
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            On(i, [] {
                GameModeController::SetGameMode(GameMode::Campaign);
                return 0;
            });
    }
    // Counts, for each receiving peer id, the call-ins that reach it over the
    // network and from whom ("6>7" for one from the host to peer 7).
    void CountCallIns() {
        peers.net.inspect = [this](LoopbackNetwork::Packet& p) {
            const std::string bytes(p.bytes.begin(), p.bytes.end());
            const std::string name = "CallInTransport_RPC";
            for (auto at = bytes.find(name); at != std::string::npos;
                 at = bytes.find(name, at + name.size()))
                ++callIns[std::to_string(p.from) + ">" + std::to_string(p.to)];
        };
    }
    Helicopter* HeliOn(std::size_t i) {
        return On(i, [] { return Helicopter::DropOffHeliInstance(); });
    }
    // The owner `i` of slot `slot`'s hero loads it, as its spawn does.
    void Load(std::size_t i, int slot) {
        On(i, [&] {
            Networking::RPC(PID::TargetAll(), RpcSignature::Static<Map>("AddVekToHeroTransport"),
                            false, static_cast<engine::Object*>(HeroOn(i, slot)));
            return 0;
        });
    }
    // The three peers' players join, one each: slot 0 the host's, 1 peer 7's,
    // 2 peer 8's.
    void EveryPeerJoins(int frames) {
        HostAndJoinerPlay(6);
        On(2, [] {
            HeroController::AddLocalPlayer(-1, 0);
            return 0;
        });
        peers.Step(frames);
    }
    // The three peers on the open arena, every peer's player in, then every
    // peer plays a deathmatch.
    void StartDeathmatch() {
        StartLevel(kArena, 3);
        EveryPeerJoins(60);
        for (std::size_t i = 0; i < 3; ++i) {
            ASSERT_NE(HeroOn(i, 1), nullptr) << i;
            On(i, [] {
                GameModeController::SetGameMode(GameMode::DeathMatch);
                return 0;
            });
        }
    }
    // Every peer's level stream starts from one state, as after a level's load.
    void SeedSharedStreams() {
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            On(i, [] {
                engine::Random::InitState(4242);
                return 0;
            });
    }
    // The three peers' players join at once: slot 0 the host's, 1 peer 7's,
    // 2 peer 8's.
    void EveryPeerJoinsAtOnce() {
        On(0, [] {
            HeroController::AutoJoinLocalHost();
            return 0;
        });
        for (std::size_t i : {1u, 2u})
            On(i, [] {
                HeroController::AddLocalPlayer(-1, 0);
                return 0;
            });
    }
    // Peer i's camera holds still at `at`, showing `halfHeight` above and
    // below and `aspect` times that either side.
    void CameraOn(std::size_t i, engine::Vector2 at, float halfHeight, float aspect) {
        On(i, [&] {
            if (SortOfFollow* follow = SortOfFollow::GetInstance()) follow->SetEnabled(false);
            engine::Camera* cam = engine::Camera::main();
            EXPECT_NE(cam, nullptr);
            if (cam == nullptr) return 0;
            cam->transform().SetPosition({at.x, at.y, -10.0f});
            cam->SetOrthographicSize(halfHeight);
            cam->SetAspect(aspect);
            return 0;
        });
    }
    // Each peer's drop-off helicopter as a line "x y state", one a peer; "out"
    // while it is not in play (not made yet, not called down yet, or gone).
    std::vector<std::string> HeliPlaces() {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < peers.engines.size(); ++i) {
            Helicopter* h = HeliOn(i);
            const bool inPlay = h != nullptr && (h->hasBeenCalledDown || h->isEntering);
            out.push_back(!inPlay ? std::string("out")
                                  : std::to_string(h->x) + " " + std::to_string(h->y) + " " +
                                        std::to_string(static_cast<int>(h->state)));
        }
        return out;
    }
    // Peer `at`, which joined late, reads the others' clocks as they are now
    // (its own started later).
    void ReadClocksAsTheyAre(std::size_t at) {
        std::vector<double> clocks;
        for (std::size_t i = 0; i <= at; ++i)
            clocks.push_back(On(i, [] { return static_cast<double>(Connect::Timef()); }));
        On(at, [&] {
            for (std::size_t i = 0; i < at; ++i)
                Connect::SetPeerClock(PID(static_cast<std::uint8_t>(6 + i)), clocks[i] - clocks[at],
                                      0.0);
            return 0;
        });
    }
    // Peer `id` joins the running level: its join sync calls its extraction
    // helicopter down (as the taken last checkpoint's state does) and gives it the
    // host's wait, or `state` where a test forges one. Its helicopter.
    Helicopter* JoinWithTheHostsExtractionWait(std::uint8_t id,
                                               const std::vector<std::uint8_t>& state = {}) {
        const std::vector<std::uint8_t> hosts = On(0, [] {
            const Registry::JoinSyncStates joinSync;
            VantorStream s;
            TransportCallIn::PackExtractionJoinState(s);
            return s.ByteArray();
        });
        peers.Add(id, [&](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            players::RegisterTemplates(e);
            players_test::LoadDrawnLevel(e, kLandingField, startMode, spawnMode);
        });
        const std::size_t at = peers.engines.size() - 1;
        peers.Handshake(at);
        ReadClocksAsTheyAre(at);
        return On(at, [&] {
            Helicopter* heli = Map::State().newestHelicopter.get();
            heli->Enter({400.0f, 48.0f}, 0.0f);
            const Registry::JoinSyncStates joinSync;
            VantorStream s(state.empty() ? hosts : state);
            TransportCallIn::UnpackExtractionJoinState(s, heli);
            return heli;
        });
    }
    std::map<std::string, int> callIns;
};

// Every peer's helicopter was called down once, for `at`; the call-in
// travelled once from the host to each joiner and from no one else.
void ExpectOneEntryAt(const std::vector<Helicopter*>& helis,
                      const std::map<std::string, int>& callIns, engine::Vector2 at) {
    for (std::size_t i = 0; i < helis.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(helis[i], nullptr);
        EXPECT_EQ(helis[i]->pickupTarget.x, at.x);
        EXPECT_EQ(helis[i]->pickupTarget.y, at.y);
    }
    const std::map<std::string, int> once = {{"6>7", 1}, {"6>8", 1}};
    EXPECT_EQ(callIns, once);
}

TEST_F(ArrivalPeers, AFlownInLevelsHelicopterEntersOnceOverTheFirstSpawnPointOnEveryPeer) {
    spawnMode = HeroSpawnMode::Helicopter;
    StartLevel(kLandingField, 3);
    CountCallIns();
    EveryPeerJoins(120);
    // All three heroes spawned, each loaded by its owner on every peer.
    for (std::size_t i = 0; i < 3; ++i)
        for (int slot = 0; slot < 3; ++slot) ASSERT_NE(HeroOn(i, slot), nullptr) << i << slot;
    // The spawn point stands on the floor's top, above column 2.
    ExpectOneEntryAt({HeliOn(0), HeliOn(1), HeliOn(2)}, callIns, {32.0f, 32.0f});
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(On(i, [] { return Map::State().helicopterCallCount; }), 1) << i;
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_FALSE(HeroOn(i, slot)->isOnHelicopter) << "let out on peer " << i;
    }
}

TEST_F(ArrivalPeers, ADeathmatchHelicopterEntersOnceAtTheHostsStartOnEveryPeer) {
    ASSERT_NO_FATAL_FAILURE(StartDeathmatch());
    // The host asks for the start once more than the others (as its camera
    // does on a frame with no hero out), so its next answer takes the other
    // side of the view from theirs.
    On(0, [] { return Map::FindStartLocation(); });
    CountCallIns();
    // Peer 7's hero comes back by helicopter: its owner loads it.
    Load(1, 1);
    peers.Step(30);
    ExpectOneEntryAt({HeliOn(0), HeliOn(1), HeliOn(2)}, callIns, HeliOn(0)->pickupTarget);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Helicopter* heli = HeliOn(i);
        ASSERT_EQ(heli->containedVeks.size(), 1u);
        EXPECT_EQ(heli->containedVeks[0].get(), HeroOn(i, 1));
    }
}

TEST_F(ArrivalPeers, AJoinersOwnCallInIsRefusedOnTheOtherPeers) {
    spawnMode = HeroSpawnMode::Truck;
    StartLevel(kLandingField, 3);
    engine::ConsoleCapture host(peers.engines[0]->console());
    engine::ConsoleCapture other(peers.engines[1]->console());
    // Peer 8 calls the level's truck in for everyone, far off to the right.
    On(2, [] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*Map::Instance(), "CallInTransport_RPC"),
                        false, engine::Vector3{600.0f, 32.0f, 0.0f}, false, false,
                        engine::Vector2{}, engine::Vector2{});
        return 0;
    });
    peers.Step(30);
    for (auto* log : {&host, &other})
        EXPECT_TRUE(log->Contains("Refused Map.CallInTransport_RPC from peer 8"));
    for (std::size_t i : {0u, 1u}) {
        HeroTransport* truck = On(i, [] { return HeroTransport::instance(); });
        ASSERT_NE(truck, nullptr) << i;
        EXPECT_FALSE(truck->gameObject().activeSelf()) << "still hidden on peer " << i;
    }
}

// A deathmatch hero comes back by helicopter while the three peers' cameras
// stand apart: each peer's helicopter comes down on the same frame, flies the
// same path (its height above the host's view, its turn as it passes the
// host's view's side, its end once out of the host's view) and is gone on the
// same frame. Meanwhile the level's shared stream is drawn once a frame on
// every peer, as the level's own objects draw it: every draw, before and
// after the hero is let go, is the same on every peer.
TEST_F(ArrivalPeers, ADeathmatchHelicopterFliesOnePathOnOneClockWhateverEachCameraSees) {
    ASSERT_NO_FATAL_FAILURE(StartDeathmatch());
    CameraOn(0, {200.0f, 100.0f}, 128.0f, 2.0f);
    CameraOn(1, {520.0f, 300.0f}, 60.0f, 1.0f);
    CameraOn(2, {60.0f, 40.0f}, 300.0f, 3.0f);
    SeedSharedStreams();
    Load(1, 1);
    std::vector<std::vector<int>> draws(3);
    bool released = false, gone = false, sawView = false;
    int frame = 0;
    for (; frame < 900 && !gone; ++frame) {
        peers.Step(1);
        const std::vector<std::string> places = HeliPlaces();
        ASSERT_EQ(places[1], places[0]) << "frame " << frame;
        ASSERT_EQ(places[2], places[0]) << "frame " << frame;
        for (std::size_t i = 0; i < 3; ++i)
            draws[i].push_back(On(i, [] { return engine::Random::Range(0, 1 << 30); }));
        Helicopter* heli = HeliOn(0);
        if (heli != nullptr && heli->hasBeenCalledDown && !sawView) {
            sawView = true;
            // Every peer goes by the host's view as it called the helicopter in.
            for (std::size_t i = 0; i < 3; ++i) {
                SCOPED_TRACE(i);
                const std::optional<Helicopter::View> view = HeliOn(i)->hostView;
                ASSERT_TRUE(view.has_value());
                EXPECT_EQ(view->centre.x, 200.0f);
                EXPECT_EQ(view->centre.y, 100.0f);
                EXPECT_EQ(view->halfHeight, 128.0f);
                EXPECT_EQ(view->halfWidth, 256.0f);
            }
        }
        if (heli != nullptr && heli->state == Helicopter::State::TakingOff) released = true;
        gone = released && places[0] == "out";
    }
    EXPECT_TRUE(released) << "the hero was let go and it took off";
    EXPECT_TRUE(gone) << "the helicopter flew off and was removed";
    EXPECT_TRUE(sawView);
    EXPECT_EQ(draws[1], draws[0]);
    EXPECT_EQ(draws[2], draws[0]);
}

// In a level the heroes fly into, the helicopter comes in on one frame and
// flies one path everywhere, and each hero sits in it at the same seat on
// every peer, though each peer boards it when the hero's load reaches it: the
// level's shared stream, drawn once a frame on every peer as the level's own
// objects draw it, gives the same numbers on every peer throughout.
TEST_F(ArrivalPeers, AFlownInLevelsHeroesSitAndLeaveAlikeOnEveryPeer) {
    spawnMode = HeroSpawnMode::Helicopter;
    StartLevel(kLandingField, 3);
    SeedSharedStreams();
    EveryPeerJoinsAtOnce();
    // Each hero's seat on each peer, taken while it is on board everywhere.
    std::map<int, std::vector<float>> seats;
    std::vector<std::vector<int>> draws(3);
    for (int frame = 0; frame < 300; ++frame) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            draws[i].push_back(On(i, [] { return engine::Random::Range(0, 1 << 30); }));
        const std::vector<std::string> places = HeliPlaces();
        ASSERT_EQ(places[1], places[0]) << "frame " << frame;
        ASSERT_EQ(places[2], places[0]) << "frame " << frame;
        for (int slot = 0; slot < 3; ++slot) {
            if (seats.count(slot)) continue;
            std::vector<float> ys;
            for (std::size_t i = 0; i < 3; ++i)
                if (TestMarvadiAnim* hero = HeroOn(i, slot); hero && hero->isOnHelicopter)
                    ys.push_back(hero->transform().localPosition().y);
            if (ys.size() == 3) seats[slot] = ys;
        }
    }
    ASSERT_FALSE(seats.empty()) << "a hero boarded on every peer";
    for (const auto& [slot, ys] : seats) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(ys[1], ys[0]);
        EXPECT_EQ(ys[2], ys[0]);
        EXPECT_GE(ys[0], -60.0f);
        EXPECT_LT(ys[0], -25.0f);
    }
    EXPECT_EQ(draws[1], draws[0]);
    EXPECT_EQ(draws[2], draws[0]);
}

// Whether peer i's way in of the kind `mode` has set off: the helicopter
// flies in, the truck drives in, the portal opens.
bool SetOff(HeroSpawnMode mode) {
    if (mode == HeroSpawnMode::Helicopter) {
        const Helicopter* heli = Helicopter::DropOffHeliInstance();
        return heli != nullptr && heli->isEntering;
    }
    if (mode == HeroSpawnMode::Portal) {
        const HeroLevelEnterPortal* portal = HeroLevelEnterPortal::instance();
        return portal != nullptr && (portal->enteringLevel || portal->hasEnteredLevel);
    }
    const HeroTransport* truck = HeroTransport::instance();
    return truck != nullptr && (truck->enteringLevel || truck->hasEnteredLevel);
}

class ArrivalSetOffPeers : public ArrivalPeers,
                           public ::testing::WithParamInterface<HeroSpawnMode> {};

// Outside a deathmatch the way in waits for every player's hero. Peer 8's
// calls run half a second late on the others, so its hero spawns there well
// after it has on peer 8 itself: still the helicopter, the truck or the portal
// sets off on the same frame on every peer (the host's word, once its own
// count of the players is full), and the helicopter flies one path.
TEST_P(ArrivalSetOffPeers, TheWayInSetsOffOnOneFrameThoughAJoinersHeroSpawnsLate) {
    const HeroSpawnMode mode = GetParam();
    spawnMode = mode;
    StartLevel(kLandingField, 3);
    for (std::size_t i : {0u, 1u})
        On(i, [] {
            Connect::SetPeerClock(PID(std::uint8_t{8}), 0.0, 0.5);
            return 0;
        });
    EveryPeerJoinsAtOnce();
    std::vector<int> setOffAt(3, -1);
    std::vector<int> spawnedAt(3, -1);
    for (int frame = 0; frame < 600; ++frame) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i) {
            if (spawnedAt[i] < 0 && HeroOn(i, 2) != nullptr) spawnedAt[i] = frame;
            if (setOffAt[i] < 0 && On(i, [&] { return SetOff(mode); })) setOffAt[i] = frame;
        }
        if (mode == HeroSpawnMode::Helicopter) {
            const std::vector<std::string> places = HeliPlaces();
            ASSERT_EQ(places[1], places[0]) << "frame " << frame;
            ASSERT_EQ(places[2], places[0]) << "frame " << frame;
        }
    }
    // Peer 8's hero came to the others a good while after it came to peer 8.
    ASSERT_GE(spawnedAt[2], 0);
    ASSERT_GE(spawnedAt[0], spawnedAt[2] + 20);
    ASSERT_GE(setOffAt[0], spawnedAt[0]) << "the host waited for every hero";
    EXPECT_EQ(setOffAt[1], setOffAt[0]);
    EXPECT_EQ(setOffAt[2], setOffAt[0]);
    for (std::size_t i = 0; i < 3; ++i)
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_FALSE(HeroOn(i, slot)->HidingPlayer || HeroOn(i, slot)->isOnHelicopter)
                << "slot " << slot << " let out on peer " << i;
}

// The level's extraction helicopter, called down by the host's checkpoint as
// the players come in, waits for every player's hero as a way in does. Peer
// 8's calls run half a second late on the others, so its hero spawns there
// well after it has on peer 8 itself, and each peer's own count would fly the
// helicopter in on a frame of its own (peer 8's first): it flies in on the
// same frame on every peer, on the host's word once its own count is full,
// and along one path.
TEST_F(ArrivalPeers, TheExtractionHelicopterFliesInOnOneFrameThoughAJoinersHeroSpawnsLate) {
    spawnMode = HeroSpawnMode::Truck;
    StartLevel(kLandingField, 3);
    for (std::size_t i : {0u, 1u})
        On(i, [] {
            Connect::SetPeerClock(PID(std::uint8_t{8}), 0.0, 0.5);
            return 0;
        });
    std::vector<Helicopter*> heli;
    for (std::size_t i = 0; i < 3; ++i)
        heli.push_back(On(i, [] { return Map::State().newestHelicopter.get(); }));
    ASSERT_TRUE(heli[0] && heli[1] && heli[2]);
    EveryPeerJoinsAtOnce();
    // Called down once peer 8's player plays on the host, before its hero
    // has come there.
    ASSERT_TRUE(
        peers.StepUntil([&] { return On(0, [] { return HeroController::IsPlaying(2); }); }, 120));
    ASSERT_EQ(HeroOn(0, 2), nullptr);
    On(0, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*heli[0], "Enter"), false,
                        engine::Vector2{400.0f, 48.0f}, 0.0f);
        return 0;
    });
    std::vector<int> setOffAt(3, -1), spawnedAt(3, -1);
    for (int frame = 0; frame < 600; ++frame) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i) {
            if (spawnedAt[i] < 0 && HeroOn(i, 2) != nullptr) spawnedAt[i] = frame;
            if (setOffAt[i] < 0 && heli[i]->isEntering) setOffAt[i] = frame;
        }
        // (The call down reaches the joiners a frame after the host.)
        const bool flying = setOffAt[0] >= 0 || setOffAt[1] >= 0 || setOffAt[2] >= 0;
        for (std::size_t i : {1u, 2u}) {
            if (!flying) break;
            ASSERT_EQ(heli[i]->x, heli[0]->x) << "peer " << 6 + i << ", frame " << frame;
            ASSERT_EQ(heli[i]->y, heli[0]->y) << "peer " << 6 + i << ", frame " << frame;
        }
    }
    ASSERT_GE(spawnedAt[2], 0);
    ASSERT_GE(spawnedAt[0], spawnedAt[2] + 20) << "peer 8's hero came late to the host";
    ASSERT_GE(setOffAt[0], spawnedAt[0]) << "the host waited for every hero";
    EXPECT_EQ(setOffAt[1], setOffAt[0]);
    EXPECT_EQ(setOffAt[2], setOffAt[0]);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(heli[i]->x, 400.0f, 5.0f) << "it came down over the pickup on peer " << 6 + i;
}

// Only the host calls the extraction helicopter down, and only the host says
// it flies in: a joiner's word of either is refused on the others.
TEST_F(ArrivalPeers, AJoinersCallDownOrFlyInOfTheExtractionHelicopterIsRefused) {
    spawnMode = HeroSpawnMode::Truck;
    StartLevel(kLandingField, 3);
    EveryPeerJoins(60);
    engine::ConsoleCapture hostLog(peers.engines[0]->console());
    On(2, [] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*Map::State().newestHelicopter, "Enter"),
                        false, engine::Vector2{400.0f, 48.0f}, 0.0f);
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature::Static<TransportCallIn>("SetOffExtractionRPC"), false);
        return 0;
    });
    peers.Step(60);
    for (std::size_t i : {0u, 1u}) {
        const Helicopter* heli = On(i, [] { return Map::State().newestHelicopter.get(); });
        EXPECT_FALSE(heli->hasBeenCalledDown || heli->isEntering || heli->setOffHeard)
            << "peer " << 6 + i;
    }
    EXPECT_TRUE(hostLog.Contains("Refused Helicopter.Enter from peer 8"));
    EXPECT_TRUE(hostLog.Contains("Refused TransportCallIn.SetOffExtractionRPC from peer 8"));
}

// The extraction helicopter, called down by the host, waits for peer 7's
// hero, which comes to the host half a second late. Peer 8 joins while the
// host still waits, peer 9 once the host's word is given and not yet run:
// each used to fly its helicopter in as it joined (peer 8 before the host's
// count was full, peer 9 frames before the host's moment). Both now fly it
// in on the host's frame, and along the host's path.
TEST_F(ArrivalPeers, ALateJoinerFliesTheExtractionHelicopterInOnTheHostsFrame) {
    spawnMode = HeroSpawnMode::Truck;
    StartLevel(kLandingField, 2);
    On(0, [] {
        Connect::SetPeerClock(PID(std::uint8_t{7}), 0.0, 0.5);
        HeroController::AutoJoinLocalHost();
        return 0;
    });
    On(1, [] {
        HeroController::AddLocalPlayer(-1, 0);
        return 0;
    });
    ASSERT_TRUE(
        peers.StepUntil([&] { return On(0, [] { return HeroController::IsPlaying(1); }); }, 120));
    ASSERT_EQ(HeroOn(0, 1), nullptr);
    std::vector<Helicopter*> heli;
    for (std::size_t i = 0; i < 2; ++i)
        heli.push_back(On(i, [] { return Map::State().newestHelicopter.get(); }));
    On(0, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*heli[0], "Enter"), false,
                        engine::Vector2{400.0f, 48.0f}, 0.0f);
        return 0;
    });
    peers.Step(2);
    heli.push_back(JoinWithTheHostsExtractionWait(8));
    std::vector<int> setOffAt(4, -1);
    for (int frame = 0; frame < 600; ++frame) {
        peers.Step(1);
        for (std::size_t i = 2; i < heli.size(); ++i) ReadClocksAsTheyAre(i);
        // Peer 9 comes while the host holds its word.
        if (heli.size() == 3 && heli[0]->setOffTold && !heli[0]->setOffHeard)
            heli.push_back(JoinWithTheHostsExtractionWait(9));
        for (std::size_t i = 0; i < heli.size(); ++i)
            if (setOffAt[i] < 0 && heli[i]->isEntering) setOffAt[i] = frame;
        if (setOffAt[0] >= 0 && frame > setOffAt[0] + 30) break;
    }
    ASSERT_EQ(heli.size(), 4u) << "peer 9 came while the host's word was held";
    ASSERT_GE(setOffAt[0], 0) << "the host's helicopter flew in";
    ASSERT_NE(HeroOn(0, 1), nullptr) << "once peer 7's hero came";
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(setOffAt[i], setOffAt[0]) << "peer " << 6 + i;
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(heli[i]->x, heli[0]->x) << "peer " << 6 + i;
        EXPECT_EQ(heli[i]->y, heli[0]->y) << "peer " << 6 + i;
    }
}

// Peer 8 joins half a second after the host's extraction helicopter set off:
// its helicopter used to start the flight at the join, from where it comes
// in, and stayed behind the host's all the way. It now flies on from where the
// host's stands, along the host's path, frame by frame.
TEST_F(ArrivalPeers, AJoinerWhileTheExtractionHelicopterFliesInFliesItWhereTheHostsIs) {
    spawnMode = HeroSpawnMode::Truck;
    StartLevel(kLandingField, 2);
    HostAndJoinerPlay(6);
    ASSERT_TRUE(
        peers.StepUntil([&] { return On(0, [] { return HeroController::IsPlaying(1); }); }, 120));
    Helicopter* host = On(0, [] { return Map::State().newestHelicopter.get(); });
    On(0, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*host, "Enter"), false,
                        engine::Vector2{400.0f, 48.0f}, 0.0f);
        return 0;
    });
    ASSERT_TRUE(peers.StepUntil([&] { return host->isEntering; }, 600));
    peers.Step(30);
    const float startX = host->x;
    Helicopter* joiner = JoinWithTheHostsExtractionWait(8);
    ASSERT_TRUE(joiner->setOffHeard);
    for (int frame = 0; frame < 60; ++frame) {
        peers.Step(1);
        ASSERT_TRUE(joiner->isEntering) << "frame " << frame;
        ASSERT_EQ(joiner->x, host->x) << "frame " << frame;
        ASSERT_EQ(joiner->y, host->y) << "frame " << frame;
    }
    EXPECT_NE(host->x, startX) << "it flew on after the join";
}

// A joiner takes the extraction helicopter's wait as it is bounded: a stage it
// does not know or a word for no moment refuses the state; a word for a
// moment far past the host's clock flies it in as a fresh word would, within
// the decision delay, not minutes later; a wait past any real one is the
// longest. A forged word of the fly-in itself is refused as before
// (`AJoinersCallDownOrFlyInOfTheExtractionHelicopterIsRefused`).
TEST_F(ArrivalPeers, AnExtractionHelicoptersJoinStateIsBoundedOnArrival) {
    spawnMode = HeroSpawnMode::Truck;
    StartLevel(kLandingField, 1);
    std::uint8_t next = 7;
    auto forged = [](std::uint8_t stage, double at, float waited) {
        VantorStream s;
        PackStateFields(s, TransportCallIn::ExtractionJoin{stage, at, waited});
        return s.ByteArray();
    };
    // A flight it does not fly, or from no place.
    auto flying = [](std::uint8_t flight, float x) {
        TransportCallIn::ExtractionJoin join;
        join.stage = TransportCallIn::kFlyingIn;
        join.flight = flight;
        join.x = x;
        VantorStream s;
        PackStateFields(s, join);
        return s.ByteArray();
    };
    for (const auto& state :
         {forged(3, 0.0, 0.0f),
          forged(TransportCallIn::kWordHeld, std::numeric_limits<double>::quiet_NaN(), 0.0f),
          flying(4, 0.0f), flying(0, std::numeric_limits<float>::infinity())})
        EXPECT_THROW(JoinWithTheHostsExtractionWait(next++, state), WireError);
    const double farOff = On(0, [] { return static_cast<double>(Connect::Timef()); }) + 300.0;
    Helicopter* heli =
        JoinWithTheHostsExtractionWait(next, forged(TransportCallIn::kWordHeld, farOff, 1.0e9f));
    EXPECT_FLOAT_EQ(heli->releaseVeksTimeOut, 21.0f);
    EXPECT_FALSE(heli->isEntering);
    // Within the decision delay (0.1 s) and the frame its flight starts on.
    peers.Step(8);
    EXPECT_TRUE(heli->isEntering);
}

INSTANTIATE_TEST_SUITE_P(EveryWayIn, ArrivalSetOffPeers,
                         ::testing::Values(HeroSpawnMode::Helicopter, HeroSpawnMode::Truck,
                                           HeroSpawnMode::Portal));

// Peer 7's hero jumps off the deathmatch helicopter on its owner's word: it
// is let go on the same frame on every peer, its owner's too, and the
// helicopter then flies the same path off on every peer.
TEST_F(ArrivalPeers, ADeathmatchJumpOffLandsOnOneFrameOnEveryPeer) {
    ASSERT_NO_FATAL_FAILURE(StartDeathmatch());
    Load(1, 1);
    ASSERT_TRUE(peers.StepUntil(
        [&] {
            for (std::size_t i = 0; i < 3; ++i)
                if (Helicopter* h = HeliOn(i); h == nullptr || !h->isEntering) return false;
            return true;
        },
        120));
    peers.Step(10);
    for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(HeroOn(i, 1)->isOnHelicopter) << i;
    // The hero's owner saw its player press jump.
    On(1, [] {
        Networking::RPC(PID::TargetAll(), RpcSignature::Static<Helicopter>("ReleaseVekRPC"), false,
                        1);
        return 0;
    });
    std::vector<int> letGoAt(3, -1);
    bool tookOff = false;
    for (int frame = 0; frame < 60; ++frame) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            if (letGoAt[i] < 0 && !HeroOn(i, 1)->isOnHelicopter) letGoAt[i] = frame;
        if (Helicopter* heli = HeliOn(0); heli && heli->state == Helicopter::State::TakingOff)
            tookOff = true;
        const std::vector<std::string> places = HeliPlaces();
        ASSERT_EQ(places[1], places[0]) << "frame " << frame;
        ASSERT_EQ(places[2], places[0]) << "frame " << frame;
    }
    ASSERT_GE(letGoAt[1], 0) << "let go on its owner's peer";
    EXPECT_EQ(letGoAt[0], letGoAt[1]);
    EXPECT_EQ(letGoAt[2], letGoAt[1]);
    EXPECT_TRUE(tookOff) << "empty, it flies off";
}

// A soldier of the host's stands under a hovering rotor; peer 8's copy of him
// stands elsewhere, as a copy may trail its owner. The host decides every cut
// and every peer takes it, so he has the same health everywhere.
TEST_F(ArrivalPeers, AUnitUnderTheRotorHasTheSameHealthOnEveryPeer) {
    StartLevel(kArena, 3);
    const PID host(std::uint8_t{6});
    auto soldier =
        peers.CharacterOnEach<TestMarvadiAnim>("soldier", 400.0f, 32.0f, host, -1, false);
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [&] {
            soldier[i]->health = 100;
            if (i == 2) {
                soldier[i]->SetXY(620.0f, 32.0f);
                soldier[i]->SetPosition();
            }
            return 0;
        });
    // The rotor, 34 above the body, sweeps where the soldier's middle is.
    auto helis = peers.OnEach<Helicopter>("hovering helicopter", [](Helicopter& h) {
        h.x = h.targetX = 400.0f;
        h.y = h.targetY = 32.0f + 6.0f - 34.0f;
        h.isEntering = h.hasBeenCalledDown = true;
        h.SetPosition();
    });
    peers.Step(90);
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [&] {
            engine::DestroyImmediate(helis[i]->gameObject());
            return 0;
        });
    peers.Step(30);
    const std::vector<int> health = {soldier[0]->health, soldier[1]->health, soldier[2]->health};
    EXPECT_LT(health[0], 100) << "the rotor cut him";
    EXPECT_EQ(health[1], health[0]);
    EXPECT_EQ(health[2], health[0]);
}

// Peer 8 tells the others that peer 7's hero jumps off, and that a rotor cut
// the host's soldier: neither is its word, and neither is taken.
TEST_F(ArrivalPeers, AForgedJumpOffOrRotorCutIsRefused) {
    ASSERT_NO_FATAL_FAILURE(StartDeathmatch());
    const PID host(std::uint8_t{6});
    auto soldier =
        peers.CharacterOnEach<TestMarvadiAnim>("soldier", 600.0f, 32.0f, host, -1, false);
    Load(1, 1);
    peers.Step(30);
    for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(HeroOn(i, 1)->isOnHelicopter) << i;
    engine::ConsoleCapture host0(peers.engines[0]->console());
    engine::ConsoleCapture other(peers.engines[1]->console());
    On(2, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature::Static<Helicopter>("ReleaseVekRPC"),
                        false, 1);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*soldier[2], "Damage"), false, 20,
                        DamageType::Melee, 0.0f, 250.0f, 1,
                        static_cast<engine::Object*>(MapController::Instance()), 600.0f, 66.0f, 0.0,
                        true);
        return 0;
    });
    peers.Step(30);
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(HeroOn(i, 1)->isOnHelicopter);
        EXPECT_EQ(soldier[i]->health, soldier[2]->health);
    }
    for (auto* log : {&host0, &other}) {
        EXPECT_TRUE(log->Contains("Refused a jump off the drop-off helicopter from peer 8"));
        EXPECT_TRUE(log->Contains("Refused a forwarded hit on a unit from peer 8"));
    }
}

}  // namespace
