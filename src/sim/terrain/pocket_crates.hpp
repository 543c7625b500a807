#pragma once
// The crates that hold a pocketed special: an airstrike marker, a slow-time
// burst, a remote-control car, a mech drop or an alien-pheromone grenade. Each
// looks like a wooden crate in the tint of its contents and throws out its
// pickup when it breaks; the level's ammunition-crate cells name them.

namespace engine {
class Engine;
}
class SharedLevelObjectsHolder;

namespace pocket_crates {

// Registers the crates' templates ("Shared Airstrike Crate" and the others).
void Register(engine::Engine& e);
// Names them in the shared level objects.
void Name(SharedLevelObjectsHolder& shared);

}  // namespace pocket_crates
