#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Classes/host/HostStore.h"

namespace hexstars {

// The Android host's store: each operation calls the static method of the same name on the
// host's store class through the Java VM handed to JNI_OnLoad. The method is looked up on
// every call. A missing class or method, or a host method that throws (the exception is
// cleared and logged), makes reads give false, 0 or no array and writes do nothing.
class JavaHostStore final : public HostStore {
public:
    // `classPath`: slash-separated name of the host's store class.
    explicit JavaHostStore(std::string classPath);

    void saveInt(const std::string& key, int value) override;
    void saveBool(const std::string& key, bool value) override;
    int getInt(const std::string& key, int defaultValue) override;
    bool getBool(const std::string& key, bool defaultValue) override;
    void saveIntArr(const std::string& key, const int* data, int rows, int columns) override;
    std::optional<std::vector<int>> getIntArr(const std::string& key, int rows, int columns) override;

private:
    std::string classPath_;
};

}  // namespace hexstars
