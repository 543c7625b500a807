#include "terrain/shared_text.hpp"

#include <mutex>
#include <set>

namespace {
// Every distinct text once; a set's nodes stay where they are as it grows.
struct Table {
    std::mutex mutex;
    std::set<std::string, std::less<>> texts;
};
Table& TheTable() {
    static Table table;
    return table;
}
}  // namespace

SharedText::SharedText(std::string_view text) {
    if (text.empty()) return;
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.texts.find(text);
    if (it == t.texts.end()) it = t.texts.emplace(text).first;
    text_ = &*it;
}

const std::string& SharedText::Empty() {
    static const std::string empty;
    return empty;
}
