#pragma once
// The measured value of an image pixel, for runs over many pixels: the source is chosen
// once. On a bitmap it is the blue of the loaded picture's pixel (-1 outside the
// picture); on data it is the stored value (0 outside the loaded values); on a camera
// image its value as the file holds it (0 outside, and for values that are not finite).
// Marks drawn on the shown picture are never read.

#include "core/image/imagedata.hpp"
#include "core/image/imagestore.hpp"

#include <QImage>

namespace mirov::image {

class PixelReader {
public:
    // bitmap: the loaded picture when measuring a bitmap, else nullptr.
    PixelReader(const QImage* bitmap, const ImageStore& store, bool fourBytes)
        : bitmap_(bitmap), store_(&store), fourBytes_(fourBytes)
    {
    }
    // A bitmap alone.
    explicit PixelReader(const QImage& bitmap) : bitmap_(&bitmap) {}
    // A camera image.
    explicit PixelReader(const ImageData& camera) : camera_(&camera) {}

    double operator()(int x, int y) const
    {
        if (bitmap_) {
            if (x < 0 || y < 0 || x >= bitmap_->width() || y >= bitmap_->height())
                return -1;
            return qBlue(reinterpret_cast<const QRgb*>(bitmap_->constScanLine(y))[x]);
        }
        if (camera_)
            return DataPixels{*camera_}(x, y);
        return store_->value(y, x, fourBytes_);
    }

private:
    const QImage* bitmap_ = nullptr;
    const ImageStore* store_ = nullptr;
    const ImageData* camera_ = nullptr;
    bool fourBytes_ = false;
};

} // namespace mirov::image
