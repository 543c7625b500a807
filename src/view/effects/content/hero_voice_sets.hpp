#pragma once
// A hero's voice set from the table of hero looks (heroes/hero_looks.hpp): the
// voice holder on the hero's child "Hero voice", its lines the hero's own.

#include "engine/engine.hpp"
#include "heroes/hero_looks.hpp"
#include "heroes/hero_type.hpp"

class SoundHolderVoice;

namespace hero_voice_sets {

// The hero's voice holder, made on first use; none for a hero without a voice
// set of its own (it keeps the generic sounds).
SoundHolderVoice* AddVoiceSet(engine::GameObject& hero, HeroType type);

// The voice holder on the hero's child of that name, made on first use, its
// lines the generated clips of `lines`.
SoundHolderVoice& AddVoiceLines(engine::GameObject& hero, const char* child,
                                const hero_looks::VoiceLines& lines);

// The poisoned pistol hero's two other voices, on the children "Hero voice
// aroused" and "Hero voice drowsy" (poisoned_voice_sets.cpp); he takes them
// up himself while poisoned.
void AddPoisonedVoiceSets(engine::GameObject& hero);

}  // namespace hero_voice_sets
