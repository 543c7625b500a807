/*
 * Keeps the running level's wind in per-engine state: a grid of pointers answers lookups by cell,
 * and a list gives the stepping order. New wind passes through CreateWind, which takes a recycled
 * or new cell from Request and enters it in both. Update hands the frame time to FrameStep, which
 * runs RunWinds in fixed steps. Setup must give the size first, since nothing can be laid outside
 * the grid, and a cell being ended leaves list and grid through RemoveWind before EffectDie.
 */
#include "wind/wind_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/time/time.hpp"
#include "feedback/wind_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "wind/sandstorm.hpp"

KAVOX_REGISTER(WindController) {}

namespace {

struct WindState {
    int width = 0, height = 0;
    // Column-major, [column * height + row]; empty until the level's first
    // wind (most levels never blow one).
    std::vector<WindObject*> winds;
    std::vector<WindObject*> windList;
    float t = 0.01f;
    float gathered = 0.0f;
    // Owns the cells; grid, list and bank hold bare pointers, which stay valid as this vector
    // grows because each cell is allocated on its own.
    std::vector<std::unique_ptr<WindObject>> made;
    std::vector<WindObject*> bank;
    engine::Ref<WindController> instance;
};

engine::EngineLocal<WindState> g_wind;

WindState& S() {
    return g_wind.get();
}

bool Inside(const WindState& s, int c, int r) {
    return c >= 0 && c < s.width && r >= 0 && r < s.height;
}

// The caller must have checked Inside and that the grid has its room. With a height of 50, cell
// (3, 7) is entry 3 * 50 + 7 = 157.
WindObject*& Slot(WindState& s, int c, int r) {
    return s.winds[static_cast<std::size_t>(c) * s.height + r];
}

// A cell from the bank, as new; the last one given back comes out first.
WindObject* Request() {
    WindState& s = S();
    WindObject* w = nullptr;
    if (!s.bank.empty()) {
        w = s.bank.back();
        s.bank.pop_back();
    } else {
        s.made.push_back(std::make_unique<WindObject>());
        w = s.made.back().get();
    }
    w->SetPoolIndex(0);
    w->EffectResurrect();
    w->EffectFirstUpdate();
    return w;
}

}  // namespace

WindController* WindController::Instance() {
    return S().instance.get();
}

void WindController::Awake() {
    S().instance = this;
}

void WindController::OnDestroy() {
    if (S().instance.get() == this) S().instance = nullptr;
}

void WindController::Update() {
    FrameStep(engine::Time::deltaTime());
}

void WindController::Setup(int width, int height) {
    // Has to run before the size changes, because RemoveWind finds a cell's slot through the old
    // height.
    KillAllWinds();
    WindState& s = S();
    s.width = std::max(0, width);
    s.height = std::max(0, height);
    // Swapping with an empty vector gives the memory back, which clear() need not do; CreateWind
    // takes the room again when it finds the grid empty.
    std::vector<WindObject*>().swap(s.winds);
    s.gathered = 0.0f;
}

int WindController::Width() {
    return S().width;
}

int WindController::Height() {
    return S().height;
}

float WindController::t() {
    return S().t;
}

WindObject* WindController::WindAt(int c, int r) {
    WindState& s = S();
    if (s.winds.empty() || !Inside(s, c, r)) return nullptr;
    WindObject* w = Slot(s, c, r);
    return w && w->Live() ? w : nullptr;
}

const std::vector<WindObject*>& WindController::WindList() {
    return S().windList;
}

WindObject* WindController::AddWind(int c, int r, float xSpeed, float ySpeed, float volume,
                                    bool useCustom, float customSpeed, bool showForeground) {
    if (!Inside(S(), c, r) || Map::IsBlockSolid(c, r)) return nullptr;
    if (WindObject* w = WindAt(c, r)) {
        // A cell already blowing only takes the added speed; the volume and the spread arguments
        // count for a new cell alone.
        w->AddWind(xSpeed, ySpeed);
        return w;
    }
    return CreateWind(c, r, xSpeed, ySpeed, volume, useCustom, customSpeed, showForeground);
}

bool WindController::AddWindIfLessVolume(int c, int r, float currentVolume, float xSpeed,
                                         float ySpeed, float addedVolume, bool useCustom,
                                         float customSpeed) {
    if (!Inside(S(), c, r) || Map::IsBlockSolid(c, r)) return false;
    WindObject* w = WindAt(c, r);
    if (w == nullptr) {
        CreateWind(c, r, xSpeed, ySpeed, addedVolume, useCustom, customSpeed, false);
        return true;
    }
    // Strictly less: with a current volume of 3, a cell at 2 is pushed and one at 3 is left as it
    // is. The result tells whether wind was laid or pushed.
    if (w->volume < currentVolume) {
        w->AddWind(xSpeed, ySpeed, addedVolume);
        return true;
    }
    return false;
}

bool WindController::SetWindIfLessVolume(int c, int r, float currentVolume, float xSpeed,
                                         float ySpeed, float customDustChance, bool useCustom,
                                         float customSpeed) {
    if (!Inside(S(), c, r) || Map::IsBlockSolid(c, r)) return false;
    WindObject* w = WindAt(c, r);
    if (w == nullptr) {
        CreateWind(c, r, xSpeed, ySpeed, currentVolume, useCustom, customSpeed, false);
        return true;
    }
    // Unlike AddWindIfLessVolume this overwrites speed and volume. A cell at least as strong keeps
    // both and gets only dust, the one case that uses customDustChance.
    if (w->volume < currentVolume) {
        SetWindSafe(c, r, xSpeed, ySpeed, currentVolume);
        return true;
    }
    CreateDust(c, r, xSpeed, ySpeed, customDustChance);
    return false;
}

void WindController::SetWindSafe(int c, int r, float xSpeed, float ySpeed, float volume) {
    if (WindObject* w = WindAt(c, r)) {
        w->volume = volume;
        w->xSpeed = xSpeed;
        w->ySpeed = ySpeed;
    }
}

void WindController::AddWindSuction(float x, float y, float windRadius, float windSpeed) {
    WindState& s = S();
    const int c = Map::GetCollumn(x), r = Map::GetRow(y);
    const int n = static_cast<int>(std::ceil(windRadius / 16.0f));
    for (int col = std::max(0, c - n); col < std::min(s.width, c + n); ++col)
        for (int row = std::max(0, r - n); row < std::min(s.height, r + n); ++row) {
            if (Map::IsBlockSolid(col, row)) continue;
            const float dx = 16.0f * col - x, dy = 16.0f * row - y;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Full pull up to 16 from the centre, then a linear fall to nothing at windRadius +
            // 16: with radius 64, a distance of 48 gives f = 0.5 and half the speed.
            const float f = std::clamp((d - 16.0f) / windRadius, 0.0f, 1.0f);
            // The cell it replaces leaves the list as well as the grid, so a
            // recycled cell is never listed twice.
            if (WindObject* old = WindAt(col, row)) {
                RemoveWind(old);
                old->EffectDie();
            }
            // At the centre itself the distance is 0; dividing by 1 instead leaves a speed of
            // zero.
            const float dd = d > 0.0f ? d : 1.0f;
            const float k = (1.0f - f) * windSpeed;
            WindObject* w =
                CreateWind(col, row, k * (-dx / dd), k * (-dy / dd), 3.0f, false, 1.0f, false);
            w->windWillSpread = false;
            w->windWillWeaken = false;
        }
}

void WindController::KillAllWinds() {
    // Live cells get volume -1 before the first one ends, so whatever EffectDie runs finds no
    // neighbour with volume left.
    WindState& s = S();
    for (WindObject* w : s.windList)
        if (w && w->Live()) w->volume = -1.0f;
    for (WindObject* w : s.winds)
        if (w && w->Live()) w->volume = -1.0f;
    // A copy, because RemoveWind reorders and shortens the list during the loop. A cell may also
    // have ended along with an earlier one, hence the second check for life.
    const std::vector<WindObject*> copy = s.windList;
    for (WindObject* w : copy) {
        if (w == nullptr || !w->Live()) continue;
        RemoveWind(w);
        w->EffectDie();
    }
    s.windList.clear();
    for (WindObject*& w : s.winds) {
        if (w && w->Live()) {
            w->volume = -1.0f;
            w->EffectDie();
        }
        w = nullptr;
    }
}

void WindController::RemoveWind(WindObject* wind) {
    if (wind == nullptr) return;
    WindState& s = S();
    const int i = wind->windListIndex;
    // The stored index counts only if the list still holds this cell there, so a second removal
    // cannot take out another cell.
    if (i >= 0 && i < static_cast<int>(s.windList.size()) && s.windList[i] == wind)
        FastRemoveWind(i);
    // Only its own slot: another cell may hold it by now.
    if (!s.winds.empty() && Inside(s, wind->column, wind->row) &&
        Slot(s, wind->column, wind->row) == wind)
        Slot(s, wind->column, wind->row) = nullptr;
}

void WindController::FastRemoveWind(int index) {
    std::vector<WindObject*>& list = S().windList;
    // The last entry fills the gap and learns its new index: removing 1 from A, B, C, D leaves A,
    // D, C with D at 1. The order of the list therefore changes.
    list[index] = list.back();
    if (list[index]) list[index]->windListIndex = index;
    list.pop_back();
}

bool WindController::PositionHasWind(int c, int r) {
    return WindAt(c, r) != nullptr;
}

bool WindController::PositionHasWindOrGround(int c, int r) {
    if (!Inside(S(), c, r)) return false;
    if (PositionHasWind(c, r)) return true;
    // Without the collision service (a grid on its own) the blocks stand for the ground.
    if (engine::Engine::Current().FindService<MapCollision>() == nullptr)
        return Map::IsBlockSolid(c, r);
    return Map::IsGround(c, r, false);
}

bool WindController::PositionHasDeadlyWind(int c, int r) {
    // The x tested is the cell's left edge: column 10 asks about 152.
    return PositionHasWind(c, r) && Sandstorm::IsInDeadlySandstorm(16.0f * c - 8.0f);
}

void WindController::AddWindSpeedSafe(int c, int r, float& xIBlast, float& yI) {
    // Passes the frame's wind time along, whereas GetWindSpeedSafe overwrites the caller's values
    // with the cell's plain speeds.
    if (WindObject* w = WindAt(c, r)) w->AddWindForce(xIBlast, yI, S().t);
}

void WindController::GetWindSpeedSafe(int c, int r, float& xIBlast, float& yI) {
    if (WindObject* w = WindAt(c, r)) {
        xIBlast = w->xSpeed;
        yI = w->ySpeed;
    }
}

void WindController::UpdateTileAndNeighbouringVisuals(int column, int row) {
    for (int c = column - 1; c <= column + 1; ++c)
        for (int r = row - 1; r <= row + 1; ++r)
            if (WindObject* w = WindAt(c, r)) w->UpdateBlowingTile();
}

WindObject* WindController::CreateWind(int c, int r, float xSpeed, float ySpeed, float volume,
                                       bool useCustom, float customSpeed, bool showForeground) {
    WindState& s = S();
    WindObject* w = Request();
    w->Setup(c, r, xSpeed, ySpeed, volume, useCustom, customSpeed, showForeground);
    s.windList.push_back(w);
    w->windListIndex = static_cast<int>(s.windList.size()) - 1;
    if (s.winds.empty()) s.winds.assign(static_cast<std::size_t>(s.width) * s.height, nullptr);
    // The slot is overwritten unseen, so callers first make sure no live cell holds it. It must be
    // filled before the visuals below, which find the new cell through the grid.
    Slot(s, c, r) = w;
    CreateDust(c, r, xSpeed, ySpeed, 0.1f);
    UpdateTileAndNeighbouringVisuals(c, r);
    return w;
}

void WindController::CreateDust(int c, int r, float xSpeed, float ySpeed, float chance) {
    WindFeedback::Get().WindDust(16.0f * c, 16.0f * r, 7.0f, 0.1f * xSpeed, 0.1f * ySpeed, chance);
}

void WindController::FrameStep(float frameTime) {
    WindState& s = S();
    s.t = std::clamp(frameTime, 0.0f, kMaxStep);
    // At most a few steps a frame: a long frame does not make a burst of wind.
    s.gathered = std::min(s.gathered + std::max(0.0f, frameTime), 4.0f * kMaxStep);
    // What is left over waits for the next frame: a frame of 0.05 runs one step and keeps 0.017,
    // and a second one makes 0.067, which runs two and keeps 0.001.
    while (s.gathered >= kMaxStep) {
        s.gathered -= kMaxStep;
        RunWinds(kMaxStep);
    }
}

void WindController::RestartStepClock() {
    S().gathered = 0.0f;
}

void WindController::RunWinds(float t) {
    WindState& s = S();
    // Backwards, so that a removal at i pulls in an entry from above and skips none below. A step
    // may remove several cells, so i is checked against the size again.
    for (int i = static_cast<int>(s.windList.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(s.windList.size())) continue;
        WindObject* w = s.windList[i];
        if (w == nullptr) {
            FastRemoveWind(i);
        } else if (!w->Live()) {
            RemoveWind(w);
            // RemoveWind goes by the cell's own index; if that did not match, the dead entry is
            // still at i and is dropped here.
            if (i < static_cast<int>(s.windList.size()) && s.windList[i] == w) FastRemoveWind(i);
        } else {
            w->RunWind(t);
        }
    }
}

void WindController::ReturnToPool(WindObject& wind) {
    // A cell banked twice would later be handed out for two slots at once, so one that is no
    // longer live is turned away.
    if (!wind.Live()) return;
    wind.SetPoolIndex(-1);
    S().bank.push_back(&wind);
}

int WindController::CellsMade() {
    return static_cast<int>(S().made.size());
}

int WindController::CellsBanked() {
    return static_cast<int>(S().bank.size());
}
