#include "menus/small_screens.hpp"

#include "core/systems/version_number.hpp"
#include "engine/ui/canvas/text.hpp"
#include "menus/menu_animators.hpp"
#include "persistence/store_switches.hpp"

KAVOX_REGISTER(DisplayVersionNumber) {}
KAVOX_REGISTER(OutOfDateObject) {}

std::string DisplayVersionNumber::Line(int version, const std::string& date) {
    return "VERSION ID: " + std::to_string(version) + " " + date;
}

void DisplayVersionNumber::Start() {
    auto* text = GetComponent<engine::ui::Text>();
    if (!text) return;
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
    lerp->lerpingIn = false;
    slide_ = StartCoroutine(SlideIn());
}

engine::Routine DisplayVersionNumber::SlideIn() {
    co_await engine::WaitForSeconds(kSlideInDelay);
    if (lerp) lerp->lerpingIn = true;
}

void DisplayVersionNumber::OnDisable() {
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
        counter -= kCheckEvery;
        ++checks;
        if (PlaytomicController::IsThisBuildOutOfDate() && outOfDateObject)
            outOfDateObject->SetActive(true);
    }
}
