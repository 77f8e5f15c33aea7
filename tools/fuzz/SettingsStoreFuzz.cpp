// The settings store's file reader on any bytes, through the desktop's shared keeper. A file it
// reads is a file it can write back and read again unchanged, also while a second writer changes
// another key; a file it refuses is kept aside, never overwritten, and reads give their defaults.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "desktop/store/SharedSettingsFile.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tools/fuzz/FuzzTempDir.h"

namespace {

// The game's header line, so that files written here read as the game's own.
constexpr const char* kHeader = "hexstars-settings 1";

hexstars::fuzz::FuzzTempDir& folder() {
    static hexstars::fuzz::FuzzTempDir dir;
    return dir;
}

// Points `store` at `file` through the desktop's shared keeper, which the caller keeps for as
// long as the store uses it.
[[nodiscard]] std::unique_ptr<hexstars::SharedSettingsFile> useFile(engine::SettingsStore& store, const std::filesystem::path& file) {
    auto keeper = std::make_unique<hexstars::SharedSettingsFile>(file.string(), kHeader, hexstars::SharedSettingsFile::Writing::Now);
    store.setBackend(keeper.get(), file.string(), kHeader);
    return keeper;
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogBuffer::shared().setEcho(false);
    return folder().path().empty() ? 1 : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    folder().clear();
    const std::filesystem::path file = folder().path() / "settings.txt";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    engine::SettingsStore& store = engine::SettingsStore::shared();
    std::unique_ptr<hexstars::SharedSettingsFile> keeper = useFile(store, file);
    const std::filesystem::path aside = file.string() + ".damaged";
    const bool refused = std::filesystem::exists(aside);
    if (refused) {
        // Kept aside exactly as it was, and nothing of it is believed.
        if (readAll(aside) != bytes || !store.entries().empty()) std::abort();
        if (store.getInt("pop_magic_nums", 1) != 1) std::abort();
    }

    const std::map<std::string, int> read = store.entries();
    for (const auto& [key, value] : read) {
        if (!engine::SettingsStore::isValidKey(key) || store.getInt(key, value ^ 1) != value) std::abort();
    }
    if (refused) {
        store.reset();
        engine::LogBuffer::shared().clear();
        return 0;
    }

    // A change written and read back comes back with everything else as it was.
    const int magic = store.getInt("pop_magic_nums", 1);
    const int spent = magic == INT_MIN ? INT_MAX : magic - 1;
    store.setInt("pop_magic_nums", spent);
    if (!store.flush()) std::abort();
    keeper = useFile(store, file);
    std::map<std::string, int> expected = read;
    expected["pop_magic_nums"] = spent;
    if (store.entries() != expected) std::abort();

    // Another writer of the same file: each sees the other's keys, and neither flush loses one.
    engine::SettingsStore other;
    const std::unique_ptr<hexstars::SharedSettingsFile> otherKeeper = useFile(other, file);
    const int refreshes = store.getInt("pop_refreash_nums", 1) ^ 1;
    other.setInt("pop_refreash_nums", refreshes);
    if (!other.flush() || store.getInt("pop_refreash_nums", 1) != refreshes) std::abort();
    store.setInt("pop_magic_nums", magic);
    if (!store.flush()) std::abort();
    expected["pop_magic_nums"] = magic;
    expected["pop_refreash_nums"] = refreshes;
    if (store.entries() != expected || other.entries() != expected) std::abort();
    store.reset();
    engine::LogBuffer::shared().clear();
    return 0;
}
