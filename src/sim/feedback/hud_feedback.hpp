#pragma once
// What the simulation asks the HUD to show: the info bar's messages, the level
// title banner and the top text, and the players' corner displays. Each virtual
// function does nothing until the HUD installs its sink (view/hud/game_hud_feedback.hpp)
// when it wakes; nothing the game decides depends on any of them.

#include <string>

#include "engine/math/color.hpp"
#include "feedback/feedback_sink.hpp"

class Unit;

class HudFeedback : public FeedbackSink<HudFeedback> {
  public:
    // ---- the level's banners ----

    // The bar across the middle of the screen with a message for `time` seconds.
    virtual void InfoBarText(float /*time*/, const std::string& /*text*/, engine::Color /*color*/,
                             float /*scale*/) {}
    // The level title banner shows a text after `delay` seconds; a held one stays
    // until it is hidden.
    virtual void ShowTitle(const std::string& /*text*/, float /*delay*/, bool /*hold*/) {}
    // The same with the text of a key in the player's language; an empty text
    // shows `fallback` instead.
    virtual void ShowLocalisedTitle(const std::string& /*key*/, const std::string& /*fallback*/,
                                    float /*delay*/, bool /*hold*/) {}
    // Hides the title banner if it is holding a text.
    virtual void HideHeldTitle() {}
    // The text at the top of the screen, for a moment.
    virtual void SetTopText(const std::string& /*text*/) {}
    // The shared purse shows for a moment (a door with a price is near).
    virtual void ShowDollars() {}

    // ---- the players' corner displays ----

    // Hides or shows every player's display (a scripted camera move hides them).
    virtual void SetPlayerHudsEnabled(bool /*enabled*/) {}
    // The avatar of a slot 0 to 3 whose player is in the game.
    virtual void SetAvatarCalm(int /*playerNum*/) {}
    virtual void SetAvatarDead(int /*playerNum*/) {}
    virtual void FlashAvatar(int /*playerNum*/, float /*time*/, bool /*primaryAvatar*/) {}
    // The fuel gauge, 0 to 1; hidden below 0.
    virtual void SetFuel(int /*playerNum*/, float /*fuel*/) {}
    // How many special icons a slot's hero starts with (the first that many
    // blink red when it tries a special with none left).
    virtual void SetGrenadesOriginalCount(int /*playerNum*/, int /*count*/) {}
    // The special icons blink red: the player tried a special with none left.
    virtual void FlashSpecialIcons(int /*playerNum*/) {}
    // The special icons of a slot: `count` of them in the icon of the pocketed
    // special `pocketedType` (0: the hero's own).
    virtual void SetPocketedSpecial(int /*playerNum*/, int /*pocketedType*/, int /*count*/) {}
    // A face-hugger holds the player's hero (the warning on his display), and
    // lets go of him.
    virtual void ShowFaceHugger(int /*playerNum*/) {}
    virtual void HideFaceHugger(int /*playerNum*/) {}

    // ---- the boss's bar ----
    // Binds the boss health bar to a unit (when the bar is hidden); nothing
    // shows it until the bosses' bar comes.
    virtual void BindBossHealthBar(const Unit* /*unit*/) {}

    // ---- the versus modes' head HUDs ----
    // A player scored a point (a kill) or lost one (a death of its own): the
    // plus or minus plum over its hero's head.
    virtual void ShowScorePlum(int /*playerNum*/, bool /*plus*/) {}
};
