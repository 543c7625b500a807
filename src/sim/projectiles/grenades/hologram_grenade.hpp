#pragma once
// The hologram grenade never explodes. Where it lands it projects a hologram of
// its thrower and keeps it up for at least 15 seconds; while the hologram
// stands, the player's position that the enemies aim at is the hologram's, not
// the hero's. When its time is up the projection switches off and the grenade
// goes.
//
// The decoy is the projection: a light that switches on over six frames, then
// the figure's 28 frames looping at ten a second over a light that flickers
// between two; switched off, the light runs back to nothing.

#include <optional>

#include "engine/render/sprite_sm.hpp"
#include "projectiles/grenades/grenade.hpp"

class DecoyHologram : public engine::Behaviour {
    KAVOX_COMPONENT(DecoyHologram, engine::Behaviour)

  public:
    engine::Ref<engine::SpriteSM> sprite;
    engine::Ref<engine::SpriteSM> backgroundSprite;
    float t = 0.0f;
    int spriteFrame = 0;
    float counter = 0.0f;
    float frameRate = 0.1f;
    bool animatingIntro = true;
    bool animatingFade = false;
    bool finishedFading = false;
    // Its hum, started as the light comes up.
    std::string humSound = "hologram_hum";

    // Starts switching off; again while switching off, nothing.
    void Fade();
    void SetFrame();

    void Awake() override;
    void Update() override;
};

class GrenadeHologram : public Grenade {
    KAVOX_COMPONENT(GrenadeHologram, Grenade)

  public:
    engine::Ref<DecoyHologram> decoy;
    bool hologramActive = false;
    bool fading = false;
    std::string powerUpSound = "hologram_on";
    std::string fadeSound = "hologram_off";

    void ActivateHologram();
    // Ends a standing hologram (it fades) or takes away one not yet landed.
    void Death() override;
    void Bounce(bool bounceX, bool bounceY) override;
    bool Step() override;
    void Start() override;
    void OnDestroy() override;

    // Where the standing hologram of this player's hero is, if one stands.
    static std::optional<engine::Vector3> ActiveDecoyOf(int playerNum);
};
