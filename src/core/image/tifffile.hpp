#pragma once
// TIFF images through libtiff: 8-, 16- and 32-bit integers and 32-bit floats (64-bit floats
// are taken as 32-bit), grey or RGB (taken as luminance), strips or tiles, any compression
// libtiff decodes, one page of a multi-page file.

#include "core/image/imagedata.hpp"

#include <string>
#include <string_view>

namespace mirov::image {

bool looksLikeTiff(std::string_view bytes);

// Page `page` (0-based) of the file's contents; name is the file name the sentences use.
ImageRead readTiff(std::string_view bytes, int page, const std::string& name);

} // namespace mirov::image
