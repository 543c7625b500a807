#pragma once
// Byte helpers for the level record tests.

#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "map/record_io.hpp"

namespace map_test {

// "0A ff 01" -> bytes; spaces and line breaks are ignored.
inline std::string Hex(const std::string& text) {
    std::string out, digits;
    for (char ch : text)
        if (std::isxdigit(static_cast<unsigned char>(ch))) digits += ch;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    return out;
}

template <class Record>
std::string Write(const Record& record) {
    std::ostringstream out;
    LevelRecordWriter writer(out);
    record.Serialize(writer);
    return std::move(out).str();
}

template <class Record>
void Read(Record& record, const std::string& bytes) {
    std::istringstream in(bytes);
    LevelRecordReader reader(in);
    record.Deserialize(reader);
}

}  // namespace map_test
