#pragma once

#include <string>

namespace hexstars::web {

class PageStorage;

// Keeps the files of one folder of the page's in-memory file system in the page storage, as
// "files/<name>" with each file's whole text, so the engine's settings file (and any damaged
// copy it set aside) outlives the page. Only the folder's own regular files are kept.
class FolderMirror {
public:
    // `storage` outlives the mirror; `folder` is made when missing.
    FolderMirror(PageStorage& storage, std::string folder);

    // Writes every kept file back into the folder (before the engine reads it).
    void restore();
    // Keeps every file of the folder (after the engine wrote it); false when the storage
    // refused one of them (the copy kept before stays).
    bool keep();

    const std::string& folder() const { return folder_; }

private:
    PageStorage& storage_;
    std::string folder_;
};

}  // namespace hexstars::web
