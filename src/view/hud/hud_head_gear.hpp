#pragma once
// The small HUD over a hero's head in the modes without corner HUDs (the
// versus modes, the explosion run, the race, and levels that show their
// Vektality): in the player's colour, first the player's lives as a number,
// then a pip for each special in hand, a crown over the match's leader, and a
// blinking plus or minus plum when the player scores or loses a point. It
// lives with its hero, hides for good when the hero falls and always reads
// left to right.

#include <array>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine {
class SpriteSM;
}
class TestMarvadiAnim;

class HUDHeadGear : public engine::Behaviour {
    KAVOX_COMPONENT(HUDHeadGear, engine::Behaviour)

  public:
    static constexpr int kNumbers = 10;
    static constexpr int kGrenades = 6;

    // The head HUD on `hero`'s object, drawn from the generated "head_hud"
    // sheet (plain squares without it).
    static HUDHeadGear& AddTo(TestMarvadiAnim& hero);
    // The head HUD a hero carries, or null.
    static HUDHeadGear* Of(const TestMarvadiAnim& hero);

    void Setup(int lives, int playerNum, TestMarvadiAnim* character);
    void SetGrenades(int grenades);
    void ShowScorePlum(bool plus);

    std::vector<engine::Ref<engine::SpriteSM>> grenadeSprites;
    engine::Color playerColor{1, 1, 1, 1};
    engine::Ref<engine::GameObject> grenadesHolder;
    float livesShowTime = 5.0f;
    std::vector<engine::Ref<engine::SpriteSM>> livesNumbers;
    engine::Ref<TestMarvadiAnim> character;
    engine::Ref<engine::SpriteSM> kingSprite;
    int grenadeCount = 0;
    int livesCount = 0;
    engine::Ref<engine::SpriteSM> plusPlum, minusPlum;
    float scorePlumTime = -1.0f;
    bool plusPlumActive = false;
    int playerNum = -1;

    // The number shown (-1 for none).
    int NumberShown() const;

    void Update() override;
    void LateUpdate() override;

  private:
    void SetLives(int lives);
    void HideLives();
    void PlaceKing(float rise);
    float rowY_ = 20.0f;
};
