#pragma once
// The generated sounds as the level uses them: the clips of the "sounds" bundle
// put into the sound player's fields, its ambient holders, the effects' sound
// holders, the announcer's lines and the tubes' squelches. Without the bundle everything stays
// silent.

#include <memory>
#include <string>

namespace engine {
class Engine;
class AudioClip;
}  // namespace engine
class EffectsController;

namespace effects_content {

// A generated clip by name, or null when the bundle or the clip is missing.
std::shared_ptr<engine::AudioClip> GeneratedClip(const std::string& name);
// The sound player, the holders, the announcer and the tubes' sound looper of a
// level.
void AddSounds(engine::Engine& engine, EffectsController& controller);

}  // namespace effects_content
