/*
 * Gives decorations their behaviour as they start, run, get hit and collapse. Fences and
 * scaffolding pick their picture, supports and scaffolding look up neighbouring cells through Map
 * and pass their own collapse on to the blocks there, and sign posts run a small open and close
 * cycle in Update. A skull pile collects its child skulls at Start and hands them to
 * LooseSkull::Launch when hit or collapsing, after which the skull moves itself. Random values
 * come from streams seeded by the object's cell, so the order and number of draws must stay the
 * same wherever the results have to agree.
 */
#include "objects/static_decorations.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/random/level_seed.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_mesh.hpp"
#include "engine/time/time.hpp"
#include "feedback/shot_wave_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "players/player_queries.hpp"
#include "terrain/block.hpp"
#include "terrain/block_effects.hpp"

KAVOX_REGISTER(AltarDoodad) {}
KAVOX_REGISTER(AutoPlaceDoodad) {}
KAVOX_REGISTER(CarTire) {}
KAVOX_REGISTER(DoodadCollider) {}
KAVOX_REGISTER(BambooFence) {}
KAVOX_REGISTER(DoodadSupport) {}
KAVOX_REGISTER(DoodadScaffolding) {}
KAVOX_REGISTER(DoodadSignPost) {}
KAVOX_REGISTER(DoodadSkullPile) {}
KAVOX_REGISTER(LooseSkull) {}
KAVOX_REGISTER(DoodadAlienBackgroundDecoration) {
    // Bound by name, because the wave that wakes the decoration calls it through a message and not
    // directly.
    t.Method("Activate", &DoodadAlienBackgroundDecoration::Activate);
}

namespace {

// Looks at the map's ground layer only. Without a MapCollision service it reports no hit, so
// callers need no check of their own.
std::optional<MapRayHit> Ray(engine::Vector3 from, engine::Vector3 dir, float length) {
    if (!engine::Engine::Current().FindService<MapCollision>()) return std::nullopt;
    return Map::Collision().Raycast(from, dir, length, Map::State().groundLayer);
}

std::string Upper(std::string s) {
    // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Mixes a cell and a salt into a seed. The products are unsigned so that they wrap around instead
// of overflowing, also for negative cells, and the mask clears the sign bit so the result is never
// negative.
std::int32_t CellSeed(int collumn, int row, std::uint32_t salt) {
    const std::uint32_t h = (static_cast<std::uint32_t>(collumn) * 73856093u) ^
                            (static_cast<std::uint32_t>(row) * 19349663u) ^ salt;
    return static_cast<std::int32_t>(h & 0x7fffffffu);
}

// The block's own forced collapse `delay` seconds from now (at once for none).
void CollapseBlockLater(Block* block, float delay) {
    // Callers pass Map::GetBlock results straight in, so an empty cell ends here.
    if (!block) return;
    if (delay <= 0.0f)
        block->CollapseForced();
    else
        block->Invoke("Collapse", delay);
}

}  // namespace

// ---- the bamboo fence ----

void BambooFence::Start() {
    Doodad::Start();
    if (auto* sprite = GetComponent<engine::SpriteSM>()) {
        const engine::Vector2 ll = sprite->lowerLeftPixel();
        // The second modulo keeps the step in range left of column 0: with 4 pictures, column -1
        // gives -1, then 3, a shift of 48 pixels. A count of 0 or less means no shift and avoids
        // dividing by zero.
        const int step = collumns > 0 ? ((collumn % collumns) + collumns) % collumns : 0;
        sprite->SetLowerLeftPixel(ll.x + 16.0f * static_cast<float>(step), ll.y);
    }
}

void BambooFence::DropGibs() {
    Doodad::DropGibs();
    auto* sprite = GetComponent<engine::SpriteSM>();
    if (!sprite || gibs.empty()) return;
    // The first gib takes the picture this piece shows now, including the shift made in Start, so
    // the debris matches the piece that broke.
    if (engine::GameObject* first = gibs.front().get())
        if (auto* piece = first->GetComponent<engine::SpriteSM>())
            piece->SetLowerLeftPixel(sprite->lowerLeftPixel());
}

// ---- the support ----

void DoodadSupport::Start() {
    Doodad::Start();
    SupportedBlock = Map::GetBlock(collumn, row + 2);
    blockBelow = Map::GetBlock(collumn, row - 1);
}

void DoodadSupport::Collapse() {
    Doodad::Collapse();
    if (Block* b = SupportedBlock.get()) {
        // Cleared before the call, so a second collapse, or one that comes back here from the
        // block, finds nothing left to bring down.
        SupportedBlock = nullptr;
        b->Collapse(0.0f, 0.0f, 1.0f);
    }
}

// ---- the scaffolding ----

void DoodadScaffolding::Start() {
    if (autoSetGibSprite)
        if (auto* own = GetComponent<engine::SpriteSM>())
            for (auto& ref : gibs)
                if (engine::GameObject* g = ref.get())
                    if (auto* piece = g->GetComponent<engine::SpriteSM>()) {
                        piece->SetLowerLeftPixel(own->lowerLeftPixel());
                        piece->SetPixelDimensions(own->pixelDimensions());
                    }
    Doodad::Start();
    Map::RegisterStaticDoodad(this);
    // Without roof support no blocks are recorded here; Collapse then looks up the cells above at
    // the moment it happens.
    if (!offerRoofSupport) return;
    // The supported row is the first one above the piece: row 5 with rowSize 2 props row 7. An
    // empty cell still adds a null entry, which Collapse skips.
    auto prop = [&](int c) {
        Block* b = Map::GetBlock(c, row + rowSize);
        SupportedBlocks.emplace_back(b);
        if (b) b->SupportedByDoodad(this);
    };
    prop(collumn);
    blockBelow = Map::GetBlock(collumn, row - 1);
    if (collumnSize == 2) prop(collumn + 1);
}

void DoodadScaffolding::FlipXRandom() {
    // Never mirrored: every other piece shows the picture above its own.
    ++flipCount();
    // The count rises before the test, so from an even count this piece is shifted and the next
    // one is left alone.
    if (flipCount() % 2 != 1) return;
    if (auto* sprite = GetComponent<engine::SpriteSM>()) {
        const engine::Vector2 ll = sprite->lowerLeftPixel();
        sprite->SetLowerLeftPixel(ll.x, ll.y + sprite->pixelDimensions().y);
    }
}

void DoodadScaffolding::SetupFirstFrame() {
    Doodad::SetupFirstFrame();
    // Pieces register themselves in Start, so the lookup waits for this later step; in Start it
    // could miss a neighbour that had not started yet. A tall piece tries two rows up when the
    // next row holds no doodad.
    Doodad* above = Map::GetStaticDoodad(collumn, row + 1);
    if (!above && isTall) above = Map::GetStaticDoodad(collumn, row + 2);
    aboveDoodad = above;
}

void DoodadScaffolding::AttachSideways() {
    if (collumnSize <= 1 && rowSize <= 1) {
        Doodad::AttachSideways();
        return;
    }
    const engine::Vector3 p = transform().position();
    // A larger piece probes left and right from each of its cells, so 2 by 2 casts eight rays of
    // 12. An object met by several rays gets the message several times.
    for (int i = 0; i < collumnSize; ++i)
        for (int j = 0; j < rowSize; ++j)
            for (float dir : {-1.0f, 1.0f}) {
                const engine::Vector3 from{p.x + 16.0f * static_cast<float>(i),
                                           p.y + 16.0f * static_cast<float>(j), 0.0f};
                // The cast makes the message argument a Doodad pointer instead of a pointer to
                // this class.
                if (auto hit = Ray(from, {dir, 0, 0}, 12.0f); hit && hit->object)
                    hit->object->SendMessage("AttachMe", static_cast<Doodad*>(this));
            }
}

void DoodadScaffolding::AttachDownwards() {
    if (supportedBySides) return;
    Doodad::AttachDownwards();
    if (collumnSize < 2) return;
    const engine::Vector3 p = transform().position();
    // The base call is made from the piece's own position; this adds one ray for the second
    // column, 16 to the right. Only a hit object that has a Block is attached to.
    if (auto hit = Ray({p.x + 16.0f, p.y, 0.0f}, -transform().up(), 24.0f); hit && hit->object)
        if (Block* b = hit->object->GetComponent<Block>()) b->AttachMe(this);
}

void DoodadScaffolding::Collapse() {
    // Stops a repeated collapse from scheduling the neighbours again, which matters because pieces
    // and blocks can bring each other down.
    if (collapsed) return;
    Doodad::Collapse();
    // The delay makes a stack fall from the bottom up, one piece after another.
    if (Doodad* above = aboveDoodad.get()) above->CollapseDelayed(0.25f);
    if (Block* b = collapseBlock.get()) b->Collapse(0.0f, 100.0f, 1.0f);
    const int top = row + rowSize;
    if (offerRoofSupport) {
        // Runs backwards because entries are erased on the way, which would shift the ones still
        // to be visited. The block is told it has lost its support before its collapse is started.
        for (std::size_t i = SupportedBlocks.size(); i-- > 0;) {
            Block* b = SupportedBlocks[i].get();
            if (!b) continue;
            b->SupportedByDoodad(nullptr);
            SupportedBlocks.erase(SupportedBlocks.begin() + static_cast<std::ptrdiff_t>(i));
            CollapseBlockLater(b, roofSupportCollapseDelay);
        }
    } else if (collumnSize == 2) {
        // The two blocks resting on the piece go first and the ones beside them a quarter second
        // later. At column 5 that is columns 5 and 6, then 4 and 7.
        CollapseBlockLater(Map::GetBlock(collumn, top), 0.25f);
        CollapseBlockLater(Map::GetBlock(collumn + 1, top), 0.25f);
        CollapseBlockLater(Map::GetBlock(collumn - 1, top), 0.5f);
        CollapseBlockLater(Map::GetBlock(collumn + 2, top), 0.5f);
    } else if (collumnSize == 1) {
        if (Block* above = Map::GetBlock(collumn, top)) {
            CollapseBlockLater(above, 0.25f);
            // A neighbour of the block above falls along only if no block stands beside the
            // scaffolding in its own row, and nothing falls if the cell directly above is empty.
            for (int side : {-1, 1})
                if (!Map::GetBlock(collumn + side, row))
                    CollapseBlockLater(Map::GetBlock(collumn + side, top), 0.5f);
        }
    }
    // A horizontal support also holds what lies at its two ends: width 2 at column 5 releases
    // columns 4 and 7, in both rows if it is two rows high.
    if (isHorizontalSupport) {
        CollapseBlockLater(Map::GetBlock(collumn + collumnSize, row), 0.25f);
        CollapseBlockLater(Map::GetBlock(collumn - 1, row), 0.25f);
        if (rowSize == 2) {
            CollapseBlockLater(Map::GetBlock(collumn + collumnSize, row + 1), 0.25f);
            CollapseBlockLater(Map::GetBlock(collumn - 1, row + 1), 0.25f);
        }
    }
}

// ---- the sign post ----

void DoodadSignPost::Start() {
    Doodad::Start();
    sprite = GetComponent<engine::SpriteSM>();
    if (engine::SpriteSM* s = sprite.get()) pixelWidth = static_cast<int>(s->pixelDimensions().x);
    colorM = -0.5f;
    if (!message) message = kNoText;
    SetupTextBox();
    ShowBox(false);
}

std::string DoodadSignPost::ShownText() const {
    // Capitalised here as well as in SetMessage, because message is public and the placeholder
    // text is in mixed case.
    return Upper(message.value_or(""));
}

void DoodadSignPost::SetMessage(const std::string& t) {
    message = Upper(t);
    SetupTextBox();
}

void DoodadSignPost::SetupTextBox() {
    engine::TextMesh* mesh = text.get();
    if (!mesh) return;
    mesh->SetText(ShownText());
    // Measured after SetText so the box fits the new text. A text of 100 by 20 with the default
    // padding wants a box of 124 by 32, starts it at 86.8 by 22.4 and centres it 50 above the
    // post. Without a font the size counts as zero and only the padding remains.
    const engine::Vector2 size = mesh->font() ? mesh->Size() : engine::Vector2{0, 0};
    boxDesiredSize = {boxWidthPadding + size.x, boxHeightPadding + size.y};
    boxSize = boxDesiredSize * 0.7f;
    const float up = boxHeightPadding + 28.0f + size.y / 2.0f;
    mesh->transform().SetLocalPosition({0.0f, up, -1.0f});
    if (engine::SpriteSM* b = box.get()) {
        b->transform().SetLocalPosition({0.0f, up, 0.0f});
        b->SetSize(boxSize.x, boxSize.y);
    }
}

void DoodadSignPost::SetupFirstFrame() {
    Doodad::SetupFirstFrame();
    // Laid out again, so a message assigned directly since Start is measured too.
    SetupTextBox();
    reading = false;
    frame = 0;
    ShowBox(false);
}

void DoodadSignPost::ShowBox(bool shown) {
    if (engine::TextMesh* mesh = text.get()) mesh->gameObject().SetActive(shown);
    if (engine::SpriteSM* b = box.get()) b->gameObject().SetActive(shown);
}

void DoodadSignPost::Update() {
    Doodad::Update();
    const float dt = engine::Time::deltaTime();
    if (!reading) {
        thinkCounter += dt;
        // Time left over carries on to the next check, and a long frame may check more than once.
        // The counter stands still while the box is open.
        while (thinkCounter > 0.1f) {
            thinkCounter -= 0.1f;
            if (PlayerQueries::GetNearestPlayer(x, y + 8.0f, 24.0f, 24.0f) >= 0) {
                // A hero who leaves and returns during a wave reopens the box without restarting
                // the wave or its sound.
                if (!animating) StartAnimating();
                StartReading();
                break;
            }
        }
    }
    if (reading) {
        // Starting from -1 at 4 per second, the text stays invisible for 0.25 s and is fully
        // opaque after 0.5 s. The clamp hides the values outside 0 to 1.
        colorM += 4.0f * dt;
        if (engine::TextMesh* mesh = text.get())
            mesh->SetColor({0.0f, 0.0f, 0.0f, std::clamp(colorM, 0.0f, 1.0f)});
        // The box grows to its size as the text fades in.
        if (engine::SpriteSM* b = box.get()) {
            // At twice the full size per second the missing 0.3 takes 0.15 s, so the box is
            // complete before the text appears.
            boxSize.x = std::min(boxDesiredSize.x, boxSize.x + boxDesiredSize.x * 2.0f * dt);
            boxSize.y = std::min(boxDesiredSize.y, boxSize.y + boxDesiredSize.y * 2.0f * dt);
            b->SetSize(boxSize.x, boxSize.y);
        }
        // The reach across is wider than the 24 that opens the box, so a hero at that edge does
        // not make it flicker.
        if (!PlayerQueries::IsPlayerNearby(x, y + 12.0f, 36.0f, 24.0f)) StopReading();
    }
    if (animating) {
        frameCounter += dt;
        // Advances one picture at most per Update. Pictures 0 to 10 take about 0.36 s at the
        // default rate, then the strip returns to picture 0, its resting pose.
        if (frameCounter > frameRate) {
            frameCounter -= frameRate;
            ++frame;
            if (frame > 10) {
                frame = 0;
                animating = false;
            }
        }
        if (engine::SpriteSM* s = sprite.get())
            s->SetLowerLeftPixel(static_cast<float>(frame * pixelWidth), s->lowerLeftPixel().y);
    }
}

void DoodadSignPost::StartAnimating() {
    frame = 0;
    frameCounter = 0.0f;
    animating = true;
    BlockEffects::Sound(kSounds, "special", x, y, 0.8f);
    if (engine::SpriteSM* s = sprite.get()) s->SetLowerLeftPixel(0.0f, s->lowerLeftPixel().y);
}

void DoodadSignPost::StartReading() {
    reading = true;
    colorM = -1.0f;
    // Made transparent before the box is shown, so the text does not flash at the opacity of an
    // earlier reading.
    if (engine::TextMesh* mesh = text.get()) mesh->SetColor({0, 0, 0, 0});
    ShowBox(true);
    boxSize = boxDesiredSize * 0.7f;
    if (engine::SpriteSM* b = box.get()) b->SetSize(boxSize.x, boxSize.y);
    BlockEffect ring(BlockEffect::Kind::PuffRing);
    ring.x = x;
    ring.y = y + 2.0f;
    BlockEffects::Show(ring);
}

void DoodadSignPost::StopReading() {
    reading = false;
    colorM = -1.0f;
    if (engine::TextMesh* mesh = text.get()) mesh->SetColor({0, 0, 0, 0});
    ShowBox(false);
}

// ---- the skull pile ----

void DoodadSkullPile::Awake() {
    Doodad::Awake();
    const engine::Vector3 p = transform().position();
    // A pile placed inside a block is never there.
    if (Map::GetBlock(engine::Vector2{p.x, p.y})) gameObject().engine().Destroy(gameObject());
}

float DoodadSkullPile::Draw() {
    return static_cast<float>(static_cast<double>(random_.Next()) / engine::SeededStream::kMax);
}

void DoodadSkullPile::Start() {
    Doodad::Start();
    // Seeded here because it needs the grid cell, and before any hit can draw from it.
    random_ = engine::SeededStream(CellSeed(collumn, row, 0x5c011u));
    gibsList.clear();
    std::vector<engine::GameObject*> skulls;
    for (engine::Transform* child : transform().children())
        if (child->gameObject().GetComponent<LooseSkull>()) skulls.push_back(&child->gameObject());
    // Puts the highest skull at the back, where PopOffSkull takes it. The stable sort keeps skulls
    // of equal height in child order, so the same one goes first everywhere.
    std::stable_sort(skulls.begin(), skulls.end(),
                     [](engine::GameObject* a, engine::GameObject* b) {
                         return a->transform().position().y < b->transform().position().y;
                     });
    for (engine::GameObject* s : skulls) gibsList.emplace_back(s);
}

bool DoodadSkullPile::Damage(DamageObject damage) {
    PopOffSkull(damage.x, damage.y, damage.xForce, damage.yForce);
    return true;
}

bool DoodadSkullPile::DamageOptional(const DamageObject& damage, bool& /*showBulletHit*/) {
    // Shots fly on through it: the caller's choice of showing the hit stands.
    lastDamageObject = damage;
    // The hit kept in lastDamageObject later sets the centre and strength of the burst in
    // DropGibs.
    return Damage(damage);
}

void DoodadSkullPile::PopOffSkull(float px, float /*py*/, float xi, float yi) {
    const float now = static_cast<float>(engine::Time::time());
    // A hit that comes too soon does nothing at all, not even a draw, so the random stream moves
    // only with accepted hits.
    if (now - lastPopTime <= 0.2f) return;
    lastPopTime = now;
    ++pops;
    // Separate declarators fix the order of the two draws; as arguments of one call their order
    // would be unspecified.
    const float r1 = Draw(), r2 = Draw();
    // The factor 1 - 2r turns a draw of 0 to 1 into 1 to -1. With xi 50, both factors 1 and a draw
    // of 0.25, vx is 50.5.
    const float vx = gibInheritedVelocity.x * xi + gibRandomVelocity.x * (1.0f - 2.0f * r1);
    const float vy =
        gibInheritedVelocity.y * yi + gibUpwardForce + gibRandomVelocity.y * (1.0f - 2.0f * r2);
    BlockEffect shard(BlockEffect::Kind::Shrapnel);
    shard.name = skullShrapnel;
    shard.x = px;
    shard.y = y;
    shard.radius = 1.0f;
    shard.force = 1.0f;
    shard.count = 1;
    shard.xI = vx;
    shard.yI = 2.0f * vy;
    BlockEffects::Show(shard);
    BlockEffects::Sound(kSounds, "hit", x, y, 0.4f);
    // An empty pile skips the third draw. Otherwise the skull comes off by chance, so a hit may
    // throw only the shard.
    if (gibsList.empty() || Draw() >= skullpPopOffChance) return;
    engine::GameObject* top = gibsList.back().get();
    // Removed before the null check, so an entry whose skull is already gone does not block the
    // ones below it.
    gibsList.pop_back();
    if (!top) return;
    top->SetActive(true);
    // Taken out from under the pile, since from here on it moves by itself.
    top->transform().SetParent(transform().parent(), true);
    if (auto* skull = top->GetComponent<LooseSkull>()) skull->Launch(vx, vy);
}

void DoodadSkullPile::DropGibs() {
    // Checked before the base call, so the skulls are thrown and the burst shown just once.
    if (GibsHaveBeenDropped) return;
    Doodad::DropGibs();
    engine::Vector2 c{x, y};
    float radius = 30.0f;
    if (lastDamageObject) {
        c = {lastDamageObject->x, lastDamageObject->y};
        // Strength grows with the last hit: damage 3 gives radius 36, and with the default
        // gibForce a force of 37 on both axes.
        radius = 12.0f * static_cast<float>(lastDamageObject->damage);
    }
    const engine::Vector2 force = gibForce + engine::Vector2{radius, radius};
    // Of the hit only x counts. The centre lies 16 below the pile, so skulls above that point are
    // thrown upward and away from the hit's side.
    c.y = y - 16.0f;
    for (auto& ref : gibsList) {
        engine::GameObject* skull = ref.get();
        if (!skull) continue;
        const engine::Vector3 p = skull->transform().position();
        engine::Vector2 d{p.x - c.x, p.y - c.y};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // A skull exactly on the centre has no direction; it goes straight up instead of dividing
        // by zero.
        d = len > 0.0f ? engine::Vector2{d.x / len, d.y / len} : engine::Vector2{0, 1};
        // Varies the throw by 0.8 to 1.2 on each axis. Missing skulls take no draws.
        const float u1 = 0.8f + 0.4f * Draw(), u2 = 0.8f + 0.4f * Draw();
        skull->SetActive(true);
        skull->transform().SetParent(transform().parent(), true);
        if (auto* s = skull->GetComponent<LooseSkull>())
            s->Launch(d.x * force.x * u1, d.y * force.y * u2);
    }
    gibsList.clear();
    BlockEffect burst(BlockEffect::Kind::Shrapnel);
    burst.name = skullShrapnel;
    burst.x = x;
    burst.y = y;
    burst.radius = radius;
    burst.force = 8.0f;
    burst.count = 5;
    BlockEffects::Show(burst);
    BlockEffects::Sound(kSounds, "death", x, y, 0.5f);
}

// ---- a thrown skull ----

void LooseSkull::Launch(float xI, float yI) {
    velocity = {xI, yI};
    life = 3.0f;
    SetEnabled(true);
}

void LooseSkull::Update() {
    // Zero velocity means still lying in the pile: no gravity, and the lifetime does not run until
    // Launch.
    if (velocity.x == 0.0f && velocity.y == 0.0f) return;
    const float dt = engine::Time::deltaTime();
    velocity.y -= 500.0f * dt;
    engine::Vector3 p = transform().position();
    const float step = velocity.y * dt;
    // Ground is looked for only while falling, over this frame's drop plus the 2 units the skull
    // is kept above it. Falling at 300 with a frame of 0.02 s, the ray is 8 long, and a hit turns
    // the speed into 105 upward.
    if (step < 0.0f)
        if (auto hit = Ray({p.x, p.y, 0.0f}, {0, -1, 0}, -step + 2.0f)) {
            // A bounce that loses most of its speed.
            p.y = hit->point.y + 2.0f;
            velocity = {velocity.x * 0.5f, -velocity.y * 0.35f};
            transform().SetPosition(p);
        }
    p = transform().position();
    transform().SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
    life -= dt;
    if (life <= 0.0f) gameObject().engine().Destroy(gameObject());
}

// ---- alien background decoration ----

void DoodadAlienBackgroundDecoration::Awake() {
    // Its own animation: a pod made from the template comes with the
    // template's pointer, and every pod of a level woke the first one's.
    if (auto* own = GetComponentInChildren<engine::SpriteAnimator>()) animatedTexture = own;
    if (animatedTexture) {
        // Cleared along with the stop, so the animation does not begin by itself before Activate
        // enables it.
        animatedTexture->playOnStart = false;
        animatedTexture->Stop();
        animatedTexture->SetEnabled(false);
    }
}

float DoodadAlienBackgroundDecoration::Draw() {
    // Seeded at the first draw and not in Awake, so the cell is taken from where the object stands
    // by then.
    if (!seeded_) {
        const engine::Vector3 p = transform().position();
        random_ = engine::SeededStream(
            level_seed::Of(level_seed::CellKey(Map::GetCollumn(p.x), Map::GetRow(p.y)), 0xa11e7u));
        seeded_ = true;
    }
    return static_cast<float>(static_cast<double>(random_.Next()) / engine::SeededStream::kMax);
}

void DoodadAlienBackgroundDecoration::Activate(int chainCount) {
    if (animatedTexture) {
        animatedTexture->SetEnabled(true);
        animatedTexture->Play();
    }
    const engine::Vector3 p = transform().position();
    if (!soundHolder.empty()) {
        const float volume = 0.25f + 0.1f * Draw();
        // The chain adds at most 0.6, so the pitch stays within 0.6 to 1.3; chain 2 with a draw of
        // 0.5 gives 0.85. Volume is drawn first, in its own statement, which keeps the order of
        // draws fixed.
        const float pitch =
            0.6f + 0.1f * Draw() + 0.1f * static_cast<float>(std::min(chainCount, 6));
        BlockEffects::Sound(soundHolder, "greeting", p.x, p.y, volume, pitch);
    }
    ShotWaveFeedback::Get().TinyPop(p.x, p.y);
}
