/*
 * Converts a Sound to and from a RIFF WAVE file held whole in memory. Writing builds the 44-byte
 * header and the samples in one byte buffer and stores it in one go; reading loads the file, walks
 * its chunks and takes the format before the samples. Numbers are put together byte by byte, low
 * byte first, so the result does not depend on the machine's byte order.
 */
#include "tools/assetgen/src/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace assetgen {
namespace {

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(v & 0xFF);
    out.push_back(v >> 8);
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
}

void putTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

uint32_t get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

bool writeWav(const std::string& path, const Sound& sound) {
    const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 1000 samples make 2000 data bytes, and
    // 44 + 2000 - 8 = 2036.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<uint32_t>(sound.rate));
    put32(out, static_cast<uint32_t>(sound.rate * 2));
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (double s : sound.samples) {
        // Without the clamp a sample such as 1.5 would wrap to a negative 16-bit value.
        const double clamped = std::clamp(s, -1.0, 1.0);
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0))));
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool readWav(const std::string& path, Sound& sound) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        std::fprintf(stderr, "assetgen: %s is not a WAV file\n", path.c_str());
        return false;
    }
    int channels = 0;
    int bits = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const size_t size = get32(chunk + 4);
        // A data chunk that claims more than the file holds is read up to the end of the file.
        const size_t available = std::min(size, bytes.size() - pos - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16) {
            channels = get16(chunk + 10);
            sound.rate = static_cast<int>(get32(chunk + 12));
            bits = get16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The format chunk must already have been seen, since it tells how to split the data.
            if (channels < 1 || bits != 16) break;
            const size_t frame = static_cast<size_t>(channels) * 2;
            sound.samples.clear();
            // Stepping a whole frame keeps the first channel; an incomplete last frame is dropped.
            for (size_t i = 0; i + frame <= available; i += frame) {
                sound.samples.push_back(static_cast<int16_t>(get16(chunk + 8 + i)) / 32768.0);
            }
            return true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    std::fprintf(stderr, "assetgen: %s holds no 16-bit PCM data\n", path.c_str());
    return false;
}

}  // namespace assetgen
