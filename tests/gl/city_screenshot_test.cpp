// The city as a player sees it: the house's door swung open by a blow, and the
// lift in its shaft beside it, drawn from the doors sheet; then the sign by the
// start with its text box open over a hero, and its scaffolds; then a length
// of fence shot down, the piece hidden in it bursting into splinters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/level_play.hpp"
#include "effects/small/doodad_piece.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas/canvas_system.hpp"
#include "gl_level_engine.hpp"
#include "map/doodad_info.hpp"
#include "objects/door_doodad.hpp"
#include "objects/elevator.hpp"
#include "objects/static_decorations.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

namespace {

using gl_test::Now;
using gl_test::View;

// The pixels within the world box (x0, y0)-(x1, y1) that differ between a and b.
int Changed(const engine::Image& a, const engine::Image& b, const View& v, float x0, float y0,
            float x1, float y1) {
    int n = 0;
    for (int y = std::max(0, v.Y(y1)); y < std::min(a.height, v.Y(y0)); ++y)
        for (int x = std::max(0, v.X(x0)); x < std::min(a.width, v.X(x1)); ++x) {
            const engine::Color32 p = a.At(x, y), q = b.At(x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
        }
    return n;
}

// The yellow of warning stripes, which the city's night draws a dim olive: the
// one colour about the lift with more green than blue in it.
int Yellowish(const engine::Image& img, const View& v, float x0, float y0, float x1, float y1) {
    int n = 0;
    for (int y = std::max(0, v.Y(y1)); y < std::min(img.height, v.Y(y0)); ++y)
        for (int x = std::max(0, v.X(x0)); x < std::min(img.width, v.X(x1)); ++x) {
            const engine::Color32 c = img.At(x, y);
            n += c.g > c.b && c.r > 20;
        }
    return n;
}

template <class T>
T* At(DoodadType type, int c, int r) {
    for (const auto& d : Map::GetMapData()->DoodadList())
        if (d->type == type && d->position->collumn == c && d->position->row == r &&
            d->entity.get())
            return d->entity.get()->GetComponent<T>();
    return nullptr;
}

TEST(CityScreenshot, AnOpenDoorTheLiftAndAReadSign) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& renderer = gl_test::PlayLevel(
        e, 1280, 720, std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/10_city.bytes");
    e.StepFrames(40);
    Player* one = HeroController::GetPlayer(0);
    ASSERT_TRUE(one && one->character);
    TestMarvadiAnim* hero = one->character.get();

    // The hero between the house's door and the lift's shaft, so that the
    // camera holds both; then the door is hit open from the street. The bot's
    // hero goes with him, or it would run in through the door after him
    // before the blow; and the house's soldier is out of play, or the heroes'
    // fight with him would shoot the door open.
    auto* door = At<DoorDoodad>(DoodadType::Door, 10, 3);
    auto* lift = At<Elevator>(DoodadType::Elevator, 24, 3);
    auto* soldier = At<TestMarvadiAnim>(DoodadType::Mook, 17, 3);
    Player* two = HeroController::GetPlayer(1);
    ASSERT_TRUE(door && lift && soldier && two && two->character);
    e.Destroy(soldier->gameObject());
    hero->SetXY(16.0f * 17.0f, 16.0f * 7.0f - 8.0f);
    hero->SetPosition();
    two->character->SetXY(16.0f * 16.0f, 16.0f * 7.0f - 8.0f);
    two->character->SetPosition();
    e.StepFrames(120);
    ASSERT_FALSE(door->opened);
    const engine::Image shut = renderer.ReadPixels();
    door->Damage(DamageObject(1, DamageType::Melee, 100, 0, door->x - 8.0f, door->y, nullptr));
    ASSERT_TRUE(door->opened);
    e.StepFrames(2);
    const engine::Image open = gl_test::Shoot(renderer, "city_door_and_lift.png");
    const View v = Now(open);
    // The doorway (16 x 32 from 8 below the door's place) shows another picture;
    // the lift's platform its stripes.
    const float doorArea = 16.0f * 32.0f * v.ppu * v.ppu;
    EXPECT_GT(Changed(shut, open, v, door->x - 8, door->y - 8, door->x + 8, door->y + 24),
              doorArea / 4);
    EXPECT_GT(Yellowish(open, v, lift->x - 24, lift->y - 8, lift->x + 24, lift->y + 8),
              static_cast<int>(24.0f * v.ppu * v.ppu));

    // By the start, the sign opens its box over the hero standing at it.
    auto* sign = At<DoodadSignPost>(DoodadType::Signpost, 5, 3);
    ASSERT_NE(sign, nullptr);
    hero->SetXY(sign->x + 6.0f, 16.0f * 3.0f - 8.0f);
    hero->SetPosition();
    e.StepFrames(120);
    EXPECT_TRUE(sign->reading);
    const engine::Image read = gl_test::Shoot(renderer, "city_sign.png");
    sign->StopReading();
    sign->SetEnabled(false);
    e.StepFrames(1);
    const engine::Image closed = renderer.ReadPixels();
    const View s2 = Now(read);
    const engine::Vector2 box = sign->boxDesiredSize;
    const float up = sign->y + sign->boxHeightPadding + 28.0f;
    EXPECT_GT(box.x, 40.0f);
    EXPECT_GT(Changed(read, closed, s2, sign->x - box.x / 2, up - box.y / 2, sign->x + box.x / 2,
                      up + box.y / 2),
              box.x * box.y * s2.ppu * s2.ppu / 2);

    // A length of bamboo fence on the roof is shot down: it goes, and the
    // piece hidden in it bursts where it stood, its splinters flying up into
    // the open air above it.
    auto* fence = At<BambooFence>(DoodadType::IndoorDoodad, 12, 8);
    ASSERT_NE(fence, nullptr);
    ASSERT_FALSE(fence->collapsed);
    ASSERT_EQ(fence->gibs.size(), 1u);
    auto* piece = fence->gibs.front().get()->GetComponent<DoodadPiece>();
    ASSERT_NE(piece, nullptr);
    hero->SetXY(fence->x - 40.0f, fence->y - 8.0f);
    hero->SetPosition();
    e.StepFrames(90);
    const engine::Image standing = renderer.ReadPixels();
    fence->Death();
    ASSERT_TRUE(piece->shattered);
    e.StepFrames(3);
    const engine::Image burst = gl_test::Shoot(renderer, "city_fence_splinters.png");
    const View before = Now(standing), v3 = Now(burst);
    ASSERT_EQ(before.cx, v3.cx);
    ASSERT_EQ(before.cy, v3.cy);
    // Above the fence's top (8 over its middle), where nothing else moved.
    const int flying = Changed(standing, burst, v3, fence->x - 32.0f, fence->y + 8.0f,
                               fence->x + 32.0f, fence->y + 48.0f);
    EXPECT_GT(flying, static_cast<int>(4.0f * v3.ppu * v3.ppu)) << flying;
}

}  // namespace
