#pragma once
// A network id's payload put into an id already made, as a read id is: the
// session, the owner, the object and the component from their eight bytes, and
// its name and cached object, which do not travel, cleared. Inline: a call's
// arguments are read with it, id after id.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "net/ids.hpp"

namespace wire {

inline constexpr std::size_t kIdPayloadBytes = 8;

namespace detail {
// An id among a call's arguments is read into the one the kept list holds from
// the call before: its payload has a fixed size, checked once, and what does not
// travel (the name, the cached object) is cleared as a read id starts without it.
struct IdInPlace {
    static constexpr std::size_t kBytes = kIdPayloadBytes;
    const std::uint8_t* at;
};
}  // namespace detail

}  // namespace wire

// The fields of an id are private to it; its traits are its friend.
template <>
[[gnu::always_inline]] inline void WireTraits<NID>::Fields(NID& id, wire::detail::IdInPlace& f) {
    id.sid_ = SID(f.at[0]);
    id.ownerID_ = PID(f.at[1]);
    std::memcpy(&id.gameObjectID_, f.at + 2, 4);
    std::memcpy(&id.componentID_, f.at + 6, 2);
    id.objName_.clear();
    id.obj_.Reset(nullptr);
}

namespace wire {
// `payload` holds kIdPayloadBytes bytes, checked by the caller.
KAVOX_WIRE_INLINE void PutIdPayload(const std::uint8_t* payload, NID& id) {
    detail::IdInPlace f{payload};
    WireTraits<NID>::Fields(id, f);
}
}  // namespace wire
