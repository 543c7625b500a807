// What a grid blast shows at each cell it floods, as its template asks: its
// flame puff, a flash and a puff; or that many scattered about the cell; or a
// puff spawner alone. A flame puff laid to the ground lies along the first solid
// surface beside the cell (none without one), and such a blast puts a cell with
// solid ground two steps on first in its ring. The valley's alarm floods a white
// pop and a spreading ring over each cell, and no flames.

#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "../map/level_fixture.hpp"
#include "ai/alarm_system.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/level_file.hpp"
#include "projectiles/flash_bang_explosion.hpp"

namespace {

struct Shown {
    enum Kind { Puff, Flash, Spawner } kind;
    int look;
    float x, y, angle;
    bool mirror;
};

class Looks : public EffectFeedback {
  public:
    std::vector<Shown> shown;
    void GridBlastPuff(BlastPuffLook look, float x, float y, float, float angle,
                       bool mirrorX) override {
        shown.push_back({Shown::Puff, static_cast<int>(look), x, y, angle, mirrorX});
    }
    void GridBlastFlash(BlastFlashLook look, float x, float y, float) override {
        shown.push_back({Shown::Flash, static_cast<int>(look), x, y, 0.0f, false});
    }
    void GridBlastPuffSpawner(BlastSpawnerLook look, float x, float y) override {
        shown.push_back({Shown::Spawner, static_cast<int>(look), x, y, 0.0f, false});
    }
    // What was shown at the cell (c, r): within `reach` of its spot, 4 over its
    // bottom edge.
    std::vector<Shown> At(int c, int r, float reach = 0.01f) const {
        std::vector<Shown> out;
        for (const Shown& s : shown)
            if (std::hypot(s.x - 16.0f * c, s.y - (16.0f * r - 4.0f)) <= reach) out.push_back(s);
        return out;
    }
};

class GridBlastLooks : public level_test::LevelFixture {
  protected:
    void TearDown() override {
        EffectFeedback::Install(nullptr);
        level_test::LevelFixture::TearDown();
    }
    // The level drawn, then a blast at (c, r) that never jumps, its looks seen.
    FlashBangExplosion& Blast(const std::vector<std::string>& rows, int c, int r,
                              DirectionEnum direction = DirectionEnum::Any) {
        Load(level_test::Draw(rows));
        engine_.Step();
        EffectFeedback::Install(&looks);
        auto& go = engine_.CreateObject("blast");
        go.transform().SetPosition({16.0f * c, 16.0f * r, 0.0f});
        auto& blast = go.AddComponent<FlashBangExplosion>();
        blast.blindUnits = false;
        blast.randomExtraGrow = false;
        blast.screenShake = false;
        blast.Setup(5, nullptr, direction);
        return blast;
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) engine_.Step(1.0f / 60);
    }
    Looks looks;
};

// Open air over two rows of earth, 20 wide.
std::vector<std::string> Open() {
    std::vector<std::string> rows(8, std::string(20, '.'));
    rows.push_back(std::string(20, '#'));
    rows.push_back(std::string(20, '#'));
    return rows;
}

constexpr int kPop = static_cast<int>(BlastPuffLook::WhiteFlashPopSmall);
constexpr int kRing = static_cast<int>(BlastPuffLook::DisappearRing);
constexpr int kFlame2 = static_cast<int>(BlastFlashLook::Flame2);

}  // namespace

TEST_F(GridBlastLooks, EachCellShowsWhatItsTemplateAsks) {
    struct Case {
        const char* name;
        bool light, flashes, puffs, spawner;
        int count;
        // What each cell shows: puffs of the light, flashes, puffs of the list,
        // spawners.
        int lights, flashesShown, puffsShown, spawners;
    };
    const Case cases[] = {
        {"flame puff, a flash and a puff", true, true, true, false, 1, 1, 1, 1, 0},
        {"a flash and a puff", false, true, true, false, 1, 0, 1, 1, 0},
        {"the spawner in place of all", true, true, true, true, 1, 0, 0, 0, 1},
        {"three flame puffs scattered", true, true, true, false, 3, 3, 0, 0, 0},
        {"three flashes scattered", false, true, true, false, 3, 0, 3, 0, 0},
        {"three puffs scattered", false, false, true, false, 3, 0, 0, 3, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        looks.shown.clear();
        FlashBangExplosion& blast = Blast(Open(), 10, 5);
        if (k.light) blast.lightExplosion = BlastPuffLook::WhiteFlashPopSmall;
        blast.explosionEffects.clear();
        if (k.flashes) blast.explosionEffects = {BlastFlashLook::Flame2};
        if (k.puffs) blast.explosionPuffs = {BlastPuffLook::DisappearRing};
        if (k.spawner) blast.explosionPuffSpawner = BlastSpawnerLook::TearGasCloud;
        blast.puffExplosionsCount = k.count;
        engine::Ref<FlashBangExplosion> ref(&blast);
        engine_.Step(1.0f / 60);
        ASSERT_TRUE(ref);
        const std::vector<FlashBangPoint> reached = ref->Reached();
        ASSERT_EQ(reached.size(), 4u) << "the first ring, the four cells about the start";
        EXPECT_TRUE(looks.At(10, 5, 8.01f).empty()) << "nothing at the starting cell";
        for (const FlashBangPoint& p : reached) {
            // Scattered looks lie within 8 of the cell's spot.
            const auto seen = looks.At(p.collumn, p.row, k.count == 1 ? 0.01f : 8.01f);
            int lights = 0, flashes = 0, puffs = 0, spawners = 0;
            for (const Shown& s : seen) {
                lights += s.kind == Shown::Puff && s.look == kPop;
                puffs += s.kind == Shown::Puff && s.look == kRing;
                flashes += s.kind == Shown::Flash && s.look == kFlame2;
                spawners += s.kind == Shown::Spawner;
            }
            EXPECT_EQ(lights, k.lights) << p.collumn << "," << p.row;
            EXPECT_EQ(flashes, k.flashesShown);
            EXPECT_EQ(puffs, k.puffsShown);
            EXPECT_EQ(spawners, k.spawners);
            EXPECT_EQ(static_cast<int>(seen.size()), lights + flashes + puffs + spawners);
        }
        EXPECT_EQ(looks.shown.size(), 4u * static_cast<std::size_t>(k.lights + k.flashesShown +
                                                                    k.puffsShown + k.spawners));
    }
}

TEST_F(GridBlastLooks, AFlamePuffTurnedToItsTravelOrPushedOnAlongIt) {
    FlashBangExplosion& blast = Blast(Open(), 10, 5);
    blast.lightExplosion = BlastPuffLook::FlameCandle1;
    blast.explosionEffects.clear();
    blast.rotateExplosionSprite = true;
    blast.extendedExplosion = true;
    engine_.Step(1.0f / 60);
    struct Case {
        int c, r;
        float x, y, angle;
    };
    // The base: the cell's middle and 4 over its bottom edge, 5 further on.
    const Case cases[] = {{11, 5, 176.0f + 5, 76.0f, -90.0f},
                          {9, 5, 144.0f - 5, 76.0f, 90.0f},
                          {10, 6, 160.0f, 92.0f + 5, 0.0f},
                          {10, 4, 160.0f, 60.0f - 5, 180.0f}};
    ASSERT_EQ(looks.shown.size(), 4u);
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.c << "," << k.r);
        int found = 0;
        for (const Shown& s : looks.shown)
            if (std::abs(s.x - k.x) < 0.01f && std::abs(s.y - k.y) < 0.01f) {
                ++found;
                EXPECT_FLOAT_EQ(s.angle, k.angle);
                EXPECT_FALSE(s.mirror);
            }
        EXPECT_EQ(found, 1);
    }
}

TEST_F(GridBlastLooks, AFlamePuffLaidToTheGroundLiesAlongTheFirstSurfaceBesideIt) {
    // A shaft one cell wide down from the start to the floor, and a tunnel one
    // cell high along the floor either way from its foot.
    std::vector<std::string> rows = {
        "##########", "####.#####", "####.#####", "####.#####",
        "#........#", "##########", "##########",
    };
    FlashBangExplosion& blast = Blast(rows, 4, 5);
    blast.lightExplosion = BlastPuffLook::FlameCandle1;
    blast.explosionEffects.clear();
    blast.rotateExplosionSpriteToGround = true;
    blast.canMoveIntoAir = true;
    Run(1.0f);
    struct Case {
        const char* name;
        int c, r;
        float x, y, angle;
        bool mirror;
    };
    // Rows count up from the bottom: the tunnel is row 2, the shaft rows 3 to 5.
    const Case cases[] = {
        {"down the shaft, the left wall first", 4, 4, 64.0f - 8, 60.0f, -90.0f, false},
        {"left along the tunnel, the floor first", 2, 2, 32.0f, 28.0f, 0.0f, true},
        {"right along the tunnel, the floor first", 6, 2, 96.0f, 28.0f, 0.0f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        int found = 0;
        for (const Shown& s : looks.shown)
            if (std::abs(s.x - k.x) < 0.01f && std::abs(s.y - k.y) < 0.01f) {
                ++found;
                EXPECT_FLOAT_EQ(s.angle, k.angle);
                EXPECT_EQ(s.mirror, k.mirror);
            }
        EXPECT_EQ(found, 1);
    }
}

TEST_F(GridBlastLooks, WithNothingBesideItALaidFlamePuffIsNotShown) {
    FlashBangExplosion& blast = Blast(Open(), 10, 5);
    blast.lightExplosion = BlastPuffLook::FlameCandle1;
    blast.explosionEffects.clear();
    blast.rotateExplosionSpriteToGround = true;
    engine_.Step(1.0f / 60);
    EXPECT_TRUE(looks.shown.empty()) << "the first ring hangs in open air";
}

TEST_F(GridBlastLooks, ABlastLaidToTheGroundPutsACellWithGroundTwoStepsOnFirstInItsRing) {
    for (const bool laid : {false, true}) {
        SCOPED_TRACE(laid);
        // Open air over the floor: going down from (10, 3) the cell two steps
        // on is the floor, going up, left or right it is air.
        FlashBangExplosion& blast = Blast(Open(), 10, 3);
        blast.rotateExplosionSpriteToGround = laid;
        engine::Ref<FlashBangExplosion> ref(&blast);
        engine_.Step(1.0f / 60);
        ASSERT_TRUE(ref);
        ASSERT_EQ(ref->activeGridPoints.size(), 4u);
        const FlashBangPoint& first = ref->activeGridPoints.front();
        if (laid) {
            EXPECT_EQ(first.directionRow, -1) << "the cell below, with the floor under it";
        } else {
            EXPECT_NE(first.directionRow, -1) << "in the order tried";
        }
    }
}

TEST_F(GridBlastLooks, TheValleysAlarmPopsWhiteAndRingsAtEachCellItFloodsWithoutFlames) {
    Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                         "content/levels/05_valley.bytes"));
    engine_.Step(1.0f / 60);
    EffectFeedback::Install(&looks);
    AlarmSystem* alarm = engine_.FindObjectOfType<AlarmSystem>();
    ASSERT_NE(alarm, nullptr);
    // The cells its first wail floods (the starting cell shows nothing).
    std::map<std::pair<int, int>, bool> flooded;
    for (int f = 0; f < 60 * 3 && alarm->wails < 2; ++f) {
        engine_.Step(1.0f / 60);
        for (auto* b : engine_.FindObjectsOfType<FlashBangExplosion>())
            for (const auto& p : b->Reached())
                flooded[{p.collumn, p.row}] = p.directionCollumn != 0 || p.directionRow != 0;
    }
    ASSERT_GE(alarm->wails, 1);
    int cells = 0;
    for (const auto& [cell, reachedByAStep] : flooded) {
        if (!reachedByAStep) continue;
        ++cells;
        int pops = 0, rings = 0;
        for (const Shown& s : looks.At(cell.first, cell.second)) {
            EXPECT_EQ(s.kind, Shown::Puff) << "no flames, no spawner";
            pops += s.look == kPop;
            rings += s.look == kRing;
        }
        EXPECT_GE(pops, 1) << cell.first << "," << cell.second;
        EXPECT_GE(rings, 1);
    }
    EXPECT_GT(cells, 4) << "the flood spread";
    for (const Shown& s : looks.shown) EXPECT_NE(s.kind, Shown::Flash);
}
