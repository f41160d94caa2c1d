// The key codes the page understands; every other key does nothing on it.
#pragma once

namespace page_keys {
inline constexpr int kEnter = 13;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
} // namespace page_keys
