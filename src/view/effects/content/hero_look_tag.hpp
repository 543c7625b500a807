#pragma once
// The hero type whose look a hero wears: its template's. A hero keeps it when
// its player's hero choice names a type that has no template of its own (the
// table then hands out another hero's template), so the figure, the HUD's face
// and the icons show the hero that is played.

#include "engine/engine.hpp"
#include "heroes/hero_type.hpp"

class TestMarvadiAnim;

class HeroLookTag : public engine::Behaviour {
    KAVOX_COMPONENT(HeroLookTag, engine::Behaviour)

  public:
    HeroLookTag() = default;
    HeroType type = HeroType::None;

    // The look a unit wears: its tag's, else its own hero type.
    static HeroType Of(TestMarvadiAnim& unit);
};
