#pragma once
// MRC and MRCS files (the electron-microscopy map and stack format): modes 0 (8-bit),
// 1 (16-bit signed), 2 (32-bit float), 6 (16-bit unsigned) and 12 (16-bit float, taken as
// 32-bit), either byte order, one section of a stack, the pixel size from the header.
// Rows are shown as IMOD shows them: the file's first row at the bottom.

#include "core/image/imagedata.hpp"

#include <string>
#include <string_view>

namespace mirov::image {

// The "MAP " stamp, or a header whose sizes match the file's length exactly.
bool looksLikeMrc(std::string_view bytes);

// Section `page` (0-based) of the file's contents; name is the file name the sentences use.
ImageRead readMrc(std::string_view bytes, int page, const std::string& name);

} // namespace mirov::image
