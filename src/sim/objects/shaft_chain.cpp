/*
 * Hangs a column of links between two ground cells and plays out its collapse as timed steps.
 * Start seeds the random stream and runs Build, whose rows AttachDoodadToGround needs to tie the
 * chain to the blocks around it. Holding leads from a held block to its chain, and
 * PullChainFromBelow wears down the weakest link until it calls Collapse. Collapse starts a
 * countdown in each link, run by ChainLink::Update, and queues blocks that DoodadChain::Update
 * disturbs later.
 */
#include "objects/shaft_chain.hpp"

#include <cmath>

#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "objects/level_object_registry.hpp"
#include "terrain/block.hpp"
#include "terrain/cage.hpp"
#include "terrain/theme_templates.hpp"

KAVOX_REGISTER(DoodadChain) {}
KAVOX_REGISTER(ChainLink) {}

namespace {

// The chains sheet: the shaft link's clean, dented and cracked cells.
constexpr float kShaftCell = 3.0f;

void ShowCell(engine::GameObject& go, float cell) {
    if (auto* sprite = go.GetComponent<engine::SpriteSM>())
        sprite->SetLowerLeftPixel(16.0f * cell, 16.0f);
}

}  // namespace

// A shaft chain in a gap; its links come from the link template beside it.
KAVOX_LEVEL_OBJECT("Jungle Shaft Chain", [](engine::Engine& e, const std::string& name) {
    if (!e.HasTemplate("Shaft Chain Link"))
        e.RegisterTemplate("Shaft Chain Link", [](engine::GameObject& go) {
            go.AddComponent<ChainLink>();
            theme_templates::AddSprite(go, {"chains", "shaft_link"});
        });
    e.RegisterTemplate(name, [](engine::GameObject& go) { go.AddComponent<DoodadChain>(); });
});

DoodadChain::DoodadChain() {
    attatchToTerrain = true;
    health = 1;
}

DoodadChain* DoodadChain::Holding(const Block* block) {
    if (block == nullptr || !block->HasExtras()) return nullptr;
    return dynamic_cast<DoodadChain*>(block->extras().supportedBy.get());
}

void DoodadChain::Start() {
    Doodad::Start();
    // The links' kicks come from the chain's cell and the level's seed, so
    // every peer's loose links swing alike.
    const auto c = static_cast<std::uint32_t>(collumn), r = static_cast<std::uint32_t>(row);
    // The sum is unsigned, so it wraps instead of overflowing. Column 2, row 3 and level seed 0
    // give 15838 + 314187 = 330025.
    random_ = Randomf(static_cast<int>(c * 7919u + r * 104729u +
                                       static_cast<std::uint32_t>(Networking::RandomSeed())));
    Build();
    Map::RegisterStaticDoodad(this);
}

// Looks up and down from the chain's own cell for the nearest ground, then makes links from the
// top row down. A chain in row 5 with ground in rows 8 and 3 fills rows 7 to 4: two links a row
// and one extra at the bottom, 9 in all. If either end has no ground, nothing is built and both
// rows stay -1.
void DoodadChain::Build() {
    if (Map::IsGround(collumn, row, true)) return;
    int top = -1, bot = -1;
    for (int r = row + 1; r < Map::Height(); ++r)
        if (Map::IsGround(collumn, r, true)) {
            top = r - 1;
            break;
        }
    for (int r = row - 1; r >= -1; --r)
        if (Map::IsGround(collumn, r, true)) {
            bot = r + 1;
            break;
        }
    if (top < 0 || bot < 0 || top < bot) return;
    topRow = top;
    botRow = bot;
    ChainLink* mainAbove = nullptr;
    for (int r = topRow; r >= botRow; --r) {
        const engine::Vector3 c = Map::GetCenterPosition(collumn, r);
        ChainLink* main = MakeLink(c, false);
        ChainLink* upper = MakeLink(c + engine::Vector3{0.0f, 8.0f, 0.0f}, true);
        if (r == botRow) {
            ChainLink* lower = MakeLink(c - engine::Vector3{0.0f, 8.0f, 0.0f}, true);
            lower->hingedTo = main;
            lower->hinged = true;
            links.emplace_back(lower);
        }
        // Within a row the main link hangs from the upper one, and the upper one from the main
        // link a row higher, which mainAbove carries over.
        main->hingedTo = upper;
        main->hinged = r != topRow;
        // The top row hangs from nothing and stays put while the chain holds.
        if (mainAbove && r != topRow) {
            upper->hingedTo = mainAbove;
            upper->hinged = true;
        }
        links.emplace_back(main);
        links.emplace_back(upper);
        mainAbove = main;
    }
    // Links are stored top row first, so index 2 is the first link made for the second row: its
    // main link, or the extra lower one if that row is the bottom. In a one-row chain it is the
    // upper link.
    if (links.size() > 2) weakestLink = links[2];
}

// Copies the template, or builds a bare object with a ChainLink if there is none. The link points
// at the chain's own random_, so the chain must outlive the moment the link takes its kick.
ChainLink* DoodadChain::MakeLink(engine::Vector3 at, bool upperCell) {
    engine::Engine& e = gameObject().engine();
    engine::GameObject* original = e.FindTemplate(chainLinkPrefab);
    engine::GameObject& go =
        original ? e.Instantiate(*original, at, engine::Quaternion::identity(), &transform())
                 : e.CreateObject("Shaft Chain Link");
    if (!original) {
        go.transform().SetParent(&transform(), false);
        go.transform().SetPosition(at);
        go.AddComponent<ChainLink>();
    }
    ChainLink* link = go.GetComponent<ChainLink>();
    link->random = &random_;
    if (auto* sprite = go.GetComponent<engine::SpriteSM>())
        sprite->SetOffset({0.0f, 0.0f, upperCell ? 6.0f : 7.0f});
    // The upper links show the turned cell, the main links the face-on one.
    ShowCell(go, kShaftCell + (upperCell ? 3.0f : 0.0f));
    return link;
}

void DoodadChain::Update() {
    Doodad::Update();
    const float t = static_cast<float>(engine::Time::deltaTime());
    // An entry that is due is erased without advancing i, because the next one moves into its
    // place. A block that is gone by then is simply dropped.
    for (std::size_t i = 0; i < pendingDisturbs_.size();) {
        PendingDisturb& p = pendingDisturbs_[i];
        p.delay -= t;
        if (p.delay > 0.0f) {
            ++i;
            continue;
        }
        if (Block* b = p.block.get()) b->Disturb();
        pendingDisturbs_.erase(pendingDisturbs_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void DoodadChain::FlipXRandom() {
    ++flipCount();
    if (flipCount() % 2 == 1)
        if (auto* sprite = gameObject().GetComponent<engine::SpriteSM>()) {
            const engine::Vector2 p = sprite->lowerLeftPixel();
            sprite->SetLowerLeftPixel(p.x, p.y + sprite->pixelDimensions().y);
        }
}

void DoodadChain::SetupFirstFrame() {
    Doodad::SetupFirstFrame();
    if (botRow >= 0) belowDoodad = Map::GetStaticDoodad(collumn, botRow - 1);
}

// Above, whatever the ray hits is told to keep the chain, by message if it has no Block; below,
// only a Block is told that it is held.
void DoodadChain::AttachDoodadToGround() {
    if (topRow < 0 || botRow < 0) return;
    const int ground = Map::State().groundLayer;
    auto& world = Map::Collision();
    if (auto hit = world.Raycast(Map::GetCenterPosition(collumn, topRow), {0, 1, 0}, 14.0f, ground);
        hit && hit->object) {
        // The block above keeps the chain and collapses it when it goes.
        if (Block* b = hit->object->GetComponent<Block>())
            b->AttachMe(this);
        else
            hit->object->SendMessage("AttachMe", static_cast<Doodad*>(this));
    }
    if (auto hit =
            world.Raycast(Map::GetCenterPosition(collumn, botRow), {0, -1, 0}, 14.0f, ground);
        hit && hit->object)
        if (Block* b = hit->object->GetComponent<Block>()) b->SupportedByDoodad(this);
}

// A pull within 0.3 s of the last costs no health, so the link needs three spaced ones. The last
// also starts that link's own 0.06 s countdown, which Collapse replaces at once with the staggered
// one.
void DoodadChain::PullChainFromBelow() {
    ChainLink* weak = weakestLink.get();
    if (weak == nullptr || collapsed) return;
    weak->Damage();
    if (weak->health < 1) Collapse();
}

// Link i gets 2 + 0.07 * i seconds, so the chain lets go from the top down: link 8 comes loose
// after about 0.56 s and shatters after 2.56 s, or sooner on the ground.
void DoodadChain::Collapse() {
    if (collapsed) return;
    for (std::size_t i = 0; i < links.size(); ++i)
        if (ChainLink* link = links[i].get()) {
            link->transform().SetParent(nullptr, true);
            link->DelayedDestroy(0.07f * static_cast<float>(i));
        }
    // The chain's object stays on: it still has the blocks beside it to disturb.
    disableOnDeath = false;
    SoundFeedback::Get().PlayNamedClipAt(snapSound, 1.0f, transform().position());
    Doodad::Collapse();
    if (Doodad* below = belowDoodad.get()) below->CollapseDelayed(0.1f);
    if (botRow < 0) return;
    if (Block* held = Map::GetBlock(collumn, botRow - 1)) {
        // Support from another doodad is left alone. Clearing it now means Holding no longer finds
        // this chain when the block is disturbed later.
        if (held->HasExtras() && held->extras().supportedBy.get() == this)
            held->Extras().supportedBy = nullptr;
        if (Cage* cage = dynamic_cast<Cage*>(held))
            cage->StartFalling();
        else
            pendingDisturbs_.push_back({held, 0.1f});
    }
    for (int dc : {-1, 1})
        if (Block* side = Map::GetBlock(collumn + dc, botRow - 1))
            if (Map::GetBlock(collumn + dc, row - 1) == nullptr)
                pendingDisturbs_.push_back({side, 0.25f});
}

// ---- the links ----

int ChainLink::LookCell() const {
    return health >= 3 ? 0 : health == 2 ? 1 : 2;
}

void ChainLink::Damage() {
    const float now = static_cast<float>(engine::Time::time());
    if (now - lastDamageTime <= 0.3f && lastDamageTime > 0.0f) return;
    // Zero means never hit, so a hit at time 0 is stored as a tiny positive time; otherwise the
    // next hit would skip the 0.3 s pause.
    lastDamageTime = now > 0.0f ? now : 1e-6f;
    health -= 1;
    ShowCell(gameObject(), kShaftCell + static_cast<float>(LookCell()));
    if (health <= 0) destroyDelay = 0.06f;
}

// One countdown drives every stage: below 2 s the link comes loose and takes its kick once, below
// 1 s it leaves its joint and falls, below 0 it shatters. A countdown of 0.06 s passes the first
// two stages in one frame.
void ChainLink::Update() {
    if (destroyDelay <= 0.0f) return;
    const float t = static_cast<float>(engine::Time::deltaTime());
    destroyDelay -= t;
    engine::Transform& tr = transform();
    if (destroyDelay < 2.0f && kinematic) {
        kinematic = false;
        const engine::Vector2 kick = random ? random->insideUnitCircle() : engine::Vector2{0, 0};
        velocity = {kick.x * 30.0f, kick.y * 30.0f};
    }
    if (destroyDelay < 1.0f) hinged = false;
    if (!kinematic) {
        if (hinged) {
            // Held by its joint: it only sways about where it hangs.
            velocity = {velocity.x * 0.9f, velocity.y * 0.9f};
        } else {
            velocity.y -= 500.0f * t;
        }
        engine::Vector3 p = tr.position();
        // Covers this frame's fall plus the 2 units a link rests above the ground, so a fast link
        // cannot skip through. At 100 units per second and 0.02 s that is 4 units.
        const float step = std::abs(velocity.y * t) + 2.0f;
        if (velocity.y < 0.0f && Map::Instance() != nullptr) {
            const int ground = engine::LayerMask::GetMask({"Ground"});
            if (auto hit = Map::Collision().Raycast(p, {0, -1, 0}, step, ground)) {
                p.y = hit->point.y + 2.0f;
                velocity = {velocity.x * 0.5f, 0.0f};
                if (destroyDelay > 0.4f) destroyDelay = 0.4f;
            }
        }
        tr.SetPosition({p.x + velocity.x * t, p.y + velocity.y * t, p.z});
    }
    if (destroyDelay < 0.0f) {
        const engine::Vector3 p = tr.position();
        SoundFeedback::Get().PlayNamedClipAt("chain_rattle", 0.2f, p);
        EffectFeedback::Get().SparkShower(p.x, p.y, 3, 2.0f, 40.0f, velocity.x, -velocity.y, 0.2f,
                                          0.5f);
        gameObject().engine().Destroy(gameObject());
    }
}
