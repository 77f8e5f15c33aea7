#pragma once

#include <string>

namespace hexstars::web {

class PageStorage;

// Keeps one file of the page's in-memory file system in the page storage, "files/<name>" with the
// file's whole text, together with the damaged copies the engine's settings store sets aside
// beside it ("<name>.damaged..."), so the settings file outlives the page. Its temporary and lock
// files are left alone.
class FileMirror {
public:
    // `storage` outlives the mirror; the file's folder is made when missing.
    FileMirror(PageStorage& storage, std::string file);

    // Writes the kept file and its damaged copies back into the folder (before the engine reads).
    void restore();
    // Keeps the file and its damaged copies (after the engine wrote them); false when the storage
    // refused one of them (the copy kept before stays).
    bool keep();

    const std::string& file() const { return file_; }
    // The page-storage name the file is kept under ("files/<name>").
    std::string storageName() const;

private:
    bool isKept(const std::string& name) const;

    PageStorage& storage_;
    std::string file_;
    std::string folder_;
    std::string name_;
};

}  // namespace hexstars::web
