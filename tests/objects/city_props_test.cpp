// The city's props on their own: a see-saw tilts toward the side last stepped
// on and keeps its tilt; a platform on anchored chains bounces and strains
// both chains only while its first chain is off the ground, at most every
// 0.3 s; a mattress sinks
// once; a bamboo fence piece shows the picture of its column; two scaffolds
// started in turn alternate their pictures; a 1-wide scaffold brings the block
// above down after 0.25 s and each upper corner after 0.5 s only beside an
// empty cell; a support brings down the block two rows above it; a skull pile
// pops at most one skull every 0.2 s and throws the rest when it collapses.

#include <gtest/gtest.h>

#include <cmath>

#include "../units/character_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "net/registry.hpp"
#include "objects/chain_anchor.hpp"
#include "objects/static_decorations.hpp"
#include "objects/step_on_surfaces.hpp"

namespace {
using namespace units_test;

// A block that notes the game time of each forced collapse it gets.
class TimedBlock : public Block {
    KAVOX_COMPONENT(TimedBlock, Block)

  public:
    std::vector<float> collapses;
    void CollapseForced(float, float, float) override {
        collapses.push_back(static_cast<float>(engine::Time::time()));
    }
    void Collapse(float, float, float) override {
        collapses.push_back(static_cast<float>(engine::Time::time()));
    }
};
KAVOX_REGISTER(TimedBlock) {}

// A platform with an anchored chain near each end, hung 100 up under the
// ceiling of row 11; the anchors go on before the bounce, as in the template.
struct HungPlatform {
    engine::GameObject* go = nullptr;
    ChainAnchor* left = nullptr;
    ChainAnchor* right = nullptr;
    Bouncy* bouncy = nullptr;
};

class CityProps : public CharacterTest {
  protected:
    void SetUp() override {
        FlatLevel(20, 12);
        Map::State().destroyableDoodads.Create();
        Map::State().staticDoodads.Create();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    engine::GameObject& Object(int c, int r) {
        auto& go = engine_.CreateObject("prop");
        go.transform().SetPosition(Map::GetCenterPosition(c, r));
        return go;
    }
    template <class D>
    D& Make(int c, int r) {
        auto& go = Object(c, r);
        auto& d = go.AddComponent<D>();
        Registry::RegisterDeterminsiticGameObject(go);
        return d;
    }
    // The link the anchored chains are made of.
    void ChainLinks() {
        engine_.RegisterTemplate(
            "Chain Link", [](engine::GameObject& go) { go.AddComponent<DoodadChainLink>(); });
    }
    HungPlatform Hang(float x, float y, bool anchors = true);
    TimedBlock& Timed(int c, int r) {
        auto& go = engine_.CreateObject("block");
        go.SetLayer(engine::LayerMask::NameToLayer("Ground"));
        go.transform().SetPosition(Map::GetCenterPosition(c, r));
        auto& b = go.AddComponent<TimedBlock>();
        b.collumn = c;
        b.row = r;
        (*Map::State().blocks)(c, r) = &b;
        (*Map::GetMapData()->foregroundBlocks)(c, r) = TerrainType::Earth;
        return b;
    }
    static engine::SpriteSM& Sprite(engine::GameObject& go, float llx, float lly) {
        auto& s = go.AddComponent<engine::SpriteSM>();
        s.Setup(16, 16, {llx, lly}, {16, 16}, nullptr);
        return s;
    }
};

TEST_F(CityProps, ASeeSawTiltsTowardTheLastSideSteppedOnAndKeepsItsTilt) {
    auto& saw = Make<SeeSawTop>(8, 2);
    Character hero = MakeHero(engine_, 200.0f, kFloor);
    Frames(1);
    const float sx = saw.transform().position().x;
    EXPECT_EQ(saw.weightSide, 0);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(saw.Angle(), 0.0f) << "level until first stepped on";
    // Left of its middle: toward -22 degrees at 150 a second.
    hero.unit->x = sx - 10.0f;
    saw.StepOn(hero.unit);
    EXPECT_EQ(saw.weightSide, -1);
    Frames(6);
    EXPECT_NEAR(saw.Angle(), -15.0f, 0.01f);
    Seconds(0.5f);
    EXPECT_NEAR(saw.Angle(), -22.0f, 0.01f);
    // To the right: over to +22, the short way through 0.
    hero.unit->x = sx + 3.0f;
    saw.StandingOnBlock(hero.unit, 0.0f);
    Frames(12);
    EXPECT_NEAR(saw.Angle(), 8.0f, 0.01f);
    Seconds(1.0f);
    EXPECT_NEAR(saw.Angle(), 22.0f, 0.01f);
    // Exactly on its middle: the tilt stays.
    hero.unit->x = sx;
    saw.StepOn(hero.unit);
    Seconds(0.5f);
    EXPECT_NEAR(saw.Angle(), 22.0f, 0.01f);
}

TEST_F(CityProps, AChainedPlatformBouncesAndStrainsBothChainsOnlyOffTheGroundAndNotTwiceIn03s) {
    Fill(engine_, 0, 19, 11, 11);  // the ceiling the chains hang from
    ChainLinks();
    struct Case {
        const char* what;
        bool blockUnder;  // a block appears under the platform after it is hung
        bool bounces;
    } cases[] = {{"hung in the air", false, true}, {"come to rest on a block", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HungPlatform p = Hang(128.0f, 100.0f);
        ASSERT_NE(p.bouncy, nullptr);
        ASSERT_EQ(p.bouncy->chains.size(), 2u);
        EXPECT_EQ(p.bouncy->chains[0].get(), p.left);
        EXPECT_EQ(p.bouncy->chains[1].get(), p.right);
        ASSERT_FALSE(p.left->links.empty());
        // The foot test looks 16 below the platform: row 5 here.
        if (c.blockUnder) Put(engine_, 8, Map::GetRow(84.0f));
        const float restY = p.go->transform().position().y;
        p.bouncy->StepOn(nullptr);
        p.bouncy->StepOn(nullptr);  // the same moment: once
        EXPECT_EQ(p.left->strainCount, c.bounces ? 1 : 0);
        EXPECT_EQ(p.right->strainCount, c.bounces ? 1 : 0);
        EXPECT_FLOAT_EQ(p.bouncy->amplitude, c.bounces ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(p.bouncy->frequency, c.bounces ? 20.0f : 0.0f);
        Frames(1);
        if (c.bounces) {
            // The first frame of the bounce: sin(pi/2 + 20/60) up, the size
            // already down by 1.2/60.
            EXPECT_NEAR(p.go->transform().position().y - restY,
                        std::sin(1.5707964f + 20.0f / 60.0f) * (1.0f - 1.2f / 60.0f), 1e-4f);
            Seconds(1.0f);
            // It dies away at 1.2 a second.
            EXPECT_NEAR(p.bouncy->amplitude, std::pow(1.0f - 1.2f / 60.0f, 61.0f), 1e-3f);
            p.bouncy->StepOn(nullptr);
            EXPECT_EQ(p.left->strainCount, 2);
            EXPECT_EQ(p.right->strainCount, 2);
        } else {
            EXPECT_FLOAT_EQ(p.go->transform().position().y, restY);
        }
        engine_.DestroyImmediate(*p.go);
    }
}

HungPlatform CityProps::Hang(float x, float y, bool anchors) {
    HungPlatform p;
    p.go = &Object(8, 5);
    p.go->transform().SetPosition({x, y, 0.0f});
    p.go->AddComponent<Doodad>().attatchToTerrain = false;
    if (anchors) {
        p.left = &p.go->AddComponent<ChainAnchor>();
        p.left->chainOffset = {-20.0f, 4.0f, 0.0f};
        p.right = &p.go->AddComponent<ChainAnchor>();
        p.right->chainOffset = {20.0f, 4.0f, 0.0f};
    }
    p.bouncy = &p.go->AddComponent<Bouncy>();
    Registry::RegisterDeterminsiticGameObject(*p.go);
    Frames(2);
    p.bouncy = p.go->GetComponent<Bouncy>();
    return p;
}

// Without a chain anchor, or with a first chain that has no links (the
// platform rests on the floor from the start), the platform keeps still: its
// bounce takes itself off. A chain with no ceiling above runs up to the top of
// the map and keeps it.
TEST_F(CityProps, APlatformWhoseFirstChainHasNoLinksNeverBounces) {
    ChainLinks();
    struct Case {
        const char* what;
        float y;  // the floor's top is at 8
        bool anchors, keepsBounce;
    } cases[] = {{"resting on the floor", 8.0f, true, false},
                 {"no chain anchor", 100.0f, false, false},
                 {"no ceiling above", 100.0f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HungPlatform p = Hang(128.0f, c.y, c.anchors);
        Frames(1);
        if (c.anchors) {
            EXPECT_EQ(p.left->links.empty(), !c.keepsBounce);
        }
        EXPECT_EQ(p.go->GetComponent<Bouncy>() != nullptr, c.keepsBounce);
        engine_.DestroyImmediate(*p.go);
    }
}

TEST_F(CityProps, AMattressSinksAShortWayOnTheFirstStepOnly) {
    auto& m = Make<SlideDownOnStep>(8, 1);
    Frames(1);
    const float y0 = m.transform().position().y;
    m.StepOn(nullptr);
    EXPECT_FLOAT_EQ(m.velocity.y, -10.0f);
    Seconds(3.0f);
    // 10 a second, slowed each frame by (1 - 1/60) x 0.9: a geometric sum.
    const float f = (1.0f - 1.0f / 60.0f) * 0.9f;
    EXPECT_NEAR(y0 - m.transform().position().y, (10.0f / 60.0f) / (1.0f - f), 0.01f);
    const float settled = m.transform().position().y;
    m.StepOn(nullptr);
    Seconds(1.0f);
    EXPECT_EQ(m.stepCount, 1);
    EXPECT_FLOAT_EQ(m.transform().position().y, settled);
}

TEST_F(CityProps, PicturesByColumnAndByTurn) {
    // A fence piece in column 6 of a run of 4 shows its third picture.
    auto& fenceGo = Object(6, 1);
    Sprite(fenceGo, 32.0f, 64.0f);
    fenceGo.AddComponent<BambooFence>();
    // Two scaffolds started in turn: the odd count shows the picture a height on.
    Doodad::flipCount() = 0;
    auto& a = Object(10, 1);
    Sprite(a, 0.0f, 64.0f);
    a.AddComponent<DoodadScaffolding>().flipXRandom = true;
    Frames(1);
    auto& b = Object(11, 1);
    Sprite(b, 0.0f, 64.0f);
    b.AddComponent<DoodadScaffolding>().flipXRandom = true;
    Frames(1);
    EXPECT_FLOAT_EQ(fenceGo.GetComponent<engine::SpriteSM>()->lowerLeftPixel().x, 64.0f);
    EXPECT_FLOAT_EQ(a.GetComponent<engine::SpriteSM>()->lowerLeftPixel().y, 80.0f);
    EXPECT_FLOAT_EQ(b.GetComponent<engine::SpriteSM>()->lowerLeftPixel().y, 64.0f);
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 1.0f) << "never mirrored";
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.0f);
}

TEST_F(CityProps, AScaffoldBringsDownTheBlockAboveThenTheCornersBesideEmptyCells) {
    // A 1-wide scaffold in (8, 1): a block above it, blocks at both upper
    // corners, a wall beside it on the right only.
    TimedBlock& above = Timed(8, 2);
    TimedBlock& left = Timed(7, 2);
    TimedBlock& right = Timed(9, 2);
    Timed(9, 1);
    auto& s = Make<DoodadScaffolding>(8, 1);
    Frames(2);
    const float t0 = static_cast<float>(engine::Time::time());
    s.Collapse();
    Seconds(1.0f);
    ASSERT_EQ(above.collapses.size(), 1u);
    EXPECT_NEAR(above.collapses[0] - t0, 0.25f, 1.0f / 60.0f);
    ASSERT_EQ(left.collapses.size(), 1u);
    EXPECT_NEAR(left.collapses[0] - t0, 0.5f, 1.0f / 60.0f);
    EXPECT_TRUE(right.collapses.empty()) << "the cell beside it is a wall";
}

TEST_F(CityProps, ATallStackFallsInTurnAndASupportDropsTheBlockTwoRowsUp) {
    // Two scaffolds stacked under a propped block: the lower one's fall takes
    // the upper one 0.25 s later, and that one its block at once.
    TimedBlock& roof = Timed(5, 3);
    auto& lower = Make<DoodadScaffolding>(5, 1);
    auto& upper = Make<DoodadScaffolding>(5, 2);
    upper.offerRoofSupport = true;
    // A support in (12, 1) holds the block in (12, 3).
    TimedBlock& held = Timed(12, 3);
    auto& support = Make<DoodadSupport>(12, 1);
    Frames(2);
    ASSERT_EQ(lower.aboveDoodad.get(), &upper);
    const float t0 = static_cast<float>(engine::Time::time());
    lower.Collapse();
    support.Collapse();
    ASSERT_EQ(held.collapses.size(), 1u);
    EXPECT_FLOAT_EQ(held.collapses[0], t0);
    Seconds(0.2f);
    EXPECT_FALSE(upper.collapsed);
    Seconds(0.2f);
    EXPECT_TRUE(upper.collapsed);
    ASSERT_EQ(roof.collapses.size(), 1u);
    // (a frame's rounding either way)
    EXPECT_NEAR(roof.collapses[0] - t0, 0.25f, 1.5f / 60.0f);
}

TEST_F(CityProps, ASkullPilePopsOnceIn02sAndThrowsTheRestWhenItCollapses) {
    auto& go = Object(8, 1);
    auto& pile = go.AddComponent<DoodadSkullPile>();
    pile.skullpPopOffChance = 1.0f;
    for (float y : {-3.0f, 5.0f, 1.0f}) {
        auto& skull = go.CreateChild("skull");
        skull.transform().SetLocalPosition({0.0f, y, 0.0f});
        skull.AddComponent<LooseSkull>();
    }
    Registry::RegisterDeterminsiticGameObject(go);
    Frames(2);
    ASSERT_EQ(pile.gibsList.size(), 3u);
    // Lowest first.
    EXPECT_LT(pile.gibsList[0]->transform().position().y,
              pile.gibsList[2]->transform().position().y);
    engine::GameObject* top = pile.gibsList[2].get();
    // Ten shots in 0.1 s: one pop, the top skull.
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(
            pile.Damage(DamageObject(1, DamageType::Bullet, 50, 0, pile.x, pile.y, nullptr)));
        if (i % 2) Frames(1);
    }
    EXPECT_EQ(pile.pops, 1);
    ASSERT_EQ(pile.gibsList.size(), 2u);
    EXPECT_NE(top->transform().parent(), &go.transform());
    EXPECT_GT(top->GetComponent<LooseSkull>()->velocity.x, 0.0f) << "thrown along the shot";
    EXPECT_FALSE(pile.isDead) << "a skull pile never dies of its hits";
    // The break throws every skull left.
    pile.Collapse();
    EXPECT_TRUE(pile.gibsList.empty());
    for (engine::Transform* child : go.transform().children())
        EXPECT_EQ(child->gameObject().GetComponent<LooseSkull>(), nullptr);
}

TEST_F(CityProps, ASignWithoutTextAsksForItAndAnEmptyTextStaysEmpty) {
    auto& blank = Make<DoodadSignPost>(3, 1);
    auto& empty = Make<DoodadSignPost>(6, 1);
    empty.message = "";
    auto& told = Make<DoodadSignPost>(9, 1);
    Frames(1);
    told.SetMessage("Mind the gap");
    EXPECT_EQ(blank.ShownText(), "ENTER TEXT UNDER DOODAD PROPERTIES!");
    EXPECT_EQ(empty.ShownText(), "");
    EXPECT_EQ(told.ShownText(), "MIND THE GAP");
}

}  // namespace
