#pragma once
// The moments the last high five and the last bass drop were heard in this
// peer's world: every hero of the world shares them (one greeting and one
// drop for two heroes meeting), but two worlds in one process do not.

namespace unit_sound_times {
// Engine time of the last high five's greeting (-10 before the first).
double& LastHighFive();
// Engine time of the last bass drop (-10 before the first).
double& LastBassDrop();
}  // namespace unit_sound_times
