#include "app/world_check.hpp"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"
#include "net/connect.hpp"
#include "net/instantiation_controller.hpp"
#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "net/parented_position.hpp"
#include "net/registry.hpp"
#include "net/sync_controller.hpp"
#include "session/lan/lan_layer.hpp"
#include "units/character_controller.hpp"

namespace app {

namespace {

constexpr const char* kClockTemplate = "World clock";
constexpr const char* kZeroTemplate = "Level zero";

struct Tracked {
    engine::Ref<TestMarvadiAnim> hero;
    std::uint8_t owner = 0;
    float start = 0.0f;
    int nextSecond = 1;
    std::deque<std::pair<float, std::uint64_t>> states;  // stamp, hash, in arrival order
};

struct CheckState {
    bool active = false;
    float levelStart = 0.0f;
    float seconds = 0.0f;
    std::map<std::uint64_t, Tracked> objects;
};
engine::EngineLocal<CheckState> check;

// The state watchers, in the order they began watching.
struct Watchers {
    std::vector<std::pair<const void*, WorldCheck::StateWatcher>> list;
    bool installed = false;
};
engine::EngineLocal<Watchers> watchers;

void Mix(std::uint64_t& h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
}

// An object travels as its network id, and a reference to nothing (or to an
// object without one) arrives as no value at all: both sides hash the id.
void MixObject(std::uint64_t& h, engine::Object* o) {
    const std::uint64_t key = Registry::KeyOf(o ? Registry::GetNID(*o) : NID::NoID());
    Mix(h, &key, sizeof key);
}

}  // namespace

std::uint64_t WorldCheck::HashState(const State& s) {
    std::uint64_t h = 1469598103934665603ull;
    Mix(h, &s.timeStamp, sizeof s.timeStamp);
    for (const WireValue& v : s.values) {
        if (!v.has_value()) {
            MixObject(h, nullptr);
        } else if (auto* o = std::any_cast<engine::Object*>(&v)) {
            MixObject(h, *o);
        } else if (auto* p = std::any_cast<ParentedPosition>(&v)) {
            for (float f : {p->localX, p->localY, p->worldX, p->worldY}) Mix(h, &f, sizeof f);
            MixObject(h, p->parent.get());
        } else if (auto* a = std::any_cast<engine::Vector2>(&v)) {
            Mix(h, &a->x, sizeof a->x);
            Mix(h, &a->y, sizeof a->y);
        } else if (auto* b = std::any_cast<std::uint8_t>(&v)) {
            Mix(h, b, sizeof *b);
        } else if (auto* c = std::any_cast<std::int16_t>(&v)) {
            Mix(h, c, sizeof *c);
        } else if (auto* d = std::any_cast<std::int32_t>(&v)) {
            Mix(h, d, sizeof *d);
        } else if (auto* f = std::any_cast<float>(&v)) {
            Mix(h, f, sizeof *f);
        } else if (auto* t = std::any_cast<bool>(&v)) {
            Mix(h, t, sizeof *t);
        } else {
            const char* name = v.type().name();
            Mix(h, name, std::strlen(name));
        }
    }
    return h;
}

// When its owner's level began: made by every peer as its level begins, so
// that every peer counts each hero's seconds from its own owner's start.
class WorldClock final : public NetworkObject {
    KAVOX_COMPONENT(WorldClock, NetworkObject)

  public:
    std::optional<float> LevelStart() {
        const auto& data = InstantiationData();
        if (data.empty()) return std::nullopt;
        const auto* t = std::any_cast<float>(&data[0]);
        return t ? std::optional<float>(*t) : std::nullopt;
    }
};

// When its owner's level timer stood at zero, on the owner's clock.
class LevelZero final : public NetworkObject {
    KAVOX_COMPONENT(LevelZero, NetworkObject)

  public:
    std::optional<float> ClockAtZero() {
        const auto& data = InstantiationData();
        if (data.empty()) return std::nullopt;
        const auto* t = std::any_cast<float>(&data[0]);
        return t ? std::optional<float>(*t) : std::nullopt;
    }
};

namespace {

void Observe(const State& s, bool /*sent*/) {
    CheckState& c = check.get();
    auto it = c.objects.find(Registry::KeyOf(s.key));
    if (it == c.objects.end()) return;
    it->second.states.emplace_back(s.timeStamp, WorldCheck::HashState(s));
}

// Prints what is known and ends the game when its time is up.
class WorldCheckPrinter final : public engine::Behaviour {
    KAVOX_COMPONENT(WorldCheckPrinter, engine::Behaviour)

  public:
    void Update() override {
        CheckState& c = check.get();
        if (!c.active) return;
        FindHeroes();
        for (auto it = c.objects.begin(); it != c.objects.end();) {
            Tracked& t = it->second;
            while (t.nextSecond <= static_cast<int>(c.seconds)) {
                const float at = t.start + static_cast<float>(t.nextSecond);
                // The moment is settled once a state half a second later is here.
                if (t.states.empty() || t.states.back().first < at + 0.5f) break;
                for (auto& [stamp, hash] : t.states) {
                    if (stamp < at) continue;
                    // A hero made later than this second has nothing to say of it.
                    if (stamp >= at + 1.0f) break;
                    std::printf("world second %d peer %u at %a hash %016" PRIx64 "\n", t.nextSecond,
                                static_cast<unsigned>(t.owner), static_cast<double>(stamp), hash);
                    break;
                }
                while (!t.states.empty() && t.states.front().first < at) t.states.pop_front();
                ++t.nextSecond;
            }
            // A hero gone (dead and cleared away, or its owner left) says no more.
            it = t.hero ? std::next(it) : c.objects.erase(it);
        }
        std::fflush(stdout);
        // The copy ends a second after its level's time once every hero whose
        // owner is still here has printed its last second (another copy's level
        // may have begun a little later), and five seconds after at the latest.
        const float past = Connect::Timef() - c.levelStart - c.seconds;
        bool waiting = false;
        for (auto& [key, t] : c.objects)
            if (t.nextSecond <= static_cast<int>(c.seconds) && Connect::Layer() &&
                Connect::Layer()->FindPeer(PID(t.owner)))
                waiting = true;
        if (past >= 5.0f || (past >= 1.0f && !waiting)) {
            c.active = false;
            std::printf("world done\n");
            if (auto* lan = dynamic_cast<LanLayer*>(Connect::Layer()))
                std::printf(
                    "traffic seconds %.1f calls-sent %zu calls-received %zu bytes-sent %zu "
                    "bytes-received %zu\n",
                    Connect::Timef(), lan->CallsSent(), lan->CallsReceived(), lan->BytesSent(),
                    lan->BytesReceived());
            std::fflush(stdout);
            gameObject().engine().Quit();
        }
    }

  private:
    // The players' heroes whose owner's clock is here, from the frame they appear.
    void FindHeroes() {
        engine::Engine& e = gameObject().engine();
        std::map<std::uint8_t, float> starts;
        for (WorldClock* clock : e.FindObjectsOfType<WorldClock>())
            if (auto start = clock->LevelStart()) starts[clock->Owner().AsByte()] = *start;
        CheckState& c = check.get();
        for (TestMarvadiAnim* hero : e.FindObjectsOfType<TestMarvadiAnim>()) {
            if (!hero->IsHero() || hero->playerNum() < 0 || hero->destroyed) continue;
            auto start = starts.find(hero->Owner().AsByte());
            if (start == starts.end() || c.objects.contains(Registry::KeyOf(hero->Nid()))) continue;
            WorldCheck::Track(*hero, start->second);
        }
    }
};

}  // namespace

void WorldCheck::Register(engine::Engine& e) {
    e.RegisterTemplate(kClockTemplate,
                       [](engine::GameObject& root) { root.AddComponent<WorldClock>(); });
    InstantiationController::AddSpawnable({kClockTemplate, "worldclock"});
    e.RegisterTemplate(kZeroTemplate,
                       [](engine::GameObject& root) { root.AddComponent<LevelZero>(); });
    InstantiationController::AddSpawnable({kZeroTemplate, "levelzero"});
}

void WorldCheck::AnnounceLevelZero(float clockAtZero) {
    engine::Engine& e = engine::Engine::Current();
    Networking::InstantiateBuffered(e.Template(kZeroTemplate), {}, engine::Quaternion::identity(),
                                    {WireValue(clockAtZero)});
}

std::optional<float> WorldCheck::LevelZeroOf(std::uint8_t peer) {
    for (LevelZero* zero : engine::Engine::Current().FindObjectsOfType<LevelZero>())
        if (zero->Owner().AsByte() == peer)
            if (auto at = zero->ClockAtZero()) return at;
    return std::nullopt;
}

std::map<std::uint8_t, float> WorldCheck::LevelZeros() {
    std::map<std::uint8_t, float> out;
    for (LevelZero* zero : engine::Engine::Current().FindObjectsOfType<LevelZero>())
        if (auto at = zero->ClockAtZero()) out.emplace(zero->Owner().AsByte(), *at);
    return out;
}

void WorldCheck::WatchStates(const void* who, StateWatcher watcher) {
    Watchers& w = watchers.get();
    StopWatchingStates(who);
    w.list.emplace_back(who, std::move(watcher));
    if (w.installed) return;
    w.installed = true;
    SyncController::SetStateObserver([](const State& s, bool sent) {
        // A watcher may stop watching meanwhile: the list is copied first.
        const auto list = watchers->list;
        for (const auto& [key, watch] : list) watch(s, sent);
    });
}

void WorldCheck::StopWatchingStates(const void* who) {
    std::erase_if(watchers->list, [who](const auto& w) { return w.first == who; });
}

void WorldCheck::Begin(float levelStart, float seconds) {
    CheckState& c = check.get();
    c.active = true;
    c.levelStart = levelStart;
    c.seconds = seconds;
    c.objects.clear();
    WatchStates(&check.get(), &Observe);
    engine::Engine& e = engine::Engine::Current();
    Networking::InstantiateBuffered(e.Template(kClockTemplate), {}, engine::Quaternion::identity(),
                                    {WireValue(levelStart)});
    e.CreateObject("World check").AddComponent<WorldCheckPrinter>();
}

void WorldCheck::Track(TestMarvadiAnim& hero, float ownerLevelStart) {
    Tracked t;
    t.hero = engine::Ref<TestMarvadiAnim>(&hero);
    t.owner = hero.Owner().AsByte();
    t.start = ownerLevelStart;
    check->objects[Registry::KeyOf(hero.Nid())] = std::move(t);
}

}  // namespace app

KAVOX_REGISTER(app::WorldClock) {}
KAVOX_REGISTER(app::LevelZero) {}
KAVOX_REGISTER(app::WorldCheckPrinter) {}
