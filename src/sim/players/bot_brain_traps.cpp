#include "players/bot_brain_traps.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

#include "engine/engine.hpp"
#include "map/map.hpp"
#include "objects/live_count.hpp"
#include "objects/mine.hpp"
#include "objects/mine_field_sign.hpp"
#include "objects/proctol_spike.hpp"
#include "objects/spikes.hpp"
#include "units/character_controller.hpp"

namespace {

// Half a cell, and the spread of the three rays a hero feels the ground with.
constexpr float kHalfCell = 8.0f;
constexpr float kFeet = 3.0f;
// A mine's blast kills within twice its size (20) of its middle.
constexpr float kMineKillReach = 40.0f;

// The way the hero means to go: its buttons, else the way it moves.
int Heading(const TestMarvadiAnim& hero, const UnitButtons& b) {
    if (b.right != b.left) return b.right ? 1 : -1;
    if (std::abs(hero.xI) > 10.0f) return hero.xI > 0.0f ? 1 : -1;
    return 0;
}

void Go(UnitButtons& b, int way) {
    b.left = way < 0;
    b.right = way > 0;
}

bool Live(const engine::Behaviour& c) {
    return c.gameObject().activeInHierarchy();
}

// Ground spikes: the hero never comes down on them. Walking over them is safe;
// a fall onto them is not, so it jumps them from just before and steers off
// them in the air.
bool AvoidSpikes(TestMarvadiAnim& hero, UnitButtons& b, int heading,
                 const std::vector<Spikes*>& all) {
    const bool onGround = hero.IsOnGround();
    for (Spikes* s : all) {
        if (s->barbedWire || s->destroyed || !Live(*s)) continue;
        const float sx = 16.0f * static_cast<float>(s->collumn);
        // The spikes lie on the block below their cell.
        const float surface = 16.0f * static_cast<float>(s->row) - kHalfCell;
        if (!onGround) {
            if (hero.y < surface + 2.0f || std::abs(sx - hero.x) > 96.0f) continue;
            // A jump near them is held to its full height.
            if (hero.yI > 0.0f && hero.wasButtonJump && std::abs(sx - hero.x) < 64.0f)
                b.buttonJump = true;
            const float land = BotTraps::LandingX(hero.x, hero.y, hero.xI, hero.yI, surface);
            const float reach = kHalfCell + kFeet + 8.0f;
            if (std::abs(land - sx) >= reach) continue;
            // Coming down on them: on the way it flies (a jump that turns back in
            // the air comes down short, on them), or off the nearer side when it
            // hangs over them.
            const int way =
                std::abs(hero.xI) > 60.0f ? (hero.xI > 0.0f ? 1 : -1) : (hero.x >= sx ? 1 : -1);
            Go(b, way);
            b.buttonJump = hero.wasButtonJump && hero.yI > 0.0f;
            return true;
        }
        if (heading == 0 || std::abs(hero.y - surface) > 20.0f) continue;
        const float ahead = (sx - hero.x) * static_cast<float>(heading);
        if (ahead >= 12.0f && ahead < 20.0f && hero.y <= surface + 4.0f) {
            // Just before them on their own level: a running jump clears the cell.
            Go(b, heading);
            b.buttonJump = !hero.wasButtonJump;
            return true;
        }
        if (ahead > -kHalfCell - kFeet && ahead < 8.0f && hero.y <= surface + 4.0f) {
            // On them or at their edge: walk on, a jump here would come down on them.
            b.buttonJump = false;
            return true;
        }
        if (hero.y > surface + 4.0f && hero.y < surface + 24.0f && ahead > -kHalfCell &&
            ahead < 48.0f) {
            // Above them on a ledge (or a body on them): a drop from here lands
            // on them, so jump out over them.
            Go(b, heading);
            b.buttonJump = !hero.wasButtonJump;
            return true;
        }
    }
    return false;
}

// A spring spike out of its sheath (or about to spring): wait short of its line
// until it is armed again, then run through without stopping or jumping.
bool AvoidSpringSpikes(TestMarvadiAnim& hero, UnitButtons& b, int heading,
                       const std::vector<ProctolSpike*>& all) {
    if (heading == 0) return false;
    for (ProctolSpike* s : all) {
        if (s->isHorizontal || s->destroyed || !Live(*s)) continue;
        const engine::Vector3 base = s->retractedPosition;
        if (std::abs(hero.y - base.y) > 40.0f) continue;
        const float ahead = (base.x - hero.x) * static_cast<float>(heading);
        if (s->state == ProctolSpike::State::Armed) {
            if (std::abs(ahead) < 24.0f) {
                b.buttonJump = false;
                return true;
            }
            continue;
        }
        if (ahead > 16.0f && ahead < BotTraps::kSpringSpikeWait + 16.0f) {
            b.left = b.right = b.buttonJump = false;
            b.up = b.down = false;
            return true;
        }
    }
    return false;
}

// A marked mine field: the bot stops out of a blast's reach and shoots the
// mined ground in front of it (a mine whose block breaks goes off there); a
// field it can clear with one running jump it jumps.
bool AvoidMines(TestMarvadiAnim& hero, UnitButtons& b, int heading,
                const std::vector<MineFieldSign*>& all) {
    if (heading == 0) return false;
    float nearest = std::numeric_limits<float>::infinity();
    const Mine* near = nullptr;
    for (MineFieldSign* sign : all) {
        if (!Live(*sign)) continue;
        for (const engine::Ref<Mine>& ref : sign->plantedMines) {
            const Mine* mine = ref.get();
            if (mine == nullptr || mine->exploded || !Live(*mine)) continue;
            if (std::abs(mine->y - hero.y) > 40.0f) continue;
            const float ahead = (mine->x - hero.x) * static_cast<float>(heading);
            if (ahead < -kHalfCell || ahead > 160.0f) continue;
            if (ahead < nearest) {
                nearest = ahead;
                near = mine;
            }
        }
    }
    if (near == nullptr) return false;
    // The mine's block top: on the hero's own level the field can only be
    // jumped; a bank above its feet takes the bullets.
    const float top = near->y + kHalfCell;
    const bool flat = top <= hero.y + 2.0f;
    if (flat) {
        // Ground lower down before the field (a ledge the hero is on): down to it
        // first, from where the bank takes the bullets.
        const bool dropAhead =
            !Map::IsBlockSolid(hero.x + 12.0f * static_cast<float>(heading), hero.y - 8.0f);
        if (dropAhead && nearest > kMineKillReach + kHalfCell + 4.0f) return false;
        // On the field's own level bullets fly over the mines: one running jump
        // from just before the first mine is the way on.
        if (nearest > 40.0f) return false;
        Go(b, heading);
        b.buttonJump =
            nearest < kHalfCell + kFeet + 6.0f ? !hero.wasButtonJump : hero.wasButtonJump;
        return true;
    }
    if (nearest > BotTraps::kMineStandOff + 12.0f) return false;
    // Stopped out of its reach, turned to the field, firing into it.
    b.left = b.right = false;
    if (hero.Direction() != heading) Go(b, heading);
    b.buttonJump = b.up = false;
    b.fire = true;
    return true;
}

// The live traps of the level, in the order the engine made their objects: what
// a search of the engine for each kind would list, found in one walk over the
// objects instead of three (a level of many blocks has tens of thousands of
// components, and every bot looks every frame). The kinds of each class of
// component are asked once and kept.
struct Traps {
    std::vector<Spikes*> spikes;
    std::vector<ProctolSpike*> springSpikes;
    std::vector<MineFieldSign*> signs;
};

enum TrapKind : std::uint8_t { kSpikes = 1, kSpringSpike = 2, kSign = 4 };

std::uint8_t KindsOf(engine::Component* c) {
    struct Line {
        const std::type_info* type = nullptr;
        std::uint8_t kinds = 0;
    };
    // Far more room than a level has classes of component, each class in the
    // first free place from its own; a class that finds no room is asked again
    // each time.
    static std::array<Line, 1024> lines{};
    constexpr std::size_t kTries = 16;
    const std::type_info* type = &typeid(*c);
    const std::size_t home =
        (reinterpret_cast<std::uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 54;
    Line* free = nullptr;
    for (std::size_t i = 0; i < kTries; ++i) {
        Line& line = lines[(home + i) % lines.size()];
        if (line.type == type) return line.kinds;
        if (line.type == nullptr) {
            free = &line;
            break;
        }
    }
    std::uint8_t kinds = 0;
    if (engine::detail::ComponentAs<Spikes>(c) != nullptr) kinds |= kSpikes;
    if (engine::detail::ComponentAs<ProctolSpike>(c) != nullptr) kinds |= kSpringSpike;
    if (engine::detail::ComponentAs<MineFieldSign>(c) != nullptr) kinds |= kSign;
    if (free != nullptr) *free = {type, kinds};
    return kinds;
}

Traps FindTraps(const engine::Engine& e) {
    Traps traps;
    // A level without any of them (none made, not even a template) has none to find.
    if (!LiveCount<Spikes>::AnyAlive() && !LiveCount<ProctolSpike>::AnyAlive() &&
        !LiveCount<MineFieldSign>::AnyAlive())
        return traps;
    for (engine::GameObject* go : e.AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        for (auto& owned : go->components()) {
            engine::Component* c = owned.get();
            if (c == nullptr) continue;
            const std::uint8_t kinds = KindsOf(c);
            if (kinds == 0) continue;
            if (kinds & kSpikes) traps.spikes.push_back(engine::detail::ComponentAs<Spikes>(c));
            if (kinds & kSpringSpike)
                traps.springSpikes.push_back(engine::detail::ComponentAs<ProctolSpike>(c));
            if (kinds & kSign) traps.signs.push_back(engine::detail::ComponentAs<MineFieldSign>(c));
        }
    }
    return traps;
}

}  // namespace

float BotTraps::LandingX(float x, float y, float xI, float yI, float surface) {
    const float drop = y - surface;
    if (drop <= 0.0f) return x;
    const float g = TestMarvadiAnim::GRAVITY;
    const float t = (yI + std::sqrt(yI * yI + 2.0f * g * drop)) / g;
    return x + xI * t;
}

bool BotTraps::Avoid(TestMarvadiAnim& hero, UnitButtons& b) {
    const int heading = Heading(hero, b);
    const Traps traps = FindTraps(engine::Engine::Current());
    if (AvoidSpikes(hero, b, heading, traps.spikes)) return true;
    if (AvoidSpringSpikes(hero, b, heading, traps.springSpikes)) return true;
    return AvoidMines(hero, b, heading, traps.signs);
}
