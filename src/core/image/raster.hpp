#pragma once
// A read-only look at a picture's values held row by row: the pixels of a bitmap or the
// values of a data store, as the display reads them.

#include <cstddef>

namespace mirov::image {

template <class T> struct Raster {
    const T* data = nullptr;
    std::ptrdiff_t stride = 0; // values from the start of one row to the next
    int width = 0, height = 0;

    const T* row(int y) const { return data + static_cast<std::ptrdiff_t>(y) * stride; }
};

} // namespace mirov::image
