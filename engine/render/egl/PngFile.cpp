/*
 * Encodes RGBA pixels as a PNG in memory, then puts the bytes in place through a temporary file
 * and a rename, so a reader opening the path finds the old picture or the new one, not half of
 * one. Encoding ends before a file is touched, so a failure there leaves the disk as it was. The
 * file helpers pass their reason back as text, and the caller logs it.
 */
#include "engine/render/egl/PngFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

namespace {

// The encoder's output callback; it appends, so the data may come in several pieces.
void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// write may take fewer bytes than offered or be interrupted by a signal, so the loop goes on from
// what was done.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// A name beside `path` that no other writer, in this process or another, uses at the same time.
std::string temporaryName(const std::string& path) {
    // The process id separates processes and the counter separates calls: in process 42 "a.png"
    // gives "a.png.tmp-42-0", then "a.png.tmp-42-1".
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

// Writes `bytes` as the whole file at `path` or not at all: a temporary file written, synced
// and closed with every step checked, then renamed over `path`. The reason in `problem`.
bool replaceFile(const std::string& path, const std::string& bytes, std::string& problem) {
    const std::string temporary = temporaryName(path);
    // O_EXCL makes an existing file of that name an error instead of writing into it.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        problem = std::strerror(errno);
        return false;
    }
    // Synced before the rename, so that after a crash the final name does not stand for data that
    // had not reached the disk.
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (!written) problem = std::strerror(errno);
    // close can report a late write error; an earlier reason is not overwritten.
    if (::close(fd) != 0 && written) {
        problem = std::strerror(errno);
        written = false;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = std::strerror(errno);
        written = false;
    }
    if (!written) ::unlink(temporary.c_str());
    return written;
}

}  // namespace

bool writePngFile(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The encoder trusts the dimensions, so a shorter buffer would be read past its end.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        warn("PNG not written to %s: %d x %d pixels do not match %zu bytes", path.c_str(), width, height,
            rgba.size());
        return false;
    }
    std::string png;
    if (!stbi_write_png_to_func(appendBytes, &png, width, height, 4, rgba.data(), width * 4)) {
        warn("PNG not written to %s: it cannot be encoded", path.c_str());
        return false;
    }
    std::string problem;
    if (!replaceFile(path, png, problem)) {
        warn("PNG not written: cannot write %s (%s)", path.c_str(), problem.c_str());
        return false;
    }
    return true;
}

void flipRows(std::vector<std::uint8_t>& rgba, int width, int height) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    if (rgba.size() < stride * height) return;
    std::vector<std::uint8_t> row(stride);
    // The middle row of an odd height stays: with 5 rows, 0 swaps with 4 and 1 with 3.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = rgba.data() + stride * top;
        std::uint8_t* b = rgba.data() + stride * bottom;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

}  // namespace engine
