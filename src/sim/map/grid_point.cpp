/*
 * Turns grid points into text and back, lists their wire fields, and shifts loaded cells to record
 * cells by the offsets Map holds. Reading text is strict: whatever does not parse gives a null
 * pointer, not a default cell.
 */
#include "map/grid_point.hpp"

#include <cctype>
#include <charconv>

#include "map/map.hpp"
#include "net/wire_fields.hpp"
#include "net/wire_registration.hpp"

template <class Self, class F>
void WireTraits<GridPoint>::Fields(Self& p, F& f) {
    f.Payload("row", p.row);
    f.Payload("collumn", p.collumn);
}
KAVOX_WIRE_RECORD_CODE(GridPoint);

std::int32_t GridPoint::CollumnAdjusted() const {
    return Map::startFromSuperCheckPoint() ? collumn - Map::lastXLoadOffset() : collumn;
}

std::int32_t GridPoint::RowAdjusted() const {
    return Map::startFromSuperCheckPoint() ? row - Map::lastYLoadOffset() : row;
}

GridPointPtr GridPoint::Adjusted() {
    if (Map::startFromSuperCheckPoint())
        return New(collumn - Map::lastXLoadOffset(), row - Map::lastYLoadOffset());
    // The lock fails for a point that no shared_ptr owns, such as one on the stack, and the copy
    // below serves instead.
    if (auto self = weak_from_this().lock()) return self;
    return New(collumn, row);
}

std::string GridPoint::ToString() const {
    return "C:" + std::to_string(collumn) + " R:" + std::to_string(row);
}

namespace {

// A decimal int with an optional sign; white space around it is allowed.
bool ParseInt(std::string_view text, std::int32_t& out) {
    auto isSpace = [](char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    if (text.empty()) return false;
    // std::from_chars accepts a minus but no plus, so one plus is dropped first.
    if (text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up, so "12x" fails, as does a number too large for 32 bits.
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

GridPointPtr GridPoint::FromString(const std::optional<std::string>& str) {
    if (!str || str->empty()) return nullptr;
    const std::string& s = *str;
    // For "C:12 R:3" these are 1, 4 and 6, so the column is read from "12" and the row from "3".
    // The letters themselves are not checked.
    auto a = s.find(':');
    auto b = s.find(' ');
    auto k = s.rfind(':');
    if (a == std::string::npos || b == std::string::npos || b <= a) return nullptr;
    std::int32_t c = 0, r = 0;
    if (!ParseInt(std::string_view(s).substr(a + 1, b - a - 1), c)) return nullptr;
    if (!ParseInt(std::string_view(s).substr(k + 1), r)) return nullptr;
    return New(c, r);
}

std::string GridPos::ToString() const {
    return "(" + std::to_string(c) + ", " + std::to_string(r) + ")";
}
