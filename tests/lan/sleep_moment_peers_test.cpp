// A soldier far from every hero is put to sleep and woken again by the host's
// word, over a slow road (each batch read six frames after the frame that sent
// it). Every peer takes the word on its own frame nearest the word's moment,
// and the second joiner's frames fall half a frame after the host's in the
// level's time, so his standing animation there has counted that much more of
// the level's time when he sleeps. A step of his animation that came in that
// half frame left him a frame ahead of the host's for as long as he slept, as
// troopers far off stood over a slow road. Every peer now shows him as he stood
// at the word's moment itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "enemies/mook.hpp"
#include "hash_logged_peers.hpp"
#include "units/disable_when_off_camera.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Two spawn points at the left end and a soldier far out at the right, out of
// any view about the heroes.
const std::vector<std::string> kFarSoldier = {
    std::string(100, '.'),
    std::string(100, '.'),
    "..X.X" + std::string(87, '.') + "M.......",
    std::string(100, '#'),
};

class SleepMomentPeers : public lan_test::HashLoggedPeers {
  protected:
    void SetUp() override {
        PolymorphicAI::thinkingEnabled = false;
        AddPeers(kFarSoldier);
        SetClocks(0, 0.5 * kFrame);
        HostAndJoinerPlay(60);
        for (std::size_t i = 0; i < 3; ++i)
            soldier.emplace_back(On(i, []() -> Mook* {
                for (Mook* m : engine::Engine::Current().FindObjectsOfType<Mook>(false))
                    if (!m->gameObject().isTemplate()) return m;
                return nullptr;
            }));
        ASSERT_TRUE(soldier[0] && soldier[1] && soldier[2]);
        peers.net.roadDeliveries = 5;
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }

    // The host's sleeper decides on its next frame, seeing him from anywhere
    // (he is to wake) or from its usual distance (he is to sleep).
    void HostDecides(bool seenFromAnywhere) {
        On(0, [&] {
            auto* sleeper = soldier[0]->GetComponent<DisableWhenOffCamera>();
            sleeper->horizontalBuffer = seenFromAnywhere ? 100000.0f : 160.0f;
            sleeper->timer = 0.0f;
            return 0;
        });
    }
    bool Asleep(std::size_t i) {
        return On(i, [&] { return !soldier[i]->enabled(); });
    }
    int Frame(std::size_t i) {
        return On(i, [&] { return soldier[i]->frame(); });
    }

    std::vector<engine::Ref<Mook>> soldier;
};

// Eight rounds of waking and sleeping, each sleep chosen a frame later in his
// steps than the last, so that the word's moment falls at every phase of his
// idle frames (a step every four frames).
TEST_F(SleepMomentPeers, AStandingSoldierSleepsOnTheHostsFrameWhateverFrameOfAPeerTakesTheWord) {
    int roundsApart[3] = {0, 0, 0};
    std::string seen;
    for (int round = 0; round < 8; ++round) {
        HostDecides(true);
        Step(40 + round);
        for (std::size_t i = 0; i < 3; ++i) ASSERT_FALSE(Asleep(i)) << "round " << round;
        HostDecides(false);
        Step(40);
        for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(Asleep(i)) << "round " << round;
        // He stands still while he sleeps: each peer shows one frame.
        const int host = Frame(0);
        Step(20);
        EXPECT_EQ(Frame(0), host);
        seen += " " + std::to_string(host);
        for (std::size_t i = 1; i < 3; ++i) {
            seen += "/" + std::to_string(Frame(i));
            if (Frame(i) != host) ++roundsApart[i];
        }
    }
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_EQ(roundsApart[i], 0) << "peer " << 6 + i << ", frames host/joiners:" << seen;
}

}  // namespace
