#pragma once
// Every level's backdrop and weather, made when its scene is built: the sky,
// the generated parallax backdrop of the level's theme, the rain layers and the
// weather controller, the lighting camera with its overlay and lamps, the
// colour grading and the lightning of a stormy night or of hell.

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
// Adds the backdrop and the weather to a level whose main camera this is.
void Dress(engine::GameObject& camera);
// A layer of rain of that colour: streaks falling from a strip above the view
// that follows `follow`, not yet raining.
RainEmitter& RainLayer(engine::GameObject& parent, const char* name, engine::Color c,
                       engine::Transform* follow);

}  // namespace backdrop_dressing
