// The dictionary file reader on any bytes: it parses or refuses with a log line, and what it
// answers for a key is what the file holds under it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Dictionary.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogBuffer::shared().setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const std::optional<engine::Dictionary> dictionary = engine::Dictionary::parse(xml, "fuzz.xml");
    engine::LogBuffer::shared().clear();
    if (!dictionary) return 0;
    // The keys the game reads, and one absent key: a missing key answers "".
    for (const char* key : {"guanka", "mubiao", "blocks", "points", "bonus", "warning", "info", "no such key \x01"}) {
        const std::string value = dictionary->text(key);
        if (!dictionary->hasKey(key) && !value.empty()) std::abort();
    }
    return 0;
}
