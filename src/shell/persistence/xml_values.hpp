#pragma once
// The XML texts of the game's own enumerations that the stored records write by
// member name: heroes and game modes.

#include <pugixml.hpp>

#include "flow/game_mode.hpp"
#include "heroes/hero_type.hpp"

void WriteValue(pugi::xml_node n, HeroType v);
void ReadValue(const pugi::xml_node& n, HeroType& v);
void WriteValue(pugi::xml_node n, GameMode v);
void ReadValue(const pugi::xml_node& n, GameMode& v);
