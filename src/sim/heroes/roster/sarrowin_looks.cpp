// How the pair of gunmen looks: the rage's red pulse on body and gun, and the
// companions hidden while the lead rides something.
#include <algorithm>

#include "engine/render/sprite_sm.hpp"
#include "heroes/roster/sarrowin.hpp"

engine::Color Sarrowin::RageColor(float tint) {
    // The pulse runs from a dark to a full red; the tint shader doubles it, so
    // its grey (0.5) is the sprite's own colour.
    if (tint <= 0.0f) return engine::Color::white();
    return {std::min(2.0f * tint, 1.0f), 0.2f, 0.2f, 1.0f};
}

void Sarrowin::ShowRageTint() {
    const bool red = enraged && rageTint > 0.0f;
    if (engine::SpriteSM* s = Sprite()) s->SetColor(red ? RageColor(rageTint) : defaultSpriteColor);
    if (engine::SpriteSM* g = gunSprite.get())
        g->SetColor(red ? RageColor(rageTint) : engine::Color::white());
}

void Sarrowin::HideForRide() {
    SetEnabled(false);
    SetRenderers(false);
    if (engine::SpriteSM* g = gunSprite.get()) g->SetEnabled(false);
    SetInvulnerable(true);
    health = 10000;
}

void Sarrowin::AnimateInseminationFrames() {
    SetCell(CalculateInseminationFrame() + 24, 7);
}

void Sarrowin::StartPilotingUnit(Unit* pilottedUnit_) {
    PistolWhipVek::StartPilotingUnit(pilottedUnit_);
    if (!isLeadVek) return;
    for (Sarrowin* s : {trailingVek.get(), quarrowVek.get()})
        if (s != nullptr && s != this) s->HideForRide();
}

void Sarrowin::DischargePilotingUnit(float newX, float newY, float xI_, float yI_, bool stunPilot) {
    PistolWhipVek::DischargePilotingUnit(newX, newY, xI_, yI_, stunPilot);
    if (isLeadVek)
        for (Sarrowin* s : {trailingVek.get(), quarrowVek.get()}) {
            if (s == nullptr || s == this) continue;
            s->DischargePilotingUnit(newX, newY, xI_, yI_, stunPilot);
            if (engine::SpriteSM* g = s->gunSprite.get()) g->SetEnabled(true);
        }
    // The line of gunmen starts its replay over from where they got out.
    if (trailingVek || quarrowVek) {
        inputChanges.clear();
        fireInputChanges.clear();
        SetPosition();
    }
}
