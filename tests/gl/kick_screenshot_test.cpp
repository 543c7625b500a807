// The host's kick menus as they are drawn, between three peers in one process:
// the list of the two remote players above BACK, then the question naming the
// chosen one, over its answers, the safe one chosen. The host draws in a hidden window; the
// pictures are written to test-output/ to be looked at.
#include <gtest/gtest.h>

#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/asset_system.hpp"
#include "engine/ui/canvas/canvas_system.hpp"
#include "engine/ui/canvas/text.hpp"
#include "flow/pause_controller.hpp"
#include "gl_level_engine.hpp"
#include "localisation/language_manager.hpp"
#include "menus/kick_menus.hpp"
#include "menus/pause_menu.hpp"
#include "peer_group.hpp"

namespace {

// White letters in rows y0 to y1 of the middle half across.
int White(const engine::Image& img, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = img.width / 4; x < 3 * img.width / 4; ++x) {
            const engine::Color32 p = img.At(x, y);
            n += p.r > 230 && p.g > 230 && p.b > 230;
        }
    return n;
}
// Where the menus sit, and the bottom fifth.
int WhiteInTheMiddle(const engine::Image& img) {
    return White(img, img.height / 4, 3 * img.height / 4);
}
int WhiteAtTheBottom(const engine::Image& img) {
    return White(img, img.height * 4 / 5, img.height);
}

TEST(KickScreenshot, TheListOfRemotePlayersAndTheQuestion) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    PeerGroup peers;
    engine::Renderer* renderer = nullptr;
    for (std::uint8_t id : {6, 7, 8})
        peers.Add(id, [id, &renderer](engine::Engine& e) {
            if (id == 6) {
                renderer = &gl_test::HiddenGlWindow(e, 640, 360);
                e.AddService(std::make_unique<engine::ui::CanvasSystem>(renderer));
            }
            e.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
                KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
            Localisation::LanguageManager::Create(e);
            PauseMenu::AddTo(PauseController::AddToScene(e));
        });
    ASSERT_NE(renderer, nullptr);
    peers.Connect();
    const char* names[] = {"hana", "ann", "bo"};
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            for (int p = 0; p < 3; ++p)
                Connect::SetPlayerName(PID(static_cast<std::uint8_t>(6 + p)), names[p]);
            return 0;
        });
    peers.Step(2);
    const int empty = peers.On(0, [&] { return WhiteInTheMiddle(renderer->ReadPixels()); });

    peers.On(0, [] {
        PauseController::SetPause(PauseStatus::MenuPause);
        PauseMenu::Instance()->SetMenuActive(false);
        KickPlayerMenu::OpenMenu(0);
        return 0;
    });
    peers.Step(20);
    const engine::Image list =
        peers.On(0, [&] { return gl_test::Shoot(*renderer, "kick_menu.png"); });
    EXPECT_GT(WhiteInTheMiddle(list), empty + 400) << "BO, ANN and BACK";
    // The players online are listed along the bottom, clear of the menu.
    EXPECT_GT(WhiteAtTheBottom(list), 300);

    peers.On(0, [] {
        KickPlayerMenu::Instance()->highlightIndex = 0;  // "bo"
        KickPlayerMenu::Instance()->ConfirmKickPlayer();
        return 0;
    });
    peers.Step(20);
    // The question reads the bank's words and the name in capitals, and opens
    // on the safe answer.
    EXPECT_EQ(peers.On(0, [] { return ConfirmKick::Instance()->KickText->text(); }),
              "KICK PLAYER?\nBO");
    EXPECT_EQ(peers.On(0,
                       [] {
                           ConfirmKick* c = ConfirmKick::Instance();
                           return c->masterItems[static_cast<std::size_t>(c->highlightIndex)].name;
                       }),
              "NO");
    const int asked = peers.On(
        0, [&] { return WhiteInTheMiddle(gl_test::Shoot(*renderer, "kick_question.png")); });
    EXPECT_GT(asked, empty + 400) << "the question and its answers";
}

}  // namespace
