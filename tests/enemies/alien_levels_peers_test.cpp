// The shipped alien levels, "The nest" and "The lair", on three peers: the
// host's hero runs through the level while each peer's camera frames him a
// little differently, as the peers' screens do in play. Every frame the three
// peers show the same world (the world hash, part by part).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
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
                    if (a != b) {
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

// Waits: with each peer's view following its copy of the host's hero, in the
// eleventh leg (the hero near column 40) the block at 38,8 under the
// earthquake pod is broken on the host and whole on the others, and the face
// hugger the host let out of the nest at column 50 runs on the host while its
// copy stands idle at the nest on the others.
TEST(AlienLevelPeers, DISABLED_TheLairShowsOneWorldOnThreePeers) {
    LevelPeers peers;
    peers.withViews = true;
    peers.Start("24_the_lair.bytes");
    std::string diff;
    EXPECT_EQ(peers.RunAndCompare(18, 30, 40, diff), -1) << diff;
    EXPECT_GT(peers.heroes[0]->x, 16.0f * 20) << "the hero went into the lair";
}

}  // namespace
