#pragma once
// The shared purse on the HUD: "$" and the amount. A change counts the shown
// amount towards the purse, bumps the text on a spring and keeps it on screen
// until 2 s after the count arrives; shops and doors with a price ask it to
// show for 2 s (ShowDollars). Left Control with F12 hides it.

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"

namespace engine::ui {
class Text;
}

class PlayerDollarsText : public engine::Behaviour {
    KAVOX_COMPONENT(PlayerDollarsText, engine::Behaviour)

  public:
    engine::Ref<engine::ui::Text> text;
    float dollarsCurrentlyDisplayed = 0.0f;
    float bumpI = 0.0f, bumpAmount = 0.0f;
    engine::Vector3 originalTextScale{1, 1, 1};
    int lastDollarsAmount = 0;
    // What the text reads ("$150"), shown or not.
    std::string shown;

    static void ShowDollars();
    bool TextShown() const;

    void Start() override;
    void Update() override;
};
