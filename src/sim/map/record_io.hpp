#pragma once
// The binary reader and writer behind the level records: little-endian ints and
// floats, one-byte booleans and the nullable strings of the saves. The reader
// knows how many bytes are left, so a record can bound every count it reads
// before it allocates anything for it.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

class LevelRecordWriter {
  public:
    explicit LevelRecordWriter(std::ostream& out) : out_(out) {}

    void WriteInt32(std::int32_t value);
    void WriteUInt32(std::uint32_t value);
    void WriteSingle(float value);
    void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
    void WriteByte(std::uint8_t value) { out_.put(static_cast<char>(value)); }
    void WriteBytes(const std::uint8_t* data, std::size_t count);
    void WriteNullableString(const std::optional<std::string>& value);

  private:
    std::ostream& out_;
};

// A seekable input stream over bytes held elsewhere, which must outlive it:
// a record is read from a file's bytes without copying them into a stream.
class BytesInputStream : public std::istream {
  public:
    explicit BytesInputStream(std::string_view bytes);

  private:
    class Buffer : public std::streambuf {
      public:
        explicit Buffer(std::string_view bytes);

      protected:
        pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                         std::ios_base::openmode which) override;
        pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;
    };
    Buffer buffer_;
};

class LevelRecordReader {
  public:
    // The stream must be seekable (a file or a string stream); the bytes from its
    // current position to its end are what this reader may read.
    explicit LevelRecordReader(std::istream& in);

    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    float ReadSingle();
    // Any non-zero byte reads as true.
    bool ReadBoolean() { return ReadByte() != 0; }
    std::uint8_t ReadByte();
    void ReadBytes(std::uint8_t* data, std::size_t count);
    std::optional<std::string> ReadNullableString();

    // Bytes left before the end of the stream.
    std::size_t Remaining() const;
    // A count read from the stream: refuses a negative one and one whose items,
    // each at least minBytesEach long, could not fit in the bytes left.
    std::size_t CheckedCount(std::int32_t count, std::size_t minBytesEach, const char* what) const;

  private:
    std::istream& in_;
    std::size_t end_ = 0;
};
