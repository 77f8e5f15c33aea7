#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hexstars::desktop {

// Whether `root` can serve as the asset root: every file of the game's asset table is there
// and its header readable (a PNG picture, a font that passes FontFileCheck, a WAV or MP3 sound),
// and "strings.xml" is a dictionary file holding every key the game reads. None when it can;
// otherwise one line naming all that is missing or damaged.
std::optional<std::string> assetFolderProblem(const std::filesystem::path& root);

// The asset root to use without --assets: "../share/hexstars/assets" next to the executable's
// folder when that exists (an installed player), else `sourceAssets`, the source tree's folder.
std::filesystem::path defaultAssetRoot(const std::filesystem::path& executable,
                                       const std::filesystem::path& sourceAssets);

}  // namespace hexstars::desktop
