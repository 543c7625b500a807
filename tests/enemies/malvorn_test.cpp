// Malvorn in the pit: the level places him past the rock with the devil's
// brain; his special move shows columns 4 to 10 of cell row 7, a thirtieth of
// a second each but the sixth, held a fifth of a second; and a hero coming up
// to him sets him playing it.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/hell/malvorn.hpp"
#include "enemies/hell/satan.hpp"
#include "engine/render/sprite_sm.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "units/unit_input_source.hpp"

namespace {

class MalvornInThePit : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(55);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                             "11_hell.bytes"));
        engine_.StepFrames(30);
    }
    // The pit's one Malvorn, drawn on a sprite of 32 x 32 cells (the tests
    // have no renderer, so the template's look makes none).
    Malvorn& TheOne() {
        const auto all = engine_.FindObjectsOfType<Malvorn>();
        EXPECT_EQ(all.size(), 1u);
        Malvorn& m = *all.at(0);
        if (!m.gameObject().GetComponentInChildren<engine::SpriteSM>(true))
            m.gameObject()
                .CreateChild("Sprite")
                .AddComponent<engine::SpriteSM>()
                .SetPixelDimensions(32.0f, 32.0f);
        return m;
    }
    static engine::Vector2 Cell(Malvorn& m) {
        return m.gameObject().GetComponentInChildren<engine::SpriteSM>(true)->lowerLeftPixel();
    }
};

TEST_F(MalvornInThePit, HeStandsPastTheRockWithTheDevilsBrain) {
    Malvorn& m = TheOne();
    EXPECT_EQ(Map::GetCollumn(m.x), 46);
    EXPECT_NE(m.GetComponent<SatanAI>(), nullptr);
    EXPECT_GT(m.health, 0);
}

TEST_F(MalvornInThePit, HisSpecialShowsSevenPosesAndHoldsTheSixth) {
    Malvorn& m = TheOne();
    // (frame, column shown, seconds the frame lasts)
    struct Row {
        int frame, column;
        float lasts;
    };
    const Row rows[] = {{0, 4, 0.0334f}, {1, 5, 0.0334f},  {2, 6, 0.0334f},  {3, 7, 0.0334f},
                        {4, 8, 0.0334f}, {5, 9, 0.2f},     {6, 10, 0.0334f}, {7, 4, 0.0334f},
                        {12, 9, 0.2f},   {13, 10, 0.0334f}};
    for (const Row& r : rows) {
        m.SetFrame(r.frame);
        m.AnimateSpecial();
        const engine::Vector2 c = Cell(m);
        EXPECT_FLOAT_EQ(c.x, 32.0f * static_cast<float>(r.column)) << "frame " << r.frame;
        EXPECT_FLOAT_EQ(c.y, 32.0f * 7.0f) << "frame " << r.frame;
        EXPECT_FLOAT_EQ(m.frameRate, r.lasts) << "frame " << r.frame;
    }
}

TEST_F(MalvornInThePit, AHeroComingUpToHimSetsHimPlayingHisSpecial) {
    Malvorn& m = TheOne();
    // The pit's other creatures are taken away: their blasts and portals
    // would reach him first.
    for (Mook* other : engine_.FindObjectsOfType<Mook>())
        if (other != &m) engine_.Destroy(other->gameObject());
    engine_.StepFrames(2);
    auto& go =
        engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                            {m.x - 60.0f, m.y + 4.0f, 0.0f}, engine::Quaternion::identity());
    auto* hero = go.GetComponent<TestMarvadiAnim>();
    hero->SetUpHero(0, HeroType::Wystrel, false);
    hero->player = std::make_shared<ScriptedUnitInput>();
    ai_test::SeatHero(*hero, 0);
    std::set<int> columns;
    for (int f = 0; f < 600 && columns.size() < 7; ++f) {
        engine_.Step();
        if (Cell(m).y == 32.0f * 7.0f) columns.insert(static_cast<int>(Cell(m).x) / 32);
    }
    EXPECT_EQ(columns, (std::set<int>{4, 5, 6, 7, 8, 9, 10}));
}

}  // namespace
