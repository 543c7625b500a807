// The SDL side: events from a virtual game controller reach the input service.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/sdl_input.hpp"
#include "test_support.hpp"

using namespace engine;

namespace {
// Updating first lets SDL turn the virtual pad's new state into events; the loop then empties the
// queue, dropping events for which Translate gives nothing.
void Pump(SdlInput& sdl, InputSystem& input) {
    SDL_GameControllerUpdate();
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
        if (auto e = sdl.Translate(ev, 1280, 720)) input.PushInputEvent(*e);
}
}  // namespace

TEST(InputSdl, AVirtualControllerDrivesThePadState) {
    Engine engine;
    Engine::Scope scope(engine);
    auto& input = engine.AddService(std::make_unique<InputSystem>());
    SdlInput sdl;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    // This is a device index, negative on failure, and not the instance id that the pad is known
    // by once open.
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    Pump(sdl, input);
    engine.Step();
    ASSERT_EQ(input.pads().size(), 1u);
    int id = input.pads()[0].id;
    EXPECT_EQ(input.PadsOfPlayer(0), std::vector<int>{id});

    // SDL finds only opened joysticks by instance id, so a non-null result also shows that the pad
    // was opened while its events were handled.
    SDL_Joystick* joy = SDL_JoystickFromInstanceID(id);
    ASSERT_TRUE(joy);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
    // 32767 is the top of SDL's axis range and must come out as exactly 1.0, both on the pad and
    // through the named axis.
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Pump(sdl, input);
    engine.Step();
    EXPECT_TRUE(input.GetPadButtonDown(id, PadButton::A));
    EXPECT_FLOAT_EQ(input.GetPadAxis(id, PadAxis::LeftX), 1.0f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    input.SetVibrator(&sdl);
    input.SetVibration(id, 1.0f, 1.0f, 0.1f);  // a pad without motors takes it quietly

    // Detaching takes the device index from the attach call, not id; the pad must then leave the
    // input service and be closed on the SDL side.
    SDL_JoystickDetachVirtual(index);
    Pump(sdl, input);
    engine.Step();
    EXPECT_TRUE(input.pads().empty());
    EXPECT_EQ(sdl.openPadCount(), 0);
}

TEST(InputSdl, KeyTranslation) {
    SdlInput sdl;
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = SDLK_LEFT;
    auto e = sdl.Translate(ev, 1280, 720);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->key, KeyCode::LeftArrow);
    ev.key.keysym.sym = SDLK_UNDERSCORE;
    EXPECT_EQ(sdl.Translate(ev, 1280, 720)->key, KeyCode::Underscore);
    // The same key press marked as a repeat gives no event, so a held key counts as one press.
    ev.key.repeat = 1;
    EXPECT_FALSE(sdl.Translate(ev, 1280, 720));
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 10;
    // SDL counts rows from the top, so y = 0 in a window 720 high becomes 720 - 1 - 0 = 719.
    click.button.y = 0;
    auto c = sdl.Translate(click, 1280, 720);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->position, (Vector2{10, 719}));  // rows count from the bottom
}
