#pragma once
// Every image the generator makes, embedded or not, with its painter.

#include "image_spec.hpp"

#include <string>
#include <vector>

namespace assetgen {

/// The specs of the 281 embedded images in registration order. Missing painters are reported
/// in `missing` (a complete generator leaves it empty).
std::vector<ImageSpec> embeddedImageSpecs(std::vector<std::string>* missing = nullptr);

} // namespace assetgen
