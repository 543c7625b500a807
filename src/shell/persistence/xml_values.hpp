#pragma once
// The XML texts of the game's own enumerations that the stored records write by
// member name: heroes and game modes.

#include <pugixml.hpp>

#include "heroes/hero_type.hpp"
#include "rules/game_mode.hpp"

void WriteValue(pugi::xml_node n, HeroType v);
void ReadValue(const pugi::xml_node& n, HeroType& v);
void WriteValue(pugi::xml_node n, GameMode v);
void ReadValue(const pugi::xml_node& n, GameMode& v);
