/*
 * Reads a file as raw bytes through its stream buffer.
 */
#include "desktop/FileText.h"

#include <fstream>
#include <sstream>

namespace hexstars::desktop {

std::optional<std::string> readFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets failbit on `text`, not on `in`, so it gives an empty string.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace hexstars::desktop
