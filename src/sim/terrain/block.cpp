// The block base: its life from spawn to reset, its neighbours, its stable
// per-cell values and streams, the sides it hides and the pieces it draws with.

#include "terrain/block.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/object/component_cast.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/spikes.hpp"
#include "terrain/block_piece.hpp"

Block::Block() = default;

Block::Block(const Block& o) = default;

void Block::SetCollapseChance(float chance) {
    // 1 to the bit stays in the block; any other chance in the extras.
    if (std::bit_cast<std::uint32_t>(chance) == std::bit_cast<std::uint32_t>(1.0f)) {
        collapseChanceKept_ = false;
        return;
    }
    Extras().collapseChance = chance;
    collapseChanceKept_ = true;
}

void Block::SetDestroyCounter(float time) {
    const auto bits = std::bit_cast<std::uint32_t>(time);
    if (bits == std::bit_cast<std::uint32_t>(0.0f)) {
        destroyCounterCode_ = kCounterZero;
    } else if (bits == std::bit_cast<std::uint32_t>(kLongPast)) {
        destroyCounterCode_ = kCounterLongPast;
    } else {
        Extras().destroyCounter = time;
        destroyCounterCode_ = kCounterKept;
    }
}

const BlockExtras Block::kNoExtras{};

// ---- life ----

namespace {
// The layers of the ground blocks stand on, looked up by name once per engine
// (the game names its layers when it starts).
engine::EngineLocal<std::int32_t> g_groundLayers;
engine::EngineLocal<bool> g_groundLayersKnown;

// "_<column>_<row>" at `out`; its length.
std::size_t WriteCell(int column, int row, char* out) {
    char* const last = out + engine::GameObject::kNameEndingRoom;  // an int takes at most 11
    out[0] = '_';
    char* end = std::to_chars(out + 1, last, column).ptr;
    *end++ = '_';
    end = std::to_chars(end, last, row).ptr;
    return static_cast<std::size_t>(end - out);
}

// The ending of a block's name left to its first reading: the cell it spawned in.
std::size_t WriteSpawnCell(const engine::GameObject& go, char* out) {
    const Block* b = go.GetComponent<Block>();
    return b ? WriteCell(b->initialColumn, b->initialRow, out) : 0;
}

std::int32_t GroundLayers() {
    if (!*g_groundLayersKnown) {
        *g_groundLayers =
            engine::LayerMask::GetMask({"Ground", "LargeObjects", "IndestructibleGround"});
        *g_groundLayersKnown = true;
    }
    return *g_groundLayers;
}

// A block's own renderer, collider and sprite, found by the kind that each
// component notes in a byte as it is made: an earth block's first frame asks
// for a sprite it does not have, and passing its other components by that byte
// costs a test each, where asking each component's class costs far more. Each
// finds the first of its kind, as asking every component's class would.
template <class T, bool (engine::Object::*Is)() const>
T* FirstOfKind(const engine::GameObject& go) {
    for (const auto& c : go.components())
        if (((*c).*Is)()) return static_cast<T*>(c.get());
    return nullptr;
}

engine::SpriteSM* OwnSprite(const engine::GameObject& go) {
    for (const auto& c : go.components())
        if (c->IsRenderer())
            if (auto* s = engine::detail::ComponentAs<engine::SpriteSM>(c.get())) return s;
    return nullptr;
}
}  // namespace

std::uint32_t Block::SeedStep(engine::Vector3 at) {
    // k = int(|position|^2) x int(x), in 32-bit arithmetic that wraps, of the
    // place the block spawned at.
    const float sq = at.x * at.x + at.y * at.y + at.z * at.z;
    auto trunc = [](float v) -> std::uint32_t {
        // Truncation toward zero; values past the int range saturate (none in a level).
        if (!(v == v)) return 0;
        if (v >= 2147483647.0f) return 0x7fffffffu;
        if (v <= -2147483648.0f) return 0x80000000u;
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
    };
    return trunc(sq) * trunc(at.x);
}

void Block::SetupRandomGenerators(engine::Vector3 at) {
    seedBase_ = static_cast<std::uint32_t>(Networking::RandomSeed());
    burnStartTaken_ = false;
    if (BlockExtras* x = parts_.extras()) SeedStreams(*x, SeedStep(at));
}

void Block::SeedStreams(BlockExtras& x, std::uint32_t step) const {
    auto seed = [&](std::uint32_t n) { return static_cast<std::int32_t>(seedBase_ + n * step); };
    x.random = Randomf(seed(1));
    x.collapseRandom = Randomf(seed(2));
    x.burnRandom = Randomf(seed(3));
    // A reset block took the burn stream's first draw before the stream was made.
    if (burnStartTaken_) (void)x.burnRandom.value();
    x.effectsRandom = Randomf(seed(4));
}

engine::Vector3 Block::SpawnPlace() const {
    if (!spawnAtSpot_) return extras().spawnPlace;
    return {16.0f * static_cast<float>(initialColumn), 16.0f * static_cast<float>(initialRow),
            spawnDepth_};
}

void Block::KeepSpawnPlace(engine::Vector3 at) {
    // Most blocks spawn where the level places its blocks, at their cell's
    // spot, and keep only their depth; any other keeps its place whole.
    const engine::Vector3 spot{16.0f * static_cast<float>(initialColumn),
                               16.0f * static_cast<float>(initialRow), at.z};
    spawnDepth_ = at.z;
    spawnAtSpot_ = std::bit_cast<std::uint32_t>(at.x) == std::bit_cast<std::uint32_t>(spot.x) &&
                   std::bit_cast<std::uint32_t>(at.y) == std::bit_cast<std::uint32_t>(spot.y);
    if (spawnAtSpot_) return;
    if (BlockExtras* x = parts_.extras()) {
        // Seeded from `at` already.
        x->spawnPlace = at;
    } else {
        BlockExtras& made = parts_.MakeExtras();
        made.spawnPlace = at;
        SeedStreams(made, SeedStep(at));
    }
}

BlockExtras& Block::Extras() {
    if (BlockExtras* x = parts_.extras()) return *x;
    BlockExtras& x = parts_.MakeExtras();
    SeedStreams(x, SeedStep(SpawnPlace()));
    return x;
}

void Block::TakeBurnStart() {
    if (burnStartTaken_) return;
    BlockExtras& x = Extras();
    burnStartTaken_ = true;
    x.burnCounter = -0.3f * x.burnRandom.value();
}

std::int32_t Block::groundLayer() const {
    return GroundLayers();
}

void Block::OnSpawned() {
    // Where the block was spawned, worked out once (nothing here moves it):
    // its streams are seeded from it.
    const engine::Vector3 at = transform().position();
    SetupRandomGenerators(at);
    if (BlockExtras* x = parts_.extras()) {
        x->doodadAttachments.clear();
        x->addedObjects.clear();
    }
    (void)GroundLayers();
    maxHealth = health;
    SetXY(at.x, at.y);
    // A name that waits for its cell takes it before the cell moves on.
    if (named) (void)gameObject().name();
    row = Map::GetRow(y);
    collumn = Map::GetCollumn(x);
    initialColumn = static_cast<std::int16_t>(collumn);
    initialRow = static_cast<std::int16_t>(row);
    KeepSpawnPlace(at);
}

void Block::SetupBlock(int row_, int collumn_, Block* above, Block* below) {
    belowBlock = below;
    aboveBlock = above;
    if (above) above->belowBlock = this;
    if (below) below->aboveBlock = this;
    row = row_;
    collumn = collumn_;
    if (!named) {
        // "<template>_<column>_<row>". A block set up in the cell it spawned in
        // writes its cell when its name is first read: most blocks' names never
        // are, and the name of a template and a cell wants room of its own.
        if (collumn == initialColumn && row == initialRow) {
            gameObject().DeferNameEnding(&WriteSpawnCell);
        } else {
            char cell[engine::GameObject::kNameEndingRoom];
            const std::size_t n = WriteCell(collumn, row, cell);
            std::string name;
            name.reserve(gameObject().name().size() + n);
            name.append(gameObject().name()).append(cell, n);
            gameObject().SetName(std::move(name));
        }
        named = true;
    }
    isSetup = true;
}

engine::Rect Block::bounds() const {
    const engine::Vector3 p = Map::GetBlocksXYPosition(collumn, row);
    return engine::Rect(p.x, p.y, 16, 16);
}

void Block::FirstFrame() {
    if (hasDoneFirstFrame) return;
    hasDoneFirstFrame = true;
    // A copy of a template knows its own sprite already (the template's
    // reference points at the copy's); any other block looks for it.
    engine::SpriteSM* s = sprite.get();
    if (!s || &s->gameObject() != &gameObject()) s = OwnSprite(gameObject());
    if (s) {
        sprite = s;
        TakeSpriteSettings(*s);
    }
    if (const BlockExtras* x = parts_.extras())
        for (auto* spray :
             {&x->bloodSprayTop, &x->bloodSprayBottom, &x->bloodSprayLeft, &x->bloodSprayRight,
              &x->bloodSprayTopHidden, &x->bloodSprayBottomHidden, &x->bloodSprayLeftHidden,
              &x->bloodSprayRightHidden})
            Deactivate(*spray);
    engine::Collider* collider = OwnCollider();
    CheckDestroyed(collider);
    HideBrokenEdges();
    startDestroyed = destroyed;
    if (collider) startColliderEnabled = collider->enabled();
    startHealth = health;
    // A join state's wear that came before this frame (see BlockExtras).
    if (BlockExtras* x = parts_.extras(); x && x->wornHealth) {
        if (!destroyed && *x->wornHealth < health) health = *x->wornHealth;
        x->wornHealth.reset();
    }
    DoEnabling();
}

void Block::TakeSpriteSettings(const engine::SpriteSM& s) {
    // The copies of a template read what the template read (theme templates
    // read it when they are made), and keep sharing its settings.
    const int llx = static_cast<int>(s.lowerLeftPixel().x);
    const int lly = static_cast<int>(s.lowerLeftPixel().y);
    const BlockSettings& is = settings();
    if (is.lowerLeftPixelX == llx && is.lowerLeftPixelY == lly && is.spriteOffset == s.offset())
        return;
    BlockSettings& own = Settings();
    own.lowerLeftPixelX = llx;
    own.lowerLeftPixelY = lly;
    own.spriteOffset = s.offset();
}

void Block::SecondFrame() {
    hasDoneSecondFrame = true;
}

void Block::CheckDestroyed(engine::Collider* collider) {
    if (collider == nullptr) collider = OwnCollider();
    if (collider == nullptr || !collider->enabled() || health < 1) {
        destroyed = true;
        SetDestroyCounter(100.0f);  // the collapse delay long past: nothing spreads
        DoEnabling();
    }
}

void Block::ResetBlock() {
    gameObject().SetActive(true);
    if (startDestroyed) {
        SetDestroyCounter(100.0f);
    } else {
        destroyed = false;
        SetDestroyCounter(0.0f);
    }
    if (startColliderEnabled)
        if (engine::Collider* c = OwnCollider()) c->SetEnabled(true);
    if (BlockExtras* x = parts_.extras()) {
        TakeBurnStart();
        x->burnUnitsCounter = x->burnDurationCounter = x->burnCounter = 0.0f;
        x->burnDamage = 0;
        x->burnTime = 0.0f;
    } else {
        // Never burnt: the counters are at rest; the stream skips its first
        // draw when it is made.
        burnStartTaken_ = true;
    }
    disturbed = false;
    health = startHealth;
    SetCollapseChance(1.0f);
    transform().SetPosition(SpawnPlace());
    SetXY(transform());
    if (BlockExtras* x = parts_.extras()) {
        x->doodadAttachments.clear();
        for (auto* spray :
             {&x->bloodSprayTop, &x->bloodSprayBottom, &x->bloodSprayLeft, &x->bloodSprayRight,
              &x->bloodSprayTopHidden, &x->bloodSprayBottomHidden, &x->bloodSprayLeftHidden,
              &x->bloodSprayRightHidden})
            Deactivate(*spray);
        for (auto* piece :
             {&x->bloodSprayTopPiece, &x->bloodSprayBottomPiece, &x->bloodSprayLeftPiece,
              &x->bloodSprayRightPiece, &x->topEdge, &x->bottomEdge, &x->leftEdge, &x->rightEdge})
            if (BlockPiece* p = piece->get()) p->Unbloody();
    }
    DoEnabling();
}

void Block::UseLargePieces(int firstCollumn, int firstRow, int collumns, int rows, int randomOffset,
                           bool windowPieces, bool muralPieces) {
    Extras().largePieces = {windowPieces, muralPieces, firstCollumn, firstRow,
                            collumns,     rows,        randomOffset};
}

void Block::SetPosition(int row_, int col) {
    engine::Transform& tr = transform();
    tr.SetPosition({16.0f * col, 16.0f * row_, tr.position().z});
    x = 16.0f * col;
    y = 16.0f * row_;
}

void Block::SupportedByDoodad(Doodad* doodad) {
    if (doodad || parts_.extras()) Extras().supportedBy = doodad;
}

void Block::AttachMe(Doodad* doodad) {
    if (!doodad) return;
    Extras().doodadAttachments.emplace_back(doodad);
    // Grass and bloody heaps rustle under whoever walks the block.
    if (doodad->isJiggly) Extras().jiggleDoodads.emplace_back(doodad);
    if (auto* s = dynamic_cast<Spikes*>(doodad)) Extras().spikes = s;
}

void Block::SetActive(bool active) {
    gameObject().SetActive(active);
}

engine::RenderComponent* Block::Renderer() const {
    return FirstOfKind<engine::RenderComponent, &engine::Object::IsRenderer>(gameObject());
}

engine::Collider* Block::OwnCollider() const {
    return FirstOfKind<engine::Collider, &engine::Object::IsCollider>(gameObject());
}

// ---- neighbours ----

Block* Block::LeftBlock() const {
    return Map::GetBlock(collumn - 1, row);
}
Block* Block::RightBlock() const {
    return Map::GetBlock(collumn + 1, row);
}
Block* Block::AboveBlock() const {
    return Map::GetBlock(collumn, row + 1);
}
Block* Block::BelowBlock() const {
    return Map::GetBlock(collumn, row - 1);
}
bool Block::IsLeftTheSame() const {
    return Map::IsTerrainTheSame(groundType, collumn - 1, row);
}
bool Block::IsRightTheSame() const {
    return Map::IsTerrainTheSame(groundType, collumn + 1, row);
}
bool Block::IsAboveTheSame() const {
    return Map::IsTerrainTheSame(groundType, collumn, row + 1);
}
bool Block::IsBelowTheSame() const {
    return Map::IsTerrainTheSame(groundType, collumn, row - 1);
}
bool Block::IsTopLeftTheSame() const {
    return Map::IsTerrainTheSame(groundType, collumn - 1, row + 1);
}
bool Block::IsTopRightTheSame() const {
    return Map::IsTerrainTheSame(groundType, collumn + 1, row + 1);
}

namespace {
bool Gone(const Block* b) {
    return b == nullptr || b->destroyed;
}
}  // namespace

bool Block::LeftIsEmpty() const {
    return Gone(LeftBlock());
}
bool Block::RightIsEmpty() const {
    return Gone(RightBlock());
}
bool Block::BelowIsEmpty() const {
    return Gone(BelowBlock());
}
bool Block::AboveIsEmpty() const {
    return Gone(AboveBlock()) && row < Map::Height() - 1;
}

bool Block::IsEdgeBlock() const {
    int closed = 0;
    closed += collumn == 0 || LeftBlock() != nullptr;
    closed += collumn == Map::Width() - 1 || RightBlock() != nullptr;
    closed += row == Map::Height() - 1 || AboveBlock() != nullptr;
    closed += row == 0 || BelowBlock() != nullptr;
    return closed < 4;
}

namespace {
constexpr int kMaxScan = 201;
GroundType Fore(int c, int r) {
    return Map::GetGroundType(c, r, GroundType::BrickBehind);
}
GroundType Back(int c, int r) {
    return Map::GetBackgroundGroundType(c, r, GroundType::BrickBehind);
}
}  // namespace

int Block::FindBigBlockFirstCollumn(int c, GroundType type) const {
    for (int i = 0; i < kMaxScan && c - 1 >= 0 && Fore(c - 1, row) == type; ++i) --c;
    return c;
}
int Block::FindBigBlockLastCollumn(int c, GroundType type) const {
    for (int i = 0; i < kMaxScan && c + 1 < Map::Width() && Fore(c + 1, row) == type; ++i) ++c;
    return c;
}
int Block::FindBigBlockTopRow(int c, int r, GroundType type) const {
    for (int i = 0; i < kMaxScan && Fore(c, r + 1) == type; ++i) ++r;
    return r;
}
int Block::FindBigBlockBottomRow(int c, int r, GroundType type) const {
    for (int i = 0; i < kMaxScan && Fore(c, r - 1) == type; ++i) --r;
    return r;
}
int Block::FindBackgroundBlockFirstCollumn(int c, GroundType type) const {
    for (int i = 0; i < kMaxScan && c - 1 >= 0 && Back(c - 1, row) == type; ++i) --c;
    return c;
}
int Block::FindBackgroundBlockLastCollumn(int c, GroundType type) const {
    for (int i = 0; i < kMaxScan && c + 1 < Map::Width() && Back(c + 1, row) == type; ++i) ++c;
    return c;
}
int Block::FindBackgroundBlockTopRow(int r, GroundType type) const {
    for (int i = 0; i < kMaxScan && Back(collumn, r + 1) == type; ++i) ++r;
    return r;
}

namespace {
// |seed| in unsigned arithmetic: the smallest int has no positive twin in 32
// bits, and its magnitude wraps to itself instead of overflowing.
std::uint32_t SeedMagnitude() {
    const auto s = static_cast<std::uint32_t>(Networking::RandomSeed());
    return static_cast<std::int32_t>(s) < 0 ? 0u - s : s;
}
}  // namespace

int Block::PsuedoRandomNumber(int max) const {
    const std::uint32_t s = SeedMagnitude();
    const std::uint32_t v =
        s + (s + 1u) * static_cast<std::uint32_t>(collumn) * static_cast<std::uint32_t>(row);
    const std::int64_t sv = static_cast<std::int32_t>(v);
    return static_cast<int>(sv % (static_cast<std::int64_t>(max) + 1));
}

float Block::PsuedoRandomValue(int modulator) const {
    const std::uint32_t s = SeedMagnitude();
    const std::uint32_t v =
        static_cast<std::uint32_t>(row) * static_cast<std::uint32_t>(collumn) * (s + 1u);
    const float f = static_cast<float>(static_cast<std::int32_t>(v));
    return std::fmod(f, static_cast<float>(modulator + 1)) / static_cast<float>(modulator);
}

// ---- visual switches ----

void Block::Deactivate(const engine::Ref<engine::GameObject>& go) {
    if (engine::GameObject* g = go.get()) g->SetActive(false);
}

void Block::Deactivate(const engine::Ref<BlockPiece>& piece) {
    if (BlockPiece* p = piece.get()) p->gameObject().SetActive(false);
}

void Block::HideLeft() {
    MakePieces();
    hiddenLeft = true;
    for (auto& go : extras().attachedObjectsLeft) Deactivate(go);
    Deactivate(extras().bloodSprayLeft);
    Deactivate(extras().bloodSprayLeftHidden);
    Deactivate(extras().leftEdge);
}

void Block::HideRight() {
    MakePieces();
    hiddenRight = true;
    for (auto& go : extras().attachedObjectsRight) Deactivate(go);
    Deactivate(extras().bloodSprayRight);
    Deactivate(extras().bloodSprayRightHidden);
    Deactivate(extras().rightEdge);
}

void Block::HideBelow() {
    MakePieces();
    hiddenBottom = true;
    for (auto& go : extras().attachedObjectsBelow) Deactivate(go);
    Deactivate(extras().bloodSprayBottom);
    Deactivate(extras().bloodSprayBottomHidden);
    Deactivate(extras().bottomEdge);
}

void Block::HideAbove() {
    MakePieces();
    hiddenTop = true;
    for (auto& go : extras().attachedObjects) Deactivate(go);
    HideOtherAttachments();
    for (auto& ref : extras().doodadAttachments)
        if (Doodad* d = ref.get()) d->gameObject().SendMessage("Collapse");
    Deactivate(extras().bloodSprayTop);
    Deactivate(extras().bloodSprayTopHidden);
    Deactivate(extras().topEdge);
}

void Block::HideCentre() {
    MakePieces();
    Deactivate(extras().centreObject);
}
void Block::ShowCentre() {
    MakePieces();
    if (BlockPiece* p = extras().centreObject.get()) p->gameObject().SetActive(true);
}
void Block::HideBackgroundMesh() {
    MakePieces();
    Deactivate(extras().backgroundMesh);
}
void Block::ShowBackgroundMesh() {
    MakePieces();
    if (BlockPiece* p = extras().backgroundMesh.get()) p->gameObject().SetActive(true);
}

namespace {
void ShowIf(bool destroyed, const engine::Ref<engine::GameObject>& go) {
    if (!destroyed)
        if (engine::GameObject* g = go.get()) g->SetActive(true);
}
}  // namespace

void Block::ShowTopEdge() {
    MakePieces();
    ShowIf(destroyed, extras().topEdgeBroken);
}
void Block::ShowBottomEdge() {
    MakePieces();
    ShowIf(destroyed, extras().bottomEdgeBroken);
}
void Block::ShowLeftEdge() {
    MakePieces();
    ShowIf(destroyed, extras().leftEdgeBroken);
}
void Block::ShowRightEdge() {
    MakePieces();
    ShowIf(destroyed, extras().rightEdgeBroken);
}

void Block::HideSideBrokenEdges() {
    Deactivate(extras().topEdgeBroken);
    Deactivate(extras().bottomEdgeBroken);
    Deactivate(extras().leftEdgeBroken);
    Deactivate(extras().rightEdgeBroken);
}

void Block::HideBrokenEdges() {
    if (engine::GameObject* g = extras().backgroundEdgeBroken.get()) {
        g->SetActive(false);
        engine::Transform& tr = g->transform();
        const engine::Vector3 p = tr.localPosition();
        tr.SetLocalPosition({p.x, p.y, static_cast<float>(row % 4 + collumn % 4)});
    }
    HideSideBrokenEdges();
}

void Block::ShowBrokenBackground() {
    MakePieces();
    if (engine::GameObject* g = extras().backgroundEdgeBroken.get()) {
        g->SetActive(true);
        if (engine::RenderComponent* r = Renderer()) r->SetEnabled(false);
    }
}

void Block::SetCollapsedVisuals() {
    MakePieces();
    if (engine::RenderComponent* r = Renderer()) r->SetEnabled(false);
    HideAbove();
    HideLeft();
    HideRight();
    HideBelow();
    HideCentre();
    ShowBrokenBackground();
    HideSideBrokenEdges();
    for (auto& piece : extras().addedObjects) Deactivate(piece);
}

// ---- pieces ----

BlockPiece* Block::MakePiece(const std::vector<std::string>& templates, std::size_t index,
                             float z) {
    engine::Engine& e = gameObject().engine();
    const std::string& name = templates[index % templates.size()];
    engine::GameObject* original = e.FindTemplate(name);
    if (!original) {
        engine::Console::LogWarning("Block " + gameObject().name() + " has no piece \"" + name +
                                    "\"");
        return nullptr;
    }
    engine::Transform& under = transform();
    const engine::Vector3 p = under.position();
    const engine::Vector3 at{p.x, p.y, p.z + z};
    engine::GameObject* made;
    if (gameObject().activeInHierarchy()) {
        // Made where it stays, under the block, at the pose a copy made at the
        // top and then moved under the block with its world pose kept would
        // have: its position and rotation as given, its scale the template's
        // over the block's. It wakes as that copy would, the block being
        // active.
        made = &e.Instantiate(*original, at, engine::Quaternion::identity(), &under);
        const engine::Vector3 ps = under.lossyScale();
        if (!(ps == engine::Vector3::one())) {
            const engine::Vector3 s = original->transform().localScale();
            auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
            made->transform().SetLocalScale({div(s.x, ps.x), div(s.y, ps.y), div(s.z, ps.z)});
        }
    } else {
        // Under a block that is off the piece wakes at the top first, as ever.
        made = &e.Instantiate(*original, at, engine::Quaternion::identity());
        made->transform().SetParent(&under, true);
    }
    engine::GameObject& go = *made;
    BlockPiece* piece = go.GetComponent<BlockPiece>();
    if (!piece) piece = &go.AddComponent<BlockPiece>();
    return piece;
}

BlockPiece* Block::AddBlockPiece(const std::vector<std::string>& templates, bool isBackgroundMesh,
                                 bool isCentreTile) {
    if (templates.empty()) {
        if (isBackgroundMesh)
            engine::Console::LogWarning("Block " + gameObject().name() +
                                        " has no pieces for its broken background");
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(LooksIndex(templates.size()));
    const float z = isBackgroundMesh
                        ? 12.0f
                        : (isCentreTile ? settings().foregroundCentreZOffset + 0.01f : -3.0f);
    BlockPiece* piece = MakePiece(templates, index, z);
    if (!piece) return nullptr;
    if (isBackgroundMesh)
        Extras().backgroundMesh = piece;
    else if (isCentreTile)
        Extras().centreObject = piece;
    return piece;
}

BlockPiece* Block::AddForegroundPiece(const std::vector<std::string>& templates) {
    if (templates.empty()) return nullptr;
    // The offset first, then the choice.
    const float z = 2.0f - 0.06f * LooksValue();
    return MakePiece(templates, static_cast<std::size_t>(LooksIndex(templates.size())), z);
}

BlockPiece* Block::AddForegroundPiece(const std::vector<std::string>& templates, float zOffset) {
    if (templates.empty()) return nullptr;
    return MakePiece(templates, static_cast<std::size_t>(LooksIndex(templates.size())), zOffset);
}

BlockPiece* Block::AddForegroundDecorationPiece(const std::vector<std::string>& templates) {
    return AddForegroundDecorationPiece(templates, -3.0f);
}

BlockPiece* Block::AddForegroundDecorationPiece(const std::vector<std::string>& templates,
                                                float zOffset) {
    if (templates.empty()) return nullptr;
    return MakePiece(templates, static_cast<std::size_t>(LooksIndex(templates.size())), zOffset);
}

BlockPiece* Block::AddEdgePiece(const std::vector<std::string>& templates) {
    if (templates.empty()) return nullptr;
    return MakePiece(templates, static_cast<std::size_t>(LooksIndex(templates.size())), 6.0f);
}

void Block::AddObject(BlockPiece* piece) {
    if (piece) Extras().addedObjects.emplace_back(piece);
}

// ---- pieces made when first needed ----

void Block::MakePieces() {
    if (!piecesWaiting) return;
    piecesWaiting = false;
    ShowPieces();
}

void Block::MakePiecesAround() {
    MakePieces();
    Map::MakePiecesAround(collumn, row);
}

float Block::LooksValue() {
    // A hash of the level's seed, the cell and the count of draws so far
    // (a mix of multiplies and shifts that spreads every input bit).
    std::uint32_t h = static_cast<std::uint32_t>(Networking::RandomSeed());
    h ^= 0x9e3779b9u * (static_cast<std::uint32_t>(collumn) + 0x7f4a7c15u);
    h ^= 0x85ebca6bu * (static_cast<std::uint32_t>(row) + 0x165667b1u);
    h += 0xc2b2ae35u * ++looksDraws;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

int Block::LooksIndex(std::size_t n) {
    if (n == 0) return 0;
    const int i = static_cast<int>(LooksValue() * static_cast<float>(n));
    return std::min(i, static_cast<int>(n) - 1);
}

// ---- the frame ----

bool Block::ShouldEnable() const {
    if (extras().burnTime > 0.0f) return true;
    if (destroyed && destroyCounter() < settings().collapseDelayTime) return true;
    return std::abs(extras().pushForce) > std::numeric_limits<float>::denorm_min() && !destroyed;
}

void Block::DoEnabling() {
    const bool want = ShouldEnable();
    if (enabled() != want) SetEnabled(want);
}
