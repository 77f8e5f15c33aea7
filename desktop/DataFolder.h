#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace hexstars::desktop {

// Makes the data folder when it is not there yet and says, in one message, why it cannot hold
// the stores: it cannot be made, it lies on a file system that holds no files of ours (/proc,
// /sys), or it cannot be entered. None when it is fit to open the stores in.
std::optional<std::string> dataFolderProblem(const std::filesystem::path& folder);

}  // namespace hexstars::desktop
