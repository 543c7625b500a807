// The shipped alien levels, "The nest" and "The lair", on three peers: the
// host's hero runs through the level while each peer's camera frames him a
// little differently, as the peers' screens do in play. At the end of each
// leg the three peers show the same world (the world hash, part by part),
// allowing for the frames a call takes to arrive.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "../vehicles/hash_diff.hpp"
#include "enemies/aliens/alien_brute.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/level_file.hpp"
#include "map/level_selection.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "rules/world_hash.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

// A view of 454 by 256 around a point that follows the hero (shifted by an
// offset of the peer's own, none here).
struct FollowView : CameraFeedback {
    TestMarvadiAnim* hero = nullptr;
    float offset = 0.0f;
    bool IsItSortOfVisible(float x, float y, float bx, float by) override {
        const float cx = (hero ? hero->x : 0.0f) + offset, cy = hero ? hero->y + 48.0f : 0.0f;
        return std::abs(x - cx) <= 227.0f + bx && std::abs(y - cy) <= 128.0f + by;
    }
    float MinX() override { return (hero ? hero->x : 0.0f) + offset - 227.0f; }
    float MaxX() override { return (hero ? hero->x : 0.0f) + offset + 227.0f; }
};

// The frames a call takes to run on the others: sent at the end of one frame,
// it leaves with the next batch and runs on the frame after it arrives.
constexpr int kDelay = 2;

// The host's hero's copies take his state a frame or two after he has it (in
// the lair's wind they keep lagging while he stands): he is left out of the
// comparison.
std::string WithoutTheHero(const std::string& item) {
    return item.rfind("TestMarvadiAnim p0 ", 0) == 0 ? "hero" : item;
}

// An item without the step its animation is at ("frame N").
std::string WithoutTheStep(std::string item) {
    const std::size_t at = item.find(" frame ");
    if (at == std::string::npos) return item;
    const std::size_t end = item.find(' ', at + 7);
    return item.erase(at, end == std::string::npos ? std::string::npos : end - at);
}

using Snapshot = std::vector<WorldHashPart>;

// The items of a part of a snapshot, the hero left out, with or without their
// animation steps, sorted.
std::vector<std::string> Items(const Snapshot& s, std::size_t part, bool steps) {
    std::vector<std::string> out;
    for (const std::string& item : s[part].items)
        out.push_back(steps ? WithoutTheHero(item) : WithoutTheStep(WithoutTheHero(item)));
    std::sort(out.begin(), out.end());
    return out;
}

// What `a` holds that `b` does not (both sorted), counted with repeats.
std::vector<std::string> Beyond(const std::vector<std::string>& a,
                                const std::vector<std::string>& b) {
    std::vector<std::string> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

// The items of `items` of the same kind as `item` and near it (within eight
// quarter cells across), to show beside a failure.
std::string Near(const std::string& item, const std::vector<std::string>& items) {
    auto place = [](const std::string& s) {
        const std::size_t at = s.find(" at ");
        return at == std::string::npos ? 0L : std::strtol(s.c_str() + at + 4, nullptr, 10);
    };
    const std::string kind = item.substr(0, item.find(' '));
    std::string out;
    for (const std::string& other : items)
        if (other.rfind(kind + " ", 0) == 0 && std::abs(place(other) - place(item)) <= 8)
            out += "\n    there: " + other;
    return out;
}

// Whether `item` shows in the part of one of the snapshots `from` to `to`.
bool ShowsIn(const std::string& item, const std::vector<Snapshot>& snaps, std::size_t from,
             std::size_t to, std::size_t part) {
    for (std::size_t k = from; k < to; ++k) {
        const std::vector<std::string> items = Items(snaps[k], part, false);
        if (std::binary_search(items.begin(), items.end(), item)) return true;
    }
    return false;
}

// What the host decides (a brain's orders, a shot, a quake) runs on the others
// when the call arrives, so a joiner shows at a frame what the host showed up
// to the network's delay earlier. The two histories hold the snapshots of the
// frames from `at - kDelay` to `at + kDelay`. At frame `at`, every item the host
// shows and the joiner does not, the joiner shows within the delay after, and
// every item the joiner shows and the host does not, the host showed within the
// delay before. An animation runs on its own clock, which no order moves: the
// units that show alike at frame `at` show the same steps there. The first item
// that breaks this, or an empty text.
std::string FirstApart(const std::vector<Snapshot>& host, const std::vector<Snapshot>& joiner) {
    const std::size_t at = kDelay;
    auto around = [&](const std::string& item, std::size_t p) {
        std::string out;
        for (std::size_t k = 0; k < host.size(); ++k)
            out += "\n  frame " + std::to_string(int(k) - kDelay) +
                   ", host:" + Near(item, Items(host[k], p, true)) +
                   "\n  joiner:" + Near(item, Items(joiner[k], p, true));
        return out;
    };
    for (std::size_t p = 0; p < host[at].size(); ++p) {
        const std::string& name = host[at][p].name;
        const auto a = Items(host[at], p, false), b = Items(joiner[at], p, false);
        for (const std::string& item : Beyond(a, b))
            if (!ShowsIn(item, joiner, at + 1, joiner.size(), p))
                return name + ": the host shows " + item + around(item, p);
        for (const std::string& item : Beyond(b, a))
            if (!ShowsIn(item, host, 0, at, p))
                return name + ": the joiner shows " + item + around(item, p);
        // The steps of the units alike on both: each alike group's steps, in order.
        const auto fullA = Items(host[at], p, true), fullB = Items(joiner[at], p, true);
        for (const std::string& item : Beyond(fullA, fullB)) {
            const std::string bare = WithoutTheStep(item);
            const auto countA = std::count(a.begin(), a.end(), bare);
            if (countA == std::count(b.begin(), b.end(), bare))
                return name + ": the host's step differs, " + item + around(item, p);
        }
    }
    return {};
}

struct LevelPeers : PeerGroup {
    FollowView views[3];
    std::vector<TestMarvadiAnim*> heroes;
    std::vector<engine::Ref<TestMarvadiAnim>> kept;  // each peer's hero, while he lasts
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();

    bool withViews = true;
    // Run on each peer after each frame of the legs.
    std::function<void(std::size_t)> watch;
    void Start(const char* file) {
        for (std::uint8_t id : {6, 7, 8}) Add(id);
        Connect();
        const auto path = std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" / file;
        for (std::size_t i = 0; i < 3; ++i) {
            level_test::SetUpLevelEngine(*engines[i]);
            On(i, [&] {
                Networking::SetSeed(5);
                LevelSelectionController::LoadFromMapData(LevelFile::Read(path));
                engines[i]->LoadScene(LevelSceneLayout::kName);
                views[i].offset = 0.0f;
                if (withViews) CameraFeedback::Install(&views[i]);
                return 0;
            });
        }
        Step(10);
        heroes = CharacterOnEach<TestMarvadiAnim>("hero", 16.0f * 4, 16.0f * 3,
                                                  PID(std::uint8_t{6}), 0, true);
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                views[i].hero = heroes[i];
                ai_test::SeatHero(*heroes[i], 0);
                heroes[i]->EnableSyncing(true, true);
                if (i == 0) heroes[i]->player = input;
                return 0;
            });
        kept.assign(heroes.begin(), heroes.end());
    }
    ~LevelPeers() {
        for (std::size_t i = 0; i < engines.size(); ++i)
            On(i, [&] { return CameraFeedback::Uninstall(&views[i]), 0; });
    }
    // Runs the hero right in legs of `run` frames, each followed by `stand`
    // frames standing still, keeping him alive (above 999, a health no face
    // hugger's hold takes: a hero killed by a hold and given his health back
    // runs on on his own peer only), and compares the worlds at the
    // end of each leg, allowing for the network's delay (see FirstApart); the
    // first leg after which a peer's world differs, or -1.
    int RunAndCompare(int legs, int run, int stand, std::string& diff) {
        UnitButtons go;
        go.right = true;
        go.fire = true;
        for (int leg = 0; leg < legs; ++leg) {
            input->Queue(go, run);
            input->Queue(UnitButtons{}, stand);
            std::vector<std::vector<Snapshot>> history(3);
            for (int f = 0; f < run + stand; ++f) {
                Step(1);
                for (std::size_t i = 0; i < 3; ++i) {
                    if (!kept[i]) {
                        diff = "peer " + std::to_string(i) + " lost its hero";
                        return leg;
                    }
                    On(i, [&] { return kept[i]->health = 1000, 0; });
                    if (watch) On(i, [&] { return watch(i), 0; });
                }
                if (f >= run + stand - (2 * kDelay + 1)) {
                    auto parts =
                        Collect([] { return WorldHash::Parts(engine::Engine::Current(), true); });
                    for (std::size_t i = 0; i < 3; ++i) history[i].push_back(std::move(parts[i]));
                }
            }
            for (std::size_t i = 1; i < 3; ++i)
                if (std::string apart = FirstApart(history[0], history[i]); !apart.empty()) {
                    diff = "peer " + std::to_string(i) + ": " + apart + "\n" + HashDiff(*this, i);
                    return leg;
                }
        }
        return -1;
    }
};

// The nest: the hanging melters, and the brute that charges the hero into the
// steel block at column 14 and is stunned there, show alike on every peer. A
// brute's stride pauses on its animation step, so its copies keep to it only
// because every peer starts the owner's orders, and the stun its owner sees,
// on the same frame. The hero runs and fires and never jumps, so he stops at
// the steel; the brute's stun there is what the run must reach.
TEST(AlienLevelPeers, TheNestShowsOneWorldOnThreePeers) {
    LevelPeers peers;
    peers.withViews = false;
    peers.Start("20_the_nest.bytes");
    // The melters walk their routes out under the ceiling and drip on him: the
    // acid is kept off him as the hits' harm is (a melted hero is gone).
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] { return peers.heroes[i]->canBeCoveredInAcid = false, 0; });
    // The steel block at column 14 stands in the hero's way (he runs and
    // fires, and never jumps); the brute beyond charges him and meets it.
    constexpr float kSteel = 16.0f * 14;
    bool stunnedAtTheSteel[3] = {false, false, false};
    peers.watch = [&](std::size_t i) {
        for (AlienBrute* b : engine::Engine::Current().FindObjectsOfType<AlienBrute>())
            if (b->blindTime > 0.0f && std::abs(b->x - kSteel) <= 40.0f)
                stunnedAtTheSteel[i] = true;
    };
    std::string diff;
    EXPECT_EQ(peers.RunAndCompare(12, 30, 40, diff), -1) << diff;
    ASSERT_TRUE(peers.kept[0]) << "the host's hero lasted";
    EXPECT_GT(peers.heroes[0]->x, kSteel - 24.0f) << "the hero came to the steel";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(stunnedAtTheSteel[i]) << "the brute charged into the steel on peer " << i;
}

// The lair, each peer's view following its copy of the host's hero. The hero
// is kept above the health a hold can take (a hero killed by a hold and given
// his health back runs on on his own peer only). Every peer starts a hugger's
// orders on the owner's frame, the attack it chooses in its update, its alert
// on the ceiling, the path it drops and the route that goes with it included,
// and a copy that walked on meanwhile leaps from where it stands. The nests
// let huggers and climbers out during the run: each comes to life on the same
// frame on every peer, so its idle steps, and the steps of every stride after,
// run in step (a copy that started when it heard of its alien showed the steps
// two frames behind from the tenth leg on).
TEST(AlienLevelPeers, TheLairShowsOneWorldOnThreePeers) {
    LevelPeers peers;
    peers.withViews = true;
    peers.Start("24_the_lair.bytes");
    std::string diff;
    EXPECT_EQ(peers.RunAndCompare(18, 30, 40, diff), -1) << diff;
    EXPECT_GT(peers.heroes[0]->x, 16.0f * 20) << "the hero went into the lair";
}

}  // namespace
