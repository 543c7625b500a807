// The alien telepathy chain on a small level: markers join the map on their
// first frame of play (never while the editor edits); a disturbance wakes the
// markers whose ranges cover its cell after 0.1 s and 0.1 s for each cell of
// distance; a marker that passes the wave on does so once, measured from its
// own cell and with its chain count plus one; a brute that sees a hero wakes
// the melter sleeping beside it; alien fronds a hero touches curl shut with
// the fronds linked to them and wake the markers around 0.18 s later; and a
// pod on the back wall the wave reaches starts moving and calls, higher the
// further along the chain.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ai/alien_brute_ai.hpp"
#include "ai/alien_melter_ai.hpp"
#include "enemies/aliens/alien_brute.hpp"
#include "enemies/aliens/alien_melter.hpp"
#include "enemy_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/static_decorations.hpp"
#include "objects/vegetation.hpp"
#include "terrain/block_effects.hpp"

namespace {

using namespace enemy_test;

// Counts the "Activate" messages its object receives.
class WakeCounter : public engine::Behaviour {
    KAVOX_COMPONENT(WakeCounter, engine::Behaviour)

  public:
    std::vector<int> chains;
    std::vector<int> frames;
    void Activate(int chainCount) {
        chains.push_back(chainCount);
        frames.push_back(static_cast<int>(engine::Time::frameCount()));
    }
};
KAVOX_REGISTER(WakeCounter) {
    t.Method("Activate", &WakeCounter::Activate);
}

class TelepathyTest : public EnemyTest {
  protected:
    std::pair<AlienTelepathyTrigger*, WakeCounter*> Marker(int c, int r, bool retrigger = false) {
        auto& go = engine_.CreateObject("alien object");
        go.transform().SetPosition(Map::GetCenterPosition(c, r));
        auto* counter = &go.AddComponent<WakeCounter>();
        auto* t = &go.AddComponent<AlienTelepathyTrigger>();
        t->retriggerAlienTelepathy = retrigger;
        return {t, counter};
    }
};

TEST_F(TelepathyTest, AMarkerWakesAfterADelayByItsDistanceAndOnlyWithinItsRanges) {
    struct Case {
        int dc, dr;
        bool reached;
        float delay;
    };
    const Case cases[] = {
        {3, 2, true, 0.6f},   // 0.1 + 5 x 0.1
        {4, 4, true, 0.9f},   // the edge of both ranges
        {0, 0, true, 0.1f},   // the least delay
        {5, 0, false, 0.0f},  // one column too far
        {0, -5, false, 0.0f},
    };
    std::vector<AlienTelepathyTrigger*> markers;
    for (const Case& c : cases) markers.push_back(Marker(20 + c.dc, 8 + c.dr).first);
    Frames(1);  // they join on their first frame
    for (std::size_t i = 0; i < markers.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        ASSERT_TRUE(markers[i]->hasRegisteredTrigger);
        markers[i]->activationDelay = 0.0f;
        // Each alone in the map's list, so that the table's rows do not mix.
        for (auto* m : markers) Map::RemoveAlienTelepathyTrigger(m);
        Map::RegisterAlienTelepathyTrigger(markers[i]);
        markers[i]->removeTriggerOnActivation = true;
        Map::ActivateNearbyAlienTelepathyTriggers(20, 8, 0);
        if (!c.reached) {
            EXPECT_FLOAT_EQ(markers[i]->activationDelay, 0.0f);
            continue;
        }
        EXPECT_NEAR(markers[i]->activationDelay, c.delay, 1e-5f);
        EXPECT_EQ(markers[i]->chainCount, 1) << "a disturbance's wave starts at 0";
        EXPECT_FALSE(markers[i]->removeTriggerOnActivation) << "it left the list once";
    }
}

TEST_F(TelepathyTest, APassingMarkerHandsTheWaveOnOnceFromItsOwnCell) {
    auto [first, firstWakes] = Marker(10, 4, true);
    // Out of reach of the disturbance, within reach of the first marker.
    auto [second, secondWakes] = Marker(13, 4);
    Frames(1);
    Map::ActivateNearbyAlienTelepathyTriggers(7, 4, 0);
    EXPECT_NEAR(first->activationDelay, 0.1f + 3 * 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(second->activationDelay, 0.0f);
    Frames(120);
    ASSERT_EQ(firstWakes->chains, (std::vector<int>{1}));
    ASSERT_EQ(secondWakes->chains, (std::vector<int>{2})) << "its chain count plus one";
    const int gap = secondWakes->frames[0] - firstWakes->frames[0];
    const float seconds = static_cast<float>(gap) * engine::Time::deltaTime();
    EXPECT_NEAR(seconds, 0.1f + 3 * 0.1f, 2.5f * engine::Time::deltaTime())
        << "measured from the first marker's cell";
    Map::ActivateNearbyAlienTelepathyTriggers(10, 4, 0);
    Frames(120);
    EXPECT_EQ(firstWakes->chains.size(), 1u) << "both left the list at their first wave";
    EXPECT_EQ(secondWakes->chains.size(), 1u);
}

TEST_F(TelepathyTest, NothingRegistersWhileTheEditorEdits) {
    Map::State().isEditing = true;
    auto [marker, wakes] = Marker(10, 4);
    Frames(3);
    EXPECT_FALSE(marker->hasRegisteredTrigger);
    Map::ActivateNearbyAlienTelepathyTriggers(10, 4, 0);
    Frames(10);
    EXPECT_TRUE(wakes->chains.empty());
    Map::State().isEditing = false;
}

// A brute that sees a hero wakes the melter beside it, which never saw him.
TEST_F(TelepathyTest, ABruteThatSeesAHeroWakesTheMelterBesideIt) {
    auto [brute, bruteBrain] = Place<AlienBrute, AlienBruteAI>(20, -1, 25);
    brute->gameObject().AddComponent<AlienTelepathyTrigger>();
    auto [melter, melterBrain] = Place<AlienMelter, AlienMelterAI>(23, 1, 2);
    melter->gameObject().AddComponent<AlienTelepathyTrigger>();
    Frames(2);
    ASSERT_FALSE(melterBrain->IsAlerted());
    Character hero = Hero(14);
    bruteBrain->FullyAlert(hero.unit->x, hero.unit->y, 0);
    EXPECT_FALSE(melterBrain->IsAlerted()) << "the wave takes 0.1 s + 3 x 0.1 s to reach it";
    Frames(60);
    EXPECT_TRUE(melterBrain->IsAlerted());
}

// Four curl frames of 0.045 s: the markers around the touched frond's cell
// wake at 0.18 s; an enemy's touch curls nothing.
TEST_F(TelepathyTest, AFrondAHeroTouchesCurlsWithItsLinkedOneAndThenWakesTheMarkersAround) {
    auto [marker, wakes] = Marker(12, 4);
    auto frond = [&](int c) {
        auto& go = engine_.CreateObject("fronds");
        go.transform().SetPosition(Map::GetCenterPosition(c, 4));
        auto* f = &go.AddComponent<DoodadAlienFronds>();
        f->collumn = c;
        f->row = 4;
        return f;
    };
    DoodadAlienFronds* touched = frond(10);
    DoodadAlienFronds* linked = frond(30);
    touched->otherFronds.emplace_back(linked);
    linked->otherFronds.emplace_back(touched);  // linked both ways
    Frames(1);
    ASSERT_TRUE(marker->hasRegisteredTrigger);
    touched->TouchGrass(-1);
    EXPECT_FALSE(touched->suckingIn) << "a soldier or an alien does not make it curl";
    EXPECT_TRUE(touched->SubMergesUnit());
    touched->TouchGrass(0);
    for (DoodadAlienFronds* f : {touched, linked}) {
        EXPECT_TRUE(f->suckingIn);
        EXPECT_TRUE(f->isDead) << "curled, it counts as dead";
        EXPECT_FALSE(f->SubMergesUnit()) << "and hides no one";
    }
    // Step the curl by hand: three frames in, nothing has woken yet.
    touched->StepCurl(3 * 0.045f + 0.001f);
    EXPECT_EQ(touched->suckingFrame, 3);
    EXPECT_FLOAT_EQ(marker->activationDelay, 0.0f);
    touched->StepCurl(0.045f);
    EXPECT_EQ(touched->suckingFrame, 4);
    EXPECT_FALSE(touched->suckingIn);
    // Two columns from the frond: 0.1 s + 2 x 0.1 s.
    EXPECT_NEAR(marker->activationDelay, 0.3f, 1e-5f);
    EXPECT_EQ(marker->chainCount, 1);
    // The marker 20 columns from the linked frond: no wave from there reaches
    // it, and a touch on a curled frond starts nothing more.
    touched->TouchGrass(0);
    EXPECT_FALSE(touched->suckingIn);
}

// The sounds the blocks' effects sink is handed.
struct CallLog : BlockEffectsSink {
    std::vector<BlockEffect> sounds;
    void Show(const BlockEffect& e) override {
        if (e.kind == BlockEffect::Kind::Sound) sounds.push_back(e);
    }
};

// The pod's call: volume 0.25 to 0.35 and pitch 0.6 to 0.7 plus 0.1 for each
// hand-over of the wave, up to six; it lies still until the wave comes.
TEST_F(TelepathyTest, ABackWallPodTheWaveReachesStartsMovingAndCallsHigherAlongTheChain) {
    auto log = std::make_shared<CallLog>();
    BlockEffects::Install(log);
    auto& go = engine_.CreateObject("pod");
    go.transform().SetPosition(Map::GetCenterPosition(12, 4));
    auto& pulse = go.AddComponent<engine::SpriteAnimator>();
    auto& pod = go.AddComponent<DoodadAlienBackgroundDecoration>();
    pod.soundHolder = "AlienPod";
    auto& marker = go.AddComponent<AlienTelepathyTrigger>();
    Frames(2);
    EXPECT_EQ(pod.animatedTexture, &pulse);
    EXPECT_FALSE(pulse.enabled()) << "still until the wave comes";

    // The wave from two columns away, first hand-over: "Activate" with 1.
    Map::ActivateNearbyAlienTelepathyTriggers(10, 4, 0);
    Frames(20);  // 0.1 s + 2 x 0.1 s
    EXPECT_EQ(marker.chainCount, 1);
    EXPECT_TRUE(pulse.enabled());
    ASSERT_EQ(log->sounds.size(), 1u);
    EXPECT_EQ(log->sounds[0].name, "AlienPod");
    EXPECT_EQ(log->sounds[0].clip, "greeting");

    struct Case {
        int chain;
        float lowest;
    };
    const Case cases[] = {{0, 0.6f}, {1, 0.7f}, {3, 0.9f}, {6, 1.2f}, {9, 1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        float low = 10.0f, high = 0.0f;
        for (int k = 0; k < 40; ++k) {
            log->sounds.clear();
            pod.Activate(c.chain);
            ASSERT_EQ(log->sounds.size(), 1u);
            const BlockEffect& call = log->sounds[0];
            low = std::min(low, call.pitch);
            high = std::max(high, call.pitch);
            EXPECT_GE(call.volume, 0.25f);
            EXPECT_LE(call.volume, 0.35f);
        }
        EXPECT_GE(low, c.lowest - 1e-5f);
        EXPECT_LE(high, c.lowest + 0.1f + 1e-5f);
        EXPECT_GT(high - low, 0.05f) << "a random part of 0.1";
    }
    BlockEffects::Install(nullptr);
}

}  // namespace
