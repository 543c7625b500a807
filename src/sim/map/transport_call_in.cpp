#include "map/transport_call_in.hpp"

#include "map/map.hpp"
#include "players/hero_level_enter_portal.hpp"
#include "vehicles/hero_transports.hpp"

KAVOX_REGISTER(TransportCallIn) {}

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
        if (h.word.byHelicopter == byHelicopter && h.word.byPortal == byPortal) return true;
    return false;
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
