/*
 * Runs three HUD banners that other code reaches through static calls: a sliding title, a
 * short-lived top text and the level clock. Each component registers itself in g_banners in Awake;
 * without one, the static calls do nothing or return a neutral value. The title and the top text
 * hide by deactivating their own object, so showing them switches it back on. The title's rise is
 * kept in g_banners too, where GetOffset reads it.
 */
#include "hud/level_banners.hpp"

#include <cmath>

#include "engine/time/time.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/ping_controller.hpp"
#include "players/hero_controller.hpp"
#include "rules/statistics_controller.hpp"

KAVOX_REGISTER(LevelTitle) {}
KAVOX_REGISTER(TopTextDisplay) {}
KAVOX_REGISTER(LevelTimer) {}

namespace {
struct Banners {
    engine::Ref<LevelTitle> title;
    engine::Ref<TopTextDisplay> top;
    engine::Ref<LevelTimer> timer;
    float offset = 0;
    bool isChanging = false;
};
engine::EngineLocal<Banners> g_banners;

// World units to canvas units: the HUD's world is a view 256 units high.
float CanvasUnits(engine::Component& c, float world) {
    auto* rt = c.GetComponent<engine::ui::RectTransform>();
    auto* parent = rt ? rt->transform().parent() : nullptr;
    auto* prt = parent ? parent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    // With a parent 720 high, the title's 24 units of travel become 24 * 720 / 256 = 67.5 canvas
    // units. The same 720 stands in when the parent has no RectTransform.
    const float h = prt ? prt->CanvasRect().height : 720.0f;
    return world * h / 256.0f;
}
}  // namespace

// ---------------------------------------------------------------- title

void LevelTitle::ShowText(const std::string& s, float d, bool hold) {
    LevelTitle* t = g_banners->title.get();
    if (!t) return;
    t->titleCounter = 0;
    if (t->text) t->text->SetText(s);
    t->delay = d;
    t->_hold = hold;
    // Remembered for Start, which would otherwise switch off a title requested before Start ran.
    t->shown_ = true;
    t->Move(0);
    t->gameObject().SetActive(true);
}

void LevelTitle::HideText() {
    LevelTitle* t = g_banners->title.get();
    if (!t || !t->gameObject().activeInHierarchy()) return;
    t->_hold = false;
    t->delay = 0;
    // Leaves from the height reached so far: 0.2 s into the rise the title is at 9.6 units, and
    // 5.5 - 0.2 = 5.3 gives (5.5 - 5.3) * 48 = 9.6 on the way down. A title already past 5.0 just
    // carries on.
    if (t->titleCounter < 5.0f)
        t->titleCounter = t->titleCounter < 0.5f ? 5.5f - t->titleCounter : 5.0f;
}

bool LevelTitle::IsHolding() {
    LevelTitle* t = g_banners->title.get();
    return t && t->_hold;
}
bool LevelTitle::IsShowing() {
    LevelTitle* t = g_banners->title.get();
    return t && t->gameObject().activeInHierarchy();
}
float LevelTitle::GetOffset() {
    LevelTitle* t = g_banners->title.get();
    if (!t || !t->gameObject().activeInHierarchy()) return 0.0f;
    return g_banners->offset;
}
bool LevelTitle::IsMoving() {
    return g_banners->isChanging;
}

void LevelTitle::Awake() {
    g_banners->title = this;
    g_banners->offset = 0;
    g_banners->isChanging = false;
}
void LevelTitle::Start() {
    if (!shown_) gameObject().SetActive(false);
}
void LevelTitle::OnDestroy() {
    // Another title may have registered since, and its entry must stay.
    if (g_banners->title.get() == this) g_banners->title = nullptr;
}

// The banner's lower edge sits `offset` world units above the screen's bottom.
void LevelTitle::Move(float offset) {
    g_banners->offset = offset;
    if (auto* rt = GetComponent<engine::ui::RectTransform>())
        rt->SetAnchoredPosition({0, CanvasUnits(*this, offset - offscreenOffset)});
}

// After the delay, titleCounter is the timeline in seconds: up until 0.5, at rest until 5.0, down
// until 5.5, then off. At 0.25 the rise is 0.25 * 24 * 2 = 12 units, half way.
void LevelTitle::Update() {
    if (delay > 0.0f) {
        delay -= engine::Time::deltaTime();
        return;
    }
    titleCounter += engine::Time::deltaTime();
    Banners& b = g_banners.get();
    if (titleCounter < 0.5f) {
        Move(titleCounter * offscreenOffset * 2.0f);
    } else if (titleCounter < 5.0f) {
        Move(offscreenOffset);
    } else if (titleCounter < 5.5f) {
        if (_hold) {
            // Wound back whenever it passes 5.0, so a held title stays up until _hold is cleared.
            titleCounter = 5.0f;
            b.isChanging = true;
            return;
        }
        Move((5.5f - titleCounter) * offscreenOffset * 2.0f);
    } else {
        // Closing takes two frames: the first past 5.5 drops the flag, the next deactivates the
        // object, after which GetOffset gives 0.
        if (b.isChanging)
            b.isChanging = false;
        else
            gameObject().SetActive(false);
        return;
    }
    b.isChanging = true;
}

// ---------------------------------------------------------------- top text

void TopTextDisplay::SetTopText(const std::string& s) {
    TopTextDisplay* t = g_banners->top.get();
    if (!t) return;
    t->gameObject().SetActive(true);
    // The text outlasts the latest call by a quarter second, so keeping it up takes repeated
    // calls.
    t->vanishDelay = 0.25f;
    if (t->topTextMesh) t->topTextMesh->SetText(s);
}
void TopTextDisplay::Awake() {
    g_banners->top = this;
}
void TopTextDisplay::Start() {
    if (vanishDelay <= 0.0f) gameObject().SetActive(false);
}
void TopTextDisplay::Update() {
    vanishDelay -= engine::Time::deltaTime();
    if (vanishDelay < 0.0f) gameObject().SetActive(false);
}
void TopTextDisplay::OnDestroy() {
    if (g_banners->top.get() == this) g_banners->top = nullptr;
}

// ---------------------------------------------------------------- timer

std::string LevelTimer::Format(float t) {
    return StatisticsController::GetTimeString(t);
}

float LevelTimer::GetLevelTime() {
    LevelTimer* t = g_banners->timer.get();
    return t ? static_cast<float>(engine::Time::time() - t->startTime) : 0.0f;
}
void LevelTimer::Awake() {
    g_banners->timer = this;
}
void LevelTimer::Start() {
    startTime = engine::Time::time();
}
void LevelTimer::Update() {
    // A peer that joined a running level counts on from the host's level time.
    const StatisticsController::TakenLevelTime taken = StatisticsController::LevelTimeTaken();
    // The count tells a new value from one already taken. With 30 s received at local time 100,
    // startTime becomes 70, so at 105 the level time reads 35.
    if (taken.count > 0 && taken.count != levelTimesTaken) {
        levelTimesTaken = taken.count;
        startTime = taken.at - static_cast<double>(taken.seconds);
    }
    // A joiner learns the host's clock only after it joined: from then on the
    // level time is the host's carried on by that clock, so the time the level
    // took to load here is not lost.
    if (taken.count > 0 && !Connect::IsOffline()) {
        const double since = static_cast<double>(PingController::HostTime()) - taken.stamp;
        const double level = static_cast<double>(taken.seconds) + since;
        const double now = engine::Time::time();
        // With 30 s stamped at host time 200 and a host clock of 204, level is 34; at local time
        // 110 startTime becomes 76. A negative since means the clock reads earlier than the stamp
        // and is not used, and differences up to 0.05 s are left alone to keep the display steady.
        if (since >= 0.0 && std::abs(level - (now - startTime)) > 0.05) startTime = now - level;
    }
    // The shown time freezes here, while GetLevelTime goes on counting.
    if (Map::IsFinished() || HeroController::GetPlayersAliveCount() < 1) return;
    if (textMesh) textMesh->SetText(Format(GetLevelTime()));
}
void LevelTimer::OnDestroy() {
    if (g_banners->timer.get() == this) g_banners->timer = nullptr;
}
