// Feeds arbitrary bytes to the campaign file reader (the first byte says whether
// they are read as published and as compressed). Any input must end in a whole
// campaign or an error. A campaign that loads is written as an editable file and
// read again, twice: the two must agree (the first pass may settle what the XML
// cannot tell apart, as in the level target).

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "fuzz_support.hpp"
#include "map/campaign.hpp"
#include "persistence/file_io.hpp"
#include "persistence/level_xml.hpp"

namespace {
std::unique_ptr<Campaign> ThroughFile(Campaign& campaign) {
    const engine::Bytes file = FileIO::SerializeCampaign(campaign, false, true);
    try {
        return FileIO::LoadCampaignBytes(file, false, true);
    } catch (const std::exception& e) {
        fuzz::Fail(std::string("a campaign written back is refused: ") + e.what());
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool encrypted = (data[0] & 1) != 0;
    const bool compressed = (data[0] & 2) != 0;
    std::unique_ptr<Campaign> campaign;
    try {
        campaign = FileIO::LoadCampaignBytes(std::span(data + 1, size - 1), encrypted, compressed);
    } catch (const std::exception&) {
        return 0;
    }
    std::unique_ptr<Campaign> once = ThroughFile(*campaign);
    std::unique_ptr<Campaign> twice = ThroughFile(*once);
    if (persistence::CampaignToXml(*twice) != persistence::CampaignToXml(*once) ||
        persistence::CampaignHeaderToXml(*twice->header) !=
            persistence::CampaignHeaderToXml(*once->header))
        fuzz::Fail("a campaign written back reads back otherwise");
    return 0;
}
