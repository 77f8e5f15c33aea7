/*
 * Checks how pictures get from PNG files to textures: one texture per path, the size and pixels it
 * reports, its upload to a new surface, and what happens to files that cannot be used. The fixture
 * writes small pictures into a temporary assets folder, and some tests then cut or patch their
 * bytes. A picture that fails still yields a texture, one that is not valid and has no pixels, so
 * the tests tell failures apart by its problem text and the log. Image cache, asset roots and
 * director are shared, so they are put back after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/base/Log.h"
#include "engine/platform/AssetPaths.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/ImageCache.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TempDir.h"

namespace engine::test {
namespace {

class ImageCacheTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AssetPaths::shared().setRoot(dir.path());
        AssetPaths::shared().setRoots({""});
        mkdir(dir.file("pic").c_str(), 0755);
        writePng("pic/star.png", 48, 30);
        // Textures are kept by path, and the tests reuse names such as pic/star.png, so nothing
        // from another test's folder may remain.
        ImageCache::shared().removeAll();
    }
    void TearDown() override {
        ImageCache::shared().removeAll();
        AssetPaths::shared().setRoot("");
        AssetPaths::shared().setRoots({});
        // A test may have handed the director a renderer from its own stack, so the pointer must
        // not stay for the next test.
        director().setRenderer(nullptr);
        EngineFixture::TearDown();
    }
    void writePng(const std::string& name, int width, int height) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 0);
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            // Only red and alpha are set, which makes each pixel opaque with the bytes 200, 0, 0,
            // 255.
            pixels[i] = 200;
            pixels[i + 3] = 255;
        }
        // The writer returns 0 on failure. A failed ASSERT leaves only this helper; the calling
        // test goes on, marked as failed.
        ASSERT_NE(stbi_write_png(dir.file(name).c_str(), width, height, 4, pixels.data(), width * 4), 0);
    }
    TempDir dir;
};

TEST_F(ImageCacheTest, PictureSizeIsReadWithoutDecoding) {
    Texture* texture = ImageCache::shared().load("pic/star.png");
    ASSERT_TRUE(texture->isValid());
    EXPECT_EQ(texture->width(), 48);
    EXPECT_EQ(texture->height(), 30);
    EXPECT_EQ(ImageCache::shared().load("pic/star.png"), texture) << "a picture loads once";
}

TEST_F(ImageCacheTest, PixelsAreDecodedOnDemand) {
    Texture* texture = ImageCache::shared().load("pic/star.png");
    const std::vector<std::uint8_t>& pixels = texture->pixels();
    // Four bytes a pixel: 48 x 30 x 4 = 5760. The first four are red, green, blue and alpha of the
    // first pixel.
    ASSERT_EQ(pixels.size(), 48u * 30u * 4u);
    EXPECT_EQ(pixels[0], 200);
    EXPECT_EQ(pixels[3], 255);
}

TEST_F(ImageCacheTest, MissingPictureIsLoggedOncePerPathAndDrawsNothing) {
    Sprite* a = Sprite::create("pic/missing.png");
    Sprite* b = Sprite::create("pic/missing.png");
    // A missing picture gives a texture that is not valid rather than a null pointer, so a sprite
    // can ask it for size and pixels as usual.
    EXPECT_FALSE(a->texture()->isValid());
    EXPECT_EQ(b->contentSize(), (Size{0, 0}));
    EXPECT_TRUE(a->texture()->pixels().empty());
    EXPECT_EQ(LogBuffer::shared().countOf("ImageCache: missing picture 'pic/missing.png'; drawn as nothing"), 1u);
}

TEST_F(ImageCacheTest, SpriteTakesItsPicturesSize) {
    Sprite* sprite = Sprite::create("pic/star.png");
    EXPECT_EQ(sprite->contentSize(), (Size{48, 30}));
    const unsigned version = sprite->contentVersion();
    sprite->setTexture("pic/missing.png");
    EXPECT_EQ(sprite->contentSize(), (Size{0, 0}));
    // The content version must change with the picture, so that a change can be noticed by
    // comparing numbers.
    EXPECT_NE(sprite->contentVersion(), version);
}

TEST_F(ImageCacheTest, SecondSurfaceReuploadsEveryTexture) {
    NullRenderer renderer;
    director().setRenderer(&renderer);
    ImageCache::shared().load("pic/star.png");
    writePng("pic/other.png", 4, 4);
    Texture* other = ImageCache::shared().load("pic/other.png");
    // Stands for a texture already uploaded to the old surface under the name 7.
    other->setGlName(7);
    ImageCache::shared().load("pic/missing.png");
    renderer.reloadResources();
    EXPECT_EQ(renderer.invalidations, 1);
    EXPECT_EQ(renderer.shaderReloads, 1);
    EXPECT_EQ(renderer.primitiveReinits, 1);
    EXPECT_EQ(renderer.textureUploads, 2) << "only real pictures are uploaded";
    // The old name must be forgotten, as it means nothing on a new surface, while the equal
    // generations show that the upload was noted as done.
    EXPECT_EQ(other->glName(), 0u);
    EXPECT_EQ(other->uploadedGeneration(), other->generation());
    director().resetGlState();
    EXPECT_EQ(renderer.defaultStates, 1);
}

TEST_F(ImageCacheTest, InMemoryTextureChecksItsSize) {
    // The byte count must match the size: 1 x 1 needs 4 bytes and has them, 2 x 2 needs 16 and
    // gets 4.
    Texture* good = Texture::withPixels("dot", 1, 1, {1, 2, 3, 4});
    Texture* bad = Texture::withPixels("bad", 2, 2, {1, 2, 3, 4});
    EXPECT_TRUE(good->isValid());
    EXPECT_EQ(good->pixels().size(), 4u);
    EXPECT_FALSE(bad->isValid());
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(ImageCacheTest, AnEmptyDataChunkDecodesAsIfItWereNotThere) {
    const std::string whole = AssetPaths::shared().readFile("pic/star.png").value_or("");
    ASSERT_GT(whole.size(), 33u);
    // After the signature (8 bytes) and the header chunk (25): an IDAT of no bytes, with its CRC.
    const std::string emptyData("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12);
    // A PNG's data chunks form one stream when joined, so a chunk of no bytes adds nothing to it
    // and the pixels must come out the same.
    dir.write("pic/empty-chunk.png", whole.substr(0, 33) + emptyData + whole.substr(33));
    Texture* plain = ImageCache::shared().load("pic/star.png");
    Texture* padded = ImageCache::shared().load("pic/empty-chunk.png");
    ASSERT_TRUE(padded->isValid());
    EXPECT_EQ(padded->width(), 48);
    EXPECT_EQ(padded->pixels(), plain->pixels());
}

TEST_F(ImageCacheTest, APictureCutShortOrTooLargeIsDrawnAsNothing) {
    const std::string whole = AssetPaths::shared().readFile("pic/star.png").value_or("");
    ASSERT_GT(whole.size(), 45u);
    // The first data chunk claims nearly 2 GB: refused before anything is allocated for it.
    std::string claims = whole;
    // The search finds the chunk's type; its length field is the 4 bytes before that.
    const std::size_t data = claims.find("IDAT") - 4;
    claims.replace(data, 4, std::string("\x7f\xff\xff\x00", 4));
    dir.write("pic/claims.png", claims);
    // The closing chunk takes 12 bytes, so a cut of 20 also removes 8 bytes of the chunk before
    // it: its checksum and the last 4 bytes of data.
    dir.write("pic/cut.png", whole.substr(0, whole.size() - 20));
    // One pixel over the limit on one side only. The file itself is whole, so its size is the sole
    // reason to refuse it.
    writePng("pic/wide.png", Texture::kMaxSide + 1, 1);
    for (const char* name : {"pic/claims.png", "pic/cut.png", "pic/wide.png"}) {
        Texture* texture = ImageCache::shared().load(name);
        EXPECT_FALSE(texture->isValid()) << name;
        EXPECT_TRUE(texture->pixels().empty()) << name;
    }
    EXPECT_EQ(LogBuffer::shared().countOf("Texture: 'pic/wide.png' is 4097 x 1 pixels, more than 4096 a side; drawn as nothing"),
              1u);
}

struct UnusablePicture {
    const char* name;
    const char* problem;
};

// Each file the cache cannot use is named with what it is, once.
TEST_F(ImageCacheTest, APictureThatCannotBeUsedIsLoggedWithWhatItIs) {
    mkdir(dir.file("pic/folder.png").c_str(), 0755);
    // Opening a FIFO that has no writer would normally block, so the kind of file has to be known
    // before it is read.
    ASSERT_EQ(mkfifo(dir.file("pic/fifo.png").c_str(), 0600), 0);
    // The link leads to a device that never runs out of bytes. The answer must come from what the
    // link points at, without reading to an end.
    ASSERT_EQ(symlink("/dev/zero", dir.file("pic/zero.png").c_str()), 0);
    const std::string whole = AssetPaths::shared().readFile("pic/star.png").value_or("");
    // 57 bytes are the signature and header chunk (33) plus two chunks without data (12 each).
    // More than that means there is picture data, and a cut at 45 falls 4 bytes into it.
    ASSERT_GT(whole.size(), 57u);
    // Cut within the data and cut where the file's last chunk begins: both lack their end.
    dir.write("pic/cut.png", whole.substr(0, 45));
    // The last chunk starts with its length, 4 bytes before its type. Everything before that is
    // kept, so the data is complete and only the end mark is absent.
    const std::size_t end = whole.rfind("IEND") - 4;
    dir.write("pic/unended.png", whole.substr(0, end));
    // With its ending the file name has 304 characters, more than the 255 bytes that common file
    // systems allow.
    const std::string longName = "pic/" + std::string(300, 'n') + ".png";
    const std::string cut = "truncated at byte 45";
    const std::string unended = "truncated at byte " + std::to_string(end);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pic/folder.png", "not a regular file"}, {"pic/fifo.png", "not a regular file"},
        {"pic/zero.png", "not a regular file"},   {"pic/cut.png", cut},
        {"pic/unended.png", unended},             {longName, "name too long"},
    };
    for (const auto& [name, problem] : cases) {
        Texture* texture = ImageCache::shared().load(name);
        // The second load must not log the problem again; the count below stays at 1.
        ImageCache::shared().load(name);
        EXPECT_FALSE(texture->isValid()) << name;
        EXPECT_EQ(texture->problem(), problem) << name;
        EXPECT_EQ(LogBuffer::shared().countOf("ImageCache: picture '" + name + "' cannot be used (" + problem +
                                              "); drawn as nothing"),
                  1u)
            << name;
    }
}

TEST_F(ImageCacheTest, ARelativeRootIsResolvedOnceAgainstTheWorkingDirectory) {
    // The working directory belongs to the whole process, so it is kept here and put back before
    // the checks.
    const std::string before = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.path());
    AssetPaths::shared().setRoot(".");
    // Leaving the folder before the load is the point of the test: a root still held as "." would
    // now look for the picture under "/".
    std::filesystem::current_path("/");
    Texture* texture = ImageCache::shared().load("pic/star.png");
    std::filesystem::current_path(before);
    EXPECT_TRUE(texture->isValid()) << texture->problem();
    EXPECT_EQ(AssetPaths::shared().root(), dir.path() + "/");
}

}  // namespace
}  // namespace engine::test
