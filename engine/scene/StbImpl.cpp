// The one place the stb libraries' implementations are compiled; every other file includes
// their headers only.
// Every picture the game draws is a PNG; the other decoders would only widen what a damaged
// file can reach.
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
