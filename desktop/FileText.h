#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace hexstars::desktop {

// The whole content of a file, or none when it cannot be read.
std::optional<std::string> readFileText(const std::filesystem::path& path);

}  // namespace hexstars::desktop
