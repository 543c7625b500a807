#pragma once
// What the alien traps' tests share: a level of the jungle's blocks, a view of
// a set rectangle that counts its shakes, units that record the hits they take,
// and the traps and decorations placed as a level's cells place them.

#include <gtest/gtest.h>

#include <vector>

#include "../ai/seated_hero.hpp"
#include "../terrain/terrain_fixture.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/doodad_info.hpp"
#include "units/unit.hpp"

namespace alien_traps_test {

// A view over a set world rectangle.
class RectCamera : public CameraFeedback {
  public:
    float minX = -1e6f, maxX = 1e6f, minY = -1e6f, maxY = 1e6f;
    int shakes = 0, strongShakes = 0;
    float lastShake = 0.0f;
    bool IsItSortOfVisible(float x, float y, float bx, float by) override {
        return x >= minX - bx && x <= maxX + bx && y >= minY - by && y <= maxY + by;
    }
    void Shake(float m, engine::Vector3) override { Count(m); }
    void Shake(float m, float, engine::Vector3) override { Count(m); }
    void Count(float m) {
        ++shakes;
        strongShakes += m >= 1.0f;
        lastShake = m;
    }
};

// A unit that keeps the hits it takes.
class HitRecorder : public Unit {
    KAVOX_COMPONENT(HitRecorder, Unit)

  public:
    struct Hit {
        int damage;
        DamageType type;
        int direction;
        engine::Behaviour* sender;
        float hitX, hitY;
    };
    std::vector<Hit> hits;
    void Damage(int damage, DamageType type, float, float, int direction, engine::Behaviour* sender,
                float hitX, float hitY) override {
        hits.push_back({damage, type, direction, sender, hitX, hitY});
    }
};

class AlienTrapsTest : public terrain_test::TerrainFixture {
  protected:
    AlienTrapsTest() { CameraFeedback::Install(&camera_); }
    ~AlienTrapsTest() override {
        engine::Engine::Scope scope(engine_);
        CameraFeedback::Install(nullptr);
    }

    // Loads the sketch; the view set here answers in place of any the level
    // puts in.
    Map& Level(const std::vector<std::string>& rows) {
        Map& map = TerrainFixture::Level(rows);
        CameraFeedback::Install(&camera_);
        return map;
    }
    // The object a level's cell of `type` and `variation` places at (c, r), started.
    template <class C>
    C* Put(int c, int r, DoodadType type, int variation) {
        DoodadInfo info(GridPoint::New(c, r), type, variation);
        engine::GameObject* go = Map::Instance()->PlaceDoodad(info);
        EXPECT_NE(go, nullptr);
        Frames(1);
        return go ? go->GetComponent<C>() : nullptr;
    }
    // A recording unit with its feet at (x, y), alive or dead, that the map's
    // searches find.
    HitRecorder& Recorder(float x, float y, bool alive = true) {
        auto& go = engine_.CreateObject("unit");
        go.transform().SetPosition({x, y, 0});
        auto& u = go.AddComponent<HitRecorder>();
        u.SetXY(x, y);
        u.health = alive ? 5 : 0;
        Map::RegisterUnit(&u, false);
        return u;
    }
    // A hero of player 0 seated with its feet at (x, y).
    TestMarvadiAnim& Hero(float x, float y) {
        auto& go = engine_.CreateObject("hero");
        go.transform().SetPosition({x, y, 0});
        auto& hero = go.AddComponent<TestMarvadiAnim>();
        hero.SetUpHero(0, false);
        hero.SetXY(x, y);
        hero.SetPosition();
        ai_test::SeatHero(hero, 0);
        return hero;
    }

    RectCamera camera_;
};

}  // namespace alien_traps_test
