#include "map/transport_call_in.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "ai/decision_delay.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "players/hero_controller.hpp"
#include "players/hero_level_enter_portal.hpp"
#include "vehicles/helicopter_kinds.hpp"
#include "vehicles/hero_transports.hpp"

KAVOX_REGISTER(TransportCallIn) {
    // Only the host says when the extraction helicopter flies in.
    AllowedRPC(t, "SetOffExtractionRPC", &TransportCallIn::SetOffExtractionRPC, RpcRule::HostOnly);
}

void TransportCallIn::SetOffExtractionRPC() {
    Word word;
    word.setOff = true;
    word.extraction = true;
    if (Map* map = Map::Instance()) Heard(*map, word);
}

void TransportCallIn::Heard(Map& map, const Word& word) {
    if (!decision_time::Waits()) {
        Enter(word);
        return;
    }
    Held h;
    // The host runs its word at once, the others a frame or more later: the
    // host's clock sets the moment (run straight, it counts from now).
    h.when.DecideFromCallOrNow();
    h.word = word;
    Hold(map, h);
}

void TransportCallIn::Hold(Map& map, const Held& held) {
    TransportCallIn* in = map.GetComponent<TransportCallIn>();
    if (in == nullptr) in = &map.gameObject().AddComponent<TransportCallIn>();
    in->held_.push_back(held);
}

void TransportCallIn::PackExtractionJoinState(VantorStream& stream) {
    ExtractionJoin join;
    if (const Helicopter* heli = Map::State().newestHelicopter.get()) {
        join.waited = heli->releaseVeksTimeOut;
        if (heli->isEntering || heli->setOffHeard) {
            join.stage = kFlyingIn;
            join.x = heli->x;
            join.y = heli->y;
            join.xI = heli->xI;
            join.yI = heli->yI;
            join.targetX = heli->targetX;
            join.targetY = heli->targetY;
            join.movementM = heli->movementM;
            join.sinCounter = heli->sinCounter;
            join.arriveDelay = heli->arriveDelay;
            join.flight = static_cast<std::uint8_t>(heli->state);
        }
    }
    Map* map = Map::Instance();
    const TransportCallIn* in = map != nullptr ? map->GetComponent<TransportCallIn>() : nullptr;
    if (join.stage != kFlyingIn && in != nullptr)
        for (const Held& h : in->held_)
            if (h.word.extraction && h.when.waiting) {
                // The moment as this peer's clock reads it.
                join.stage = kWordHeld;
                join.at = h.when.at - decision_time::PastMoment(h.when.at, h.when.clock) +
                          decision_time::PastMoment(h.when.at, PID());
            }
    PackStateFields(stream, join);
}

void TransportCallIn::UnpackExtractionJoinState(VantorStream& stream, Helicopter* heli) {
    const ExtractionJoin join = UnpackStateFields(stream, ExtractionJoin{}, StateRead::Refuse,
                                                  "the extraction helicopter's join");
    if (join.stage > kFlyingIn)
        throw WireError("the extraction helicopter's join state waits in no way it waits");
    if (join.stage == kWordHeld && !std::isfinite(join.at))
        throw WireError("the extraction helicopter's join state holds a word for no moment");
    if (join.stage == kFlyingIn) {
        const float flight[] = {join.x,         join.y,          join.xI,
                                join.yI,        join.targetX,    join.targetY,
                                join.movementM, join.sinCounter, join.arriveDelay};
        if (join.flight > static_cast<std::uint8_t>(Helicopter::State::Crashing) ||
            !std::all_of(std::begin(flight), std::end(flight),
                         [](float v) { return std::isfinite(v); }))
            throw WireError("the extraction helicopter's join state flies it in no way it flies");
    }
    if (heli == nullptr) return;
    // (Past 20 s a wait is over, and the title shows after 7.)
    if (std::isfinite(join.waited)) heli->releaseVeksTimeOut = std::clamp(join.waited, 0.0f, 21.0f);
    Map* map = Map::Instance();
    if (join.stage == kFlyingIn) {
        // Mended: a joiner's helicopter used to start its flight at the join,
        // behind the host's all the way.
        heli->setOffHeard = true;
        FlyOnFromJoin(join, *heli);
        return;
    }
    if (join.stage == kWordHeld && map == nullptr) {
        heli->setOffHeard = true;
        return;
    }
    // Still waiting: the host's word comes to this peer as to every other.
    if (join.stage == kWaitsForTheWord) return;
    Held h;
    h.word.setOff = true;
    h.word.extraction = true;
    h.when.waiting = true;
    h.when.clock = Connect::HostID();
    // A moment further off than a word waits starts when a fresh word would.
    const double past = decision_time::PastMoment(join.at, h.when.clock);
    h.when.at = join.at + std::min(0.0, past + static_cast<double>(decision_time::Delay()));
    Hold(*map, h);
}

void TransportCallIn::FlyOnFromJoin(const ExtractionJoin& join, Helicopter& heli) {
    // Within the level and the farthest a helicopter goes past it, and as
    // fast as a helicopter flies.
    constexpr float kBeyond = Helicopter::kFlightEndBeyondLevel + 600.0f, kFastest = 2000.0f;
    const float right = 16.0f * static_cast<float>(Map::Width()) + kBeyond;
    const float top = 16.0f * static_cast<float>(Map::Height()) + kBeyond;
    heli.x = std::clamp(join.x, -kBeyond, right);
    heli.y = std::clamp(join.y, -kBeyond, top);
    heli.targetX = std::clamp(join.targetX, -kBeyond, right);
    heli.targetY = std::clamp(join.targetY, -kBeyond, top);
    heli.xI = std::clamp(join.xI, -kFastest, kFastest);
    heli.yI = std::clamp(join.yI, -kFastest, kFastest);
    // (It steers harder as it lands, up to ten.)
    heli.movementM = std::clamp(join.movementM, 0.0f, 11.0f);
    heli.sinCounter = join.sinCounter;
    heli.arriveDelay = std::clamp(join.arriveDelay, 0.0f, 21.0f);
    heli.state = static_cast<Helicopter::State>(join.flight);
    heli.SetPosition();
}

bool TransportCallIn::Holds(bool byHelicopter, bool byPortal) {
    Map* map = Map::Instance();
    const TransportCallIn* in = map != nullptr ? map->GetComponent<TransportCallIn>() : nullptr;
    if (in == nullptr) return false;
    for (const Held& h : in->held_)
        if (!h.word.setOff && h.word.byHelicopter == byHelicopter && h.word.byPortal == byPortal)
            return true;
    return false;
}

bool TransportCallIn::MaySetOff(bool byHelicopter, bool byPortal, float& waited, bool& announced,
                                bool& told, bool heard, bool extraction) {
    if (Connect::IsOffline()) return HeroController::WaitedForAllPlayers(waited, announced);
    // Every peer counts the wait, for the title it shows after a while; only
    // the host's count, and then its word, sets the way in off. A peer that
    // becomes the host while it waits gives the word itself.
    const bool waitedEnough = HeroController::WaitedForAllPlayers(waited, announced);
    if (waitedEnough && !told && Connect::IsHost()) {
        told = true;
        if (extraction)
            Networking::RPC(PID::TargetAll(),
                            RpcSignature::Static<TransportCallIn>("SetOffExtractionRPC"), false);
        else
            Map::SetOffTransport(byHelicopter, byPortal);
    }
    return heard;
}

void TransportCallIn::LateUpdate() {
    // After every object's step: the way in starts to move on the frame after
    // its moment on every peer, whichever of its objects was made first.
    EnterDue();
}

void TransportCallIn::EnterDue() {
    std::size_t done = 0;
    while (done < held_.size() && held_[done].when.Due()) ++done;
    // Taken off the list first: entering may call another word in.
    const std::vector<Held> due(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(done));
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(done));
    for (const Held& h : due) Enter(h.word);
}

void TransportCallIn::Enter(const Word& word) {
    if (word.setOff) {
        // The way in sets off on each peer's next step, whichever of its
        // objects stepped first on this frame.
        if (word.extraction) {
            // The newest extraction helicopter is the one called down (a
            // replacement for one that crashed is the newest on every peer).
            if (Helicopter* heli = Map::State().newestHelicopter.get()) heli->setOffHeard = true;
        } else if (word.byHelicopter) {
            if (Helicopter* heli = Helicopter::DropOffHeliInstance()) heli->setOffHeard = true;
        } else if (word.byPortal) {
            if (HeroLevelEnterPortal* portal = HeroLevelEnterPortal::instance())
                portal->setOffHeard = true;
        } else if (HeroTransport* truck = HeroTransport::instance()) {
            truck->setOffHeard = true;
        }
        return;
    }
    if (word.byHelicopter) {
        Helicopter* heli = Helicopter::DropOffHeliInstance();
        // A peer the host's word reaches before the hero's load makes the
        // helicopter the load would have made; the hero boards it when its
        // load comes.
        if (heli == nullptr && decision_time::Waits()) heli = Helicopter::CreateDropoffInstance();
        if (heli != nullptr) {
            heli->hostView = word.view;
            heli->Enter({word.start.x, word.start.y}, 0.0f);
            heli->SetToDroppingHerosOff();
        }
    } else if (word.byPortal) {
        if (HeroLevelEnterPortal* portal = HeroLevelEnterPortal::instance())
            portal->EnterLevel(word.start);
    } else if (HeroTransport* truck = HeroTransport::instance()) {
        truck->EnterLevel(word.start);
    }
}
