// Grass drawn as a mesh whose top edge slides: the corners and texture
// coordinates of the quad, the spring that swings it back (50 gives 20, 8,
// 3.2 ... at the crossings), the reach of a push either way, and the tufts of
// a jungle level leaning as a hero or a soldier runs through them, and the
// slime a moving unit shakes.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "map/map.hpp"
#include "objects/doodad.hpp"
#include "objects/vegetation.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "presentation/backdrop/wavy_grass.hpp"
#include "units/character_controller.hpp"
#include "units/unit.hpp"

namespace {

class WavyGrassFixture : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    InGameWavyGrass& Grass(float x, float width, float height) {
        auto& go = engine_.CreateObject("grass");
        go.transform().SetPosition({x, 0.0f, 0.0f});
        go.AddComponent<engine::MeshRenderer>();
        auto& g = go.AddComponent<InGameWavyGrass>();
        g.width = width;
        g.height = height;
        g.Build();
        return g;
    }
};

// Slime that notes every shake it gets and where from.
class NotedSlime : public Doodad {
    KAVOX_COMPONENT(NotedSlime, Doodad)

  public:
    std::vector<float> shakes;
    void ApplyForce(float xOffset) override { shakes.push_back(xOffset); }
};
KAVOX_REGISTER(NotedSlime) {}

}  // namespace

TEST_F(WavyGrassFixture, TheTopEdgeSlidesByTheShiftAndTheBottomStays) {
    InGameWavyGrass& g = Grass(0.0f, 16.0f, 14.0f);
    g.offset = {1.0f, 2.0f, 0.5f};
    g.topXOffset = 3.0f;
    g.windBlowM = 2.0f;
    g.BuildMesh(16.0f, 14.0f);
    ASSERT_NE(g.mesh, nullptr);
    const std::vector<engine::Vector3> corners = {
        {1 - 8 + 6, 2 + 14, 0.5f}, {1 - 8, 2, 0.5f}, {1 + 8, 2, 0.5f}, {1 + 8 + 6, 2 + 14, 0.5f}};
    ASSERT_EQ(g.mesh->vertices.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(g.mesh->vertices[i].x, corners[i].x) << "corner " << i;
        EXPECT_FLOAT_EQ(g.mesh->vertices[i].y, corners[i].y) << "corner " << i;
        EXPECT_FLOAT_EQ(g.mesh->vertices[i].z, corners[i].z) << "corner " << i;
    }
    EXPECT_EQ(g.mesh->triangles, (std::vector<int>{0, 3, 1, 3, 2, 1}));
    EXPECT_EQ(g.mesh->colors.size(), 4u);
}

TEST_F(WavyGrassFixture, TheCellOrTheWholeTextureIsMapped) {
    auto& go = engine_.CreateObject("grass");
    auto& r = go.AddComponent<engine::MeshRenderer>();
    engine::Texture tex;
    tex.width = 64;
    tex.height = 48;
    auto mat = std::make_shared<engine::Material>();
    mat->SetTexture("_MainTex", &tex);
    r.SetSharedMaterial(mat);
    auto& g = go.AddComponent<InGameWavyGrass>();
    g.lowerLeftPixel = {48, 16};
    g.pixelDimensions = {16, 16};
    g.Build();
    // Counted up from the texture's bottom: (0.75, 2/3) to (1, 1).
    EXPECT_FLOAT_EQ(g.uvMin.x, 0.75f);
    EXPECT_NEAR(g.uvMin.y, 2.0f / 3.0f, 1e-6);
    EXPECT_FLOAT_EQ(g.uvMax.x, 1.0f);
    EXPECT_NEAR(g.uvMax.y, 1.0f, 1e-6);
    // The mesh counts down from the top: the cell's top is row 0, its bottom
    // the sheet's pixel row 16 of 48.
    ASSERT_EQ(g.mesh->uv.size(), 4u);
    EXPECT_NEAR(g.mesh->uv[0].x, 0.75f, 1e-6);
    EXPECT_NEAR(g.mesh->uv[0].y, 0.0f, 1e-6);
    EXPECT_NEAR(g.mesh->uv[1].y, 1.0f / 3.0f, 1e-6);
    EXPECT_NEAR(g.mesh->uv[2].x, 1.0f, 1e-6);
    g.useWholeTexture = true;
    g.UpdateUVs();
    const std::vector<engine::Vector2> whole = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(g.mesh->uv[i].x, whole[i].x) << i;
        EXPECT_EQ(g.mesh->uv[i].y, whole[i].y) << i;
    }
}

TEST_F(WavyGrassFixture, APushOfFiftyDiesAwayByFortyPercentACrossing) {
    InGameWavyGrass& g = Grass(0.0f, 16.0f, 14.0f);
    g.UpdateWindXI(0.0f, 0.0f, 50.0f, 0.0f);
    std::vector<float> kept;
    float most = 0.0f;
    for (int f = 0; f < 6000 && !(g.windXI == 0.0f && g.topXOffset == 0.0f); ++f) {
        const float before = g.topXOffset;
        g.Spring(1.0f / 600);
        most = std::max(most, g.topXOffset);
        if ((g.topXOffset >= 0.0f) != (before >= 0.0f) || (g.windXI == 0 && g.topXOffset == 0))
            kept.push_back(std::abs(g.windXI));
    }
    EXPECT_NEAR(most, 5.0f, 0.1f) << "the spring swings at 10 radians a second";
    const float expected[] = {20.0f, 8.0f, 3.2f, 1.28f, 0.51f, 0.20f};
    ASSERT_GE(kept.size(), 7u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(kept[i], expected[i], 0.03f * expected[i] + 0.01f) << "crossing " << i;
    EXPECT_EQ(kept[6], 0.0f);
    EXPECT_EQ(g.topXOffset, 0.0f) << "it stands upright";
}

// The grass stands at x 100, 16 wide: its reach is 8 plus a tenth of the
// push's speed, either way.
TEST_F(WavyGrassFixture, APushReachesHalfTheWidthAndATenthOfItsSpeedEitherWay) {
    struct Case {
        float x, xI, sway, expected;
        const char* what;
    };
    const Case cases[] = {
        {128.0f, 200.0f, 0.0f, 200.0f, "from 28 units away at 200"},
        {129.0f, 200.0f, 0.0f, 0.0f, "29 units away is out of reach"},
        {72.0f, -200.0f, 0.0f, -200.0f, "a strong push the other way reaches as far"},
        {128.0f, -200.0f, 0.0f, -200.0f, "whichever side it comes from"},
        {71.0f, -200.0f, 0.0f, 0.0f, "and no further"},
        {100.0f, 40.0f, 50.0f, 50.0f, "a weaker push leaves the sway"},
        {100.0f, -60.0f, 50.0f, -60.0f, "a stronger one the other way replaces it"},
        {100.0f, 500.0f, 0.0f, 350.0f, "at most 350"},
        {100.0f, -500.0f, 0.0f, -350.0f, "either way"},
    };
    for (const Case& c : cases) {
        InGameWavyGrass& g = Grass(100.0f, 16.0f, 14.0f);
        g.windXI = c.sway;
        g.UpdateWindXI(c.x, 1000.0f, c.xI, 300.0f);
        EXPECT_EQ(g.windXI, c.expected) << c.what;
    }
}

namespace {

class WavyGrassLevel : public level_test::LevelFixture {};

}  // namespace

TEST_F(WavyGrassLevel, AJungleLevelsTuftsLeanTheWayAHeroOrASoldierRunsThroughThem) {
    app::RegisterHeroTemplates(engine_);
    app::PlayLevels(engine_, app::LevelPlayers{true, 1});
    Load(level_test::Draw({
        "........................................",
        "..X..........................M..........",
        "########################################",
    }));
    engine_.StepFrames(90);  // the hero has dropped in and stands
    engine::GameObject* field = engine_.Find("Wavy Grass");
    ASSERT_NE(field, nullptr) << "the jungle's open ground has tufts";
    const int tufts = field->transform().childCount();
    EXPECT_GT(tufts, 5);
    EXPECT_LT(tufts, 14) << "about two in three of every third column of 40";
    InGameWavyGrass* tuft = nullptr;
    for (engine::Transform* t : field->transform().children()) {
        auto* g = t->gameObject().GetComponent<InGameWavyGrass>();
        ASSERT_NE(g, nullptr);
        EXPECT_FLOAT_EQ(t->position().y, 8.0f) << "on the ground's top edge";
        if (!tuft && t->position().x > 200.0f) tuft = g;
    }
    ASSERT_NE(tuft, nullptr);
    TestMarvadiAnim* hero = HeroController::GetPlayer(0)->character.get();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(tuft->windXI, 0.0f) << "no one has come near it yet";
    // The hero runs left through it, fast.
    for (int f = 0; f < 3; ++f) {
        hero->x = tuft->transform().position().x;
        hero->y = 8.0f;  // on the ground
        hero->xI = -250.0f;
        engine_.Step();
    }
    EXPECT_LT(tuft->windXI, 0.0f) << "it leans the way he runs";
    EXPECT_NE(tuft->mesh->vertices[0].x, -8.0f) << "its top edge has moved";
    EXPECT_EQ(tuft->mesh->vertices[1].x, -8.0f) << "its foot has not";
    // A soldier walking right through another leans it right.
    Unit* soldier = nullptr;
    auto& units = Map::State().units;
    for (std::size_t i = 0; i < units.Count(); ++i)
        if (Unit* u = units[i].get(); u && u->IsMook()) soldier = u;
    ASSERT_NE(soldier, nullptr);
    InGameWavyGrass* other = nullptr;
    for (engine::Transform* t : field->transform().children())
        if (std::fabs(t->position().x - soldier->x) < 64.0f && t->position().x > 300.0f)
            other = t->gameObject().GetComponent<InGameWavyGrass>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->windXI, 0.0f);
    for (int f = 0; f < 3; ++f) {
        soldier->x = other->transform().position().x;
        soldier->y = 8.0f;
        soldier->xI = 60.0f;
        engine_.Step();
    }
    EXPECT_GT(other->windXI, 0.0f);

    // The field moved six columns on: the hero running at a tuft's new place
    // leans it, and where it stood before does not.
    engine_.StepFrames(240);  // the sway has died away
    field->transform().SetPosition(field->transform().position() + engine::Vector3{96, 0, 0});
    const float moved = tuft->transform().position().x;
    for (float at : {moved - 96.0f, moved}) {
        tuft->windXI = 0.0f;
        tuft->topXOffset = 0.0f;
        for (int f = 0; f < 3; ++f) {
            hero->x = at;
            hero->y = 8.0f;
            hero->xI = -250.0f;
            engine_.Step();
        }
        if (at == moved)
            EXPECT_LT(tuft->windXI, -1.0f) << "pushed where it now stands";
        else
            EXPECT_EQ(tuft->windXI, 0.0f) << "not where it stood";
    }
}

// A unit on the move shakes the slime around it: faster than 10 sideways or
// 5 up or down, whether or not it stands on anything.
TEST(SlimeJiggle, AUnitFasterThanTenSidewaysOrFiveUpOrDownShakesTheSlime) {
    engine::Engine engine;
    engine::Engine::Scope scope(engine);
    Map::State().jigglySlime.Create();
    auto& slimeObject = engine.CreateObject("slime");
    slimeObject.transform().SetPosition({100.0f, 50.0f, 0.0f});
    auto& slime = slimeObject.AddComponent<NotedSlime>();
    Map::RegisterJigglyBit(&slime);
    auto& unitObject = engine.CreateObject("unit");
    auto& unit = unitObject.AddComponent<TestMarvadiAnim>();
    struct Case {
        float xI, yI;
        bool shakes;
    };
    for (const Case& c : {Case{11, 0, true}, Case{10, 0, false}, Case{-11, 0, true},
                          Case{-10, 0, false}, Case{0, 6, true}, Case{0, 5, false},
                          Case{0, -6, true}, Case{0, -5, false}, Case{10, 5, false}}) {
        SCOPED_TRACE(testing::Message() << "xI " << c.xI << " yI " << c.yI);
        slime.shakes.clear();
        unit.x = 97.0f;  // 3 left of the slime's middle
        unit.y = 50.0f;
        unit.xI = c.xI;
        unit.yI = c.yI;
        WavyGrassEffector::Push(unit);
        if (c.shakes) {
            ASSERT_EQ(slime.shakes.size(), 1u);
            EXPECT_FLOAT_EQ(slime.shakes.front(), 3.0f) << "away from the unit";
        } else {
            EXPECT_TRUE(slime.shakes.empty());
        }
    }
}
