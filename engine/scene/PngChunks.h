#pragma once

#include <optional>
#include <string>

namespace engine {

// PNG bytes made ready for stb_image, whose decoder trusts two things it should not:
//  - a chunk's declared length, for which it allocates before it reads (a few bytes can ask for
//    gigabytes): a chunk that runs past the end of the file makes the file refused here;
//  - an empty IDAT chunk, which it copies out of a buffer it has not made yet (a null pointer):
//    such chunks carry no picture data and are left out.
// What follows the IEND chunk is left out too, as the decoder never reads it. None when the
// bytes are not a PNG file or a chunk is cut short.
std::optional<std::string> pngForDecoding(const std::string& bytes);

// What keeps `bytes` from being a whole PNG file: "not a PNG picture", or "truncated at byte N"
// (N the file's length) when a chunk runs past the end or the IEND chunk never comes; none for
// a whole file.
std::optional<std::string> pngDamage(const std::string& bytes);

}  // namespace engine
