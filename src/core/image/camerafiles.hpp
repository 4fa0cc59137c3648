#pragma once
// The camera formats read in the core, told apart by their contents, not their names:
// TIFF, MRC and DigitalMicrograph.

#include "core/image/imagedata.hpp"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace mirov::image {

enum class CameraFormat { Tiff, Mrc, DigitalMicrograph, None };

CameraFormat cameraFormatOf(std::string_view bytes);

// Image `page` of the contents in whichever of the formats they are; name is the file name
// the sentences use.
ImageRead readCameraImage(std::string_view bytes, int page, const std::string& name);

// The same from a file; nothing when the file is in none of the formats (other readers
// may take it), a sentence when it cannot be read at all.
std::optional<ImageRead> readCameraImageFile(const QString& path, int page);

} // namespace mirov::image
