/*
 * Independent helpers for small screens, which share no state with one another. Most are
 * behaviours that look up a build, version or connection value and show or hide something
 * accordingly. The system dialog is a plain class instead: its owner has to call OnUpdate each
 * frame, or the dialog never times out.
 */
#include "menus/small_screens.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/systems/version_number.hpp"
#include "engine/render/render_component.hpp"
#include "engine/ui/canvas/text.hpp"
#include "feedback/world_texts.hpp"
#include "hud/persistent_overlays.hpp"
#include "menus/menu_animators.hpp"
#include "net/connect.hpp"
#include "persistence/store_switches.hpp"
#include "players/input_reader.hpp"

KAVOX_REGISTER(DisplayVersionNumber) {}
KAVOX_REGISTER(OutOfDateObject) {}
KAVOX_REGISTER(BetaOrNotObjectSwitcher) {}
KAVOX_REGISTER(HideInOfflineMode) {}
KAVOX_REGISTER(LevelSelectObject) {}

std::string DisplayVersionNumber::Line(int version, const std::string& date) {
    std::string line = WorldTexts::Text("MENU_VERSION_ID", "VERSION ID: {0} {1}");
    const std::pair<const char*, std::string> fills[] = {{"{0}", std::to_string(version)},
                                                         {"{1}", date}};
    // Each mark is replaced once, at its first place, and a translation that lacks a mark simply
    // goes without that value. The 3 is the length of "{0}". Version 12 turns "{0} {1}" into "12
    // {1}" before the date goes in.
    for (const auto& [mark, value] : fills)
        if (auto at = line.find(mark); at != std::string::npos) line.replace(at, 3, value);
    return line;
}

void DisplayVersionNumber::Start() {
    auto* text = GetComponent<engine::ui::Text>();
    if (!text) return;
    // If the version cannot be read, the text keeps what it had and the screen carries on.
    try {
        using DovrinGames::Systems::VersionNumber;
        text->SetText(Line(VersionNumber::version(), VersionNumber::versionDateString()));
    } catch (const std::exception& ex) {
        engine::Console::LogWarning(std::string("The version line has no version: ") + ex.what());
    }
}

void DisplayVersionNumber::OnEnable() {
    if (!lerp) lerp = GetComponent<LerpInOut>();
    if (!lerp) return;
    // Held out at first; the coroutine lets it in after the delay.
    lerp->lerpingIn = false;
    slide_ = StartCoroutine(SlideIn());
}

engine::Routine DisplayVersionNumber::SlideIn() {
    co_await engine::WaitForSeconds(kSlideInDelay);
    // Checked again because the component may have gone during the wait.
    if (lerp) lerp->lerpingIn = true;
}

void DisplayVersionNumber::OnDisable() {
    // A slide still waiting must not start after the line is hidden, nor run beside the one the
    // next OnEnable starts.
    if (slide_) StopCoroutine(slide_);
    slide_ = 0;
    if (!lerp) return;
    lerp->SnapToOutPos();
    lerp->lerpingIn = false;
}

void OutOfDateObject::Start() {
    if (outOfDateObject) outOfDateObject->SetActive(false);
}

void OutOfDateObject::Update() {
    counter += engine::Time::deltaTime();
    if (counter > kCheckEvery) {
        // Subtracting keeps the remainder, so the rate does not drift: 0.31 leaves 0.01. A long
        // frame of 1.0 leaves 0.7, which is worked off one check per frame.
        counter -= kCheckEvery;
        ++checks;
        if (PlaytomicController::IsThisBuildOutOfDate() && outOfDateObject)
            outOfDateObject->SetActive(true);
    }
}

void BetaOrNotObjectSwitcher::Awake() {
    // An exhibition build without an exhibition object falls through to the beta object.
    if (exhibitionObject && PlaytomicController::isExhibitionBuild) {
        exhibitionObject->SetActive(true);
        if (betaObject) betaObject->SetActive(false);
        if (previewObject) previewObject->SetActive(false);
        return;
    }
    if (betaObject) betaObject->SetActive(true);
    if (previewObject) previewObject->SetActive(false);
    if (exhibitionObject) exhibitionObject->SetActive(false);
}

void HideInOfflineMode::Awake() {
    if (Connect::IsOffline()) gameObject().SetActive(false);
}

void PersistentOverlaySystemDialog::SystemDialog(const std::string& message, int /*dialogType*/) {
    // On a refusal the throw comes before the timer is set, so no countdown starts for a dialog
    // that was not shown.
    if (!Interface::PersistentOverlayUI::ShowSystemDialogOverlay(message, false))
        throw std::invalid_argument("PersistentOverlayUI unable to show System Dialog");
    remaining_ = systemDialogDisplayTime;
}

void PersistentOverlaySystemDialog::OnUpdate(float deltaTime) {
    using Interface::PersistentOverlayUI;
    // The countdown stands still while hiding is blocked, so the dialog keeps its remaining time.
    if (remaining_ <= 0.0f || PersistentOverlayUI::BlockOverlayHiding()) return;
    remaining_ -= deltaTime;
    // With a display time of 5 and a skip time of 2, presses are ignored for the first 3 seconds.
    // After that a press closes the dialog, and at 0 it closes by itself.
    if (remaining_ > systemDialogSkipTime) return;
    const bool confirmed = InputReader::GetControllerPressingConfirmation(false, true) >= 0;
    if (!confirmed && remaining_ > 0.0f) return;
    remaining_ = 0.0f;
    PersistentOverlayUI::HideSystemDialogOverlay(false);
}

void LevelSelectObject::Show(const std::shared_ptr<engine::Material>& m) {
    // Without a renderer nothing is drawn differently, but the callers still set their flags.
    if (auto* r = GetComponent<engine::RenderComponent>()) r->SetSharedMaterial(m);
}

void LevelSelectObject::Complete() {
    Show(completeMaterial);
    isCompleted = true;
}

void LevelSelectObject::IsInitial() {
    Show(nextToCompleteMaterial);
    isInitial = true;
}

void LevelSelectObject::Incomplete() {
    // Only this call respects isInitial; Complete changes the material regardless.
    if (!isInitial) Show(incompleteMaterial);
}
