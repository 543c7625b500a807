// Feeds arbitrary bytes to the readers of the saves: the options XML ('o'), the
// progress XML ('p'), or (any other first byte) an enciphered progress file.
// Any input must end in a record or an error; a record that loads is written
// back and must read back the same.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "fuzz_support.hpp"
#include "persistence/file_io.hpp"
#include "persistence/player_options.hpp"
#include "persistence/player_progress.hpp"

namespace {

template <class Record>
void RoundTrip(std::span<const std::uint8_t> bytes) {
    std::unique_ptr<Record> record;
    try {
        record = Record::FromXml(bytes);
    } catch (const std::exception&) {
        return;
    }
    const engine::Bytes again = record->ToXml();
    try {
        if (Record::FromXml(again)->ToXml() != again)
            fuzz::Fail("a save written back reads back otherwise");
    } catch (const std::exception& e) {
        fuzz::Fail(std::string("a save written back is refused: ") + e.what());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    if (data[0] == 'o') {
        RoundTrip<PlayerOptions>(rest);
    } else if (data[0] == 'p') {
        RoundTrip<PlayerProgress>(rest);
    } else {
        engine::Bytes plain;
        try {
            plain = FileIO::DecryptBlob(rest, FileIO::kDefaultSaveKey);
        } catch (const std::exception&) {
            return 0;
        }
        RoundTrip<PlayerProgress>(plain);
    }
    return 0;
}
