#pragma once
// The bytes of call batches this peer sent and received, for the connection
// panel's traffic lines. One count per engine (peer).

#include <cstddef>

namespace traffic {
void NoteSent(std::size_t bytes);
void NoteReceived(std::size_t bytes);
std::size_t BytesSent();
std::size_t BytesReceived();
}  // namespace traffic
