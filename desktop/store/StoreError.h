#pragma once

#include <string>

namespace hexstars {

// Why a store could not do what was asked, in words for the player ("the disk is full"), and
// whether waiting may be all it takes.
struct StoreError {
    enum class Kind {
        Busy,    // another process held the lock for longer than the wait
        NoRoom,  // the disk is full (or a file size limit is reached)
        Failed,  // anything else: read-only, unreadable, damaged, ...
    };
    Kind kind = Kind::Failed;
    std::string cause;
};

}  // namespace hexstars
