// Checks the committed asset folder against the asset table the game uses: every file the game
// can ask for is there, pictures decode at the sizes the layout places them by, sounds are what
// their extension says, the fonts carry TrueType outlines and the text dictionary has its keys.

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/AssetTable.h"

namespace {

const std::string kRoot = HEXSTARS_ASSET_ROOT;

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream file(kRoot + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> pathsEndingWith(std::initializer_list<const char*> tails) {
    std::vector<std::string> paths;
    for (const char* path : hexstars::kAssetPaths) {
        for (const char* tail : tails) {
            if (endsWith(path, tail)) paths.emplace_back(path);
        }
    }
    return paths;
}

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// An RGBA picture decoded from the asset folder; empty when it does not decode.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    explicit Picture(const std::string& path) {
        const std::vector<uint8_t> bytes = readFile(path);
        int channels = 0;
        unsigned char* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                      &width, &height, &channels, 4);
        if (pixels == nullptr) return;
        rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
        stbi_image_free(pixels);
    }
    bool ok() const { return !rgba.empty(); }
    uint8_t alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
    int opaquePixels() const {
        int count = 0;
        for (size_t i = 3; i < rgba.size(); i += 4) count += rgba[i] > 16 ? 1 : 0;
        return count;
    }
};

TEST(AssetTable, PathsAreUniqueAndSizedPicturesAreListed) {
    std::set<std::string> seen;
    for (const char* path : hexstars::kAssetPaths) {
        EXPECT_TRUE(seen.insert(path).second) << "listed twice: " << path;
    }
    std::set<std::string> sized;
    for (const hexstars::PictureSize& entry : hexstars::kPictureSizes) {
        EXPECT_TRUE(seen.count(entry.path)) << "sized but not an asset path: " << entry.path;
        EXPECT_TRUE(sized.insert(entry.path).second) << "sized twice: " << entry.path;
    }
}

TEST(AssetFiles, EveryListedFileExists) {
    std::string missing;
    for (const char* path : hexstars::kAssetPaths) {
        if (readFile(path).empty()) missing += std::string("\n  ") + path;
    }
    EXPECT_TRUE(missing.empty()) << "missing or empty under " << kRoot << ":" << missing;
}

// A file system that folds case would find "pic/S1.png" for "pic/s1.png"; the phone's asset
// store does not, so each name must be in its folder letter for letter.
TEST(AssetFiles, NamesMatchCaseExactly) {
    std::string mismatched;
    for (const char* path : hexstars::kAssetPaths) {
        const std::filesystem::path full = std::filesystem::path(kRoot) / path;
        std::error_code error;
        bool found = false;
        for (const auto& entry : std::filesystem::directory_iterator(full.parent_path(), error)) {
            found = found || entry.path().filename() == full.filename();
        }
        if (!found) mismatched += std::string("\n  ") + path;
    }
    EXPECT_TRUE(mismatched.empty()) << "no file with exactly this name:" << mismatched;
}

TEST(Pictures, EveryPictureDecodesAndShowsSomething) {
    for (const std::string& path : pathsEndingWith({".png"})) {
        SCOPED_TRACE(path);
        const Picture picture(path);
        ASSERT_TRUE(picture.ok()) << stbi_failure_reason();
        EXPECT_GT(picture.opaquePixels(), picture.width * picture.height / 50)
            << "almost fully transparent";
    }
}

// The best score is drawn on the plate at x 128 in the main menu and at x 150 in the game, where
// the caption covers the plate up to x 62 (its 90 points from x 5 over a plate at x 2 scaled by
// 1.5). The number sits in the middle of the well's part that shows on each screen.
TEST(Pictures, TheBestScorePlatesWellIsCentredOnTheNumberOnBothScreens) {
    const Picture plate("pic/maxscore.png");
    ASSERT_TRUE(plate.ok());
    // The well is the plate's darkest run along its middle row (the rounded ends, not opaque,
    // are left out).
    const int row = plate.height / 2;
    auto luma = [&](int x) {
        const uint8_t* p = &plate.rgba[(static_cast<size_t>(row) * plate.width + x) * 4];
        return p[3] < 250 ? 255.0 : 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    };
    double darkest = 255;
    for (int x = 0; x < plate.width; ++x) darkest = std::min(darkest, luma(x));
    int left = -1, right = -1;
    for (int x = 0; x < plate.width; ++x) {
        if (luma(x) > darkest + 10) continue;
        if (left < 0) left = x;
        right = x;
    }
    ASSERT_GE(left, 0);
    EXPECT_NEAR((left + right + 1) / 2.0, 128, 3) << "menu: well from x " << left << " to " << right;
    const double gameCaptionEnd = (5 + 90 - 2) / 1.5;
    EXPECT_NEAR((std::max<double>(left, gameCaptionEnd) + right + 1) / 2, 150, 3) << "game: well from x " << left << " to " << right;
}

TEST(Pictures, SizesMatchTheLayout) {
    for (const hexstars::PictureSize& entry : hexstars::kPictureSizes) {
        SCOPED_TRACE(entry.path);
        const Picture picture(entry.path);
        ASSERT_TRUE(picture.ok());
        EXPECT_EQ(picture.width, entry.width);
        EXPECT_EQ(picture.height, entry.height);
    }
}

// Tiles stand on a hexagonal grid with a column pitch of 24 * sqrt(3) and a row pitch of 36:
// each picture must be a hexagon of circumradius 24 (41.6 x 48), and the cell frame and row cap
// must match it.
TEST(Pictures, StarTilesFitTheBoardGrid) {
    const double hexWidth = 24 * std::sqrt(3.0);
    for (const char* path : {"pic/s1.png", "pic/s2.png", "pic/s3.png", "pic/s4.png", "pic/s5.png",
                             "pic/s1B.png", "pic/s2B.png", "pic/s3B.png", "pic/s4B.png",
                             "pic/s5B.png", "pic/biankuang.png", "pic/hui.png"}) {
        SCOPED_TRACE(path);
        const Picture tile(path);
        ASSERT_TRUE(tile.ok());
        EXPECT_EQ(tile.height, 48);
        EXPECT_GE(tile.width, hexWidth);
        EXPECT_LE(tile.width, hexWidth + 4);
        // Pointy top: the top corners of the picture are outside the hexagon.
        EXPECT_LT(tile.alpha(0, 0), 16);
        EXPECT_LT(tile.alpha(tile.width - 1, 0), 16);
        const bool filled = std::string(path).rfind("pic/s", 0) == 0;
        if (filled) {
            EXPECT_GT(tile.alpha(tile.width / 2, tile.height / 2), 16);
        }
    }
}

// The target stamp moves from (240, 400) by (180, 140) and stays there, centred at (420, 540)
// on the 480 x 800 screen.
TEST(Pictures, TargetStampStaysOnScreenAfterItsMove) {
    const Picture stamp("pic/ggsuccess.png");
    ASSERT_TRUE(stamp.ok());
    EXPECT_LE(420 + stamp.width / 2.0, 480.0);
    EXPECT_LE(540 + stamp.height / 2.0, 800.0);
}

TEST(Pictures, BackgroundsSpanTheScreen) {
    for (const char* path : {"pic/mainbackS.png", "pic/mainbackbottom.png", "pic/guoguan.png"}) {
        SCOPED_TRACE(path);
        const Picture picture(path);
        ASSERT_TRUE(picture.ok());
        EXPECT_EQ(picture.width, 480);
    }
    const Picture sky("pic/mainbackS.png");
    EXPECT_EQ(sky.height, 800);
    EXPECT_EQ(sky.opaquePixels(), sky.width * sky.height) << "the sky must cover the screen";
}

TEST(Sounds, WavFilesArePcmWithQuietEnds) {
    for (const std::string& path : pathsEndingWith({".wav", ".WAV"})) {
        SCOPED_TRACE(path);
        const std::vector<uint8_t> bytes = readFile(path);
        ASSERT_GE(bytes.size(), 44u);
        ASSERT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
        ASSERT_EQ(std::memcmp(bytes.data() + 8, "WAVE", 4), 0);
        ASSERT_EQ(std::memcmp(bytes.data() + 12, "fmt ", 4), 0);
        EXPECT_EQ(le16(bytes.data() + 20), 1) << "not PCM";
        const int channels = le16(bytes.data() + 22);
        const uint32_t rate = le32(bytes.data() + 24);
        EXPECT_EQ(le16(bytes.data() + 34), 16) << "not 16-bit";
        ASSERT_EQ(std::memcmp(bytes.data() + 36, "data", 4), 0);
        const uint32_t dataBytes = le32(bytes.data() + 40);
        ASSERT_EQ(bytes.size(), 44u + dataBytes);
        const size_t frames = dataBytes / (2u * channels);
        ASSERT_GT(frames, 0u);
        EXPECT_LT(static_cast<double>(frames) / rate, 2.5) << "effects are short";
        auto sample = [&](size_t frame) {
            return static_cast<int16_t>(le16(bytes.data() + 44 + frame * 2 * channels));
        };
        EXPECT_LT(std::abs(sample(0)), 330) << "starts with a click";
        EXPECT_LT(std::abs(sample(frames - 1)), 330) << "ends with a click";
    }
}

TEST(Sounds, Mp3FilesStartWithAnMpegFrame) {
    for (const std::string& path : pathsEndingWith({".mp3"})) {
        SCOPED_TRACE(path);
        const std::vector<uint8_t> bytes = readFile(path);
        ASSERT_GE(bytes.size(), 4u);
        const bool id3 = std::memcmp(bytes.data(), "ID3", 3) == 0;
        const bool frameSync = bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
        EXPECT_TRUE(id3 || frameSync) << "not an MP3 stream";
        EXPECT_NE(std::memcmp(bytes.data(), "RIFF", 4), 0) << "a WAV file named .mp3";
    }
}

TEST(Fonts, FontFilesHaveTrueTypeOutlinesForEveryPrintableLetter) {
    for (const std::string& path : pathsEndingWith({".ttf"})) {
        SCOPED_TRACE(path);
        const std::vector<uint8_t> bytes = readFile(path);
        ASSERT_GE(bytes.size(), 12u);
        EXPECT_EQ(le32(bytes.data()), 0x00000100u) << "not TrueType (glyf) outlines";
        stbtt_fontinfo font;
        ASSERT_TRUE(stbtt_InitFont(&font, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)));
        std::string lacking;
        for (int c = 33; c < 127; ++c) {
            const int glyph = stbtt_FindGlyphIndex(&font, c);
            if (glyph == 0 || stbtt_IsGlyphEmpty(&font, glyph)) lacking += static_cast<char>(c);
        }
        EXPECT_TRUE(lacking.empty()) << "no outline for: " << lacking;
    }
}

// Reads the engine's dictionary format: a root <dict> whose children alternate <key> and
// <string>. Fails the test on anything else.
std::map<std::string, std::string> readDictionary(const std::string& path) {
    const std::vector<uint8_t> bytes = readFile(path);
    const std::string xml(bytes.begin(), bytes.end());
    std::map<std::string, std::string> entries;
    size_t pos = xml.find("<dict>");
    EXPECT_NE(pos, std::string::npos) << "no <dict> root";
    if (pos == std::string::npos) return entries;
    pos += 6;
    auto skipSpace = [&] {
        while (pos < xml.size() && std::isspace(static_cast<unsigned char>(xml[pos]))) ++pos;
    };
    auto element = [&](const std::string& tag, std::string& text) {
        skipSpace();
        const std::string open = "<" + tag + ">";
        const std::string close = "</" + tag + ">";
        if (xml.compare(pos, open.size(), open) != 0) return false;
        const size_t end = xml.find(close, pos);
        if (end == std::string::npos) return false;
        text = xml.substr(pos + open.size(), end - pos - open.size());
        pos = end + close.size();
        return true;
    };
    std::string key;
    std::string value;
    while (element("key", key)) {
        EXPECT_TRUE(element("string", value)) << "key '" << key << "' has no <string> after it";
        EXPECT_TRUE(entries.emplace(key, value).second) << "key '" << key << "' twice";
    }
    skipSpace();
    EXPECT_EQ(xml.compare(pos, 7, "</dict>"), 0) << "unexpected content at offset " << pos;
    return entries;
}

TEST(Texts, DictionaryHasEveryKeyTheGameReads) {
    const std::map<std::string, std::string> entries = readDictionary("strings.xml");
    for (const char* key : hexstars::kStringKeys) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(entries.count(key));
        EXPECT_FALSE(entries.at(key).empty());
    }
}

// The game joins the texts with numbers and nothing in between ("Level 3",
// "12 stars 720 points", "Bonus 1820"), so the spaces must be inside the texts.
TEST(Texts, JoinedTextsKeepTheirSpaces) {
    std::map<std::string, std::string> entries = readDictionary("strings.xml");
    EXPECT_EQ(entries["guanka"].back(), ' ');
    EXPECT_EQ(entries["blocks"].front(), ' ');
    EXPECT_EQ(entries["blocks"].back(), ' ');
    EXPECT_EQ(entries["points"].front(), ' ');
    EXPECT_EQ(entries["bonus"].back(), ' ');
}

}  // namespace
