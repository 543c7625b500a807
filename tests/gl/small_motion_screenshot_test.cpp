// "The oil works" drawn by the GL backend by its way in: the petrol tanker
// parked on its three wheels and the caged prisoner hanging from the gantry,
// then the tanker shot at its end and rolling, its wheels turned. The frames
// are written to test-output/ to be looked at.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite_sm.hpp"
#include "gl_level_engine.hpp"
#include "heroes/rescue_vek.hpp"
#include "map/level_file.hpp"
#include "objects/petrol_tank.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "presentation/motion/small_motion.hpp"
#include "units/damage_object.hpp"

namespace {

using engine::Color32;
using engine::Image;

constexpr int kWidth = 480, kHeight = 270;

// Pixels inside the box (rows from the top) that pass `test`.
template <class F>
int Count(const Image& img, int x0, int y0, int x1, int y1, F test) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) n += test(img.At(x, y));
    return n;
}

// The tyre's near black and the bolt's pale grey.
bool Tyre(Color32 c) {
    return c.r < 40 && c.g < 40 && c.b < 45;
}
bool Bolt(Color32 c) {
    return c.r > 170 && c.g > 170 && c.b > 170 && std::abs(c.r - c.b) < 30;
}
// The prisoner's yellow shirt and skin.
bool Prisoner(Color32 c) {
    return c.r > 180 && c.g > 130 && c.b < 90;
}

TEST(SmallMotionScreenshots, TheTankersWheelsRollAndTheCagedPrisonerWaits) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    LevelSelectionController::LoadFromMapData(LevelFile::Read(
        std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/09_oil_works.bytes"));
    e.LoadScene(LevelSceneLayout::kName);
    SortOfFollow::SetControlledByTriggerAction(true);
    SortOfFollow::ForcePosition({12.0f * 16.0f, 7.0f * 16.0f, -10.0f});
    e.StepFrames(20);

    auto tanks = e.FindObjectsOfType<DoodadPetrolTank>();
    ASSERT_EQ(tanks.size(), 1u);
    DoodadPetrolTank& tank = *tanks.front();
    auto veks = e.FindObjectsOfType<RescueVek>();
    ASSERT_EQ(veks.size(), 1u);
    engine::GameObject* picture = &veks.front()->picture->gameObject();

    const auto wheelsSeen = [&](const Image& img, const gl_test::View& v, int* bolts) {
        int seen = 0;
        *bolts = 0;
        for (PetrolTankCompartment* part : tank.tanks) {
            engine::Transform* wheel = nullptr;
            for (engine::Transform* child : part->transform().children())
                if (child->gameObject().GetComponent<Wheel>()) wheel = child;
            if (!wheel) continue;
            const engine::Vector3 p = wheel->position();
            const int x = v.X(p.x), y = v.Y(p.y), r = static_cast<int>(4.0f * v.ppu) + 1;
            // The tyre's dark rim round its grey hub (the drum above has none).
            seen += Count(img, x - r, y - r, x + r, y + r, Tyre) >= 8 && !Tyre(img.At(x, y));
            *bolts += Count(img, x - r, y - r, x + r, y + r, Bolt);
        }
        return seen;
    };

    const Image parked = gl_test::Shoot(renderer, "tanker_parked.png");
    const gl_test::View v = gl_test::Now(parked);
    int bolts = 0;
    EXPECT_EQ(wheelsSeen(parked, v, &bolts), 3) << "a wheel under each compartment";
    EXPECT_GT(bolts, 0);
    const engine::Vector3 pp = picture->transform().position();
    const int prisoner = Count(parked, v.X(pp.x) - 16, v.Y(pp.y + 32.0f), v.X(pp.x) + 16,
                               v.Y(pp.y - 4.0f), Prisoner);
    EXPECT_GT(prisoner, 20) << "the prisoner in his cage";

    PetrolTankCompartment& end = *tank.tanks.front();
    end.Damage(DamageObject(1, DamageType::Bullet, 100, 0, end.x, end.y, nullptr));
    const float startX = end.transform().position().x;
    e.StepFrames(75);
    const Image rolling = gl_test::Shoot(renderer, "tanker_rolling.png");
    const float rolled = end.transform().position().x - startX;
    std::printf("tanker: rolled %.1f, wheel turned %.1f degrees\n", rolled,
                tank.tanks.front()->transform().GetChild(0)->localEulerAngles().z);
    EXPECT_GT(rolled, 8.0f);
    EXPECT_EQ(wheelsSeen(rolling, gl_test::Now(rolling), &bolts), 3) << "its wheels go along";
}

}  // namespace
