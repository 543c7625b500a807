/*
 * Moves the worms and maggots and decides in each step what they do. Worm::Step runs the debris
 * physics first, then looks at the blocks around it and the units found by a search every half
 * second, and from these picks a direction and one of three actions: nibbling, crawling or
 * tumbling. The maggots override those actions and the burst but share that decision. Death goes
 * through one gate that refuses young worms, so code that calls it has to look at isDead
 * afterwards. A list for each world holds the live worms.
 */
#include "projectiles/worms.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/assets/generated_sounds.hpp"
#include "core/random/effects_random.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "projectiles/projectile_registry.hpp"
#include "terrain/block.hpp"
#include "terrain/theme_templates.hpp"
#include "units/unit.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(Worm) {}
KAVOX_REGISTER(Maggot) {}
KAVOX_REGISTER(MaggotSmall) {}

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

// Shared by both maggot templates, which differ only in component type and scale.
template <class W>
void RegisterMaggot(engine::Engine& e, const char* name, float scale) {
    e.RegisterTemplate(name, [scale](engine::GameObject& go) {
        auto& w = go.AddComponent<W>();
        w.size = 2.0f;
        w.bounceM = 0.2f;
        // It lies and crawls on the blocks: touching them does not end it.
        w.destroyInsideWalls = false;
        w.RandomizeSeed = true;
        go.transform().SetLocalScale({scale, scale, 1.0f});
        theme_templates::AddSprite(go, {"maggot", "crawl"});
    });
}
}  // namespace

// Each peer throws its own maggots out of a boomer's burst.
KAVOX_PROJECTILE(hell_templates::kMaggot, projectile_registry::Spawn::Local,
                 [](engine::Engine& e, const char* name) {
                     RegisterMaggot<Maggot>(e, name, 1.0f);
                 });
KAVOX_PROJECTILE(hell_templates::kMaggotSmall, projectile_registry::Spawn::Local,
                 [](engine::Engine& e, const char* name) {
                     RegisterMaggot<MaggotSmall>(e, name, 0.6f);
                 });

// The list holds bare pointers and owns nothing, so a worm has to leave it when it dies or is
// destroyed.
std::vector<Worm*>& Worm::worms() {
    static engine::EngineLocal<std::vector<Worm*>> all;  // each world its own
    return all.get();
}

void Worm::Awake() {
    Shrapnel::Awake();
    life = kInf;
    randomNibbleDist = 1.5f * static_cast<float>(EffectsRandom::Range(0, 3));
    creationTime = static_cast<float>(engine::Time::time());
    // The search keeps a worm from being listed twice if Awake runs again on the same object.
    if (std::find(worms().begin(), worms().end(), this) == worms().end()) worms().push_back(this);
}

void Worm::Start() {
    Shrapnel::Start();
    // Set again after the base Start, so that whatever life it leaves is replaced.
    life = kInf;
}

void Worm::OnDestroy() {
    std::erase(worms(), this);
}

void Worm::EffectFirstUpdate() {
    // Gives about 0.12 to 0.20 a frame around the default 0.16. The rate must stay above zero, or
    // the frame loops would never end.
    _randomCrawlFrameRate = crawlFrameRate + EffectsRandom::Range(-0.04f, 0.04f);
    direction = EffectsRandom::value() < 0.5f ? -1 : 1;
    crawlFrame = EffectsRandom::Range(0, 3);
    lastNearbyLivingUnit = nullptr;
    lastNearbyDeadUnit = nullptr;
    // A random start within the half second spreads the unit searches of worms born together over
    // different steps.
    wormBehaviourTimer = 0.5f * EffectsRandom::value();
    Shrapnel::EffectFirstUpdate();
}

void Worm::EffectDie() {
    std::erase(worms(), this);
    Shrapnel::EffectDie();
}

// The column counts cells of 16 pixels but the row is already in pixels: ShowCell(3, 16) picks the
// pixel (48, 16).
void Worm::ShowCell(int column, int row) {
    if (sprite)
        sprite->SetLowerLeftPixel(16.0f * static_cast<float>(column), static_cast<float>(row));
}

bool Worm::Step() {
    // It never ages: only the view's end (life -0.1) or a death ends it.
    if (life > 0.0f) life = kInf;
    if (!Shrapnel::Step()) return false;
    if (isDead) return false;
    dt_ = engine::Time::deltaTime();
    // Out of view the physics above has still run, but the worm neither searches nor crawls. The
    // false returned here does not mean that it is dead.
    if (!CameraFeedback::Get().IsItSortOfVisible(x, y)) return false;
    // The blocks are probed from 3 above the worm's position, one block of 16 to each side and
    // below.
    const float px = x, py = y + 3.0f;
    auto block = [](float bx, float by) { return Map::GetBlockExcludingDestroyed({bx, by}); };
    Block* right = block(px + 16.0f, py);
    Block* left = block(px - 16.0f, py);
    Block* below = block(px, py - 16.0f);
    Block* belowRight = block(px + 16.0f, py - 16.0f);
    Block* belowLeft = block(px - 16.0f, py - 16.0f);
    wormBehaviourTimer -= dt_;
    if (wormBehaviourTimer <= 0.0f) {
        wormBehaviourTimer += 0.5f;
        lastNearbyLivingUnit =
            engine::Ref<Unit>(MapUnitSearches::GeLivingtUnit(-1, 48.0f, 16.0f, x, y));
        lastNearbyDeadUnit =
            engine::Ref<Unit>(MapUnitSearches::GetNearestVisibleDeadUnit(-1, 500, x, y));
    }
    float distance = 10000.0f;
    bool nibbling = false;
    if (Unit* living = lastNearbyLivingUnit.get()) {
        const float dx = living->x - x, dy = living->y - y;
        // A unit walking over it crushes it.
        if ((living->xI != 0.0f || living->yI != 0.0f) && dx * dx + dy * dy <= 64.0f) {
            Death();
            // Death refuses a worm younger than 4 s, which then goes on and flees.
            if (isDead) return false;
        }
        direction = dx > 0.0f ? -1 : 1;
        // Only a living unit sets the distance; with none it stays at 10000 and the speed below
        // depends on whether a body is known.
        distance = std::abs(dx);
    } else if (Unit* dead = lastNearbyDeadUnit.get()) {
        const float dx = dead->x - x, dy = dead->y - y;
        if (std::abs(dy) < 8.0f) {
            // With a randomNibbleDist of 1.5 the worm nibbles up to 11.5 to either side of the
            // body.
            nibbling = std::abs(dx) <= randomNibbleDist + 10.0f;
            if (std::abs(dx) <= 8.0f) direction = dx > 0.0f ? 1 : (dx < 0.0f ? -1 : 0);
        }
    }
    if (y < 0.0f || (below && below->extras().burnTime != 0.0f)) {
        Death();
        if (isDead) return false;
    }
    // These four tests run in order and a later one can undo an earlier one. A worm going left
    // with floor on both sides and a wall on its left passes the first two and is turned right by
    // the third; between two walls the last one stops it.
    if (direction <= 0 && !belowLeft) direction = 1;
    if (direction >= 0 && (!belowRight || right)) direction = -1;
    if (direction <= 0 && left) direction = 1;
    if (left && right) direction = 0;
    const float speedM = distance < 64.0f     ? 3.0f
                         : distance < 128.0f  ? 2.0f
                         : lastNearbyDeadUnit ? 3.0f
                                              : 1.0f;
    // The row's centre plus 8 is the top of the block below: with a centre of 40 the top is 48,
    // and a worm at 60 is grounded, as 12 is under 17.
    const bool grounded =
        below && y - (Map::GetBlockCenterY(Map::GetRow(py - 16.0f)) + 8.0f) < 17.0f;
    if (nibbling)
        RunCorpseNibble();
    else if (grounded || !hasTumbleFrames)
        RunCrawling(speedM);
    else
        RunTumble();
    // The sprite faces left at a positive scale. Taking the absolute value first keeps the
    // template's size: at 0.6, direction -1 gives 0.6 and direction 1 gives -0.6.
    transform().SetLocalScale(
        {-(direction < 0 ? -1.0f : 1.0f) * std::abs(transform().localScale().x),
         transform().localScale().y, 1.0f});
    return true;
}

// The speed shortens the time between frames, not the length of a move. The worm shifts by 1 on
// entering frames 0 and 1, so a cycle of five frames carries it 2 units.
void Worm::RunCrawling(float speedM) {
    if (direction == 0) {
        crawlFrame = 0;
    } else {
        crawlFrameTimer += dt_ * speedM;
        // A loop, so a long step plays all the frames it covers: 0.5 at a rate of 0.16 gives three
        // and leaves 0.02.
        while (crawlFrameTimer >= _randomCrawlFrameRate) {
            crawlFrameTimer -= _randomCrawlFrameRate;
            crawlFrame = (crawlFrame + 1) % 5;
            if (crawlFrame <= 1) SetXY(x + static_cast<float>(direction), y);
        }
    }
    ShowCell(crawlFrame, 16);
}

void Worm::RunCorpseNibble() {
    crawlFrameTimer += dt_;
    while (crawlFrameTimer >= _randomCrawlFrameRate) {
        crawlFrameTimer -= _randomCrawlFrameRate;
        crawlFrame = (crawlFrame + 1) % 8;
        // Blood comes once in each cycle of eight frames.
        if (crawlFrame == 3)
            EffectFeedback::Get().BloodParticlesSmall(BloodColor::Red, x, y + 4.0f, -8.0f, 3, 4.0f,
                                                      4.0f, 10.0f, 0.0f, 13.0f);
    }
    ShowCell(crawlFrame, 64);
}

void Worm::RunTumble() {
    // In the air the worm faces the way it flies, whatever Step chose; with no sideways speed it
    // faces right.
    direction = xI < 0.0f ? -1 : 1;
    crawlFrameTimer += dt_;
    while (crawlFrameTimer >= tumbleFrameRate) {
        crawlFrameTimer -= tumbleFrameRate;
        crawlFrame = (crawlFrame + 1) % 8;
    }
    ShowCell(crawlFrame, 32);
}

void Worm::Death() {
    // Not during its first 4 s.
    if (static_cast<float>(engine::Time::time()) - creationTime < 4.0f) return;
    // Keeps a second call from counting and bursting the same worm again.
    if (isDead) return;
    ++*squashedHere;
    Gib();
    Shrapnel::Death();
}

void Worm::Gib() {
    EffectFeedback::Get().SlimeParticles(BloodColor::Green, x, y, 0.0f, 6, 6.0f, 6.0f, 30.0f, 0.0f,
                                         5.0f);
    SoundFeedback::Get().PlayNamedClipAt("maggot_squish", 0.15f, transform().position());
}

// Hops 2 units once in five frames, every 0.8 s at the default rate. The speed is ignored, so a
// maggot flees no faster than it wanders.
void Maggot::RunCrawling(float speedM) {
    (void)speedM;
    crawlFrameTimer += dt_;
    while (crawlFrameTimer >= crawlFrameRate) {
        crawlFrameTimer -= crawlFrameRate;
        crawlFrame = (crawlFrame + 1) % 5;
        if (crawlFrame == 0) SetXY(x + 2.0f * static_cast<float>(direction), y);
    }
    ShowCell(crawlFrame, 16);
}

void Maggot::Gib() {
    EffectFeedback::Get().BloodParticles(BloodColor::Red, x, y, 0.0f, count, 2.0f, 0.0f, force,
                                         0.0f, 0.0f);
    SoundFeedback::Get().PlayNamedClipAt("maggot_squish", 0.15f, transform().position());
}

void MaggotSmall::Awake() {
    Worm::Awake();
    // Without tumble frames Worm::Step lets it crawl even when it is not grounded.
    hasTumbleFrames = false;
    corpseNibbleDirection = 1;
}

void MaggotSmall::RunCrawling(float speedM) {
    (void)speedM;
    crawlFrameTimer += dt_;
    while (crawlFrameTimer >= crawlFrameRate) {
        crawlFrameTimer -= crawlFrameRate;
        crawlFrame = (crawlFrame + 1) % 5;
        if (crawlFrame == 0) SetXY(x + static_cast<float>(direction), y);
    }
    ShowCell(crawlFrame, 16);
}

// Searched afresh at each call, unlike the body Worm::Step keeps for half a second.
Unit* MaggotSmall::NearCorpse() const {
    return MapUnitSearches::GetNearestVisibleDeadUnit(-1, 32, x, y);
}

bool MaggotSmall::Step() {
    // Resting on a body it does not fall.
    bool resting = false;
    if (Unit* c = NearCorpse()) {
        const float dx = x - c->x, dy = y - c->y;
        // The upper limit of 14 leaves room for the climb, which can reach 12 above the body.
        resting = dx > -8.0f && dx < 8.0f && dy > 0.0f && dy < 14.0f;
    }
    const float gravity = curGravity;
    if (resting) curGravity = 0.0f;
    const bool ran = Worm::Step();
    // Put back after every step, so the maggot falls again as soon as the body is gone or out of
    // reach.
    curGravity = gravity;
    return ran;
}

void MaggotSmall::RunCorpseNibble() {
    Unit* c = NearCorpse();
    crawlFrameTimer += dt_;
    while (crawlFrameTimer >= crawlFrameRate) {
        crawlFrameTimer -= crawlFrameRate;
        crawlFrame = (crawlFrame + 1) % 5;
        if (crawlFrame != 0) continue;
        float nx = x + static_cast<float>(direction), ny = y;
        // Up and down between the body's feet and 11 above them.
        if (c) {
            // At a limit only the climbing direction flips and the height stays for that cycle:
            // from 11 it rises to 12, then turns, then sinks to 11.
            if (corpseNibbleDirection == -1) {
                if (ny - c->y >= 0.0f)
                    ny -= 1.0f;
                else
                    corpseNibbleDirection = 1;
            } else {
                if (ny - c->y <= 11.0f)
                    ny += 1.0f;
                else
                    corpseNibbleDirection = -1;
            }
        }
        SetXY(nx, ny);
    }
    ShowCell(crawlFrame, 16);
}

// Death already refuses before 4 s, so this shorter limit matters only when Gib is called another
// way.
void MaggotSmall::Gib() {
    // Nothing during its first second.
    if (static_cast<float>(engine::Time::time()) - creationTime < 1.0f) return;
    EffectFeedback::Get().BloodParticlesSmall(BloodColor::Red, x, y, 0.0f, count, 2.0f, 0.0f, force,
                                              0.0f, 0.0f);
    SoundFeedback::Get().PlayNamedClipAt("maggot_squish", 0.15f, transform().position());
}
