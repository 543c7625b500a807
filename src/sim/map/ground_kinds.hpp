#pragma once
// What each live block kind places: the holder and field its template comes
// from, whether it stands in front (the foreground grid) or behind (the
// background grid), and its depth. Kinds with rules of their own (ladders,
// barrels, crates, cages, sandbags, boulders, the falling block, the decorated
// brick background and the enemy soldier) say so and are placed by the map.

#include <string>

#include "map/level_kinds.hpp"
#include "map/theme_holder.hpp"

struct GroundKind {
    enum class Source : unsigned char {
        Nothing,     // no block (doodad and air kinds)
        Theme,       // the active theme's field
        ThemeIfAny,  // the theme's field, and nothing when the theme has no such template
        Shared,      // the shared holder's field
        Rule,        // a placement rule of its own
    };
    enum class Layer : unsigned char { None, Front, Behind, Both };

    GroundType kind;
    const char* name;
    Source source;
    TemplateName ThemeHolder::*themeField;
    TemplateName SharedLevelObjectsHolder::*sharedField;
    Layer layer;
    float z;
};

// The entry of a kind; a value outside the enumeration places nothing.
const GroundKind& GroundKindOf(GroundType kind);
// The kind's name as the game's code writes it ("EarthTop"), or its number.
std::string GroundTypeName(GroundType kind);
