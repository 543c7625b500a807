/*
 * Turns ints, floats and byte runs into little-endian bytes on a stream and back, with nullable
 * strings handed to Extensions in both directions. On the way in, BytesInputStream can present
 * bytes already in memory as a seekable stream, and LevelRecordReader measures its stream once
 * when it is made. Remaining then compares the current position with that end, and CheckedCount
 * uses the result to refuse counts the data cannot hold. Short or impossible input surfaces as an
 * exception, not as a made-up value.
 */
#include "map/record_io.hpp"

#include <bit>
#include <cstring>
#include <string>

#include "core/extensions/extensions.hpp"
#include "core/framework_errors.hpp"
#include "map/level_record_error.hpp"

// Shifting fixes the byte order whatever the host's own is: 0x01020304 goes out as 04 03 02 01.
void LevelRecordWriter::WriteUInt32(std::uint32_t value) {
    char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                     static_cast<char>((value >> 16) & 0xFF),
                     static_cast<char>((value >> 24) & 0xFF)};
    out_.write(bytes, 4);
}

void LevelRecordWriter::WriteInt32(std::int32_t value) {
    WriteUInt32(static_cast<std::uint32_t>(value));
}

void LevelRecordWriter::WriteSingle(float value) {
    WriteUInt32(std::bit_cast<std::uint32_t>(value));
}

void LevelRecordWriter::WriteBytes(const std::uint8_t* data, std::size_t count) {
    out_.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(count));
}

void LevelRecordWriter::WriteNullableString(const std::optional<std::string>& value) {
    Extensions::WriteNullableString(out_, value);
}

BytesInputStream::Buffer::Buffer(std::string_view bytes) {
    // The buffer is only read: get areas take non-const pointers.
    char* begin = const_cast<char*>(bytes.data());
    setg(begin, begin, begin + bytes.size());
}

std::streambuf::pos_type BytesInputStream::Buffer::seekoff(off_type off, std::ios_base::seekdir dir,
                                                           std::ios_base::openmode which) {
    // The buffer has no put area, so a seek for output alone fails.
    if (!(which & std::ios_base::in)) return pos_type(off_type(-1));
    off_type base = 0;
    if (dir == std::ios_base::cur)
        base = gptr() - eback();
    else if (dir == std::ios_base::end)
        base = egptr() - eback();
    const off_type to = base + off;
    // Landing exactly on the end is allowed, since LevelRecordReader seeks there to measure the
    // stream.
    if (to < 0 || to > egptr() - eback()) return pos_type(off_type(-1));
    setg(eback(), eback() + to, egptr());
    return pos_type(to);
}

std::streambuf::pos_type BytesInputStream::Buffer::seekpos(pos_type pos,
                                                           std::ios_base::openmode which) {
    return seekoff(off_type(pos), std::ios_base::beg, which);
}

// The base is built before buffer_ exists, so it starts with a null buffer, which sets badbit; the
// rdbuf call attaches the real one and clears that state.
BytesInputStream::BytesInputStream(std::string_view bytes) : std::istream(nullptr), buffer_(bytes) {
    rdbuf(&buffer_);
}

LevelRecordReader::LevelRecordReader(std::istream& in) : in_(in) {
    auto here = in_.tellg();
    if (here < 0) throw LevelRecordError("the level data cannot be measured");
    in_.seekg(0, std::ios::end);
    auto end = in_.tellg();
    // Goes back to where the caller left the stream, so measuring consumes nothing. The end is
    // kept as an absolute position, not as a length from here.
    in_.seekg(here);
    end_ = static_cast<std::size_t>(end);
}

std::size_t LevelRecordReader::Remaining() const {
    auto here = in_.tellg();
    // A failed stream counts as having nothing left, so CheckedCount then refuses any count above
    // zero whose items have a minimum size.
    if (here < 0) return 0;
    auto pos = static_cast<std::size_t>(here);
    return pos >= end_ ? 0 : end_ - pos;
}

std::uint8_t LevelRecordReader::ReadByte() {
    int c = in_.get();
    // A stored 0xFF arrives as 255, so it is not mistaken for the end marker.
    if (c == std::char_traits<char>::eof()) throw Corvane::EndOfStreamError();
    return static_cast<std::uint8_t>(c);
}

void LevelRecordReader::ReadBytes(std::uint8_t* data, std::size_t count) {
    if (count == 0) return;
    in_.read(reinterpret_cast<char*>(data), static_cast<std::streamsize>(count));
    if (static_cast<std::size_t>(in_.gcount()) != count) throw Corvane::EndOfStreamError();
}

std::uint32_t LevelRecordReader::ReadUInt32() {
    std::uint8_t b[4];
    ReadBytes(b, 4);
    // Each byte is widened to unsigned first; shifted as a plain int, a high byte of 0x80 or more
    // would run into the sign bit.
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::int32_t LevelRecordReader::ReadInt32() {
    return static_cast<std::int32_t>(ReadUInt32());
}

float LevelRecordReader::ReadSingle() {
    return std::bit_cast<float>(ReadUInt32());
}

std::optional<std::string> LevelRecordReader::ReadNullableString() {
    return Extensions::ReadNullableString(in_);
}

std::size_t LevelRecordReader::CheckedCount(std::int32_t count, std::size_t minBytesEach,
                                            const char* what) const {
    if (count < 0)
        throw LevelRecordError(std::string("negative ") + what + " count " + std::to_string(count));
    auto n = static_cast<std::size_t>(count);
    std::size_t left = Remaining();
    // Dividing avoids the overflow that multiplying count by size could cause. With 10 bytes left
    // and 4 per item, 10 / 4 gives 2, so a count of 3 is refused. A minimum of 0 skips the test
    // and the division by zero.
    if (minBytesEach > 0 && n > left / minBytesEach)
        throw LevelRecordError(std::string("the ") + what + " count " + std::to_string(count) +
                               " does not fit in the " + std::to_string(left) + " bytes left");
    return n;
}
