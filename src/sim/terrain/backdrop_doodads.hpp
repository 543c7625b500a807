#pragma once
// Scenery a level places as plain pictures (scaffolds, far trees and bushes,
// windows, trenches, temples, far dunes): their templates, and the lists of the
// theme's and the shared holders that name them.

class ThemeHolder;
class SharedLevelObjectsHolder;

namespace backdrop_doodads {

// The theme's scaffolds, trees and bushes behind and in front, foliage, the evil
// ones' decor, water sources and the factory's and stone walls' windows.
void NameInTheme(ThemeHolder& t);
// The vault's, the alien backdrop's and the city's windows and pieces, storm
// debris, trenches, temples, the city's far props and the desert's far dunes.
void NameShared(SharedLevelObjectsHolder& s);

}  // namespace backdrop_doodads
