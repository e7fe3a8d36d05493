#pragma once

#include <filesystem>

namespace window {

class GlWindow;

// Writes the window's back buffer, as drawn so far this frame, to a 24-bit BMP file at the
// drawable's size. Throws std::runtime_error when the file cannot be written.
void SaveScreenshot(const GlWindow& window, const std::filesystem::path& file);

}  // namespace window
