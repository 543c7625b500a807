// Feeds arbitrary bytes to the campaign file reader (the first byte says whether
// they are read as published and as compressed). Any input must end in a whole
// campaign or an error; a campaign that loads is written back as an editable
// file and must read back the same.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "fuzz_support.hpp"
#include "map/campaign.hpp"
#include "map/level_file.hpp"
#include "persistence/file_io.hpp"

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
    const engine::Bytes again = FileIO::SerializeCampaign(*campaign, false, true);
    std::unique_ptr<Campaign> back;
    try {
        back = FileIO::LoadCampaignBytes(again, false, true);
    } catch (const std::exception& e) {
        fuzz::Fail(std::string("a campaign written back is refused: ") + e.what());
    }
    if (back->Length() != campaign->Length())
        fuzz::Fail("a campaign written back has other levels");
    for (int i = 0; i < back->Length(); ++i)
        if (LevelFile::Encode(*back->levels[i]) != LevelFile::Encode(*campaign->levels[i]))
            fuzz::Fail("a level of a campaign written back reads back otherwise");
    return 0;
}
