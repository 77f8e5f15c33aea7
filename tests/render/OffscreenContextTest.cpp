/*
 * Checks the offscreen GL target that render tests draw into: the sizes it refuses, the row order
 * of its read-back, and the PNG files it writes. The context comes from RenderTest. Failures show
 * in return values and in the shared LogBuffer, so a test clears that buffer before the calls
 * whose messages it counts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/render/egl/PngFile.h"
#include "tests/render/RenderFixture.h"

namespace engine {
namespace {

class OffscreenContextTest : public RenderTest {};

TEST_F(OffscreenContextTest, RefusesUnusableSizesWithAMessage) {
    LogBuffer::shared().clear();
    EXPECT_EQ(OffscreenContext::create(0, 100), nullptr);
    EXPECT_EQ(OffscreenContext::create(100, -1), nullptr);
    EXPECT_FALSE(context().resize(0, 10));
    EXPECT_EQ(context().width(), 480);
    std::size_t messages = 0;
    for (const std::string& line : LogBuffer::shared().lines()) messages += line.find("not usable") != std::string::npos;
    // One message for each refused call: two from create and one from resize.
    EXPECT_EQ(messages, 3u);
}

TEST_F(OffscreenContextTest, ReadsBackWhatWasDrawnTopRowFirst) {
    setWindow(64, 32);
    context().makeCurrent();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The bottom half red: GL rows count from the bottom, the read-back from the top.
    glEnable(GL_SCISSOR_TEST);
    // GL rows 0 to 15 become picture rows 16 to 31, so row 2 is blue and row 30 red.
    glScissor(0, 0, 64, 16);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const Picture picture = read();
    ASSERT_EQ(picture.rgba.size(), 64u * 32 * 4);
    EXPECT_TRUE(picture.at(10, 2).near({0, 0, 255, 255}, 0)) << "top row";
    EXPECT_TRUE(picture.at(10, 30).near({255, 0, 0, 255}, 0)) << "bottom row";
}

TEST_F(OffscreenContextTest, WritesPngFilesAndReportsUnwritablePaths) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "hexstars-render-test";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "frame.png").string();
    // A frame.png left by an earlier run could satisfy the size check below.
    std::filesystem::remove(path);
    EXPECT_TRUE(context().writePng(path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);

    LogBuffer::shared().clear();
    EXPECT_FALSE(context().writePng((folder / "missing-folder" / "frame.png").string()));
    // A 2 x 2 picture needs 16 bytes, so 3 are refused; with the missing folder that makes two log
    // lines.
    EXPECT_FALSE(writePngFile(path, 2, 2, std::vector<std::uint8_t>(3)));
    EXPECT_EQ(LogBuffer::shared().lines().size(), 2u);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
