/*
 * Mixes the sounds of an engine frame by frame and shares a limited number of backend voices among
 * them. OnLateFrame drives the work: it drops dead references, picks the listener, has MixOf turn
 * each sounding source into gain, pan, pitch and cutoff, sorts these candidates by priority,
 * starts, updates or stops voices, and then moves the playback clocks. Voice ids live in the
 * sources themselves, with 0 for none, so a sound without a voice keeps its clock and can later
 * start at the right place. OnShutdown gives voices and buffers back.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/openal_backend.hpp"
#include "engine/object/transform.hpp"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    // Keeps backend_ non-null from here on; the other methods call it without a check.
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

AudioSystem::~AudioSystem() {
    // Does nothing more if the shutdown already ran, since that leaves the lists and the buffer
    // map empty.
    OnShutdown();
}

std::unique_ptr<AudioSystem> AudioSystem::CreateDefault(bool headless) {
    std::unique_ptr<AudioBackend> backend;
    if (!headless) backend = OpenALBackend::OpenDevice();
    if (!backend) {
        if (headless)
            Console::Log("Audio: running headless; the game is silent");
        else
            Console::LogWarning("Audio: no sound device found; the game runs silently");
        backend = std::make_unique<NullAudioBackend>();
    }
    return std::make_unique<AudioSystem>(std::move(backend));
}

AudioSystem* AudioSystem::Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindService<AudioSystem>() : nullptr;
}

void AudioSystem::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    backend_->SetMasterGain(volume_);
}

void AudioSystem::SetPaused(bool p) {
    // A source has its own pause besides this one, and a voice sounds only when neither holds.
    // Lifting the system pause therefore leaves a source in the Paused state quiet.
    if (p == paused_) return;
    paused_ = p;
    for (auto& ref : sources_) {
        AudioSource* s = ref.get();
        if (!s) continue;
        if (s->voice_)
            backend_->PauseVoice(s->voice_, p || s->state_ == AudioSource::State::Paused);
        for (auto& o : s->oneShots_)
            if (o.voice)
                backend_->PauseVoice(o.voice, p || s->state_ == AudioSource::State::Paused);
    }
}

void AudioSystem::Register(AudioSource& source) {
    // A second call must not add another entry, or the source would be mixed and its clock
    // advanced twice per frame.
    if (source.registered_) return;
    source.registered_ = true;
    sources_.emplace_back(source);
}

void AudioSystem::Register(AudioListener& listener) {
    listeners_.emplace_back(listener);
}

// Ends the voices only; the source's state, clock and list of one-shots stay as they are. Zeroing
// the ids matters because OnLateFrame reads a nonzero id as a voice to update rather than start.
void AudioSystem::StopVoices(AudioSource& s) {
    if (s.voice_) backend_->StopVoice(s.voice_);
    s.voice_ = 0;
    for (auto& o : s.oneShots_) {
        if (o.voice) backend_->StopVoice(o.voice);
        o.voice = 0;
    }
}

void AudioSystem::Seek(AudioSource& s) {
    if (s.voice_) backend_->SeekVoice(s.voice_, s.time_);
    // Cleared even without a voice: a voice started later takes its offset from time_ anyway.
    s.seek_ = false;
}

AudioBackend::BufferId AudioSystem::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = buffers_.find(clip->serial());
    if (it != buffers_.end()) return it->second.id;
    AudioBackend::BufferId id = backend_->CreateBuffer(*clip);
    // Holds the clip weakly, so the cache does not keep it alive. An id of 0 from a failed
    // creation is cached as well, and the clip is not uploaded again while that entry stands.
    buffers_[clip->serial()] = Buffer{clip, id};
    return id;
}

void AudioSystem::PruneBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            backend_->DestroyBuffer(it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

AudioMix AudioSystem::MixOf(AudioSource& s, Vector3 listenerPos, Vector3 listenerVel,
                            bool haveListener, float dt) {
    AudioMix m;
    Vector3 pos = s.transform().position();
    Vector3 vel{};
    // Speed comes from the move since the last frame, so OnLateFrame may store lastPosition_ only
    // after this call. A source seen for the first time counts as standing still.
    if (s.hasLastPosition_ && dt > 0.0f) vel = (pos - s.lastPosition_) / dt;
    float blend = s.spatialBlend_;
    float rolloff = 1.0f;
    float pan3d = 0.0f;
    float doppler = 1.0f;
    if (haveListener && blend > 0.0f) {
        Vector3 to = pos - listenerPos;
        float d = to.magnitude();
        // Raising hi to at least lo means that equal distances end in one of the first two
        // branches, so the division never meets hi - lo == 0. With lo 1, hi 11 and d 6 the
        // roll-off is 1 - 5/10 = 0.5.
        float lo = s.minDistance_, hi = std::max(s.maxDistance_, s.minDistance_);
        if (d <= lo)
            rolloff = 1.0f;
        else if (d >= hi)
            rolloff = 0.0f;
        else
            rolloff = 1.0f - (d - lo) / (hi - lo);
        // A source exactly at the listener has no direction; it keeps centre pan and no doppler.
        if (d > 0.0f) {
            Vector3 u = to / d;
            pan3d = u.x;
            float level = s.dopplerLevel_ * blend;
            if (level > 0.0f) {
                float c = speedOfSound;
                float towardListener =
                    -(vel.x * u.x + vel.y * u.y + vel.z * u.z);  // source closing in
                float towardSource =
                    listenerVel.x * u.x + listenerVel.y * u.y + listenerVel.z * u.z;
                // u points from listener to source, so a listener moving along it raises the
                // pitch, and so does a source moving against it. At level 1 and c 343, a source
                // closing in at 34.3 gives 343 / 308.7, about 1.11. The floor under den keeps the
                // quotient finite and positive-signed below when the source nears or passes the
                // speed of sound.
                float num = c + level * towardSource;
                float den = c - level * towardListener;
                doppler = std::clamp(num / std::max(den, c * 0.05f), 0.05f, 4.0f);
            }
        }
    }
    // Blends the flat and the distance-dependent level: volume 0.8, blend 0.5 and roll-off 0.5
    // give 0.8 * (0.5 + 0.25) = 0.6.
    m.gain = s.mute_ ? 0.0f : s.volume_ * ((1.0f - blend) + blend * rolloff);
    m.pan = std::clamp((1.0f - blend) * s.panStereo_ + blend * pan3d, -1.0f, 1.0f);
    m.pitch = s.pitch_ * doppler;
    if (!s.bypassEffects_) {
        auto* filter = s.GetComponent<AudioLowPassFilter>();
        if (filter && filter->enabled()) m.lowPassCutoff = filter->cutoffFrequency();
    }
    // A filter beside the listener muffles every sound that does not bypass the
    // listener's effects; of two filters the lower cutoff is heard.
    if (listenerFilter_ && !s.bypassListenerEffects_) {
        const float cut = listenerFilter_->cutoffFrequency();
        // A cutoff of 0 or less means no filter, so it must not take part in the minimum.
        m.lowPassCutoff = m.lowPassCutoff > 0.0f ? std::min(m.lowPassCutoff, cut) : cut;
    }
    return m;
}

void AudioSystem::OnLateFrame() {
    Engine& engine = Engine::Current();
    float dt = engine.time().unscaledDeltaTime;
    ++frames_;
    // The loops below dereference the entries without a check, so dead ones have to go first.
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    std::erase_if(listeners_, [](const Ref<AudioListener>& r) { return !r; });

    // The first active listener in registration order is the one that hears.
    AudioListener* listener = nullptr;
    for (auto& r : listeners_)
        if (r.get()->isActiveAndEnabled()) {
            listener = r.get();
            break;
        }
    Vector3 lpos{}, lvel{};
    // Looked up anew for each frame, so MixOf never uses a filter found in an earlier one.
    listenerFilter_ = nullptr;
    if (listener) {
        auto* f = listener->GetComponent<AudioLowPassFilter>();
        if (f && f->enabled()) listenerFilter_ = f;
        lpos = listener->transform().position();
        if (hasListenerPos_ && dt > 0.0f) lvel = (lpos - lastListenerPos_) / dt;
        lastListenerPos_ = lpos;
        hasListenerPos_ = true;
    }

    // What wants to sound this frame.
    std::vector<Candidate> wanted;
    std::size_t order = 0;
    for (auto& r : sources_) {
        AudioSource& s = *r.get();
        if (!paused_ && s.state_ == AudioSource::State::Delayed) {
            s.delay_ -= dt;
            if (s.delay_ <= 0.0) s.state_ = AudioSource::State::Playing;
        }
        bool held = s.state_ == AudioSource::State::Paused;
        // Tells the backend only when the pause state changes. A held source is left out of the
        // candidates below, so its voices are neither updated nor stopped and can resume where
        // they were.
        if (held != s.voicesPaused_) {  // the source was paused or unpaused
            s.voicesPaused_ = held;
            bool quiet = held || paused_;
            if (s.voice_) backend_->PauseVoice(s.voice_, quiet);
            for (auto& o : s.oneShots_)
                if (o.voice) backend_->PauseVoice(o.voice, quiet);
        }
        bool main = s.state_ == AudioSource::State::Playing && s.clip_;
        if (!held && (main || !s.oneShots_.empty())) {
            AudioMix mix = MixOf(s, lpos, lvel, listener != nullptr, dt);
            if (main) wanted.push_back({&s, -1, mix, order++});
            for (std::size_t i = 0; i < s.oneShots_.size(); ++i) {
                // One-shots share the source's mix and differ only in gain.
                AudioMix om = mix;
                om.gain *= s.oneShots_[i].volumeScale;
                wanted.push_back({&s, static_cast<int>(i), om, order++});
            }
        }
        s.lastPosition_ = s.transform().position();
        s.hasLastPosition_ = true;
        if (s.state_ != AudioSource::State::Playing) s.mix_.audible = false;
    }

    // The most important sounds get voices; the rest play on silently.
    std::stable_sort(wanted.begin(), wanted.end(), [](const Candidate& a, const Candidate& b) {
        return a.source->priority_ < b.source->priority_;
    });
    std::size_t limit = static_cast<std::size_t>(backend_->MaxVoices());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        Candidate& c = wanted[i];
        AudioSource& s = *c.source;
        bool give = i < limit;
        auto& clip =
            c.oneShot < 0 ? s.clip_ : s.oneShots_[static_cast<std::size_t>(c.oneShot)].clip;
        auto& voice =
            c.oneShot < 0 ? s.voice_ : s.oneShots_[static_cast<std::size_t>(c.oneShot)].voice;
        double at = c.oneShot < 0 ? s.time_ : s.oneShots_[static_cast<std::size_t>(c.oneShot)].time;
        VoiceSettings vs{c.mix.gain, c.mix.pitch, c.mix.pan, c.mix.lowPassCutoff,
                         c.oneShot < 0 && s.loop_};
        if (give && !voice) {
            // Starts at the clock's position, so a sound that was silent for 3 seconds of playback
            // comes in 3 seconds further on. If no voice is returned, the next frame in which it
            // ranks within the limit tries again.
            voice = backend_->StartVoice(BufferFor(clip), vs, at);
            if (voice && paused_) backend_->PauseVoice(voice, true);
        } else if (give) {
            backend_->UpdateVoice(voice, vs);
            if (c.oneShot < 0 && s.seek_) Seek(s);
        } else if (voice) {
            backend_->StopVoice(voice);
            voice = 0;
        }
        c.mix.audible = voice != 0;
        if (c.oneShot < 0) s.mix_ = c.mix;
    }

    // Playback clocks.
    if (!paused_) {
        for (auto& c : wanted) {
            AudioSource& s = *c.source;
            // A negative pitch stops the clock instead of running it backwards.
            double step = static_cast<double>(dt) * std::max(0.0f, c.mix.pitch);
            if (c.oneShot >= 0) {
                auto& o = s.oneShots_[static_cast<std::size_t>(c.oneShot)];
                // The frame that first handles a sound leaves its clock at the start; time counts
                // from the next frame on.
                if (!o.started) {
                    o.started = true;
                    continue;
                }
                o.time += step;
                continue;
            }
            if (!s.started_) {
                s.started_ = true;
                continue;
            }
            s.time_ += step;
            double len = s.clip_->length();
            if (s.time_ >= len) {
                if (s.loop_ && len > 0.0) {
                    // Carries the overshoot into the next round: 2.03 s in a 2 s clip becomes
                    // 0.03. A looping voice wraps by itself, so no seek is needed.
                    s.time_ = std::fmod(s.time_, len);
                } else {
                    if (s.voice_) backend_->StopVoice(s.voice_);
                    s.voice_ = 0;
                    s.state_ = AudioSource::State::Stopped;
                    s.time_ = 0.0;
                    s.started_ = false;
                    s.mix_.audible = false;
                }
            }
        }
        for (auto& r : sources_) {
            AudioSource& s = *r.get();
            // Finished one-shots are removed only now, because the candidates refer to them by
            // index and an earlier erase would shift those indices.
            std::erase_if(s.oneShots_, [&](AudioSource::OneShot& o) {
                if (o.time < o.clip->length()) return false;
                if (o.voice) backend_->StopVoice(o.voice);
                return true;
            });
        }
    }
    // Buffers of expired clips may linger for up to 120 frames.
    if (frames_ % 120 == 0) PruneBuffers();
}

void AudioSystem::OnShutdown() {
    // Voices stop before the buffers they play are destroyed.
    for (auto& r : sources_)
        if (AudioSource* s = r.get()) StopVoices(*s);
    sources_.clear();
    listeners_.clear();
    for (auto& [serial, b] : buffers_) backend_->DestroyBuffer(b.id);
    buffers_.clear();
}

}  // namespace engine
