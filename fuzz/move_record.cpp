// The move record reader: any text must be refused with a message or read into a record whose
// JSON reads back the same; a read record with few moves is also replayed under the rules.
#include "ui/MoveRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::MoveRecord record;
    std::string error;
    if (!game::MoveRecord::TryParse(text, record, error)) {
        if (error.empty()) std::abort(); // a refusal always says why
        return 0;
    }
    game::MoveRecord again;
    if (!game::MoveRecord::TryParse(record.ToJson(), again, error) || !(again == record)) std::abort();
    if (record.moves.size() <= 24) {
        game::ReplayResult result;
        if (!game::TryReplay(record, result, error) && error.empty()) std::abort();
    }
    return 0;
}
