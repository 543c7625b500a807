// Two joiners whose loads of a level end half a second before the host's: their
// copies of the level do not step until the host's first frame has been told
// and their estimate of the host's clock has reached it. Their level's first
// frame then runs with the host's, their timer counts the host's frames from
// its zero, and the dog of the level, whose brain the host runs, steps its
// animation on the same frames as the host's. Before, each joiner's copy ran
// on its own frames from its load, its timer set back when the host's time
// came with the join sync, and the dog's steps stayed apart from the host's.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "enemies/mook_dog.hpp"
#include "net/connect.hpp"
#include "net/level_zero.hpp"
#include "net/networking.hpp"
#include "rules/statistics_controller.hpp"

namespace {

using players_test::PlayerPeers;

// A floor with two spawn points and a soldier doodad at its far end, made a
// dog by its variation.
const std::vector<std::string> kDogFloor = {
    "................................",
    "................................",
    "..X.X.....................M.....",
    "################################",
};

class LevelZeroPeers : public PlayerPeers {
  protected:
    void SetUp() override {
        // Peers 6 (the host), 7 and 8 meet before any level.
        for (int i = 0; i < 3; ++i)
            peers.Add(static_cast<std::uint8_t>(6 + i), [](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                players::RegisterTemplates(e);
            });
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        peers.Step(4);
        // Their clocks run together; each knows the others' as they are.
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                for (std::size_t j = 0; j < 3; ++j)
                    if (j != i)
                        ::Connect::SetPeerClock(PID(static_cast<std::uint8_t>(6 + j)), 0.0, 0.1);
                return 0;
            });
    }
    // Peer i begins to load the level as the game's flow does when the host
    // goes on to a new level: it asks the others for their state and holds
    // the calls it receives (a joiner knows the host goes there too).
    void BeginLoad(std::size_t i) {
        On(i, [] {
            HostsLevelZero::ExpectHostsZero();
            StartHandshake();
            Networking::SetPauseStream(true);
            return 0;
        });
    }
    // Its load ends: the scene is built.
    void Load(std::size_t i) {
        On(i, [] {
            auto record = level_test::Draw(kDogFloor);
            for (const auto& d : record->DoodadList()) {
                if (d->type == DoodadType::SpawnPoint) d->variation = 1;  // no start cage
                if (d->type == DoodadType::Mook) d->variation = 5;        // the dog
            }
            Networking::SetSeed(77);
            GameModeController::SetGameMode(GameMode::Campaign);
            LevelSelectionController::LoadFromMapData(record);
            engine::Engine::Current().LoadScene(LevelSceneLayout::kName);
            return 0;
        });
    }
    MookDog* Dog(std::size_t i) {
        return On(i, []() -> MookDog* {
            for (MookDog* d : engine::Engine::Current().FindObjectsOfType<MookDog>())
                if (!d->gameObject().isTemplate()) return d;
            return nullptr;
        });
    }
    float LevelTime(std::size_t i) {
        return On(i, [] { return StatisticsController::GetTime(); });
    }
    bool Waiting(std::size_t i) {
        return On(i, [] { return HostsLevelZero::Waiting(); });
    }
};

TEST_F(LevelZeroPeers, JoinersThatLoadedFirstBeginAtTheHostsZeroAndStepTheDogWithTheHost) {
    // The host goes to the level first; the joiners follow a frame later and
    // their loads end at once, the host's half a second later.
    BeginLoad(0);
    peers.Step();
    for (std::size_t i = 1; i < 3; ++i) {
        BeginLoad(i);
        Load(i);
    }
    MookDog* dogs[3] = {nullptr, Dog(1), Dog(2)};
    ASSERT_NE(dogs[1], nullptr);
    ASSERT_NE(dogs[2], nullptr);
    const float placed = dogs[1]->x;
    const float counter = dogs[1]->counter;
    // Half a second before the host's load ends, nothing of the joiners'
    // levels steps.
    peers.Step(30);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(Waiting(i)) << "peer " << 6 + i;
        EXPECT_EQ(LevelTime(i), 0.0f) << "peer " << 6 + i;
    }
    EXPECT_EQ(dogs[1]->x, placed);
    EXPECT_EQ(dogs[1]->counter, counter);

    Load(0);
    dogs[0] = Dog(0);
    ASSERT_NE(dogs[0], nullptr);
    // Frame by frame from the host's first: the frame each joiner's level
    // began on, and where its timer and its dog stood against the host's.
    int began[3] = {0, -1, -1};
    int framesApart[3] = {0, 0, 0}, placesApart[3] = {0, 0, 0}, timesApart[3] = {0, 0, 0};
    int compared = 0;
    for (int f = 1; f <= 4 * 60; ++f) {
        peers.Step();
        const float hostTime = LevelTime(0);
        const int hostFrame = On(0, [&] { return dogs[0]->frame(); });
        const float hostX = On(0, [&] { return dogs[0]->x; });
        for (std::size_t i = 1; i < 3; ++i) {
            if (began[i] < 0 && !Waiting(i) && LevelTime(i) > 0.0f) began[i] = f;
            if (began[i] < 0) continue;
            if (std::fabs(LevelTime(i) - hostTime) > 1e-4f) ++timesApart[i];
            if (On(i, [&] { return dogs[i]->frame(); }) != hostFrame) ++framesApart[i];
            if (On(i, [&] { return dogs[i]->x; }) != hostX) ++placesApart[i];
            ++compared;
        }
    }
    for (std::size_t i = 1; i < 3; ++i) {
        // The host's first frame's word leaves with the next batch (every
        // 0.05 s) and arrives a frame later; the level's first frame comes on
        // the frame after it, within a tenth of a second of the host's.
        EXPECT_GE(began[i], 2) << "peer " << 6 + i;
        EXPECT_LE(began[i], 6) << "peer " << 6 + i;
        EXPECT_EQ(timesApart[i], 0) << "peer " << 6 + i << "'s level time";
        EXPECT_EQ(framesApart[i], 0) << "peer " << 6 + i << "'s dog's frame";
        EXPECT_EQ(placesApart[i], 0) << "peer " << 6 + i << "'s dog's place";
    }
    EXPECT_GT(compared, 2 * 230);
    // The dog ran in those seconds (its brain's first walk, on the host's
    // orders).
    EXPECT_LT(On(0, [&] { return dogs[0]->x; }), placed - 8.0f);
}

// Only the host says when its level began, and only with a clock its level
// could have begun at: a joiner's word, a clock that is no number and one far
// ahead of the host's are refused, and the held level goes on waiting. With no
// word of the host's it starts on its own after three seconds.
TEST_F(LevelZeroPeers, OnlyTheHostsZeroStartsAHeldLevelAndAnUntoldOneStartsAfterThreeSeconds) {
    BeginLoad(0);
    peers.Step();
    BeginLoad(1);
    Load(1);
    peers.Step(2);
    ASSERT_TRUE(Waiting(1));
    const float now = On(1, [] { return ::Connect::Timef(); });
    struct Word {
        std::size_t from;
        float clock;
        const char* what;
    } words[] = {
        {2, now + 0.05f, "a joiner's word"},
        {0, std::numeric_limits<float>::quiet_NaN(), "a clock that is no number"},
        {0, -1.0f, "a clock below zero"},
        {0, now + 60.0f, "a clock a minute ahead"},
    };
    for (const Word& w : words) {
        On(w.from, [&] {
            Networking::AdminRPC(PID(7), false,
                                 RpcSignature::Static<HostsLevelZero>("TellLevelZero"), w.clock);
            return 0;
        });
        peers.Step(6);
        EXPECT_TRUE(Waiting(1)) << w.what;
        EXPECT_EQ(LevelTime(1), 0.0f) << w.what;
    }
    // Three seconds from the hold, less the frames gone, and the level starts.
    const int gone = 2 + 6 * 4;
    peers.Step(3 * 60 - gone - 2);
    EXPECT_TRUE(Waiting(1));
    peers.Step(4);
    EXPECT_FALSE(Waiting(1));
    peers.Step(2);
    EXPECT_GT(LevelTime(1), 0.0f);
    EXPECT_FALSE(On(1, [] { return HostsLevelZero::BeganAt().has_value(); }));
}

}  // namespace
