#pragma once
// The HUD's side of the simulation's HUD feedback: the info bar, the level's
// banners and the players' corner displays of the running level (each call does
// nothing while they are missing). Installed on its engine when a GameHud wakes.

#include "feedback/hud_feedback.hpp"

class GameHudFeedback final : public HudFeedback {
  public:
    // The one sink of the HUD; it keeps no state, so every engine shares it.
    static GameHudFeedback& Shared();

    // ---- the level's banners ----
    void InfoBarText(float time, const std::string& text, engine::Color color,
                     float scale) override;
    void ShowTitle(const std::string& text, float delay, bool hold) override;
    void ShowLocalisedTitle(const std::string& key, const std::string& fallback, float delay,
                            bool hold) override;
    void HideHeldTitle() override;
    void SetTopText(const std::string& text) override;
    void ShowDollars() override;

    // ---- the players' corner displays ----
    void SetPlayerHudsEnabled(bool enabled) override;
    void SetAvatarCalm(int playerNum) override;
    void SetAvatarDead(int playerNum) override;
    void SetGrenadesOriginalCount(int playerNum, int count) override;
    void FlashAvatar(int playerNum, float time, bool primaryAvatar) override;
    void SetFuel(int playerNum, float fuel) override;
    void FlashSpecialIcons(int playerNum) override;
    void SetPocketedSpecial(int playerNum, int pocketedType, int count) override;
    void ShowFaceHugger(int playerNum) override;
    void HideFaceHugger(int playerNum) override;
    void ShowScorePlum(int playerNum, bool plus) override;
};
