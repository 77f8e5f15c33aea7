#pragma once

#include <optional>

#include "desktop/store/StoreError.h"

namespace hexstars {

// How a store's writes ended when it closed.
struct StoreClosing {
    // What could not be kept and why (its cause names what and where); none when all was kept.
    std::optional<StoreError> unsaved;
    // True when any write failed before it was kept or given up.
    bool failedOnTheWay = false;
};

}  // namespace hexstars
