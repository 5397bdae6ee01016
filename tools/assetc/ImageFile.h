// Image files as the package holds them: PNG keeps the premultiplied pixels exactly as the
// renderer blends them (no second multiply at load), JPEG is for opaque pictures only.
#pragma once

#include <filesystem>
#include <string>

#include "assetc/BuildError.h"
#include "assetc/Image.h"

namespace assetc {

Failure savePng(const Image& image, const std::filesystem::path& path);
Failure saveJpeg(const Image& image, const std::filesystem::path& path, int quality);
// Reads a PNG back as it is stored (no change to the channels); tests use it.
Result<Image> loadPng(const std::filesystem::path& path);

} // namespace assetc
