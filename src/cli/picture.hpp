#pragma once
// Pictures for --png: a square canvas of --size pixels, painted and written as PNG.

#include "cli/arguments.hpp"
#include "render/canvas.hpp"

#include <functional>

namespace mirov::cli {

// Paints a canvas of --size pixels (defaultSize without it) and writes it to --png.
void writePicture(const Arguments& args, int defaultSize, const std::function<void(render::Canvas&)>& paint);

} // namespace mirov::cli
