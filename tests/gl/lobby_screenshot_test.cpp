// The lobby as it is drawn with two rooms listed: the sort headings stand in
// one line over the rows, each over the column it sorts, and the shipped
// campaign's room reads ARCADE. The picture goes to test-output/lobby.png.

#include <gtest/gtest.h>

#include "../session/session_fixture.hpp"
#include "app/network_play.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/canvas/canvas_system.hpp"
#include "engine/ui/canvas/text.hpp"
#include "gl_level_engine.hpp"
#include "map/level_selection.hpp"
#include "menus/text_fields.hpp"
#include "session/rooms/join_entry.hpp"
#include "session/rooms/lobby.hpp"
#include "session/session_versions.hpp"
#include "test_support.hpp"

namespace {

std::shared_ptr<RoomInfo> Room(const std::string& name, const std::string& campaign) {
    auto r = std::make_shared<RoomInfo>();
    r->GameName = name;
    r->HostName = "host of " + name;
    r->gameMode = "Campaign";
    r->campaignName = campaign;
    r->VersAppendage = std::to_string(session::CurrentVersions().networkVersion);
    r->Version = session::CurrentVersions().version;
    r->_playerCount = 1;
    r->capacity = 4;
    return r;
}

// Light pixels (the headings' pale blue and the highlighted one's yellow) in
// a box of the picture, its top row counted from the picture's top.
int Light(const engine::Image& img, int x0, int x1, int top0, int top1) {
    int n = 0;
    for (int top = top0; top < top1; ++top)
        for (int x = x0; x < x1; ++x) {
            const engine::Color32 p = img.At(x, top);
            n += p.r > 150 && p.g > 150;
        }
    return n;
}

}  // namespace

TEST(LobbyScreenshot, TheHeadingsStandInOneLineEachOverItsColumn) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    RecordedLan l;
    auto& renderer = gl_test::HiddenGlWindow(l.engine, 960, 540);
    app::DefineLobbyButtons(l.engine.AddService(std::make_unique<engine::InputSystem>()));
    l.engine.AddService(std::make_unique<engine::ui::CanvasSystem>(&renderer));
    Lobby& lobby = l.engine.CreateObject("Lobby").AddComponent<Lobby>();
    l.Step();
    lobby.UpdateEntries(
        {Room("FIRST", LevelSelectionController::OfflineCampaign), Room("SECOND", "my_own_map")});
    l.Step(90);  // the rows fly in and settle
    ASSERT_EQ(lobby.entries.size(), 2u);
    const engine::Image shot = gl_test::Shoot(renderer, "lobby.png");
    ASSERT_EQ(shot.width, 960);

    // The canvas is 1920 x 1080 units on 960 x 540 pixels. The rows start 190
    // pixels from the left and 60 from the top; the headings' line is the 20
    // pixels above them, and each heading starts where its column does: the
    // game's name at 0, the host at 150, the mode at 310, the map at 450, the
    // progress at 590 and the open slots at 665 pixels into the row.
    const struct {
        const char* heading;
        int x;
    } columns[] = {{"GAME", 190}, {"HOST", 340},     {"MODE", 500},
                   {"MAP", 640},  {"PROGRESS", 780}, {"OPEN SLOTS", 855}};
    for (const auto& c : columns)
        EXPECT_GT(Light(shot, c.x, c.x + 40, 40, 60), 15)
            << c.heading << " stands over its column, in the headings' line";
    EXPECT_EQ(Light(shot, 0, 185, 105, 300), 0)
        << "no headings stacked in the side bar below REFRESH and the count";

    // The shipped campaign's room and a room of one's own map.
    std::vector<std::string> modes;
    for (const auto& entry : lobby.entries)
        modes.push_back(entry->columns[JoinEntry::ModeColumn]->text());
    EXPECT_EQ(modes, (std::vector<std::string>{"ARCADE", "CUSTOM MAP"}));
}

// The side bar's row under the cursor grows its backing (here the HOST
// heading, full width after a quarter of a second), a shaken border flashes
// to its light colour, and the password panel shows a star a letter with its
// caret. The picture goes to test-output/lobby_cursor.png.
TEST(LobbyScreenshot, TheCursorRowGrowsItsBackingTheBorderFlashesAndThePasswordShowsStars) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    RecordedLan l;
    auto& renderer = gl_test::HiddenGlWindow(l.engine, 960, 540);
    app::DefineLobbyButtons(l.engine.AddService(std::make_unique<engine::InputSystem>()));
    l.engine.AddService(std::make_unique<engine::ui::CanvasSystem>(&renderer));
    Lobby& lobby = l.engine.CreateObject("Lobby").AddComponent<Lobby>();
    l.Step();
    lobby.UpdateEntries({Room("FIRST", LevelSelectionController::OfflineCampaign)});
    l.Step(60);
    lobby.highlightState = Lobby::HighlightState::Sidebar;
    lobby.sidebarState = Lobby::SidebarState::Host;
    l.Step(30);
    lobby.highlightState = Lobby::HighlightState::Password;
    lobby.SetTypedPassword("abc");
    lobby.BorderShake();
    l.Step(7);  // the flash's second step shows the light colour
    const engine::Image shot = gl_test::Shoot(renderer, "lobby_cursor.png");
    using testing_support::CountPixelsNear;
    // The HOST heading's backing: 160 units wide from 150 into the row, so
    // 80 pixels from x 340, in the headings' line 40 to 58 pixels down.
    EXPECT_GT(CountPixelsNear(shot, {340.0f, 42.0f, 78.0f, 14.0f}, {128, 56, 20, 255}, 12), 400)
        << "the backing under the cursor";
    EXPECT_EQ(CountPixelsNear(shot, {190.0f, 42.0f, 140.0f, 14.0f}, {128, 56, 20, 255}, 12), 0)
        << "no backing under GAME";
    // The border's left edge, 186 pixels from the left, in its flash colour.
    EXPECT_GT(CountPixelsNear(shot, {184.0f, 100.0f, 6.0f, 280.0f}, {242, 204, 76, 255}, 30), 200)
        << "the border flashes";
    EXPECT_EQ(lobby.passwordDialogue->text->text(), "***");
}
