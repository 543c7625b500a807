#pragma once
// Every level's backdrop and weather, made when its scene is built: the sky,
// the generated parallax backdrop of the level's theme, the rain layers and the
// weather controller, the lighting camera with its overlay and lamps, the
// colour grading and the lightning of a stormy night or of hell.

#include "engine/math/vector.hpp"
#include "map/level_kinds.hpp"
#include "presentation/backdrop/parallax_generator.hpp"

namespace engine {
class Engine;
class GameObject;
class Transform;
struct Color;
}  // namespace engine
class RainEmitter;

namespace backdrop_dressing {

// The backdrop templates of a theme (registered on first use).
BackdropSets SetsFor(engine::Engine& e, LevelTheme theme);
// The fractions of the camera's movement, across and up, by which a layer of
// that kind placed in a level of that theme follows it.
engine::Vector2 FollowFactorsOf(LevelTheme theme, DoodadType kind);
// Dresses a layer the map placed (of that kind, the index-th of its kind's
// templates) in the picture of its theme's backdrop at its depth, and binds it
// to follow `follow` (when given) by its kind's fractions. The third of the
// decorations is a post a chain hangs from to the next such post
// (BackgroundChain).
void DressPlacedLayer(engine::GameObject& layer, DoodadType kind, int index, LevelTheme theme,
                      engine::Transform* follow);
// The fractions by which the clouds the map scatters over the sky follow the
// camera, across and up.
engine::Vector2 SkyCloudFactors();
// Dresses one of the clouds the map scatters over the sky (the index-th of its
// theme's cloud templates) and binds it to follow `follow` by those fractions.
void DressSkyCloud(engine::GameObject& cloud, int index, LevelTheme theme,
                   engine::Transform* follow);
// Binds the theme's sky the map placed to stay with `follow` (all of the
// camera's movement, across and up); its pictures are the backdrop's sky.
void BindPlacedSky(engine::GameObject& sky, engine::Transform* follow);
// Adds the backdrop and the weather to a level whose main camera this is.
void Dress(engine::GameObject& camera);
// A layer of rain of that colour: streaks falling from a strip above the view
// that follows `follow`, not yet raining.
RainEmitter& RainLayer(engine::GameObject& parent, const char* name, engine::Color c,
                       engine::Transform* follow);

}  // namespace backdrop_dressing
