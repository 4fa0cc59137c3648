#include "core/image/imageview.hpp"

namespace mirov::image {

namespace {

// The offset along one axis that keeps image position u under shown position x when a
// shown pixel spans k image pixels: u itself lies in pixel floor(u), and so must
// offset + (x + 0.5) k.
int keepingOffset(double u, double x, double k)
{
    const double across = (x + 0.5) * k;
    const double pixel = std::floor(u);
    double offset = std::round(u - across);
    if (offset + across < pixel)
        offset += 1;
    else if (offset + across >= pixel + 1)
        offset -= 1;
    return static_cast<int>(std::clamp(offset, -1e9, 1e9));
}

} // namespace

ViewPlacement ImageView::zoomedAbout(int W, int H, const ViewPlacement& now, float newZoom, double x, double y)
{
    const ImageView before = of(W, H, now.ZoomRatio, now.ShiftX, now.ShiftY);
    const ImageView after = of(W, H, newZoom, 0, 0);
    return {newZoom, keepingOffset(before.shiftX + (x + 0.5) * before.kx, x, after.kx),
            keepingOffset(before.shiftY + (y + 0.5) * before.ky, y, after.ky)};
}

ViewPlacement ImageView::fitting(int W, int H, int imageWidth, int imageHeight)
{
    if (W <= 0 || H <= 0 || imageWidth <= 0 || imageHeight <= 0)
        return {};
    const auto zoom = static_cast<float>(std::max(double(imageWidth) / W, double(imageHeight) / H));
    // Half the spare source on each side; the source covers the image at this zoom.
    const auto centred = [zoom](int shown, int image) {
        return static_cast<int>(std::floor((image - sourceSize(shown, zoom)) / 2));
    };
    return {zoom, centred(W, imageWidth), centred(H, imageHeight)};
}

} // namespace mirov::image
