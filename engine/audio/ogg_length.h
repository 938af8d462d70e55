#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace eng {

// Frames in an Ogg Vorbis file, read from the granule position of the last page of its first
// logical stream, without decoding anything. Nullopt when no such page is found (a cut or
// damaged file), so the caller can decode it whole instead.
std::optional<size_t> ogg_stream_frames(std::span<const uint8_t> bytes);

}  // namespace eng
