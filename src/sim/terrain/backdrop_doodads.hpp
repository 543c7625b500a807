#pragma once
// Scenery a level places as plain pictures (scaffolds, far trees and bushes,
// windows, trenches, temples, far dunes): their templates, and the lists of the
// theme's and the shared holders that name them.

#include "map/level_kinds.hpp"

class ThemeHolder;
class SharedLevelObjectsHolder;

namespace backdrop_doodads {

// The theme's scaffolds, trees and bushes behind and in front, foliage, the evil
// ones' decor, water sources and the factory's and stone walls' windows.
void NameInTheme(ThemeHolder& t);
// The vault's, the alien backdrop's and the city's windows and pieces, storm
// debris, trenches, temples, the city's far props and the desert's far dunes.
void NameShared(SharedLevelObjectsHolder& s);

// Whether a doodad kind is scenery of these lists: it is looked at and decides
// nothing, so its looks draw from the level's streams of looks and its id from
// the dressing's own count, and placing it changes no other object's id or draw.
bool IsScenery(DoodadType type);

}  // namespace backdrop_doodads
