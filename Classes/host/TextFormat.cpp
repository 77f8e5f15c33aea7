/*
 * Formats one int through a 64-byte stack buffer; snprintf cuts text beyond 63 characters.
 */
#include "Classes/host/TextFormat.h"

#include <cstdio>

namespace hexstars {

std::string formatted(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string decimal(int value) { return formatted("%d", value); }

}  // namespace hexstars
