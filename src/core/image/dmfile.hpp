#pragma once
// DigitalMicrograph image files (DM3 and DM4, as Gatan's cameras write them).

#include "core/image/imagedata.hpp"

#include <string>
#include <string_view>

namespace mirov::image {

// Whether the bytes begin like a DM3 or DM4 file: version 3 or 4 and a byte-order flag of 0 or 1.
bool looksLikeDigitalMicrograph(std::string_view bytes);

// Image `page` (0-based) of the file's data images, with its calibration. The data images are
// the entries of the file's ImageList with two dimensions, or three (a stack: its first slice
// is taken); when the list has more than one entry, the first is the thumbnail DigitalMicrograph
// writes and is not counted. 8-byte reals are narrowed to F32; complex, colour and 8-byte
// integer images are refused.
ImageRead readDigitalMicrograph(std::string_view bytes, int page, const std::string& name);

} // namespace mirov::image
