#pragma once
// The one error of the wire serialiser: a value that cannot be written, or bytes
// that are not a well-formed record. The receive paths drop the message it was
// raised for.

#include <stdexcept>

class WireError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
