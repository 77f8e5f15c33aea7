/*
 * Checks the box a label takes from its text and font, with a font at hand and without one. The
 * fixture starts with an empty font cache and an asset root without fonts; tests that need real
 * glyphs first copy the system's DejaVu font into it, and are skipped where the machine has none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <sys/stat.h>

#include "engine/platform/AssetPaths.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/Label.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TempDir.h"

namespace engine::test {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class LabelTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FontCache::shared().clear();
        AssetPaths::shared().setRoot(dir.path());
    }
    void TearDown() override {
        FontCache::shared().clear();
        AssetPaths::shared().setRoot("");
        EngineFixture::TearDown();
    }
    // Reads the system font by its absolute path, although the root is the temporary folder, and
    // stores it under the name the fallback looks for. It must run before a label is created, and
    // false means the test should be skipped.
    bool bundleFont() {
        const std::optional<std::string> font = AssetPaths::shared().readFile(kSystemFont);
        if (!font) return false;
        mkdir(dir.file("fonts").c_str(), 0755);
        dir.write("fonts/DejaVuSans.ttf", *font);
        return true;
    }
    TempDir dir;
};

TEST_F(LabelTest, MissingFontGivesAnEstimatedBoxAndOneLogLine) {
    Label* a = Label::create("1234", "fonts/Marker Felt.ttf", 30);
    Label* b = Label::create("12", "fonts/Marker Felt.ttf", 30);
    EXPECT_EQ(a->font(), nullptr);
    // Without glyphs the width is estimated from the number of characters, so four take twice the
    // room of two.
    EXPECT_FLOAT_EQ(a->contentSize().width, 2 * b->contentSize().width);
    EXPECT_GT(a->contentSize().height, 0);
    std::size_t noFont = 0;
    for (const std::string& line : LogBuffer::shared().lines()) {
        if (line.find("no font for 'fonts/Marker Felt.ttf'") != std::string::npos) ++noFont;
    }
    // Two labels ask for the same missing font, but only the first request may be logged. Other
    // lines are not counted.
    EXPECT_EQ(noFont, 1u);
}

TEST_F(LabelTest, SystemFontNameResolvesToTheBundledFont) {
    if (!bundleFont()) GTEST_SKIP() << "no DejaVu font on this machine";
    // No file of this name is in the assets folder. A system font name is expected to lead to the
    // bundled font quietly, with no log line.
    Label* label = Label::create("Warning", "Arial", 24);
    ASSERT_NE(label->font(), nullptr);
    EXPECT_EQ(label->font()->path(), "fonts/DejaVuSans.ttf");
    EXPECT_TRUE(LogBuffer::shared().lines().empty());
}

TEST_F(LabelTest, TextBoxFollowsTheText) {
    if (!bundleFont()) GTEST_SKIP() << "no DejaVu font on this machine";
    Label* label = Label::create("88", "fonts/DejaVuSans.ttf", 32);
    const Size two = label->contentSize();
    const unsigned version = label->contentVersion();
    label->setText("8888");
    // Digits are equally wide in this font, so twice as many take twice the width; the tolerance
    // of 1 leaves room for rounding.
    EXPECT_NEAR(label->contentSize().width, 2 * two.width, 1.0);
    EXPECT_FLOAT_EQ(label->contentSize().height, two.height);
    EXPECT_NE(label->contentVersion(), version);
    label->setText("88\n88");
    EXPECT_NEAR(label->contentSize().height, 2 * two.height, 1e-3);

    const TextBitmap bitmap = label->font()->rasterise("88", 32);
    // The box may have a fractional width while a bitmap has whole pixels, so it is rounded up to
    // keep the last column.
    EXPECT_EQ(bitmap.width, static_cast<int>(std::ceil(two.width)));
    int inked = 0;
    for (unsigned char a : bitmap.alpha) inked += a > 128;
    EXPECT_GT(inked, 50) << "the glyphs are drawn into the bitmap";
}

}  // namespace
}  // namespace engine::test
