#pragma once
// A network id's payload put into an id already made, as a read id is: the
// session, the owner, the object and the component from their eight bytes, and
// its name and cached object, which do not travel, cleared.

#include <cstddef>
#include <cstdint>

class NID;

namespace wire {

inline constexpr std::size_t kIdPayloadBytes = 8;
// `payload` holds kIdPayloadBytes bytes, checked by the caller.
void PutIdPayload(const std::uint8_t* payload, NID& id);

}  // namespace wire
