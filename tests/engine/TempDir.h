/*
 * Gives a test its own directory with helpers to write, read and probe files in it by name.
 */
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace engine::test {

// A fresh directory under /tmp, removed with its files at the end of the test.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/engine-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "/tmp";
    }
    ~TempDir() {
        const std::string command = "rm -rf '" + path_ + "'";
        // If no directory could be made the path is /tmp itself, which must not be deleted.
        if (path_ != "/tmp") [[maybe_unused]] int ignored = std::system(command.c_str());
    }
    // A copy would remove the same directory a second time, while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& content) const {
        std::ofstream(file(name), std::ios::binary) << content;
    }
    // A file that cannot be opened reads as an empty string, so use exists to tell the two apart.
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& name) const { return access(file(name).c_str(), F_OK) == 0; }

private:
    std::string path_;
};

}  // namespace engine::test
