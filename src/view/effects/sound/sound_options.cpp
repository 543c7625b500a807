/*
 * Fetches the source pointer once per call and asks it, or answers with silence and an announcer
 * left speaking.
 */
#include "effects/sound/sound_options.hpp"

float SoundOptions::MusicVolume() {
    Source* source = source_;
    return source ? source->MusicVolume() : 0.0f;
}

bool SoundOptions::SuppressAnnouncer() {
    Source* source = source_;
    return source && source->SuppressAnnouncer();
}

void SoundOptions::Provide(Source* source) {
    source_ = source;
}
