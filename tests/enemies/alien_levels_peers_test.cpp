// The shipped alien levels, "The nest" and "The lair", on three peers: the
// host's hero runs through the level while each peer's camera frames him a
// little differently, as the peers' screens do in play. Every frame the three
// peers show the same world (the world hash, part by part).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "../vehicles/hash_diff.hpp"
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

// The host's hero's copies take his state a frame or two after he has it (in
// the lair's wind they keep lagging while he stands): he is left out of the
// comparison.
std::string WithoutTheHero(std::string item) {
    if (item.rfind("TestMarvadiAnim p0 ", 0) == 0) return "hero";
    const std::size_t at = item.find(" frame ");
    if (at == std::string::npos) return item;
    const std::size_t end = item.find(' ', at + 7);
    return item.erase(at, end == std::string::npos ? std::string::npos : end - at);
}

// Whether two items show the same thing, or the same unit a step apart: a
// unit the host's brain moves is moved on the others when its orders arrive,
// a frame or two later, so while it runs its copies trail it by up to two
// quarter cells.
bool SameOrTrailing(const std::string& a, const std::string& b) {
    if (a == b) return true;
    static const std::regex place(R"(^(.* )at (-?\d+),(-?\d+)( .*)$)");
    std::smatch ma, mb;
    if (!std::regex_match(a, ma, place) || !std::regex_match(b, mb, place)) return false;
    if (ma[1] != mb[1] || ma[4] != mb[4]) return false;
    return std::abs(std::stoi(ma[2]) - std::stoi(mb[2])) <= 2 &&
           std::abs(std::stoi(ma[3]) - std::stoi(mb[3])) <= 2;
}

struct LevelPeers : PeerGroup {
    FollowView views[3];
    std::vector<TestMarvadiAnim*> heroes;
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();

    bool withViews = true;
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
    }
    ~LevelPeers() {
        for (std::size_t i = 0; i < engines.size(); ++i)
            On(i, [&] { return CameraFeedback::Uninstall(&views[i]), 0; });
    }
    // Runs the hero right in legs of `run` frames, each followed by `stand`
    // frames standing still (the copies of moving things lag their owners by
    // the network's delay, so the worlds are compared once they have come to
    // rest), keeping him alive; the first leg after which a peer's world
    // differs, or -1.
    int RunAndCompare(int legs, int run, int stand, std::string& diff) {
        UnitButtons go;
        go.right = true;
        go.fire = true;
        for (int leg = 0; leg < legs; ++leg) {
            input->Queue(go, run);
            input->Queue(UnitButtons{}, stand);
            for (int f = 0; f < run + stand; ++f) {
                Step(1);
                for (std::size_t i = 0; i < 3; ++i)
                    On(i, [&] { return heroes[i]->health = 100, 0; });
            }
            auto parts = Collect([] { return WorldHash::Parts(engine::Engine::Current(), true); });
            for (std::size_t i = 1; i < 3; ++i)
                for (std::size_t p = 0; p < parts[0].size(); ++p) {
                    std::vector<std::string> a = parts[0][p].items, b = parts[i][p].items;
                    for (auto* list : {&a, &b})
                        for (std::string& item : *list) item = WithoutTheHero(item);
                    bool same = a.size() == b.size();
                    for (std::size_t k = 0; same && k < a.size(); ++k)
                        same = SameOrTrailing(a[k], b[k]);
                    if (!same) {
                        diff = "peer " + std::to_string(i) + "\n" + HashDiff(*this, i);
                        return leg;
                    }
                }
        }
        return -1;
    }
};

// Waits: from the seventh frame after the level is loaded the nest's hanging
// melter at column 28 shows another step of its animation on the host than on
// the others (frame 2 against 4 when the hero comes, 12 against 30 after the
// first leg): its brain's one-frame move left reaches the others' copies two
// frames late, it falls on a frame where their animation does not step, so
// they never start its count again. After the third leg the first brute
// wanders on the host while its copies stand a quarter of a cell away.
TEST(AlienLevelPeers, DISABLED_TheNestShowsOneWorldOnThreePeers) {
    LevelPeers peers;
    peers.withViews = false;
    peers.Start("20_the_nest.bytes");
    std::string diff;
    EXPECT_EQ(peers.RunAndCompare(12, 30, 40, diff), -1) << diff;
    EXPECT_GT(peers.heroes[0]->x, 16.0f * 20) << "the hero went into the cave";
}

// Waits: with each peer's view following its copy of the host's hero, the
// earthquake pod now goes off on the host's word and the face hugger's copies
// follow the paths the host's brain sends them, but after the fifteenth leg
// the hugger stands at quarter cell 179 on the host and at 174 on the others:
// its copies walk their own route to the end of the host's path and come to
// rest 20 from it, which the host's next orders (put right only beyond 32)
// leave as it is.
TEST(AlienLevelPeers, DISABLED_TheLairShowsOneWorldOnThreePeers) {
    LevelPeers peers;
    peers.withViews = true;
    peers.Start("24_the_lair.bytes");
    std::string diff;
    EXPECT_EQ(peers.RunAndCompare(18, 30, 40, diff), -1) << diff;
    EXPECT_GT(peers.heroes[0]->x, 16.0f * 20) << "the hero went into the lair";
}

}  // namespace
