#pragma once
// The measured value of a shown pixel, for runs over many pixels: the source is chosen
// once. On a bitmap it is the blue of the shown pixel (-1 outside the picture); on data
// it is the stored value under it after the pan offset (0 outside the store).

#include "image/imagestore.hpp"

#include <QImage>

namespace mirov::image {

class PixelReader {
public:
    // shown: the displayed picture when measuring a bitmap, else nullptr.
    PixelReader(const QImage* shown, const ImageStore& store, bool fourBytes, int shiftX, int shiftY)
        : shown_(shown), store_(store), fourBytes_(fourBytes), shiftX_(shiftX), shiftY_(shiftY)
    {
    }

    int32_t operator()(int X, int Y) const
    {
        if (shown_) {
            if (X < 0 || Y < 0 || X >= shown_->width() || Y >= shown_->height())
                return -1;
            return qBlue(reinterpret_cast<const QRgb*>(shown_->constScanLine(Y))[X]);
        }
        return store_.value(Y + shiftY_, X + shiftX_, fourBytes_);
    }

private:
    const QImage* shown_;
    const ImageStore& store_;
    bool fourBytes_;
    int shiftX_, shiftY_;
};

} // namespace mirov::image
