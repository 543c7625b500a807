#pragma once
// The game's generated sounds: the clips of the "sounds" bundle the sound tool
// builds, loaded once per engine on the first request. Units, portals and the
// effects take their clips from here; without the bundle every clip is missing.

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}  // namespace engine

namespace generated_sounds {

// A generated clip by name, or null when the bundle or the clip is missing.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name);

}  // namespace generated_sounds
