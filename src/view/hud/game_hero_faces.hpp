#pragma once
// The HUD's side of the heroes' faces (feedback/hero_faces_feedback.hpp):
// installed on its engine when a GameHud wakes (game_hud_faces.cpp).

#include "feedback/hero_faces_feedback.hpp"

class GameHeroFaces final : public HeroFacesFeedback {
  public:
    // The one sink; it keeps no state, so every engine shares it.
    static GameHeroFaces& Shared();

    void GoToDoubleAvatarMode(int playerNum, const std::string& first,
                              const std::string& second) override;
    void SetPairAvatarCalm(int playerNum, bool primaryAvatar) override;
    void SetPairAvatarDead(int playerNum, bool primaryAvatar) override;
    void SetAvatarFace(int playerNum, const std::string& sheet, const std::string& cell) override;
};
