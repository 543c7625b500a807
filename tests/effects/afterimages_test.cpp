// Afterimages in a level with effects: a hero's copy of his frame and the
// undead's ghost images come from the controller's fader templates, take the
// live quad's material, cell and offset (one unit further back), and fade as
// life / maxLife x fadeM; a ghost also grows by 1 + (grow - 1)(1 - life /
// maxLife).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "effects/sprites/fader_sprite.hpp"
#include "effects_fixture.hpp"
#include "enemies/hell/undead_suicide.hpp"
#include "enemies/hell/undead_trooper.hpp"
#include "engine/render/sprite_sm.hpp"
#include "heroes/roster/shenvar.hpp"
#include "net/registry.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The fader templates' own fades (the effects' template data): a hero's copy
// lives 0.25 s from alpha 0.5, a ghost 0.5 s from alpha 0.7.
constexpr float kTrailLife = 0.25f, kTrailFade = 0.5f;
constexpr float kGhostLife = 0.5f, kGhostFade = 0.7f;

class Afterimages : public effects_test::EffectsFixture {
  protected:
    std::shared_ptr<engine::Material> sheet =
        std::make_shared<engine::Material>(engine::ShaderKind::UnlitTinted, "body sheet");

    void SetUp() override {
        MakeLevel(40, 20, 160.0f, 100.0f);
        Map::State().units.Create();
        for (int c = 0; c < 40; ++c) PutBlock(c, 0);
        Map::State().groundLayer =
            engine::LayerMask::GetMask({"Ground", "IndestructibleGround", "LargeObjects"});
    }
    // The body quad the units' dressing gives: a child one unit before the
    // unit, standing on its feet, showing a 32 x 32 cell.
    engine::SpriteSM& Body(engine::GameObject& go) {
        auto& art = go.CreateChild("Sprite");
        art.transform().SetLocalPosition({0.0f, 0.0f, -1.0f});
        auto& quad = art.AddComponent<engine::SpriteSM>();
        quad.Setup(32, 32, {64, 96}, {32, 32}, sheet);
        quad.SetAnchor(engine::SpriteAnchor::LowerCenter);
        quad.SetOffset({2.0f, 3.0f, 0.0f});
        return quad;
    }
    template <class U>
    U& Place(float x, float facing) {
        auto& go = engine_.CreateObject("unit");
        go.transform().SetLocalScale({facing, 1.0f, 1.0f});
        auto& u = go.AddComponent<U>();
        Body(go);
        u.SetXY(x, 8.0f);
        u.SetPosition();
        Registry::RegisterDeterminsiticGameObject(go);
        return u;
    }
    static float Alpha(const FaderSprite& f) { return f.sprite->color().a; }
};

TEST_F(Afterimages, AHerosCopyTakesHisFrameOneUnitBackAndShenvarsAreBriefFaintAndDrift) {
    auto& rukhan = Place<TestMarvadiAnim>(100.0f, 1.0f);
    rukhan.SetUpHero(0, false);
    auto& shenvar = Place<Shenvar>(200.0f, -1.0f);
    shenvar.SetUpHero(1, false);
    Frames(2);  // both animate and find their bodies
    ASSERT_NE(shenvar.Sprite(), nullptr);

    shenvar.CreateFaderTrailInstance();
    auto copies = AliveOf(fx_->faderSpritePrefab);
    ASSERT_EQ(copies.size(), 1u);
    FaderSprite& copy = *copies[0];
    const engine::SpriteSM& live = *shenvar.Sprite();
    EXPECT_EQ(copy.transform().position(), live.transform().position());
    EXPECT_EQ(copy.transform().localScale(), (engine::Vector3{-1, 1, 1}));  // he faces left
    const float z0 = copy.transform().position().z;
    Frames(1);  // it starts: the queued frame is shown
    ASSERT_TRUE(copy.sprite);
    EXPECT_EQ(copy.sprite->sharedMaterial(), sheet);
    EXPECT_EQ(copy.sprite->lowerLeftPixel(), live.lowerLeftPixel());
    EXPECT_EQ(copy.sprite->pixelDimensions(), (engine::Vector2{32, 32}));
    EXPECT_FLOAT_EQ(copy.sprite->width(), 32.0f);
    EXPECT_EQ(copy.sprite->offset(), (engine::Vector3{2, 3, 1}));
    // His copies live 0.15 s from alpha 0.15, drifting back 1 a second.
    Frames(2);
    EXPECT_NEAR(copy.life, 0.15f - 3 * kFrame, 1e-5f);
    EXPECT_NEAR(Alpha(copy), 0.1f, 1e-5f);  // 0.1 / 0.15 x 0.15
    EXPECT_NEAR(copy.transform().position().z, z0 + 3 * kFrame, 1e-4f);
    Frames(5);
    EXPECT_EQ(Alive(fx_->faderSpritePrefab), 1);
    Frames(2);  // 0.15 s gone: back to its pool
    EXPECT_EQ(Alive(fx_->faderSpritePrefab), 0);

    // The plain hero's copy is the template's, even from the copy Shenvar used.
    rukhan.CreateFaderTrailInstance();
    copies = AliveOf(fx_->faderSpritePrefab);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], &copy);
    Frames(1);
    EXPECT_NEAR(copy.life, kTrailLife - kFrame, 1e-5f);
    EXPECT_NEAR(Alpha(copy), (kTrailLife - kFrame) / kTrailLife * kTrailFade, 1e-5f);
    EXPECT_FALSE(copy.moveForwards);
    EXPECT_EQ(copy.sprite->offset(), (engine::Vector3{2, 3, 1}));
}

TEST_F(Afterimages, TheUndeadSomersaultingOutLeaveShrinkingGhostsInTwoShadesByTurns) {
    const engine::Color darker{0.51f, 0.02f, 0.0f}, redder{0.72f, 0.01f, 0.0f};
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "trooper" : "suicide soldier");
        Mook* undead = nullptr;
        if (kind == 0) {
            auto& trooper = Place<UndeadTrooper>(100.0f + 200.0f * kind, 1.0f);
            undead = &trooper;
            Frames(2);
            trooper.FrontSomersault();
        } else {
            undead = &Place<MookSuicideUndead>(100.0f + 200.0f * kind, 1.0f);
            Frames(2);
            undead->frontSomersaulting = true;  // as a portal launches him
        }
        undead->yI = 300.0f;
        undead->y += 2.0f;
        // One ghost every 0.02 s: at 60 frames a second, one every second frame.
        std::vector<FaderSpriteHaldorn*> ghosts;
        for (int f = 0; f < 5; ++f) {
            Frames(1);
            for (FaderSpriteHaldorn* g : AliveOf(fx_->faderSpriteHaldornPrefab))
                if (std::find(ghosts.begin(), ghosts.end(), g) == ghosts.end()) ghosts.push_back(g);
            EXPECT_EQ(ghosts.size(), static_cast<std::size_t>(f / 2 + 1)) << "frame " << f;
        }
        ASSERT_EQ(ghosts.size(), 3u);
        Frames(1);  // the last one starts; the next is made on the frame after
        EXPECT_EQ(Alive(fx_->faderSpriteHaldornPrefab), 3);
        const engine::Color shades[] = {darker, redder, darker};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(ghosts[i]->sprite);
            const engine::Color c = ghosts[i]->sprite->color();
            EXPECT_NEAR(c.r, shades[i].r, 1e-6f);
            EXPECT_NEAR(c.g, shades[i].g, 1e-6f);
            EXPECT_NEAR(c.b, shades[i].b, 1e-6f);
            EXPECT_EQ(ghosts[i]->sprite->sharedMaterial(), sheet);
            EXPECT_EQ(ghosts[i]->sprite->offset(), (engine::Vector3{2, 3, 1}));
        }
        // The first ghost has lived five frames of its half second: it fades
        // and shrinks towards a fifth of its cell.
        FaderSpriteHaldorn& first = *ghosts[0];
        const float life = kGhostLife - 5 * kFrame;
        EXPECT_NEAR(first.life, life, 1e-5f);
        const float alpha = life / kGhostLife * kGhostFade;
        EXPECT_NEAR(first.sprite->color().a, alpha, 1e-5f);
        EXPECT_NEAR(first.sprite->material().color().a, alpha, 1e-5f);
        const float s = 1.0f + (0.2f - 1.0f) * (1.0f - life / kGhostLife);
        EXPECT_NEAR(first.sprite->width(), 32.0f * s, 1e-3f);
        EXPECT_NEAR(first.sprite->height(), 32.0f * s, 1e-3f);
        undead->frontSomersaulting = false;
        Frames(static_cast<int>(std::ceil(kGhostLife / kFrame)) + 1);
        EXPECT_EQ(Alive(fx_->faderSpriteHaldornPrefab), 0);
    }
}

}  // namespace
