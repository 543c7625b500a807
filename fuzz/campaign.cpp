// Feeds arbitrary bytes to the campaign record reader: a name, a tie-break level
// and a run of level records. Any input must end in a whole campaign or a
// record error; a campaign that loads is written back and must read back the same.

#include <cstddef>
#include <cstdint>
#include <sstream>

#include "core/framework_errors.hpp"
#include "fuzz_support.hpp"
#include "map/campaign.hpp"
#include "map/level_record_error.hpp"
#include "map/record_io.hpp"

namespace {

std::string Write(const Campaign& campaign) {
    std::ostringstream out;
    LevelRecordWriter writer(out);
    campaign.Serialize(writer);
    return std::move(out).str();
}

// The campaign of these bytes, or false when they are refused.
bool Read(const std::string& bytes, Campaign& campaign) {
    std::istringstream in(bytes);
    LevelRecordReader reader(in);
    try {
        campaign.Deserialize(reader);
        return true;
    } catch (const LevelRecordError&) {
    } catch (const Corvane::EndOfStreamError&) {
    } catch (const Corvane::FormatError&) {
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Campaign campaign;
    if (!Read(fuzz::Text(data, size), campaign)) return 0;
    const std::string again = Write(campaign);
    Campaign back;
    if (!Read(again, back)) fuzz::Fail("a campaign written back is refused");
    if (Write(back) != again) fuzz::Fail("a campaign written back reads back otherwise");
    return 0;
}
