// Feeds arbitrary bytes to the trigger record reader, as a level file's
// triggers are read: every action kind with its own fields. Any input must end
// in a whole trigger or a LevelRecordError (or the reader's end-of-data error),
// never in a crash, a hang or unbounded memory; a trigger that reads is written
// back and must read back byte for byte the same.

#include <cstddef>
#include <cstdint>
#include <sstream>

#include "fuzz_support.hpp"
#include "map/level_record_error.hpp"
#include "map/record_io.hpp"
#include "triggers/trigger_info.hpp"

namespace {

std::string Write(const TriggerInfo& t) {
    std::ostringstream out;
    LevelRecordWriter w(out);
    t.Serialize(w);
    return std::move(out).str();
}

bool Read(TriggerInfo& t, const std::string& bytes) {
    std::istringstream in(bytes);
    LevelRecordReader r(in);
    try {
        t.Deserialize(r);
    } catch (const std::runtime_error&) {
        return false;  // the record's own refusal or the end of the data
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TriggerInfo trigger;
    if (!Read(trigger, fuzz::Text(data, size))) return 0;
    const std::string again = Write(trigger);
    TriggerInfo back;
    if (!Read(back, again)) fuzz::Fail("a trigger written back is refused");
    if (Write(back) != again) fuzz::Fail("a trigger written back reads back otherwise");
    return 0;
}
