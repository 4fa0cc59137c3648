#pragma once
// The values at two percentiles of an image, for the automatic contrast a newly opened
// camera image is shown with.

#include "core/image/imagedata.hpp"

namespace mirov::image {

struct Levels {
    double low = 0, high = 1;
};

// From a histogram of 65536 bins between the smallest and the largest finite value (one
// bin per value for integers of a smaller range). An image without finite values, or of
// one value, gives a range of one around it.
Levels percentileLevels(const ImageData& image, double lowPercent, double highPercent);

} // namespace mirov::image
