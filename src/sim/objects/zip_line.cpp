/*
 * Carries units along a cable between two anchors, from grabbing hold to the push on letting go.
 * Once the cable is complete, each Update sorts the riders, looks for new ones unless the map is
 * being edited, draws the cable and then moves the riders. Three parallel lists hold a rider's
 * unit, its distance from the from anchor and its direction, so they must grow, shrink and be
 * reordered together. Units this peer owns are moved here, while copies from other peers take
 * their cable from FollowRide and their progress from their own x. Start must run before the cable
 * can be drawn or heard.
 */
#include "objects/zip_line.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/random/randomf.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/mathf.hpp"
#include "engine/render/mesh.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "heroes/roster/sarrowin.hpp"
#include "heroes/roster/ulgarth.hpp"
#include "map/map.hpp"
#include "objects/hanging_things.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"
#include "units/damage_type.hpp"

KAVOX_REGISTER(ZipLine) {}

namespace {
// Zero counts as positive, so the result is never 0 and a unit always gets a side.
float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
// The cable's frame time.
float CableTime() {
    // Caps a slow frame at about 1/30 s, so at a shootSpeed of 500 the tip moves at most about
    // 16.7 in one step, and a climb at 60 at most 2.
    return std::clamp(engine::Time::deltaTime(), 0.0f, 0.0333334f);
}
}  // namespace

// ---- geometry ----

bool ZipLine::IsHorizontalZipline() const {
    // Ends less than 1 apart in height count as level, which lets the rider stop or travel either
    // way in StepUnits.
    return std::abs(fromAnchorPoint.y - toAnchorPoint.y) < 1.0f;
}

engine::Vector3 ZipLine::Direction() const {
    return (toAnchorPoint - fromAnchorPoint).normalized();
}

engine::Vector3 ZipLine::RightAnchorPoint() const {
    return fromAnchorPoint.x > toAnchorPoint.x ? fromAnchorPoint : toAnchorPoint;
}

engine::Vector3 ZipLine::LeftAnchorPoint() const {
    return fromAnchorPoint.x < toAnchorPoint.x ? fromAnchorPoint : toAnchorPoint;
}

engine::Vector3 ZipLine::DirectionRight() const {
    return (RightAnchorPoint() - LeftAnchorPoint()).normalized();
}

float ZipLine::StraightHeight(float x) const {
    const float span = fromAnchorPoint.x - toAnchorPoint.x;
    // A vertical cable has no span to divide by, so the from anchor's height stands in.
    if (span == 0.0f) return fromAnchorPoint.y;
    // The share of the span from the from anchor. With anchors (0, 100) and (200, 0), x = 50 gives
    // 0.25 and a height of 75. The absolute value mirrors any x beyond the from anchor, so callers
    // keep x between the two.
    const float f = std::abs((fromAnchorPoint.x - x) / span);
    return fromAnchorPoint.y + (toAnchorPoint.y - fromAnchorPoint.y) * f;
}

// ---- the cable's life ----

void ZipLine::Complete() {
    // Opens the riding branch of Update and lets FollowRide find this cable. length and dir are
    // stored here because StepUnits places the riders with them.
    hasAttached = true;
    currentEndPoint = toAnchorPoint;
    length = (toAnchorPoint - fromAnchorPoint).magnitude();
    dir = Direction();
}

void ZipLine::Start() {
    if (startExtended)
        Complete();
    else
        currentEndPoint = fromAnchorPoint;
    attachedUnits.clear();
    ziplineProgress.clear();
    ziplineDirection.clear();
    // Both anchors get the same depth whatever z they were given, so lengths and directions along
    // the cable have no z part.
    fromAnchorPoint.z = toAnchorPoint.z = 9.0f;
    auto* line = GetComponent<engine::LineRenderer>();
    if (line == nullptr) line = &gameObject().AddComponent<engine::LineRenderer>();
    line->SetPositionCount(2);
    line->startWidth = line->endWidth = lineWidth;
    // A vertical cable runs neither right nor left and keeps the colours its renderer already has.
    if (toAnchorPoint.x != fromAnchorPoint.x) {
        const engine::Color c =
            toAnchorPoint.x > fromAnchorPoint.x ? ziplineRightColor : ziplineLeftColor;
        line->startColor = line->endColor = c;
    }
    line_ = line;
    // The sound source sits on this object, so the middle of the cable is where the slide is heard
    // from.
    transform().SetPosition((fromAnchorPoint + toAnchorPoint) * 0.5f);
    auto& audio = gameObject().AddComponent<engine::AudioSource>();
    audio.SetClip(EffectFeedback::Get().SoundClip(zipLineSound));
    audio.SetLoop(true);
    // Starts silent; StepSound raises the volume once somebody slides.
    audio.SetVolume(0.0f);
    audio.SetSpatialBlend(1.0f);
    audio.SetRolloffMode(engine::AudioRolloffMode::Linear);
    audio.SetMinDistance(120.0f);
    audio.SetMaxDistance(230.0f);
    audio.SetDopplerLevel(0.02f);
    audio_ = &audio;
    // Left until last because HangItems asks GetYPos for heights, which needs the final anchors;
    // with no riders yet it answers with the straight line.
    if (!hangingObjects.empty()) HangItems();
}

void ZipLine::HangItems() {
    engine::Engine& e = gameObject().engine();
    const engine::Vector3 l = LeftAnchorPoint(), r = RightAnchorPoint();
    // Looks only: the cable's own draws, the same on every peer.
    const auto bits = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 16.0f)); };
    // The anchors are rounded to sixteenths before they are mixed, so tiny float differences
    // seldom change the seed. The mask clears the top bit, which keeps the seed from going
    // negative as an int.
    Randomf random(static_cast<int>(
        (bits(l.x) * 73856093u ^ bits(l.y) * 19349663u ^ bits(r.x) * 83492791u) & 0x7fffffffu));
    float x = l.x;
    for (;;) {
        x += 8.0f * static_cast<float>(random.Range(1, 3));
        // With anchors at x = 0 and 100, nothing is hung beyond 85. A cable shorter than 23 gets
        // no washing, since the first step is at least 8.
        if (x > r.x - 15.0f) break;
        const std::string& name = hangingObjects[static_cast<std::size_t>(
            random.Range(0, static_cast<int>(hangingObjects.size())))];
        // Skipped only after both draws, so a missing template leaves a gap without shifting the
        // items that follow.
        if (!e.HasTemplate(name)) continue;
        engine::GameObject& go = e.Instantiate(e.Template(name), {x, GetYPos(x), 2.0f},
                                               engine::Quaternion::identity(), &transform());
        auto* item = go.GetComponent<WashingLineHangingItem>();
        if (item == nullptr) item = &go.AddComponent<WashingLineHangingItem>();
        item->SetZipLine(this);
    }
}

void ZipLine::Update() {
    const float t = CableTime();
    if (!hasAttached) {
        // Still shooting across: the tip flies on toward the far anchor.
        dir = (toAnchorPoint - currentEndPoint).normalized();
        currentEndPoint += dir * shootSpeed * t;
        // Snaps to the far anchor when less than 1.1 steps remain. At t = 0.02 a step is 10, so
        // anything under 11 finishes now instead of flying past and turning back.
        if ((toAnchorPoint - currentEndPoint).magnitude() < shootSpeed * t * 1.1f) Complete();
        if (auto* line = line_.get()) line->SetPositions({fromAnchorPoint, currentEndPoint});
        return;
    }
    // Runs before this frame's grabs, so a unit taken on below stays at the end of the lists until
    // the next frame.
    SortByProgress();
    if (!Map::State().isEditing) CheckUnits();
    DrawLine();
    StepUnits(t);
}

// ---- riders ----

void ZipLine::StepUnits(float t) {
    bool anySliding = false;
    const bool flat = IsHorizontalZipline();
    // Runs backwards because DetachUnit erases the entry at i; the lower indices still to be
    // visited do not move.
    for (int i = static_cast<int>(attachedUnits.size()) - 1; i >= 0; --i) {
        const auto k = static_cast<std::size_t>(i);
        Unit* unit = attachedUnits[k].get();
        ziplineDistance = (fromAnchorPoint - toAnchorPoint).magnitude();
        // References into the lists, which the erase in DetachUnit invalidates. That is why each
        // detach below is followed at once by continue.
        float& progress = ziplineProgress[k];
        float& direction = ziplineDirection[k];
        if (unit == nullptr || unit->health <= 0) {
            DetachUnit(i);
            continue;
        }
        const bool mine = unit->IsMine();
        // Another peer's hero is where its sync put it: its place along the
        // cable follows from that, smoothly between the rides it sends.
        if (!mine) {
            const float span = fromAnchorPoint.x - toAnchorPoint.x;
            // Turns the share of the horizontal span into distance along the cable. From (0, 400)
            // to (300, 0) the length is 500, so x = 60 is a share of 0.2 and a progress of 100.
            if (span != 0.0f)
                ziplineProgress[k] = std::abs((fromAnchorPoint.x - unit->x) / span) *
                                     (fromAnchorPoint - toAnchorPoint).magnitude();
        }
        // Only this hero type has the held keys read here; any other rider counts as holding
        // nothing and just slides.
        auto* hero = dynamic_cast<TestMarvadiAnim*>(unit);
        const bool holdsLeft = hero != nullptr && hero->left;
        const bool holdsRight = hero != nullptr && hero->right;
        const bool holdsFire = hero != nullptr && hero->fire;
        // Minus the distance left to the end being ridden towards, so it climbs to 0 on arrival.
        // On a cable of 300, a progress of 290 gives -10, which is inside the last 16 and lets go
        // unless the rider holds back.
        const float toEnd = direction < 0.0f && flat ? -progress : progress - ziplineDistance;
        const bool heldBack =
            ((flat && direction <= 0.0f) || holdsLeft) && (direction >= 0.0f || holdsRight);
        // Another peer's hero lets go when its owner says so.
        if (mine && ((toEnd > -16.0f && !heldBack) || toEnd < -ziplineDistance)) {
            DetachUnit(i);
            continue;
        }
        const float p0 = progress;
        const float dirX = Direction().x;
        if (holdsLeft && ((flat && direction >= 0.0f) || (!flat && dirX > 0.01f))) {
            unit->slidingOnZipline = false;
            // Firing while holding the way back keeps the rider in place; otherwise he climbs at
            // zipClimbSpeed. The lower bound keeps him from passing the start.
            if (!holdsFire)
                progress = std::clamp(progress - t * zipClimbSpeed * Sign(dirX), 0.0f, progress);
            if (progress < 8.0f && mine) {
                DetachUnit(i);
                continue;
            }
            // On a level cable, holding back ends the ride: direction stays 0 after the key is
            // released, and he hangs still until a side key moves him by hand. On a slope the
            // direction is kept, so he slides again on release.
            if (flat && direction > 0.0f) direction = 0.0f;
        } else if (holdsRight && ((flat && direction <= 0.0f) || dirX < -0.01f)) {
            if (!holdsFire) progress += t * zipClimbSpeed * Sign(dirX);
            unit->slidingOnZipline = false;
            // Within 8 of the start along the cable itself, not along its
            // horizontal span (shorter on a slope).
            if (progress > ziplineDistance - 8.0f && mine) {
                DetachUnit(i);
                continue;
            }
            if (flat && direction < 0.0f) direction = 0.0f;
        } else {
            unit->slidingOnZipline = std::abs(direction) > 0.01f;
            if (direction != 0.0f) anySliding = true;
            // On a slope progress always grows, since it counts from the start and direction only
            // tells left from right. Level cables multiply by direction, so 0 stands still.
            // Sliding uses the unit's own T(), climbing the cable's capped time.
            progress += flat ? zipSpeed * unit->T() * direction : zipSpeed * unit->T();
        }
        if (mine) {
            // The hands sag the cable: up to 16 more below it at mid-cable.
            const float sag = length > 0.0f ? 0.5f - std::abs(0.5f - p0 / length) : 0.0f;
            const float px = fromAnchorPoint.x + dir.x * progress;
            const float target = fromAnchorPoint.y + dir.y * progress + ziplineYBend - 32.0f * sag;
            // Only the height is eased, so a fresh grab does not jerk the unit up or down: at T()
            // = 0.02 it closes 40% of the gap each frame. x follows the cable exactly.
            const float ny = engine::Mathf::Lerp(unit->y, target, unit->T() * 20.0f);
            unit->SetXY(px, ny);
        }
        // Cleared for copies too, so no speed from before the grab carries on while hanging.
        unit->xI = unit->yI = 0.0f;
    }
    StepSound(t, anySliding);
}

void ZipLine::StepSound(float t, bool anySliding) {
    engine::AudioSource* audio = audio_.get();
    // Without the generated sounds the cable is silent.
    if (audio == nullptr || !audio->clip()) return;
    const float k = t * 3.0f;
    // One sound serves the whole cable, so a single sliding rider keeps it going. It starts low
    // and silent, then eases towards audioVolume and a pitch of 0.8.
    if (anySliding) {
        if (audio->isPlaying()) {
            audio->SetVolume(engine::Mathf::Lerp(audio->volume(), audioVolume, k));
            audio->SetPitch(engine::Mathf::Lerp(audio->pitch(), 0.8f, k));
        } else {
            audio->SetVolume(0.0f);
            audio->SetPitch(0.5f);
            audio->Play();
        }
    } else if (audio->isPlaying()) {
        audio->SetPitch(engine::Mathf::Lerp(audio->pitch(), 1.5f, k));
        // The fade is far quicker than the rise: from 0.3 at 8 a second it is silent in about 0.04
        // s, and then the source stops so the next slide starts afresh.
        audio->SetVolume(std::max(0.0f, audio->volume() - 8.0f * t));
        if (audio->volume() <= 0.0f) audio->Stop();
    }
}

void ZipLine::CheckUnits() {
    const auto grab = [this](Unit* unit) {
        if (unit != nullptr && unit->IsMine() && ShouldUnitAttach(unit)) AttachUnit(unit);
    };
    for (int p = 0; p < 4; ++p) {
        Player* player = HeroController::GetPlayer(p);
        if (player == nullptr || !HeroController::IsPlaying(p)) continue;
        // Other units never grab a cable (but the gunmen who come with a
        // player's hero); another peer's hero hangs on it as its owner's ride
        // says.
        Unit* hero = player->character.get();
        grab(hero);
        // The partners are tested one by one, so each grabs or misses the cable by its own
        // position.
        if (auto* pair = dynamic_cast<Sarrowin*>(hero))
            for (Sarrowin* partner : pair->Partners()) grab(partner);
    }
}

bool ZipLine::ShouldUnitAttach(Unit* unit) {
    if (unit == nullptr || IsRiding(unit)) return false;
    // The sword hero's leap and slam never catch a cable.
    if (auto* sword = dynamic_cast<const Ulgarth*>(unit); sword != nullptr && sword->UsingSpecial())
        return false;
    const engine::Vector3 a = fromAnchorPoint, b = toAnchorPoint;
    const float x = unit->x, y = unit->y;
    if ((x < a.x && x < b.x) || (x > a.x && x > b.x)) return false;
    // Rejects a unit more than 16 below both ends or more than 16 above both, before any finer
    // test.
    if ((y < a.y - 16.0f && y < b.y - 16.0f) || (y > a.y + 16.0f && y > b.y + 16.0f)) return false;
    // Holding down lets a unit fall past the cable, and keeps one that has just dropped off from
    // catching it again.
    if (unit->IsPressingDown()) return false;
    const float t = CableTime();
    const float grab = StraightHeight(x) - 16.0f;
    const float grabNext = StraightHeight(x + t * unit->xI * 1.2f) - 16.0f;
    // Looks 1.2 frames ahead so a fast fall cannot skip the cable. With a level cable at 100 the
    // grab height is 84: from y = 90 at -400 and t = 0.02 the next y is 80.4, so it grabs. On a
    // slope, moving sideways into the rising cable counts as well.
    const bool crossesFromAbove = y > grab && y + t * unit->yI * 1.2f < grabNext;
    // Catches a slow fall that would not cross yet: with grab at 84 and attachRange 6, any falling
    // unit between 84 and 90 takes hold.
    const bool justAbove = unit->yI < 0.0f && y - grab > 0.0f && y - grab < attachRange;
    return crossesFromAbove || justAbove;
}

void ZipLine::AttachUnit(Unit* unit) {
    // Refusing a unit that already rides keeps one entry per unit, which the searches that stop at
    // the first match rely on.
    if (unit == nullptr || unit->health <= 0 || IsRiding(unit)) return;
    attachedUnits.emplace_back(unit);
    const float span = fromAnchorPoint.x - toAnchorPoint.x;
    const float f = span != 0.0f ? std::abs((fromAnchorPoint.x - unit->x) / span) : 0.0f;
    ziplineProgress.push_back(f * (fromAnchorPoint - toAnchorPoint).magnitude());
    // A cable with exactly level ends is ridden the way the unit faces; any
    // other, down from its start.
    const float facing = Sign(unit->transform().localScale().x);
    ziplineDirection.push_back(fromAnchorPoint.y == toAnchorPoint.y ? facing : Sign(Direction().x));
    unit->AttachToZipline(this);
}

void ZipLine::DetachUnit(Unit* unit) {
    // The null test matters because an entry whose unit is gone also reads as null and would
    // otherwise match a null argument.
    for (std::size_t i = 0; i < attachedUnits.size(); ++i)
        if (attachedUnits[i].get() == unit && unit != nullptr) {
            DetachUnit(static_cast<int>(i));
            unit->attachedToZipline = nullptr;
            return;
        }
}

void ZipLine::DetachUnit(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= attachedUnits.size()) return;
    const auto k = static_cast<std::size_t>(index);
    if (Unit* unit = attachedUnits[k].get()) {
        auto* hero = dynamic_cast<TestMarvadiAnim*>(unit);
        const bool holdsLeft = hero != nullptr && hero->left;
        const bool holdsRight = hero != nullptr && hero->right;
        const float direction = ziplineDirection[k];
        // With zipSpeed 200 on a level cable running right, this gives 66 and 132 sideways and
        // nothing upwards.
        float xI = dir.x * zipSpeed * 0.33f, xIBlast = dir.x * zipSpeed * 0.66f;
        float yIBlast = dir.y * zipSpeed;
        if (isTelephoneLine) {
            if (!unit->IsPressingDown()) {
                // The side of the launch: the unit's own direction if it steers or the cable is
                // nearly level, otherwise the way the cable runs.
                const float s = unit->IsPressingLeftOrRight() || std::abs(dir.y) < 0.03f
                                    ? static_cast<float>(unit->Direction())
                                    : Sign(dir.x);
                xI = std::abs(xI) * s;
                xIBlast = 5.0f * s;
                yIBlast = 280.0f;
            }
            unit->SetVelocity(DamageType::Knock, xI, xIBlast, yIBlast);
        } else if (dir.y > -0.01f && dir.y < 0.01f) {
            // The blast follows the ride, so a rider who had stopped, with direction 0, gets none
            // of it.
            unit->SetVelocity(DamageType::Knock, xI, xIBlast * direction, yIBlast);
        } else if ((direction > 0.0f && !holdsLeft) || (direction < 0.0f && !holdsRight)) {
            // A rider holding back up the slope gets no push, so letting go near the top does not
            // throw him down the cable.
            unit->SetVelocity(DamageType::Knock, xI, xIBlast, yIBlast);
        }
        unit->attachedToZipline = nullptr;
        unit->slidingOnZipline = false;
    }
    // Done even when the unit is gone, so dead entries leave the lists. All three erase the same
    // index, or later riders would take over each other's progress.
    attachedUnits.erase(attachedUnits.begin() + index);
    ziplineProgress.erase(ziplineProgress.begin() + index);
    ziplineDirection.erase(ziplineDirection.begin() + index);
}

bool ZipLine::IsRiding(const Unit* unit) const {
    return std::any_of(attachedUnits.begin(), attachedUnits.end(),
                       [&](const auto& u) { return u.get() == unit; });
}

// ---- riders of other peers ----

std::vector<float> ZipLine::RideOf(const Unit& unit) {
    const ZipLine* line = unit.attachedToZipline.get();
    if (line == nullptr) return {};
    for (std::size_t i = 0; i < line->attachedUnits.size(); ++i)
        if (line->attachedUnits[i].get() == &unit)
            return {line->fromAnchorPoint.x, line->fromAnchorPoint.y,  line->toAnchorPoint.x,
                    line->toAnchorPoint.y,   line->ziplineProgress[i], line->ziplineDirection[i]};
    return {};
}

// Reads the first four numbers without checking the size; FollowRide has made sure there are six
// before it calls this.
bool ZipLine::HasAnchors(const std::vector<float>& ride) const {
    // Every peer strings the cable from the same poles; a little slack all the same.
    constexpr float slack = 0.5f;
    return std::abs(fromAnchorPoint.x - ride[0]) < slack &&
           std::abs(fromAnchorPoint.y - ride[1]) < slack &&
           std::abs(toAnchorPoint.x - ride[2]) < slack &&
           std::abs(toAnchorPoint.y - ride[3]) < slack;
}

void ZipLine::FollowRide(Unit& unit, const std::vector<float>& ride) {
    ZipLine* current = unit.attachedToZipline.get();
    if (ride.empty()) {
        if (current != nullptr) current->DetachUnit(&unit);
        return;
    }
    if (ride.size() != 6 ||
        !std::all_of(ride.begin(), ride.end(), [](float v) { return std::isfinite(v); }))
        return;
    // The current cable is tried first, so a ride that merely continues needs no search and no new
    // grab.
    ZipLine* line = current != nullptr && current->HasAnchors(ride) ? current : nullptr;
    if (line == nullptr)
        for (ZipLine* l : unit.gameObject().engine().FindObjectsOfType<ZipLine>())
            if (l->hasAttached && l->HasAnchors(ride)) {
                line = l;
                break;
            }
    // With no matching cable the unit keeps the one it has, because the old one is released only
    // further down.
    if (line == nullptr) return;
    const bool grabs = line != current;
    if (grabs) {
        // The old cable must go first: DetachUnit clears attachedToZipline, which would wipe the
        // link to the new cable if it ran after the attach.
        if (current != nullptr) current->DetachUnit(&unit);
        line->AttachUnit(&unit);
    }
    // It hangs where its owner has it; from then on its place along the cable
    // follows its synced position (see StepUnits).
    for (std::size_t i = 0; i < line->attachedUnits.size(); ++i)
        if (line->attachedUnits[i].get() == &unit) {
            const float distance = (line->fromAnchorPoint - line->toAnchorPoint).magnitude();
            // Only a fresh grab takes the sent progress, held to the cable: 523 on a cable of 500
            // becomes 500. The direction is updated with each ride and reduced to -1, 0 or 1.
            if (grabs) line->ziplineProgress[i] = std::clamp(ride[4], 0.0f, distance);
            line->ziplineDirection[i] = ride[5] > 0.0f ? 1.0f : ride[5] < 0.0f ? -1.0f : 0.0f;
        }
}

void ZipLine::SortByProgress() {
    // Sorts indices rather than the lists, then rebuilds all three in that order so each rider
    // keeps its own progress and direction. With x of 40, a lost unit and 90, the order is 2, 0,
    // 1.
    std::vector<std::size_t> order(attachedUnits.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    auto xOf = [&](std::size_t i) {
        const Unit* u = attachedUnits[i].get();
        // A unit that is gone sorts last instead of being read through a null pointer.
        return u != nullptr ? u->x : -std::numeric_limits<float>::infinity();
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return xOf(a) > xOf(b); });
    std::vector<engine::Ref<Unit>> units;
    std::vector<float> progress, direction;
    for (std::size_t i : order) {
        units.push_back(attachedUnits[i]);
        progress.push_back(ziplineProgress[i]);
        direction.push_back(ziplineDirection[i]);
    }
    attachedUnits = std::move(units);
    ziplineProgress = std::move(progress);
    ziplineDirection = std::move(direction);
}

// ---- drawing ----

void ZipLine::DrawLine() {
    dir = Direction();
    std::vector<engine::Vector3> points;
    points.reserve(attachedUnits.size() + 2);
    points.push_back(toAnchorPoint);
    for (std::size_t i = 0; i < attachedUnits.size(); ++i) {
        Unit* unit = attachedUnits[i].get();
        if (unit == nullptr) continue;
        unit->SetPosition();
        const float straight = fromAnchorPoint.y + dir.y * ziplineProgress[i];
        const float sx = unit->transform().localScale().x;
        engine::Vector3 hand{unit->x + 4.0f * sx, unit->y + ziplineYOffset, 0.0f};
        // The cable only ever bends down. With the straight line at 100, a unit at y = 76 has its
        // hand at 89 and pulls the cable there; at y = 90 the hand would be at 103, so the point
        // stays on the line at 100.
        if (hand.y >= straight) hand = {unit->x, straight, 0.0f};
        hand.z = fromAnchorPoint.z - 4.0f;
        points.push_back(hand);
    }
    points.push_back(fromAnchorPoint);
    if (auto* line = line_.get()) line->SetPositions(std::move(points));
}

float ZipLine::GetYPos(float x) const {
    const engine::Vector3 l = LeftAnchorPoint(), r = RightAnchorPoint();
    if (x < l.x || x > r.x) return fromAnchorPoint.y;
    const engine::LineRenderer* line = line_.get();
    // Without riders or drawn points the cable is a straight line, so the height comes from the
    // anchors alone.
    if (attachedUnits.empty() || line == nullptr || line->positionCount() < 2) {
        if (r.x == l.x) return fromAnchorPoint.y;
        return l.y + (r.y - l.y) * (x - l.x) / (r.x - l.x);
    }
    // The drawn points in ascending x: the list runs from the to anchor.
    const int n = line->positionCount();
    const bool fromOnRight = fromAnchorPoint.x > toAnchorPoint.x;
    auto point = [&](int k) { return line->GetPosition(fromOnRight ? k : n - 1 - k); };
    for (int k = 0; k + 1 < n; ++k) {
        const engine::Vector3 a = point(k), b = point(k + 1);
        // Skips segments that end at or before x, which leaves the one containing it. Between (0,
        // 100) and (50, 80), x = 25 gives 90.
        if (b.x <= x) continue;
        if (b.x == a.x) return b.y;
        return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
    return fromAnchorPoint.y;
}
