// libFuzzer target: what another device on the local network sends before it is
// a member of anything, an advert's text and the room information it carries,
// and the layer's own messages on a new connection (hello, welcome, refusal,
// expect).
// A room read valid from a text must encode and decode to itself.

#include <cstddef>
#include <cstdint>
#include <string>

#include "session/lan/cf_room.hpp"
#include "session/lan/lan_messages.hpp"
#include "session/rooms/room_info.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string error;
    if (auto advert = lan::ParseAdvert(text, &error)) {
        CFRoom room;
        const std::vector<std::string> members{advert->id};
        room.ApplyRoom(advert->id, advert->roomText, &members);
        // An empty room text leaves the defaults (no name) and is listed as it is;
        // every room read from a text must come back from its own text.
        if (!room.invalidInfo && !advert->roomText.empty()) {
            RoomInfo again;
            again.DecodeGameInfo(room.EncodeGameInfo());
            if (again.invalidInfo || again.EncodeGameInfo() != room.EncodeGameInfo())
                __builtin_trap();
        }
    }
    RoomInfo direct;
    direct.DecodeGameInfo(text);

    if (auto hello = lan::DecodeHello(bytes))
        if (lan::DecodeHello(lan::Encode(*hello)) != hello) __builtin_trap();
    if (auto welcome = lan::DecodeWelcome(bytes))
        if (lan::DecodeWelcome(lan::Encode(*welcome)) != welcome) __builtin_trap();
    if (auto refused = lan::DecodeRefused(bytes))
        if (lan::DecodeRefused(lan::Encode(*refused)) != refused) __builtin_trap();
    if (auto expect = lan::DecodeExpect(bytes))
        if (lan::DecodeExpect(lan::Encode(*expect)) != expect) __builtin_trap();
    return 0;
}
