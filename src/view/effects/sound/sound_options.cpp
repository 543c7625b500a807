#include "effects/sound/sound_options.hpp"

float SoundOptions::MusicVolume() {
    return source_ ? source_->MusicVolume() : 0.0f;
}

bool SoundOptions::SuppressAnnouncer() {
    return source_ && source_->SuppressAnnouncer();
}

void SoundOptions::Provide(Source* source) {
    source_ = source;
}
