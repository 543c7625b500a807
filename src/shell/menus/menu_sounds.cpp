/*
 * Fetches the menus' generated clips by name, hands one shared drum set to the screens under a
 * parent, and makes a sound player where there is none.
 */
#include "menus/menu_sounds.hpp"

#include "effects/content/sound_content.hpp"
#include "effects/sound/sound.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "menus/menu.hpp"

namespace menu_sounds {

SoundHolder& AddDrums(engine::GameObject& parent) {
    auto& drums = parent.CreateChild("Menu drums").AddComponent<SoundHolder>();
    // A clip that is missing is left out, not stored as a gap: without the move hit, the act hit
    // takes place 0 instead of 1.
    for (const char* name : {"menu_drum_move", "menu_drum_act"})
        if (AudioClipRef clip = effects_content::GeneratedClip(name))
            drums.attackSounds.push_back(std::move(clip));
    // The argument includes inactive screens, which matters while the scene is still being built.
    for (Menu* menu : parent.GetComponentsInChildren<Menu>(true)) menu->drumSounds = &drums;
    return drums;
}

AudioClipRef Impact() {
    return effects_content::GeneratedClip("menu_impact");
}

AudioClipRef EagleScream() {
    return effects_content::GeneratedClip("menu_eagle_scream");
}

AudioClipRef Announce() {
    return effects_content::GeneratedClip("announcer_kavox");
}

void EnsureSoundPlayer(engine::Engine& e) {
    if (Sound::GetInstance()) return;
    engine::GameObject& player = e.CreateObject("Sound");
    // Kept off until playAutomatically is cleared, so the player does not start with the default.
    player.SetActive(false);
    player.AddComponent<engine::AudioListener>();
    player.AddComponent<Sound>().playAutomatically = false;
    player.SetActive(true);
}

}  // namespace menu_sounds
