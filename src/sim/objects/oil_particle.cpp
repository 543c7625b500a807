/*
 * Moves blobs of oil that fly, stick to blocks, foul characters and spread fire. Spawn makes a
 * blob and Initialize gives it its push and lifetime; from then on Step does the work at a fixed
 * length, called from FixedUpdate offline and from LateUpdate otherwise. A step either moves a
 * free blob through MoveFree or keeps a held one on its block through StayStuck, then deals with
 * touching characters and burning. Awake and OnDestroy keep the shared list of live blobs, through
 * which fire passes from one to the next.
 */
#include "objects/oil_particle.hpp"

#include <algorithm>
#include <cmath>

#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "terrain/block.hpp"
#include "terrain/block_effects.hpp"
#include "units/character_controller.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_searches.hpp"

namespace World::Doodads {

namespace {

// Holds raw pointers, so Awake must add each blob and OnDestroy must take it off again.
std::vector<DoodadOilParticle*>& Live() {
    static engine::EngineLocal<std::vector<DoodadOilParticle*>> live;
    return live.get();
}

// The point of a block's cell square closest to p.
engine::Vector2 ClosestOnBlock(const Block& b, engine::Vector2 p) {
    return {std::clamp(p.x, b.x - 8.0f, b.x + 8.0f), std::clamp(p.y, b.y - 8.0f, b.y + 8.0f)};
}

Block* SolidBlockAt(float x, float y) {
    const int c = Map::GetCollumn(x), r = Map::GetRow(y);
    if (!Map::IsWithinBounds(c, r) || !Map::IsBlockSolid(c, r)) return nullptr;
    Block* b = Map::GetBlock(c, r);
    return b && !b->destroyed ? b : nullptr;
}

}  // namespace

const std::vector<DoodadOilParticle*>& DoodadOilParticle::All() {
    return Live();
}

DoodadOilParticle* DoodadOilParticle::Spawn(engine::Vector2 at, float ttl, engine::Vector2 force,
                                            bool explode) {
    engine::Engine& e = engine::Engine::Current();
    engine::GameObject* go = nullptr;
    if (const engine::GameObject* t = e.FindTemplate("Oil Blob"))
        go = &e.Instantiate(*t, {at.x, at.y, -2.0f}, engine::Quaternion::identity());
    else {
        go = &e.CreateObject("Oil Blob");
        go->transform().SetPosition({at.x, at.y, -2.0f});
    }
    auto* blob = go->GetComponent<DoodadOilParticle>();
    if (!blob) blob = &go->AddComponent<DoodadOilParticle>();
    blob->Initialize(ttl, force, explode);
    return blob;
}

void DoodadOilParticle::Awake() {
    Super::Awake();
    const engine::Vector3 p = transform().position();
    x = p.x;
    y = p.y;
    _baseScale = scale = transform().localScale().x;
    _minScale = _baseScale / 4.0f;
    // The seed wraps in 32 bits: far from the origin the product overflows an int.
    const auto sq = static_cast<std::uint32_t>(static_cast<std::int64_t>(p.x * p.x + p.y * p.y));
    const auto xi = static_cast<std::uint32_t>(static_cast<std::int32_t>(p.x));
    // At (10, 5) the offset is 125 * 10 = 1250. With x between -1 and 1 the factor xi is 0, and
    // the seed is then just the networking seed.
    offset = static_cast<int>(sq * xi);
    random = Randomf(static_cast<int>(static_cast<std::uint32_t>(offset) +
                                      static_cast<std::uint32_t>(Networking::RandomSeed())));
    Live().push_back(this);
    madeOnFrame = engine::Time::frameCount();
    stepClock = 0.0;
}

void DoodadOilParticle::FixedUpdate() {
    if (Connect::IsOffline()) Step(engine::Time::fixedDeltaTime());
}

void DoodadOilParticle::LateUpdate() {
    Super::LateUpdate();
    // Offline the engine's fixed steps step the blob: the late step rests.
    if (Connect::IsOffline()) return RestCallbacks(engine::callback::kLateUpdate);
    if (madeOnFrame == engine::Time::frameCount()) return;
    const float step = engine::Time::fixedDeltaTime();
    // A step of zero would keep the loop below from ever ending.
    if (!(step > 0.0f)) return;
    stepClock += engine::Time::deltaTime();
    // Runs whole steps only; the rest waits in stepClock. A frame of 0.05 with a step of 0.02 runs
    // two steps and carries 0.01 over. Step can destroy the blob, hence the second test.
    while (stepClock >= step && !gameObject().IsDestroyRequested()) {
        stepClock -= step;
        Step(step);
    }
}

void DoodadOilParticle::OnDestroy() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // TouchCharacters won't run again for this blob, so the character it still touches has to be
    // released here.
    if (auto* c = dynamic_cast<TestMarvadiAnim*>(touching.get())) c->LeaveOil();
    Super::OnDestroy();
}

Block* DoodadOilParticle::StuckBlock() const {
    return _stuckBlock.get();
}

void DoodadOilParticle::Initialize(float ttl, engine::Vector2 force, bool explode) {
    velocity = force;  // an impulse on a body of unit mass
    _ttl = ttl;
    _deltaTime = 0.0f;
    _explode = explode;
    _startingDeltaTime = 0.0f;
    // An exploding blob passes through blocks until Step turns its collider on after kInertTime.
    if (explode) colliderOn = false;
}

void DoodadOilParticle::SetAlight() {
    if (_onFire) return;
    Flame();
    _onFire = true;
    _flameDeltaTime = 0.0f;
}

// Gives a quarter of the lifetime back. With a _ttl of 4, an age of 2 goes back to 1, and the next
// free step, which works the size out from the age, grows the blob from 0.625 to about 0.81 of its
// base size.
void DoodadOilParticle::BecomeUnstuck() {
    _stuckBlock = nullptr;
    _deltaTime -= _ttl / 4.0f;
    gravity = true;
}

void DoodadOilParticle::Step(float dt) {
    _startingDeltaTime += dt;
    if (_startingDeltaTime < kInertTime) {
        MoveFree(dt);  // flies, but takes hold of nothing yet
        return;
    }
    if (_explode && !colliderOn) colliderOn = true;
    if (IsFree()) {
        _deltaTime += dt;
        gravity = true;
        MoveFree(dt);
        // Free blobs shrink over their life: a quarter of their size when it
        // ends, and then they are gone.
        const float life = _ttl > 0.0f ? std::clamp(_deltaTime / _ttl, 0.0f, 1.0f) : 1.0f;
        // At the end of its life the size is a quarter of the base, which equals _minScale; the
        // slightly lower floor and the tolerance below keep rounding from holding off the end. A
        // _ttl of zero or less counts as a life already over.
        scale = std::max(_baseScale * (1.0f - 0.75f * life), 0.99f * _minScale);
        transform().SetLocalScale({scale, scale, scale});
        if (scale <= _minScale + 1e-6f && life >= 1.0f) {
            engine::Destroy(gameObject());
            return;
        }
    } else {
        StayStuck();
    }
    // Fire on the block reaches the oil it holds (let go of for good or not).
    if (Block* b = _stuckBlock.get(); b && !b->destroyed && b->extras().burnTime > 0.0f)
        SetAlight();
    TouchCharacters();
    if (_onFire) Burn(dt);
}

void DoodadOilParticle::MoveFree(float dt) {
    if (gravity) velocity.y += kGravity * dt;
    const float nx = x + velocity.x * dt, ny = y + velocity.y * dt;
    Block* b = colliderOn ? SolidBlockAt(nx, ny) : nullptr;
    if (!b) {
        x = nx;
        y = ny;
        transform().SetPosition({x, y, transform().position().z});
        return;
    }
    // Contact: the blob comes to rest on the surface it met.
    const engine::Vector2 at = ClosestOnBlock(*b, {x, y});
    const float relSpeed2 = velocity.x * velocity.x + velocity.y * velocity.y;
    // The point was found from the old position, so the blob stops on the side it came from: at x
    // = -10, moving right into a block centred on 0, it rests at -8.
    x = at.x;
    y = at.y;
    velocity = {0, 0};
    transform().SetPosition({x, y, transform().position().z});
    if (_startingDeltaTime >= kInertTime && !_stuckBlock.get() && !_markedToDie) {
        _stuckBlock = b;
        gravity = false;
        Map::JiggleDoodads(x, y, 10.0f, 16.0f, 20.0f);
    }
    if (_deltaTime > 0.5f && relSpeed2 > SqrRelativeVelocityToSpawnSplash) {
        BlockEffect e{BlockEffect::Kind::SlimeParticles};
        e.bloodColor = BloodColor::Oil;
        e.x = x;
        e.y = y;
        e.count = 3;
        e.radius = 2;
        e.force = std::clamp(std::sqrt(relSpeed2) * ImpactParticleSpeedMultipler,
                             MinParticleSpeedMultiplier, MaxParticleSpeedMultiplier) *
                  40.0f;
        BlockEffects::Show(e);
    }
}

void DoodadOilParticle::StayStuck() {
    Block* b = _stuckBlock.get();
    velocity = {0, 0};
    gravity = false;
    if (!b || b->destroyed) {
        BecomeUnstuck();  // the block let go: the blob drops
        return;
    }
    const engine::Vector2 at = ClosestOnBlock(*b, {x, y});
    const float dx = at.x - x, dy = at.y - y;
    // Compares squares: the blob lets go once the gap is over five times its scale, 10 units at a
    // scale of 2.
    if (dx * dx + dy * dy > 25.0f * scale * scale) {
        BecomeUnstuck();
        return;
    }
    x = at.x;
    y = at.y;
    transform().SetPosition({x, y, transform().position().z});
    b->isOily = true;
    const float ox = x - b->x, oy = y - b->y;
    DirectionEnum face;
    // The larger offset picks the face: (8, 3) from the block's centre is Right. Equal offsets go
    // to Up or Down.
    if (std::fabs(ox) > std::fabs(oy))
        face = ox > 0 ? DirectionEnum::Right : DirectionEnum::Left;
    else
        face = oy < 0 ? DirectionEnum::Down : DirectionEnum::Up;
    b->Bloody(face, BloodColor::Oil);
}

// Follows one character at a time, the first found in range. Whoever was touched before gets
// LeaveOil when someone else, or nobody, is found, while LandInOil is repeated on each step of
// contact.
void DoodadOilParticle::TouchCharacters() {
    TestMarvadiAnim* now = nullptr;
    for (Unit* u : MapUnitSearches::GetUnitsInRange(6.0f, 10.0f, x, y + 6.0f, false))
        if ((now = dynamic_cast<TestMarvadiAnim*>(u))) break;
    auto* before = dynamic_cast<TestMarvadiAnim*>(touching.get());
    if (before && before != now) before->LeaveOil();
    if (now) now->LandInOil();
    touching = now;
}

void DoodadOilParticle::Burn(float dt) {
    _flameDeltaTime += dt;
    if (_flameDeltaTime <= _timeTillFlameSpreads) return;
    _flameDeltaTime = 0.0f;
    if (random.value() > 0.6f) Flame();
    SetAlightAround();
    MapUnitHits::HitUnits(this, nullptr, 5, 1, DamageType::Fire, _fireSpreadRange, _fireSpreadRange,
                          x, y, 0, 0, false, false, true, true);
    // _burnHealth counts spreads, not time: at 3 the blob burns out on the third one.
    if (--_burnHealth <= 0) engine::Destroy(gameObject());
}

void DoodadOilParticle::SetAlightAround() {
    static const engine::Vector2 kDirections[8] = {{1, 0}, {0, 1},  {-1, 0}, {0, -1},
                                                   {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    const std::int32_t layers = engine::LayerMask::GetMask({"Ground"});
    for (const engine::Vector2& d : kDirections) {
        // Diagonals are brought to length 1, so that fire reaches equally far in all eight
        // directions.
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        auto hit = Map::Collision().Raycast({x, y, 0}, {d.x / len, d.y / len, 0}, _fireSpreadRange,
                                            layers);
        if (!hit || !hit->object) continue;
        if (Block* b = hit->object->GetComponent<Block>(); b && b->extras().burnTime <= 0.0f)
            b->ForceBurn();
    }
    // The blobs within reach catch fire.
    const float r2 = _fireSpreadRange * _fireSpreadRange;
    for (DoodadOilParticle* other : Live()) {
        if (other == this || other->_onFire) continue;
        const float dx = other->x - x, dy = other->y - y;
        // SetAlight zeroes the other blob's spread clock, so fire moves on from it only after a
        // full wait and not in a chain within this call.
        if (dx * dx + dy * dy <= r2) other->SetAlight();
    }
}

void DoodadOilParticle::Flame() {
    // The offset reaches 6 to each side and, with the 1.5 stretch and the lift of 8, from 1 below
    // the blob to 17 above it.
    const engine::Vector2 c = random.insideUnitCircle() * 6.0f;
    BlockEffect e{BlockEffect::Kind::OilyFlame};
    e.x = x + c.x;
    e.y = y + 8.0f + 1.5f * c.y;
    e.delay = random.value() * 0.033f;
    e.xI = c.x;
    e.yI = c.y;
    BlockEffects::Show(e);
}

}  // namespace World::Doodads

KAVOX_REGISTER(World::Doodads::DoodadOilParticle) {}
