#pragma once
// Until players and heroes exist, the app puts one placeholder hero into a loaded
// level: player 0, driven by the keyboard or the first gamepad, drawn with the
// generated hero sheet, with the camera following it.
//
//   keyboard: arrows or A/D to run, W/Up and S/Down to look up and duck,
//             Space, Z or K to jump, X, J or Left Control to fire,
//             C, L or Right Shift for the special, V, H or Right Control to knife
//   gamepad:  left stick or d-pad, A to jump, X to fire, B for the special, Y to knife

#include <memory>

namespace engine {
class Engine;
class GameObject;
class InputSystem;
}  // namespace engine
class TestMarvadiAnim;
class UnitInputSource;

namespace app {

// Names the "Jump", "Fire1", "Special" and "Melee" buttons the hero reads.
void DefineHeroButtons(engine::InputSystem& input);

// Spawns the hero at player 0's spawn point of the loaded level.
void SpawnPlaceholderHero(engine::Engine& engine);

// From now on every load of the level scene spawns the hero. Until heroes come
// back to life, a hero who falls out of the level (or dies) starts it again a
// moment later, with a line on the console and a note over the spawn point.
void PlayLevelsWithPlaceholderHero(engine::Engine& engine);

// The keyboard's and the first gamepad's buttons as a hero's input.
std::shared_ptr<UnitInputSource> KeyboardHeroInputFor(engine::Engine& engine);
// Draws a hero with the generated hero sheet; the camera follows it when asked.
void DressPlaceholderHero(engine::Engine& engine, engine::GameObject& go, TestMarvadiAnim& hero,
                          bool followWithCamera);

}  // namespace app
