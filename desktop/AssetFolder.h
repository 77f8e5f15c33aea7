#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hexstars::desktop {

// Whether `root` can serve as the asset root: the folder itself, a readable dictionary file
// "strings.xml", and the folders "pic", "sound" and "fonts". None when it can; otherwise one
// line naming what is missing or damaged.
std::optional<std::string> assetFolderProblem(const std::filesystem::path& root);

// The files of the game's asset table that are missing under `root` (each is then drawn as
// nothing or played as silence), in table order.
std::vector<std::string> missingAssetFiles(const std::filesystem::path& root);

// The asset root to use without --assets: "../share/hexstars/assets" next to the executable's
// folder when that exists (an installed player), else `sourceAssets`, the source tree's folder.
std::filesystem::path defaultAssetRoot(const std::filesystem::path& executable,
                                       const std::filesystem::path& sourceAssets);

}  // namespace hexstars::desktop
