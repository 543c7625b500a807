// The soldiers a door lets out, on three loopback peers (alarmed, it sends its
// first ones whatever its camera sees, along the alarm's route, then the door's
// own, who step out beside it): the host makes each one and its copies hear of
// him and of his release a frame or more later, yet every peer's soldier comes
// to life, steps out and (one of the alarm's, made in the air) starts falling
// on one frame, the host's own too, and every peer counts the alarm's soldiers
// as the host does. A joiner's forged spawn state for a
// soldier it does not own is refused on the others.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "enemies/mook.hpp"
#include "engine/console/console.hpp"
#include "map/level_selection.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "objects/mook_door.hpp"
#include "peer_group.hpp"

namespace {

// The door at row 5 hangs two blocks over the earth of rows 1 and 2: a soldier
// let out falls to the floor.
const std::vector<std::string> kLevel = {
    "########################################", "........................................",
    "........................................", "........................................",
    "..........D.............................", "........................................",
    "........................................", "########################################",
    "########################################", "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
};

constexpr std::size_t kPeers = 3;
constexpr std::size_t kSoldiers = 3;

struct DoorPeers : PeerGroup {
    void Start() {
        for (std::uint8_t id : {6, 7, 8})
            PeerGroup::Add(id, [](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                Networking::SetSeed(92);
                LevelSelectionController::LoadFromMapData(level_test::Draw(kLevel));
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < kPeers; ++i) Handshake(i);
        // The door stays shut while every joiner's reading of the host's clock
        // settles.
        for (std::size_t i = 0; i < kPeers; ++i) On(i, [] { return Door()->spawning = false; });
        Step(120);
        // Each joiner runs the host's calls that may wait a fifth of a second
        // behind the host's clock, as over a slower line: longer than the
        // delay before a soldier comes to life.
        for (std::size_t i = 1; i < kPeers; ++i)
            On(i, [] {
                Connect::SetPeerClock(PID(std::uint8_t{6}), 0.0, 0.2);
                return 0;
            });
    }
    static MookDoor* Door() { return engine::Engine::Current().FindObjectOfType<MookDoor>(); }
    // A scout's alarm reaches the door on every peer (as his brain's order does):
    // the door sends out its next three soldiers whatever the host's camera
    // sees, then its own.
    void Alarm() {
        for (std::size_t i = 0; i < kPeers; ++i)
            On(i, [] {
                Door()->alarmedMookCount = static_cast<int>(kSoldiers);
                return Door()->spawning = true;
            });
    }
    // This peer's soldiers by network id.
    static std::map<std::string, Mook*> Soldiers() {
        std::map<std::string, Mook*> out;
        for (Mook* m : engine::Engine::Current().FindObjectsOfType<Mook>())
            out[Registry::GetNID(m->gameObject()).ToString()] = m;
        return out;
    }
};

TEST(DoorSoldiersPeers, EverySoldierStepsOutOnOneFrameAndIsTheDoorsOrTheAlarmsOnEveryPeer) {
    DoorPeers peers;
    peers.Start();
    ASSERT_TRUE(peers.On(0, [] { return DoorPeers::Door(); })) << "the level has its door";
    peers.Alarm();
    // Frame by frame: where each peer first saw each soldier, the frames he was
    // first across and first up or down from there (a soldier of the door's
    // own steps out beside it, onto the floor; one of the alarm's falls two
    // blocks where he was made, no sooner on the host than on a copy), and
    // whether he counts as the door's.
    struct Seen {
        float x = 0.0f, y = 0.0f;
        int across = -1, down = -1;
        bool doors = false;
    };
    std::array<std::map<std::string, Seen>, kPeers> seen;
    for (int f = 0; f < 60 * 8; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                for (const auto& [id, m] : DoorPeers::Soldiers()) {
                    auto [it, fresh] = seen[i].try_emplace(id, Seen{m->x, m->y});
                    Seen& s = it->second;
                    if (!fresh && s.across < 0 && m->x != s.x) s.across = f;
                    if (!fresh && s.down < 0 && m->y != s.y) s.down = f;
                    s.doors = s.doors || m->originDoor.get() != nullptr;
                }
                return 0;
            });
    }
    ASSERT_GT(seen[0].size(), kSoldiers) << "the host's door let out its three and its own";
    std::size_t doors = 0, fell = 0;
    for (const auto& [id, host] : seen[0]) {
        SCOPED_TRACE(id);
        doors += host.doors;
        fell += !host.doors && host.down >= 0;
        for (std::size_t i = 1; i < kPeers; ++i) {
            ASSERT_EQ(seen[i].count(id), 1u) << "peer " << i << " holds him";
            const Seen& copy = seen[i].at(id);
            EXPECT_FLOAT_EQ(copy.x, host.x) << "made where the host made him";
            EXPECT_FLOAT_EQ(copy.y, host.y) << "made where the host made him";
            EXPECT_EQ(copy.across, host.across)
                << "peer " << i << " steps him out on the host's frame";
            EXPECT_EQ(copy.down, host.down)
                << "peer " << i << " lets him fall or steps him down on the host's frame";
            EXPECT_EQ(copy.doors, host.doors) << "peer " << i;
        }
    }
    EXPECT_EQ(doors, seen[0].size() - kSoldiers) << "all but the alarm's three are the door's";
    EXPECT_EQ(fell, kSoldiers) << "each of the alarm's three fell from the door";
}

TEST(DoorSoldiersPeers, AJoinersForgedSpawnStateForADoorsSoldierIsRefused) {
    DoorPeers peers;
    peers.Start();
    peers.Alarm();
    ASSERT_TRUE(
        peers.StepUntilOnEvery(60 * 8, [] { return DoorPeers::Soldiers().size() >= kSoldiers; }));
    peers.Step(120);
    const auto before = peers.Collect([] {
        std::map<std::string, float> out;
        for (const auto& [id, m] : DoorPeers::Soldiers()) out[id] = m->y;
        return out;
    });
    engine::ConsoleCapture host(peers.engines[0]->console());
    // Joiner 8 tells the others that every soldier springs up at 400.
    peers.On(2, [] {
        for (const auto& [id, m] : DoorPeers::Soldiers())
            Networking::RPC(PID::TargetOthers(), RpcSignature(*m, "SetSpawnStateAtOwnersMoment"),
                            true, 0.0f, 400.0f, false, false, false, false, false);
        return 0;
    });
    peers.Step(20);
    EXPECT_TRUE(host.Contains("from peer 8"));
    const auto after = peers.Collect([] {
        std::map<std::string, float> out;
        for (const auto& [id, m] : DoorPeers::Soldiers()) out[id] = m->y;
        return out;
    });
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_GE(before[i].size(), kSoldiers);
        for (const auto& [id, y] : before[i])
            EXPECT_LT(after[i].at(id), y + 16.0f) << "peer " << i << ": " << id << " sprang up";
    }
}

}  // namespace
