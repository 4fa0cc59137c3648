#pragma once
// A camera image as a grey picture: low and below black, high and above white.

#include "core/image/imagedata.hpp"
#include "core/image/imagelevels.hpp"

#include <QImage>

namespace mirov::render {

QImage greyImage(const image::ImageData& image, const image::Levels& levels);

} // namespace mirov::render
