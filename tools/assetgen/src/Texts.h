#pragma once

#include <string>

namespace assetgen {

// Writes the display-text dictionary "strings.xml" into `assetRoot`.
bool makeTexts(const std::string& assetRoot);

}  // namespace assetgen
