#pragma once
#include <cstdint>

namespace eng {

// Object layers (Object::layer(), 0..31) as ray casts see them: a mask has bit n set to hit layer
// n.
inline constexpr int kDefaultLayer = 0;
// Objects on this layer are skipped by ray casts that use the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

}  // namespace eng
