#pragma once
// The unit cell as typed and its reciprocal cell.

#include <optional>

namespace mirov::crystal {

// Direct cell: lengths in Å, angles in degrees. Each angle keeps its cosine and sine
// taken through the program's Rd, so cos 90° is about 1.35e-6 and not 0.
class Cell {
public:
    // A cell of the six constants at once.
    static Cell of(double a, double b, double c, double alpha, double beta, double gamma);

    void setCellA(double a) { a_ = a; }
    void setCellB(double b) { b_ = b; }
    void setCellC(double c) { c_ = c; }
    void setCellAlpha(double degrees);
    void setCellBeta(double degrees);
    void setCellGamma(double degrees);

    double CellA() const { return a_; }
    double CellB() const { return b_; }
    double CellC() const { return c_; }
    double CellAlpha() const { return alpha_.degrees; }
    double CellBeta() const { return beta_.degrees; }
    double CellGamma() const { return gamma_.degrees; }
    double CosAlpha() const { return alpha_.cos; }
    double CosBeta() const { return beta_.cos; }
    double CosGamma() const { return gamma_.cos; }
    double SinAlpha() const { return alpha_.sin; }
    double SinBeta() const { return beta_.sin; }
    double SinGamma() const { return gamma_.sin; }

    // All six constants non-zero: only then is the reciprocal cell recomputed.
    bool complete() const;

private:
    struct Angle {
        double degrees = 0, cos = 0, sin = 0;
        void set(double deg);
    };
    double a_ = 0, b_ = 0, c_ = 0;
    Angle alpha_, beta_, gamma_;
};

// Reciprocal cell: lengths in 1/Å, angles in degrees. All zero until first computed.
struct ReciprocalCell {
    double CellVolume = 0;
    double RecA = 0, RecB = 0, RecC = 0;
    double RecAlpha = 0, RecBeta = 0, RecGamma = 0;
    double CosRecAlpha = 0, CosRecBeta = 0, CosRecGamma = 0;
    double SinRecAlpha = 0, SinRecBeta = 0, SinRecGamma = 0;
};

// The reciprocal cell of a cell, or nullopt when the angles allow no cell
// (f = 1 - cos²α - cos²β - cos²γ + 2 cosα cosβ cosγ, the squared volume of the unit
// parallelepiped, not above 1e-4) or when the volume or a reciprocal length leaves the
// range of the numbers that carry it (a cell of 1e200 Å, or of 1e-40 Å).
std::optional<ReciprocalCell> Cellcalc(const Cell& cell);

// A complete cell with sound angles whose volume or reciprocal lengths are out of range:
// such constants are refused rather than taken.
bool CellOutOfRange(const Cell& cell);

} // namespace mirov::crystal
