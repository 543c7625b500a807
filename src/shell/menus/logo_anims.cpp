/*
 * Moves the title from per-frame clocks and one coroutine. LogoAnim's coroutine plays its two
 * sounds after fixed waits, starts the TitleCameraPush it refers to, then stores a raised opening
 * count. LogoShine places its image from its own counter, while MainMenuBloomAnim writes a sine
 * into the blurSpread that MenuBloom turns into a size.
 */
#include "menus/logo_anims.hpp"

#include <cmath>

#include "core/random/effects_random.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/storage/preferences.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas/rect_transform.hpp"

KAVOX_REGISTER(TitleCameraPush) {}
KAVOX_REGISTER(LogoAnim) {}
KAVOX_REGISTER(LogoShine) {}
KAVOX_REGISTER(MenuBloom) {}
KAVOX_REGISTER(MainMenuBloomAnim) {}

namespace {
engine::EngineLocal<engine::Preferences*> g_prefs;
}  // namespace

void TitleCameraPush::Update() {
    if (time < 0.0f) return;
    time += engine::Time::deltaTime();
    // Tested before the sine is used, so the push ends on a scale of exactly 1 and a long frame
    // cannot run past the half wave, where the title would shrink.
    if (time >= kSeconds) {
        time = -1.0f;
        transform().SetLocalScale({1, 1, 1});
        return;
    }
    // In and back out along half a sine.
    const float s = 1.0f + kDepth * std::sin(3.14159265f * time / kSeconds);
    transform().SetLocalScale({s, s, 1});
}

void LogoAnim::UsePreferences(engine::Preferences* prefs) {
    g_prefs.get() = prefs;
}

engine::Preferences* LogoAnim::Preferences() {
    return g_prefs.get();
}

void LogoAnim::Start() {
    StartCoroutine(Opening());
}

engine::Routine LogoAnim::Opening() {
    engine::Preferences* prefs = Preferences();
    const int count = prefs ? prefs->GetInt(kCountKey, 0) : 0;
    co_await engine::WaitForSeconds(kScreamDelay);
    auto* source = GetComponent<engine::AudioSource>();
    // Every opening after the first plays at full volume.
    if (source && count > 0) source->SetVolume(1.0f);
    if (source && eagleScream) source->PlayOneShot(eagleScream, 0.5f);
    co_await engine::WaitForSeconds(kAnnounceDelay);
    if (source && kavoxAnnounce) source->PlayOneShot(kavoxAnnounce, 0.5f);
    if (mainCam) mainCam->Play();
    // Fetched again, since UsePreferences may have changed or cleared the pointer during the
    // waits.
    prefs = Preferences();
    if (!prefs) co_return;
    prefs->SetInt(kCountKey, count + 1);
    try {
        prefs->Save();
    } catch (const std::exception& ex) {
        engine::Console::LogWarning(std::string("The title could not store its count: ") +
                                    ex.what());
    }
}

void LogoShine::Start() {
    offset = {1, 0};
    Place();
}

void LogoShine::Update() {
    counter += engine::Time::deltaTime();
    if (counter <= 2.0f) {
        // Waiting for the next sweep.
    } else if (counter <= 3.0f) {
        // At a counter of 2.25 the offset is 0.75, which Place turns into x = 250 for a width of
        // 1000.
        offset = {1.0f - (counter - 2.0f), 0};
    } else {
        offset = {1, 0};
        // The next sweep comes 5 to 8 s after this one began (a look: each
        // peer draws its own).
        if (counter > 5.0f) counter = EffectsRandom::Range(-3.0f, 0.0f);
    }
    Place();
}

void LogoShine::Place() {
    if (!shine) return;
    // At 1 the shine waits off the logo's right edge; it runs to the left edge
    // as the offset falls to 0.
    const bool across = offset.x < 1.0f;
    if (shine->gameObject().activeSelf() != across) shine->gameObject().SetActive(across);
    shine->SetAnchoredPosition({width * (offset.x - 0.5f), shine->anchoredPosition().y});
}

void MenuBloom::LateUpdate() {
    if (auto* rt = GetComponent<engine::ui::RectTransform>())
        rt->SetSizeDelta({baseSize.x * blurSpread, baseSize.y * blurSpread});
}

void MainMenuBloomAnim::Start() {
    if (!bloom || !bloom->enabled()) {
        SetEnabled(false);
        return;
    }
    // The spread found here is the middle of the swing: 1.0 with a variance of 0.2 moves between
    // 0.8 and 1.2.
    spread = bloom->blurSpread;
}

void MainMenuBloomAnim::Update() {
    if (!bloom) return;
    time += engine::Time::deltaTime();
    bloom->blurSpread = spread + std::sin(time * frequancy) * variance;
}
