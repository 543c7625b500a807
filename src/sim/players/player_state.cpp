// The packed states a joining or resyncing peer receives: the hero
// controller's (from the host) and each player's (from the slot's owner).

#include <any>

#include "net/vantor_stream.hpp"
#include "net/wire_error.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

namespace {
template <class T>
T Take(VantorStream& s, const char* what) {
    WireValue v = s.DeserializeNext();
    if (const T* p = std::any_cast<T>(&v)) return *p;
    throw WireError(std::string("a players' state record holds no ") + what);
}
}  // namespace

VantorStream& HeroController::PackState(VantorStream& stream) {
    stream.Serialize(Slots().checkPointStart);
    stream.Serialize(veksHaveBeenReleased);
    stream.Serialize(beginRoundAtTimeStamp);
    stream.Serialize(timeStampSet);
    stream.Serialize(Slots().checkPointStart);
    stream.Serialize(static_cast<std::int32_t>(Slots().currentCheckPointID));
    return NetworkObject::PackState(stream);
}

VantorStream& HeroController::UnpackState(VantorStream& stream) {
    const engine::Vector2 start = Take<engine::Vector2>(stream, "checkpoint");
    if (Take<bool>(stream, "release flag")) SetVeksReleased(true);
    beginRoundAtTimeStamp = Take<float>(stream, "start time");
    timeStampSet = Take<bool>(stream, "start time flag");
    const engine::Vector2 again = Take<engine::Vector2>(stream, "checkpoint");
    const int id = Take<std::int32_t>(stream, "checkpoint id");
    (void)start;
    SetCheckPointInternal(again, id);
    return NetworkObject::UnpackState(stream);
}

VantorStream& Player::PackState(VantorStream& stream) {
    stream.Serialize(static_cast<std::int32_t>(Lives()));
    stream.Serialize(static_cast<engine::Object*>(character.get()));
    stream.Serialize(firstDeployment);
    return NetworkObject::PackState(stream);
}

VantorStream& Player::UnpackState(VantorStream& stream) {
    const int received = Take<std::int32_t>(stream, "lives");
    WireValue unit = stream.DeserializeNext();
    const bool first = Take<bool>(stream, "deployment flag");
    lives = std::max(0, received);
    TestMarvadiAnim* hero = nullptr;
    if (const auto* o = std::any_cast<engine::Object*>(&unit))
        hero = dynamic_cast<TestMarvadiAnim*>(*o);
    // Only a hero of this player's own peer becomes its character.
    if (hero == nullptr || hero->Owner() == Owner()) character = engine::Ref<TestMarvadiAnim>(hero);
    firstDeployment = first;
    return NetworkObject::UnpackState(stream);
}
