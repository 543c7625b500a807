// A soldier torn apart throws his own body's pieces, cut from his own sheet, and
// throws them alike on every peer: the throws come from his own stream, not from
// the effects' stream each peer draws for itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <vector>

#include "../map/level_fixture.hpp"
#include "core/random/effects_random.hpp"
#include "effects/gibs/gib.hpp"
#include "enemies/mook_big_guy_elite.hpp"
#include "enemies/mook_trooper.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/level_file.hpp"

namespace {

class SoldierGibs : public level_test::LevelFixture {
  public:
    // The bodies' sheets need a renderer to be read.
    engine::Renderer& renderer_ = engine_.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));

    void LoadBridge() {
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                             "content/levels/02_bridge.bytes"));
        engine_.StepFrames(2);
    }
    template <class Kind>
    Mook* First() {
        auto all = engine_.FindObjectsOfType<Kind>();
        return all.empty() ? nullptr : all.front();
    }
    std::vector<Gib*> Pieces() { return engine_.FindObjectsOfType<Gib>(); }
    // The pieces thrown by tearing `m` apart, as (x speed, y speed, cell x).
    std::vector<std::tuple<float, float, float>> TearApart(Mook& m) {
        const std::vector<Gib*> before = Pieces();
        m.Gib(DamageType::Explosion, 40.0f, 100.0f);
        std::vector<std::tuple<float, float, float>> thrown;
        for (Gib* g : Pieces())
            if (std::find(before.begin(), before.end(), g) == before.end())
                thrown.emplace_back(g->xI, g->yI, g->lowerLeftPixel.x);
        std::sort(thrown.begin(), thrown.end());
        return thrown;
    }
};

TEST_F(SoldierGibs, ATornSoldierThrowsHisOwnPiecesFromHisOwnSheet) {
    // The pieces sit past the sheet's frames: 33 columns of 32 pixels for the
    // rifle soldier, 35 for the big guys.
    struct Case {
        const char* kind;
        bool big;
        float firstPixel;
    } cases[] = {{"trooper", false, 33 * 32.0f}, {"elite big guy", true, 35 * 32.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        LoadBridge();
        Mook* m = c.big ? First<MookBigGuyElite>() : First<MookTrooper>();
        ASSERT_NE(m, nullptr);
        const auto sheet = m->Sprite()->sharedMaterial();
        const std::vector<Gib*> before = Pieces();
        const auto thrown = TearApart(*m);
        // The head, the chest, two arms and two legs.
        ASSERT_EQ(thrown.size(), 6u);
        for (Gib* g : Pieces()) {
            if (std::find(before.begin(), before.end(), g) != before.end()) continue;
            EXPECT_EQ(g->GetComponent<engine::SpriteSM>()->sharedMaterial(), sheet);
            EXPECT_GE(g->lowerLeftPixel.x, c.firstPixel);
            EXPECT_LT(g->lowerLeftPixel.x, c.firstPixel + 64.0f);
            EXPECT_LE(g->lowerLeftPixel.y, 32.0f);
        }
    }
}

// One peer's engine, loaded and torn apart on its own.
struct OnePeer : SoldierGibs {
    void TestBody() override {}
};

TEST_F(SoldierGibs, EveryPeerThrowsThePiecesAlike) {
    // Two engines whose effects draw differently stand for two peers.
    std::vector<std::tuple<float, float, float>> runs[2];
    for (int run = 0; run < 2; ++run) {
        OnePeer peer;
        peer.LoadBridge();
        EffectsRandom::Reset(1000 + 77 * run);
        Mook* m = peer.First<MookTrooper>();
        ASSERT_NE(m, nullptr);
        runs[run] = peer.TearApart(*m);
        ASSERT_EQ(runs[run].size(), 6u);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
