#pragma once
// The jungle theme: the block, enemy and decoration templates of the game's
// one theme, the shared level objects and the spawn points, registered as
// engine templates, and the holders that name them. Templates draw with cells of
// the generated art when the engine has a renderer; without one (tests, the
// null renderer) they carry the same components but no sprite.

namespace engine {
class Engine;
}

namespace jungle_theme {

// Registers every template once per engine (a second call does nothing).
void Register(engine::Engine& engine);

}  // namespace jungle_theme
