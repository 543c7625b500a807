#include "map/transport_call_in.hpp"

#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "players/hero_controller.hpp"
#include "players/hero_level_enter_portal.hpp"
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
    TransportCallIn* in = map.GetComponent<TransportCallIn>();
    if (in == nullptr) in = &map.gameObject().AddComponent<TransportCallIn>();
    Held h;
    // The host runs its word at once, the others a frame or more later: the
    // host's clock sets the moment (run straight, it counts from now).
    h.when.DecideFromCallOrNow();
    h.word = word;
    in->held_.push_back(h);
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
