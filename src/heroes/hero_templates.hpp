#pragma once
// The templates of the playable heroes, registered with the engine by name
// ("Hero Vintrell" and so on): each hero's class, gun, fire rate and special.
// Every template value of a hero sits here.

#include <string>

#include "heroes/hero_type.hpp"

namespace engine {
class Engine;
}

namespace hero_templates {

// The template name of a hero ("Hero " and the hero's name); empty for a hero
// that has none yet.
std::string TemplateName(HeroType hero);
// The cell colour of the hero's generated sheet ("red", "blue", ...).
const char* SheetColour(HeroType hero);

void Register(engine::Engine& e);

}  // namespace hero_templates
