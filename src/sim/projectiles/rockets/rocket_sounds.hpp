#pragma once
// The blast clips of a rocket template and the volume they play at.

namespace engine {
class GameObject;
}
class Rocket;

namespace rocket_sounds {

// Adds the blast ("death") clips to the rocket's template object and sets the
// rocket's sound volume for them.
void AddBlastSounds(engine::GameObject& go, Rocket& rocket);

}  // namespace rocket_sounds
