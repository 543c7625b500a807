#pragma once
// Scenery a level places as plain pictures (scaffolds, far trees and bushes,
// windows, trenches, temples, far dunes) and the backdrop's layers it places
// by hand (far, middle and near pieces, clouds, a cave's layers, decorations
// hung at a layer's depth): their templates, and the lists of the theme's and
// the shared holders that name them.

#include "engine/engine.hpp"
#include "map/level_kinds.hpp"

class ThemeHolder;
class SharedLevelObjectsHolder;

// The mark of a backdrop layer the map placed: a layer a level places by hand
// (which kind of layer it is and which of its kind's templates), the theme's
// sky, or one of the theme's clouds scattered over the sky (`index`: which of
// the theme's cloud templates). The layer has no picture and does not move by
// itself: what is shown dresses it and makes it follow the camera
// (feedback/parallax_feedback.hpp), each peer its own, and nothing of the play
// looks at it. It has no subclasses: what looks for marks asks a component's
// class.
class ParallaxLayer final : public engine::Behaviour {
    KAVOX_COMPONENT(ParallaxLayer, engine::Behaviour)

  public:
    enum class Source { Placed, Sky, Cloud };
    Source source = Source::Placed;
    DoodadType kind = DoodadType::Parallax1;
    int index = 0;
};

namespace backdrop_doodads {

// The theme's scaffolds, trees and bushes behind and in front, foliage, the evil
// ones' decor, water sources and the factory's and stone walls' windows.
// Also the theme's sky and the clouds scattered over it.
void NameInTheme(ThemeHolder& t);
// Hell's own sky and clouds (its two smoke clouds in bands over the sky).
void NameHellSky(ThemeHolder& t);
// The vault's, the alien backdrop's and the city's windows and pieces, storm
// debris, trenches, temples, the city's far props and the desert's far dunes.
void NameShared(SharedLevelObjectsHolder& s);

// Whether a doodad kind is scenery of these lists: it is looked at and decides
// nothing, so its looks draw from the level's streams of looks and its id from
// the dressing's own count, and placing it changes no other object's id or draw.
bool IsScenery(DoodadType type);

// Whether a kind is a backdrop layer that follows the camera once placed.
bool FollowsTheCamera(DoodadType type);
// Whether a kind is placed turned as its template is (the others unturned).
bool TakesItsTemplatesRotation(DoodadType type);

}  // namespace backdrop_doodads
