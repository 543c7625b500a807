// Bombardment rockets and shells in a drawn level: a salvo's aiming lines take
// the default, white and blue colours in turn; a line that meets the ground
// shows its cross there, one that never does stops at 1.5 x 1000 units with no
// cross; and a rocket that splits makes no blast and its piece lives a third
// as long.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../map/level_fixture.hpp"
#include "engine/render/mesh.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/rockets/rocket_bombardment.hpp"
#include "units/character_controller.hpp"

namespace {

using level_test::Draw;

constexpr float kFrame = 1.0f / 60.0f;

class Bombardments : public level_test::LevelFixture {
  protected:
    Bombardments() {
        std::vector<std::string> rows(12, std::string(40, '.'));
        rows.push_back(std::string(40, '#'));
        rows.push_back(std::string(40, '#'));
        Load(Draw(rows));
        engine_.Step(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(kFrame);
    }
    template <class R = RocketBombardment>
    R& Spawn(const char* name, float x, float y, float xI, float yI, int playerNum = -1) {
        Projectile* p = ProjectileController::SpawnProjectileLocally(
            engine_.Template(name), nullptr, x, y, xI, yI, playerNum, 0.0f, 7);
        EXPECT_NE(p, nullptr);
        return *dynamic_cast<R*>(p);
    }
    // Ground health, row by row.
    static std::vector<int> Ground() {
        std::vector<int> out;
        for (int r = 0; r < Map::Height(); ++r)
            for (int c = 0; c < Map::Width(); ++c) {
                Block* b = Front(c, r);
                out.push_back(b && b->NotBroken() ? b->health : -1);
            }
        return out;
    }
};

TEST_F(Bombardments, ASalvosLinesCycleDefaultWhiteBlueAcrossSalvos) {
    RocketBombardment::redWhiteAndBlueCount() = 0;
    std::vector<std::string> colours;
    for (int i = 0; i < 5; ++i) {
        auto& r =
            Spawn(rocket_templates::kRocketBombardment, 100.0f + 20 * i, 180.0f, 0.0f, -300.0f);
        r.RedWhiteAndBlue();
        ASSERT_TRUE(r.line);
        colours.push_back(r.line->gameObject().name());
        int active = 0;
        for (engine::Transform* c : r.transform().children())
            if (c->gameObject().GetComponent<engine::LineRenderer>())
                active += c->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(active, 1);
    }
    EXPECT_EQ(colours,
              (std::vector<std::string>{"Line", "Line White", "Line Blue", "Line", "Line White"}));
}

// Falling from 180 straight down at 300 onto a floor whose top is at y 24: the
// line grows 2 x 1000 units per third of a frame's time (11 units a frame at 60
// frames a second), so it meets the floor after some 16 frames, and the cross
// sits where the line's end was then, just below the floor's top (y 24).
TEST_F(Bombardments, ALineMeetingTheGroundShowsItsCrossThere) {
    auto& r = Spawn(rocket_templates::kRocketBombardment, 160.0f, 180.0f, 0.0f, -300.0f);
    engine::Ref<BombardmentCross> cross = r.cross;
    ASSERT_TRUE(cross);
    EXPECT_FALSE(cross->gameObject().activeSelf());
    Frames(12);
    EXPECT_FALSE(cross->shown) << "the line has not reached the floor yet";
    Frames(8);
    ASSERT_TRUE(cross->shown);
    EXPECT_FALSE(r.runningLine);
    EXPECT_LE(r.lineM, 1.0f) << "fading from three times the fade time";
    EXPECT_GT(r.lineM, 0.5f);
    EXPECT_FLOAT_EQ(cross->transform().position().x, 160.0f);
    EXPECT_LT(cross->transform().position().y, 24.0f);
    EXPECT_GT(cross->transform().position().y, 24.0f - 2.0f * 1000.0f * 0.33f / 60.0f - 0.01f);
    // It stays where it is while the rocket falls on, and fades after the blast.
    const float y = cross->transform().position().y;
    Frames(10);
    EXPECT_FLOAT_EQ(cross->transform().position().y, y);
    for (int f = 0; f < 120 && cross; ++f) Frames(1);
    EXPECT_FALSE(cross) << "gone after the blast";
}

TEST_F(Bombardments, ALineThatNeverMeetsGroundStopsAtOneAndAHalfLengths) {
    // Upward into the empty sky.
    auto& r = Spawn(rocket_templates::kRocketBombardment, 160.0f, 100.0f, 0.0f, 300.0f);
    for (int f = 0; f < 240 && r.runningLine; ++f) Frames(1);
    EXPECT_FALSE(r.runningLine);
    EXPECT_FALSE(r.cross->shown);
    const engine::Vector3 end = r.line->GetPosition(1);
    EXPECT_GT(end.y - 100.0f, 1500.0f);
    EXPECT_LT(end.y - 100.0f, 1500.0f + 2.0f * 1000.0f * 0.33f / 60.0f + 0.01f);
}

// A bombardment rocket set to split makes no blast and splits once; its piece
// lives a third of its template's life.
TEST_F(Bombardments, ASplittingRocketMakesNoBlastAndItsPieceLivesAThird) {
    const auto before = Ground();
    auto& r = Spawn(rocket_templates::kRocketBombardment, 160.0f, 60.0f, 0.0f, -300.0f);
    r.spawnProjectileOnDeath = &engine_.Template(projectile_templates::kRocket);
    const float full = engine_.Template(projectile_templates::kRocket).GetComponent<Rocket>()->life;
    const std::size_t rockets = engine_.FindObjectsOfType<Rocket>().size();
    r.MakeEffects(false, r.x, r.y, false, {}, {});
    r.MakeEffects(false, r.x, r.y, false, {}, {});
    std::vector<Rocket*> pieces;
    for (auto* p : engine_.FindObjectsOfType<Rocket>())
        if (p != &r) pieces.push_back(p);
    ASSERT_EQ(pieces.size(), rockets);  // the rocket's place is taken by one piece
    EXPECT_NEAR(pieces.back()->life, full * 0.333f, 1e-4f);
    EXPECT_EQ(Ground(), before);
}

}  // namespace
