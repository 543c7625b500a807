/*
 * Drives the Platform facade with desktop parts and test doubles, covering users, light-bar
 * colours, the soft keyboard and presence text, then checks two sets of static switches. Each
 * platform test installs the handler or user manager it needs through Platform::Reset, works on
 * the singleton from Platform::Instance, and reads back what its double recorded. The fixture
 * resets that singleton afterwards. Other statics, such as PrimaryUserId and localisedText, are
 * put back by the test that changes them.
 */
#include <gtest/gtest.h>

#include "persistence/lighting_requests.hpp"
#include "persistence/platform/platform.hpp"
#include "persistence/store_switches.hpp"

namespace {

using namespace Utility;
using namespace Utility::Platforms;

// A keyboard whose whole state is public fields, so the test decides before which Update the
// typing ends and with what text.
class ScriptedKeyboard : public SoftKeyboard {
  public:
    bool done = false, cancelled = false;
    std::string text;
    bool Done() const override { return done; }
    bool Cancelled() const override { return cancelled; }
    std::string Text() const override { return text; }
};

// Records what the facade hands the user it is given.
class ColourUser : public StubControllerUser {
  public:
    using StubControllerUser::StubControllerUser;
    // The counter tells "not called" apart from a call that passed a default colour.
    void SetControllerColor(engine::Color c) override { colour = c, ++sets; }
    void ResetControllerColor() override { ++resets; }
    engine::Color colour{};
    int sets = 0, resets = 0;
};

class ColourUsers : public DesktopControllerUserManagerBase {
  public:
    ColourUsers() { users_.push_back(std::make_unique<ColourUser>(0)); }
    // The cast holds because the constructor puts a ColourUser at index 0; a different first entry
    // would make it invalid.
    ColourUser& user() { return static_cast<ColourUser&>(*users_[0]); }
};

class PlatformTest : public ::testing::Test {
  protected:
    // GoogleTest runs this even after a failed ASSERT, so an installed double does not reach the
    // next test.
    void TearDown() override { Platform::Reset(); }
};

TEST_F(PlatformTest, TheDesktopHasEightUsersAndUserZeroIsPrimary) {
    Platform::Reset();
    Platform& p = Platform::Instance();
    ASSERT_EQ(p.GetAllUsers().size(), 8u);
    DesktopControllerUserManagerBase::PrimaryUserId = 3;
    // PrimaryUserId was just set to 3, yet user 0 is still the answer: the facade's primary user
    // does not follow that static.
    EXPECT_EQ(p.GetPrimaryUser()->ControllerId(), 0);
    EXPECT_TRUE(p.IsControllerPrimaryUser(0));
    EXPECT_TRUE(p.GetAllPlayingUsers().empty());
    p.GetUserByControllerId(5)->SetIsPlaying(true);
    ASSERT_EQ(p.GetAllPlayingUsers().size(), 1u);
    EXPECT_EQ(p.GetAllPlayingUsers()[0]->ControllerId(), 5);
    EXPECT_TRUE(p.GetAnyPlayersAllowedMultiplayerInput());
    EXPECT_FALSE(p.GetAnyPlayersUgcRestricted());
    EXPECT_FALSE(p.GetAnyPlayersChatRestricted());
    // Ids run from 0 to 7, so 8 is the first one past the end. Unknown ids give null, an empty
    // name or false, while the lookup by platform id throws.
    EXPECT_EQ(p.GetUserByControllerId(8), nullptr);
    EXPECT_EQ(p.GetControllerUserName(9), "");
    EXPECT_FALSE(p.IsControllerLoggedIn(-1));
    EXPECT_THROW(p.GetUserByPlatformSpecificId(1), NotImplementedError);
    EXPECT_EQ(p.MaskProfanityString("darn"), "darn");
    EXPECT_FALSE(p.TrySignIn());
    // The static outlives the test, so 3 would otherwise carry over into later ones.
    DesktopControllerUserManagerBase::PrimaryUserId = 0;
}

TEST_F(PlatformTest, UsersDescribeThemselvesAndAnswerAtOnce) {
    Platform::Reset();
    IControllerUser& u = *Platform::Instance().GetUserByControllerId(2);
    EXPECT_EQ(u.ToString(),
              "  Name: ,  Pad: 2,  Con: 2,  NoChat: False,  NoUGC: False,  CanControl: True,  "
              "Playing: False");
    bool answered = false;
    // No Update runs between the call and the check, so the callback must fire before the call
    // returns, and with this same user object.
    u.CheckMultiplayerStatusAsync(
        MultiplayerPlayMode::LocalLan,
        [&](IControllerUser& who, bool ok) { answered = ok && &who == &u; });
    EXPECT_TRUE(answered);
    EXPECT_EQ(u.GetControllerColor(), engine::Color::white());
}

TEST_F(PlatformTest, LightBarColoursByColourId) {
    auto users = std::make_unique<ColourUsers>();
    // Taken before the move: ownership passes to Platform, but the user object stays where it is,
    // so the reference remains valid.
    ColourUser& user = users->user();
    Platform::Reset(nullptr, std::move(users));
    Platform& p = Platform::Instance();
    p.SetControllerColor(0, 1, 1.0f);  // no table: nothing
    EXPECT_EQ(user.sets, 0);
    p.controllerColors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    // Index 7 in a table of two falls back to entry 1, {0, 1, 0, 1}. The strength 0.5 scales all
    // four channels, alpha included, which gives {0, 0.5, 0, 0.5}.
    p.SetControllerColor(0, 7, 0.5f);  // past the end: the last entry
    EXPECT_EQ(user.colour, (engine::Color{0, 0.5f, 0, 0.5f}));
    // Negative ids are not table positions: -1 resets the user's colour and -2 sets plain white.
    p.SetControllerColor(0, -1, 1.0f);
    EXPECT_EQ(user.resets, 1);
    p.SetControllerColor(0, -2, 1.0f);
    EXPECT_EQ(user.colour, engine::Color::white());
}

TEST_F(PlatformTest, TheSoftKeyboardCutsItsTextsAndCallsBackOnce) {
    // Borrowed pointer to the keyboard the factory made last. The platform owns that keyboard, so
    // the test writes through it only while the keyboard is open.
    ScriptedKeyboard* open = nullptr;
    std::string opened;
    Platform::Reset(std::make_unique<DesktopPlatform>([&](const std::string& text) {
        opened = text;
        auto k = std::make_unique<ScriptedKeyboard>();
        open = k.get();
        return k;
    }));
    Platform& p = Platform::Instance();
    std::vector<std::optional<std::string>> results;
    p.OpenVirtualKeyboard("Game name", std::string("a long starting text"), 12,
                          [&](const std::optional<std::string>& r) { results.push_back(r); });
    // The limit of 12 cuts the starting text before the keyboard sees it: "a long start" is
    // exactly 12 characters.
    EXPECT_EQ(opened, "a long start");
    EXPECT_TRUE(p.IsVirtualKeyboardOpen());
    p.Update();
    EXPECT_TRUE(results.empty());
    open->text = "typed far too many letters";
    open->done = true;
    p.Update();
    // The second Update proves the finished keyboard was let go: a repeated callback would leave
    // two results.
    p.Update();
    ASSERT_EQ(results.size(), 1u);
    // The typed text is cut to the same 12 characters, since the keyboard itself may return more.
    EXPECT_EQ(results[0], "typed far to");
    EXPECT_FALSE(p.IsVirtualKeyboardOpen());

    p.OpenVirtualKeyboard("Password", std::nullopt, 12,
                          [&](const std::optional<std::string>& r) { results.push_back(r); });
    // Cancelling ends the input although done is still false, and the callback gets no value,
    // which a caller can tell from an empty text.
    open->cancelled = true;
    p.Update();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1].has_value());
}

// With no keyboard factory the request is dropped and the callback is not run, not even with an
// empty result. Callers that need an answer have to ask HasVirtualKeyboard first.
TEST_F(PlatformTest, WithoutASoftKeyboardNothingOpens) {
    Platform::Reset();
    Platform& p = Platform::Instance();
    bool called = false;
    p.OpenVirtualKeyboard("t", std::string("x"), 4,
                          [&](const std::optional<std::string>&) { called = true; });
    p.Update();
    EXPECT_FALSE(p.HasVirtualKeyboard());
    EXPECT_FALSE(p.IsVirtualKeyboardOpen());
    EXPECT_FALSE(called);
}

// Keeps the status as it reaches the handler, after the facade has turned the key into text.
class RecordingPlatform : public DesktopPlatform {
  public:
    void SetPresenceText(int, const std::string& status, const std::string&,
                         const std::string&) override {
        statuses.push_back(status);
    }
    std::vector<std::string> statuses;
};

TEST_F(PlatformTest, PresenceTextIsTheLocalisedKeyAndItsPostfix) {
    auto handler = std::make_unique<RecordingPlatform>();
    RecordingPlatform& rec = *handler;
    Platform::Reset(std::move(handler));
    Platform::localisedText = [](const std::string& key) {
        return key == "PRESENCE_ARCADE" ? std::string("Arcade level ") : std::string();
    };
    Platform::Instance().SetPresenceText(-1, "PRESENCE_ARCADE", "3");
    // This key has no text, so the whole status is empty: the postfix "3" is not shown on its own.
    Platform::Instance().SetPresenceText(-1, "PRESENCE_NONE", "3");
    Platform::localisedText = nullptr;
    EXPECT_EQ(rec.statuses, (std::vector<std::string>{"Arcade level 3", ""}));
}

TEST(LightingRequests, OnlyTheRequestChangesWithoutAController) {
    using Mode = AlienFXControllerManaged::LightEffectsMode;
    AlienFXControllerManaged::SetLightMode(Mode::Victory);
    AlienFXControllerManaged::SetLightMode(Mode::Dark);
    // Without a controller the active mode stays at Menu. Only the request moves, and the later
    // Dark replaces Victory.
    EXPECT_EQ(AlienFXControllerManaged::LightMode(), Mode::Menu);
    EXPECT_EQ(AlienFXControllerManaged::switchToLightMode, Mode::Dark);
    AlienFXControllerManaged::FireFlash();
    EXPECT_FLOAT_EQ(AlienFXControllerManaged::flashTime, 0.05f);
    // The request is static, so it goes back to Menu for whatever runs next.
    AlienFXControllerManaged::SetLightMode(Mode::Menu);
}

TEST(StoreSwitches, TheStoreIsOffAndEveryBuildSwitchIsFalse) {
    EXPECT_FALSE(SteamController::IsSteamEnabled());
    EXPECT_EQ(SteamController::PlayerNick(), "Player");
    // Joined with "or", so a single switch turned on fails the check.
    EXPECT_FALSE(PlaytomicController::isExhibitionBuild || PlaytomicController::isOnlineBuild ||
                 PlaytomicController::isQuillmarBuild ||
                 PlaytomicController::IsThisBuildOutOfDate());
}

}  // namespace
