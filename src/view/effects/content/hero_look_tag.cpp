/*
 * Resolves a unit's look on each call, so a changed tag counts at once.
 */
#include "effects/content/hero_look_tag.hpp"

#include "units/character_controller.hpp"

KAVOX_REGISTER(HeroLookTag) {}

HeroType HeroLookTag::Of(TestMarvadiAnim& unit) {
    const HeroLookTag* tag = unit.GetComponent<HeroLookTag>();
    return tag ? tag->type : unit.heroType;
}
