#pragma once
// Where the shown picture lies on the loaded image. The view stretches a source rectangle
// of SW × SH image pixels, from (ShiftX, ShiftY), onto the W × H shown pixels, with SW and
// SH the zoomed sizes rounded to whole pixels; a shown pixel then spans kx = SW / W image
// pixels across and ky = SH / H down. Measurements work in image pixels, whatever the zoom
// and pan; the view turns them into shown positions for drawing, and shown pixels into the
// image pixels under them. Pixel centres lie at whole coordinates in both.

#include "core/common/numtext.hpp"

#include <algorithm>
#include <cmath>

namespace mirov::image {

// The zoom and pan offsets of a view (see ImageView::of).
struct ViewPlacement {
    float ZoomRatio = 1;
    int ShiftX = 0, ShiftY = 0;
};

struct ImageView {
    double shiftX = 0, shiftY = 0;
    double kx = 1, ky = 1; // image pixels per shown pixel

    static ImageView of(int W, int H, float ZoomRatio, int ShiftX, int ShiftY)
    {
        return {double(ShiftX), double(ShiftY), scale(W, ZoomRatio), scale(H, ZoomRatio)};
    }
    // The shown width or height in image pixels, as the redraw copies it: W·ZoomRatio
    // rounded half to even (0 when nothing can be shown).
    static double sourceSize(int W, float ZoomRatio)
    {
        const double S = roundHalfEven(W * static_cast<double>(ZoomRatio));
        return std::isfinite(S) && S > 0 ? S : 0;
    }

    // The image pixel that the redraw copies into shown pixel x (or y).
    int imageX(int x) const { return pixel(shiftX + (x + 0.5) * kx); }
    int imageY(int y) const { return pixel(shiftY + (y + 0.5) * ky); }

    // A position between the two systems.
    double toImageX(double x) const { return shiftX + (x + 0.5) * kx - 0.5; }
    double toImageY(double y) const { return shiftY + (y + 0.5) * ky - 0.5; }
    double toShownX(double x) const { return (x + 0.5 - shiftX) / kx - 0.5; }
    double toShownY(double y) const { return (y + 0.5 - shiftY) / ky - 0.5; }

    // After a zoom to newZoom about shown position (x, y): the offsets that keep the image
    // pixel under it there, and its part of that pixel as near as whole offsets allow.
    static ViewPlacement zoomedAbout(int W, int H, const ViewPlacement& now, float newZoom, double x, double y);
    // The whole imageWidth × imageHeight image in a W × H view, centred.
    static ViewPlacement fitting(int W, int H, int imageWidth, int imageHeight);

private:
    // A view too small to show a pixel still maps positions, one image pixel across it.
    static double scale(int W, float ZoomRatio)
    {
        const double S = sourceSize(W, ZoomRatio);
        return W > 0 ? std::max(S, 1.0) / W : 1;
    }
    static int pixel(double v) { return std::fabs(v) < 1e9 ? static_cast<int>(std::floor(v)) : -1000000000; }
};

} // namespace mirov::image
