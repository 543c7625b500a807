#pragma once
// What a level scene holds of effects and sound: the effects controller with its
// templates and emitters, the theme's debris emitters, the shrapnel manager, the
// fight statistics the music follows, the sound player with the level's music and
// ambience, the announcer (kept for the whole game), and on the main camera the
// shake, the listener's place and the full-screen flash.

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace effects_content {

// Builds them into the scene being built, with its main camera (null: none).
void AddToLevel(engine::Engine& engine, engine::GameObject* mainCamera);

}  // namespace effects_content
