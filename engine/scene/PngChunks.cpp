/*
 * Walks a PNG's chunk list without decoding any picture data. Both functions check the signature,
 * then step from chunk to chunk by the declared lengths, holding each length against the bytes
 * left before using it. They differ at the end of the list: pngForDecoding accepts bytes that stop
 * on a chunk boundary without IEND, while pngDamage reports them as truncated.
 */
#include "engine/scene/PngChunks.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
// Given apart from the array, whose size is 9 with the literal's closing zero byte.
constexpr std::size_t kSignatureLength = 8;
// Length, type and CRC around a chunk's data.
constexpr std::size_t kChunkOverhead = 12;

std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<unsigned char>(bytes[at + 3]);
}

}  // namespace

std::optional<std::string> pngForDecoding(const std::string& bytes) {
    if (bytes.size() < kSignatureLength || std::memcmp(bytes.data(), kSignature, kSignatureLength) != 0) {
        return std::nullopt;
    }
    std::string kept = bytes.substr(0, kSignatureLength);
    std::size_t at = kSignatureLength;
    while (at < bytes.size()) {
        if (bytes.size() - at < kChunkOverhead) return std::nullopt;
        const std::size_t length = bigEndian32(bytes, at);
        // Cannot wrap, as at least 12 bytes are left here; with 20 left, a length of 8 fits
        // exactly and 9 is refused.
        if (length > bytes.size() - at - kChunkOverhead) return std::nullopt;
        const bool emptyData = length == 0 && bytes.compare(at + 4, 4, "IDAT") == 0;
        if (!emptyData) kept.append(bytes, at, kChunkOverhead + length);
        if (bytes.compare(at + 4, 4, "IEND") == 0) break;
        // Moves on by at least 12 bytes even for an empty chunk, so the loop ends.
        at += kChunkOverhead + length;
    }
    return kept;
}

std::optional<std::string> pngDamage(const std::string& bytes) {
    if (bytes.size() < kSignatureLength || std::memcmp(bytes.data(), kSignature, kSignatureLength) != 0) {
        return "not a PNG picture";
    }
    const std::string truncated = "truncated at byte " + std::to_string(bytes.size());
    std::size_t at = kSignatureLength;
    while (at < bytes.size()) {
        if (bytes.size() - at < kChunkOverhead) return truncated;
        const std::size_t length = bigEndian32(bytes, at);
        if (length > bytes.size() - at - kChunkOverhead) return truncated;
        if (bytes.compare(at + 4, 4, "IEND") == 0) return std::nullopt;
        at += kChunkOverhead + length;
    }
    return truncated;
}

}  // namespace engine
