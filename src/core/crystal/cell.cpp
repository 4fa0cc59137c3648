#include "core/crystal/cell.hpp"

#include "core/common/degrees.hpp"

#include <cmath>
#include <limits>

namespace mirov::crystal {

void Cell::Angle::set(double deg)
{
    degrees = deg;
    const double radians = deg * static_cast<double>(Rd);
    cos = std::cos(radians);
    sin = std::sin(radians);
}

Cell Cell::of(double a, double b, double c, double alpha, double beta, double gamma)
{
    Cell cell;
    cell.setCellA(a);
    cell.setCellB(b);
    cell.setCellC(c);
    cell.setCellAlpha(alpha);
    cell.setCellBeta(beta);
    cell.setCellGamma(gamma);
    return cell;
}

void Cell::setCellAlpha(double degrees) { alpha_.set(degrees); }
void Cell::setCellBeta(double degrees) { beta_.set(degrees); }
void Cell::setCellGamma(double degrees) { gamma_.set(degrees); }

bool Cell::complete() const
{
    return a_ != 0 && b_ != 0 && c_ != 0 && alpha_.degrees != 0 && beta_.degrees != 0
        && gamma_.degrees != 0;
}

namespace {

// Angle in degrees of a cosine, through 1.570795 and Rd as the displays expect.
double degreesOfCosine(double c)
{
    return (1.570795 - std::atan(c / std::sqrt(1 - c * c))) / static_cast<double>(Rd);
}

// Rd's offset from pi/180 leaves a flat cell (three angles of 120°, or one angle the
// sum of the other two) at f of about 1e-5 instead of 0; such cells are refused too.
constexpr double FlatCellLimit = 1e-4;

double flatness(const Cell& cell)
{
    const double ca = cell.CosAlpha(), cb = cell.CosBeta(), cg = cell.CosGamma();
    return 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg;
}

// A reciprocal length the 32-bit spacing functions can carry, with its inverse, the spacing.
bool usable(double v) { return v >= 1e-30 && v <= std::numeric_limits<float>::max(); }

} // namespace

bool CellOutOfRange(const Cell& cell)
{
    return cell.complete() && flatness(cell) > FlatCellLimit && !Cellcalc(cell);
}

std::optional<ReciprocalCell> Cellcalc(const Cell& cell)
{
    const double ca = cell.CosAlpha(), cb = cell.CosBeta(), cg = cell.CosGamma();
    const double sa = cell.SinAlpha(), sb = cell.SinBeta(), sg = cell.SinGamma();
    const double f = flatness(cell);
    if (!(f > FlatCellLimit))
        return std::nullopt;

    ReciprocalCell r;
    const double a = cell.CellA(), b = cell.CellB(), c = cell.CellC();
    r.CellVolume = a * b * c * std::sqrt(f);
    r.RecA = b * c * sa / r.CellVolume;
    r.RecB = c * a * sb / r.CellVolume;
    r.RecC = a * b * sg / r.CellVolume;
    if (!(std::isfinite(r.CellVolume) && r.CellVolume > 0 && usable(r.RecA) && usable(r.RecB) && usable(r.RecC)))
        return std::nullopt;
    r.CosRecAlpha = (cb * cg - ca) / sb / sg;
    r.CosRecBeta = (cg * ca - cb) / sg / sa;
    r.CosRecGamma = (ca * cb - cg) / sa / sb;
    r.RecAlpha = degreesOfCosine(r.CosRecAlpha);
    r.RecBeta = degreesOfCosine(r.CosRecBeta);
    r.RecGamma = degreesOfCosine(r.CosRecGamma);
    r.SinRecAlpha = std::sqrt(1 - r.CosRecAlpha * r.CosRecAlpha);
    r.SinRecBeta = std::sqrt(1 - r.CosRecBeta * r.CosRecBeta);
    r.SinRecGamma = std::sqrt(1 - r.CosRecGamma * r.CosRecGamma);
    return r;
}

} // namespace mirov::crystal
