// A rescue that swaps the rescuer's hero, on three loopback peers: the slot's
// owner calls its old hero away as the new one comes, holds that the
// decision delay and tells the others its moment, and every peer, the owner
// too, takes the old hero out of the slot (it shows slot 5) and starts its
// second-long fade on one frame, so it is gone on one frame everywhere too.
// Only the slot's owner calls its hero away, with a moment that is a number.

#include "cage_peers.hpp"

#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "engine/console/console.hpp"
#include "heroes/rescue_vek.hpp"
#include "net/registry.hpp"
#include "terrain/cage.hpp"

namespace {

constexpr std::size_t kPeers = 3;
constexpr std::size_t kHost = 0, kJoiner = 1, kThird = 2;
// The decision delay, 0.1 s, in frames at 60 a second.
constexpr int kDelayFrames = 6;
// A hero called away fades out over a second: 60 frames.
constexpr int kFadeFrames = 60;

class HeroSwapPeers : public lan_test::CagePeers {
  protected:
    // Frees the first prisoner left on every peer. Gives its x, -1 for none.
    float FreeAt() {
        RescueVek* v = PrisonerOn(kHost, Free());
        return v != nullptr ? v->transform().position().x : -1.0f;
    }
    TestMarvadiAnim* UnitOn(std::size_t i, const NID& id) {
        return On(i, [&] { return dynamic_cast<TestMarvadiAnim*>(Registry::GetObject(id)); });
    }
    // What peer i shows of the hero `id` of slot `slot` on each frame.
    struct Firsts {
        int recalled = -1;  // called away (fading)
        int outOfSlot = -1;
        int gone = -1;
    };
    // Steps one frame at a time, up to `limit`, and gives for each peer the
    // first frame (counted from 1) of each; -1 for never.
    std::vector<Firsts> Watch(const NID& id, int slot, int limit) {
        std::vector<Firsts> first(kPeers);
        for (int f = 1; f <= limit; ++f) {
            peers.Step(1);
            for (std::size_t i = 0; i < kPeers; ++i) {
                TestMarvadiAnim* u = UnitOn(i, id);
                Firsts& s = first[i];
                if (u == nullptr) {
                    if (s.gone < 0) s.gone = f;
                    continue;
                }
                if (s.recalled < 0 && u->recalling) s.recalled = f;
                if (s.outOfSlot < 0 && On(i, [&] { return u->playerNum(); }) != slot)
                    s.outOfSlot = f;
            }
        }
        return first;
    }
    void CallAway(std::size_t from, int slot, const NID& id, double at) {
        On(from, [&] {
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature(*HeroController::GetPlayer(slot), "RecallHeroRPC"), true,
                            UnitOn(from, id), at);
            return 0;
        });
    }
};

// With nobody dead the rescuer's hero is swapped for the prisoner, a joiner's
// and the host's alike. Every peer calls the old hero away, takes it out of
// the slot and loses it on one frame; the new hero is the slot's everywhere.
TEST_F(HeroSwapPeers, TheSwappedOutHeroLeavesAndGoesOnOneFrameOnEveryPeer) {
    struct Case {
        const char* what;
        std::size_t owner;
        int slot;
    };
    const Case cases[] = {{"a joiner's hero swapped", kJoiner, 1},
                          {"the host's hero swapped", kHost, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float x = FreeAt();
        ASSERT_GT(x, 0.0f) << "freed";
        const NID old = On(c.owner, [&] { return Registry::GetNID(*HeroOn(c.owner, c.slot)); });
        On(c.owner, [&] {
            HeroOn(c.owner, c.slot)->SetXY(x - 8.0f, 8.0f);
            HeroOn(c.owner, c.slot)->SetPosition();
            return 0;
        });
        const std::vector<Firsts> first = Watch(old, c.slot, 160);
        std::vector<int> recalled, out, gone;
        for (const Firsts& f : first) {
            recalled.push_back(f.recalled);
            out.push_back(f.outOfSlot);
            gone.push_back(f.gone);
        }
        std::cout << "  " << c.what << ": called away on frames " << lan_test::FramesText(recalled)
                  << ", out of the slot " << lan_test::FramesText(out) << ", gone "
                  << lan_test::FramesText(gone) << "\n";
        const Firsts& own = first[c.owner];
        ASSERT_GT(own.recalled, kDelayFrames) << "the rescue and the recall are held";
        EXPECT_EQ(own.outOfSlot, own.recalled);
        EXPECT_GE(own.gone - own.recalled, kFadeFrames);
        EXPECT_LE(own.gone - own.recalled, kFadeFrames + 1);
        for (std::size_t i = 0; i < kPeers; ++i) {
            SCOPED_TRACE(testing::Message() << "peer " << i);
            EXPECT_EQ(first[i].recalled, own.recalled);
            EXPECT_EQ(first[i].outOfSlot, own.outOfSlot);
            EXPECT_EQ(first[i].gone, own.gone);
            ASSERT_NE(HeroOn(i, c.slot), nullptr);
            EXPECT_GT(HeroOn(i, c.slot)->health, 0);
        }
        const NID now = On(c.owner, [&] { return Registry::GetNID(*HeroOn(c.owner, c.slot)); });
        for (std::size_t i = 0; i < kPeers; ++i)
            EXPECT_EQ(On(i, [&] { return Registry::GetNID(*HeroOn(i, c.slot)); }), now)
                << "peer " << i << ": the new hero is the slot's";
    }
}

// The host's call for the joiner's hero, and the joiner's own with a moment
// that is not a number, call it away nowhere; a second call for the hero
// while one waits is refused, so it is called away once, at the first's moment.
TEST_F(HeroSwapPeers, OnlyTheOwnersCallWithAMomentThatIsANumberCallsTheHeroAway) {
    const NID hero = On(kJoiner, [&] { return Registry::GetNID(*HeroOn(kJoiner, 1)); });
    engine::ConsoleCapture console(peers.engines[kThird]->console());
    CallAway(kHost, 1, hero, On(kHost, [] { return static_cast<double>(::Connect::Timef()); }));
    CallAway(kJoiner, 1, hero, std::numeric_limits<double>::quiet_NaN());
    peers.Step(30);
    for (std::size_t i : {kHost, kThird}) {
        SCOPED_TRACE(testing::Message() << "peer " << i);
        EXPECT_FALSE(UnitOn(i, hero)->recalling);
        EXPECT_EQ(On(i, [&] { return UnitOn(i, hero)->playerNum(); }), 1);
    }
    EXPECT_TRUE(console.Contains("its moment is not a number"));
    // A call a third of a second ahead, then one for now: the first stands
    // (taken, the second would call the hero away at once).
    const double now = On(kJoiner, [] { return static_cast<double>(::Connect::Timef()); });
    CallAway(kJoiner, 1, hero, now + 0.35);
    peers.Step(1);
    CallAway(kJoiner, 1, hero, now);
    peers.Step(11);
    for (std::size_t i : {kHost, kThird})
        EXPECT_FALSE(UnitOn(i, hero)->recalling) << "peer " << i << ": the first call waits";
    peers.Step(30);
    for (std::size_t i : {kHost, kThird}) {
        SCOPED_TRACE(testing::Message() << "peer " << i);
        EXPECT_TRUE(UnitOn(i, hero)->recalling);
        EXPECT_EQ(On(i, [&] { return UnitOn(i, hero)->playerNum(); }), 5);
    }
}

}  // namespace
