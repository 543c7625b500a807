#pragma once
// A byte buffer that records are written into one after another and read back
// in the same order. It holds no framing of its own: writer and reader agree on
// the order of the values, and every value carries its type key.

#include <cstdint>
#include <vector>

#include "net/byte_io.hpp"
#include "net/serialize.hpp"
#include "net/wire_value.hpp"

class ObjectResolver;

class VantorStream {
  public:
    // An empty stream in write mode.
    explicit VantorStream(const ObjectResolver* resolver = nullptr)
        : writer_(resolver), resolver_(resolver) {}
    // A stream in read mode over these bytes.
    explicit VantorStream(std::vector<std::uint8_t> bytes, const ObjectResolver* resolver = nullptr)
        : writer_(resolver), bytes_(std::move(bytes)), isWriting_(false), resolver_(resolver) {}

    bool IsWriting() const { return isWriting_; }

    // Appends one record; does nothing in read mode.
    template <class T>
    void Serialize(const T& value) {
        if (isWriting_) wire::Serialize(value, writer_);
    }

    // The next record's value; none in write mode or at the end of the data.
    // Raises WireError on a malformed record.
    WireValue DeserializeNext();

    // A copy of the whole buffer, whatever has been read.
    std::vector<std::uint8_t> ByteArray() const { return isWriting_ ? writer_.bytes() : bytes_; }
    bool Finished() const { return isWriting_ || position_ == bytes_.size(); }

  private:
    WireWriter writer_;
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
    bool isWriting_ = true;
    const ObjectResolver* resolver_;
};
