#include "net/vantor_stream.hpp"

#include <span>

WireValue VantorStream::DeserializeNext() {
    if (isWriting_ || position_ >= bytes_.size()) return {};
    WireReader r(std::span<const std::uint8_t>(bytes_).subspan(position_), resolver_);
    // On a malformed record the stream moves to its end: nothing after it can be
    // trusted, and a caller reading in a loop stops.
    try {
        WireValue v = TypeSerializer::Instance().Deserialize(r);
        position_ += r.position();
        return v;
    } catch (...) {
        position_ = bytes_.size();
        throw;
    }
}
