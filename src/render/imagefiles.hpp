#pragma once
// Opening any recorded image: the camera formats of the core (TIFF, MRC, DigitalMicrograph)
// and the pictures Qt reads (PNG, JPEG, BMP), 8 or 16 bits, colour taken as luminance.

#include "core/image/imagedata.hpp"

#include <QString>

namespace mirov::image {

ImageRead readImageFile(const QString& path, int page);

} // namespace mirov::image
