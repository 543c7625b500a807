// The devices a player joins and plays with in the app: four pads join four
// slots, and the touch overlay's stick and jump button drive a hero.
#include <gtest/gtest.h>

#include <algorithm>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "input/touch_controls.hpp"
#include "input/touch_settings.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

namespace {

// The fixture's engine owns both services and the class keeps only references to them. Input comes
// from the input system's script, and the null backend gives the touch overlay a 1280 by 720
// screen to lay itself out on without a window.
class DevicesPlay : public level_test::LevelFixture {
  protected:
    engine::InputSystem& input_ = engine_.AddService(std::make_unique<engine::InputSystem>());
    engine::Renderer& renderer_ = engine_.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));

    // Hero templates and the play rules are set up before the level loads, and two frames then run
    // so that the level has started when a test goes on. The pad test passes false, so that no
    // keyboard player takes a slot the pads are to fill.
    void StartLevel(bool keyboard) {
        app::RegisterHeroTemplates(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{keyboard, 0});
        auto record = level_test::Draw({
            "................................",
            "................................",
            "..X.X.X.X.......................",
            "################################",
        });
        // The spawn points are changed while the record is still held here, since Load takes it
        // over.
        for (const auto& d : record->DoodadList())
            if (d->type == DoodadType::SpawnPoint) d->variation = 1;
        Load(std::move(record));
        engine_.StepFrames(2);
    }
    // Touches aim at the middle of a control's screen rectangle, so the test holds wherever the
    // layout puts it: x 100 and width 60 give 130.
    static engine::Vector2 Centre(const engine::ui::RectTransform& rt) {
        const engine::Rect r = rt.ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

TEST_F(DevicesPlay, FourPadsJoinFourSlots) {
    StartLevel(false);
    for (int pad = 0; pad < 4; ++pad) input_.script().ConnectPad(30 + pad);
    engine_.StepFrames(30);  // past the level's first moment, when no one joins
    // The pads press one after another with frames between, so they join in order and slot p can
    // be checked against controller 4 + p.
    for (int pad = 0; pad < 4; ++pad) {
        input_.script().PressPadButton(30 + pad, engine::PadButton::X);
        engine_.StepFrames(3);
    }
    engine_.StepFrames(30);
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(HeroController::IsPlaying(p));
        EXPECT_EQ(Slots().playerControllerIDs[static_cast<std::size_t>(p)], 4 + p);
        ASSERT_NE(HeroController::GetPlayer(p), nullptr);
    }
    // A pad that already plays does not join twice.
    input_.script().PressPadButton(31, engine::PadButton::X);
    engine_.StepFrames(3);
    // Pad 31 is the second one connected, so its controller number is 4 + 1 = 5, which must still
    // stand in just one slot.
    EXPECT_EQ(std::count(Slots().playerControllerIDs.begin(), Slots().playerControllerIDs.end(), 5),
              1);
}

TEST_F(DevicesPlay, TheOverlaysStickRunsTheHeroAndItsJumpButtonJumps) {
    TouchSettings::Get().mode = TouchSettings::ModeJoystick;
    TouchControls& overlay = TouchControls::Create(engine_);
    StartLevel(true);
    engine_.StepFrames(300);  // the countdown, then the hero lands
    Player* player = HeroController::GetPlayer(0);
    ASSERT_NE(player, nullptr);
    TestMarvadiAnim* hero = player->character.get();
    ASSERT_NE(hero, nullptr);
    // Taken once the hero stands on the ground, as the base for both the run and the jump.
    const float x0 = hero->x, y0 = hero->y;
    const engine::Vector2 stick = Centre(*overlay.stick.rect);
    input_.script().TouchDown(1, stick);
    // The finger stays down 80 to the right of the centre, so the stick is held through the next
    // 40 frames.
    input_.script().TouchMove(1, {stick.x + 80, stick.y});
    engine_.StepFrames(40);
    EXPECT_GT(hero->x, x0 + 30) << "runs right with the stick";
    input_.script().TouchUp(1, {stick.x + 80, stick.y});
    // A few frames to come to rest before the position is taken.
    engine_.StepFrames(5);
    const float x1 = hero->x;
    engine_.StepFrames(20);
    EXPECT_NEAR(hero->x, x1, 4) << "stops when the finger lifts";
    float top = hero->y;
    const engine::Vector2 jump = Centre(*overlay.buttons[1].rect);
    input_.script().TouchDown(2, jump);
    // The button is held for ten frames and then let go; the highest point is kept, so landing
    // before the loop ends does not matter.
    for (int f = 0; f < 30; ++f) {
        if (f == 10) input_.script().TouchUp(2, jump);
        engine_.StepFrames(1);
        top = std::max(top, hero->y);
    }
    EXPECT_GT(top, y0 + 20) << "jumps with the jump button";
}

}  // namespace
