#pragma once
// Until players exist, the app puts one hero of the roster into a loaded level:
// player 0, driven by the keyboard or the first gamepad, drawn with the
// generated hero sheet, with the camera following it.
//
//   keyboard: arrows or A/D to run, W/Up and S/Down to look up and duck,
//             Space, Z or K to jump, X, J or Left Control to fire,
//             C, L or Right Shift to throw the special grenade,
//             V, H or Right Control to knife
//   gamepad:  left stick or d-pad, A to jump, X to fire, B for the special, Y to knife

namespace engine {
class Engine;
class InputSystem;
}  // namespace engine

namespace app {

// Names the "Jump", "Fire1", "Special" and "Melee" buttons the hero reads.
void DefineHeroButtons(engine::InputSystem& input);

// Spawns the hero at player 0's spawn point of the loaded level.
void SpawnPlaceholderHero(engine::Engine& engine);

// From now on every load of the level scene spawns the hero. Until heroes come
// back to life, a hero who falls out of the level (or dies) starts it again a
// moment later, with a line on the console and a note over the spawn point.
void PlayLevelsWithPlaceholderHero(engine::Engine& engine);

}  // namespace app
