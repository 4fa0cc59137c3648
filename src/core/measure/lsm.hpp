#pragma once
// Least-squares refinement of spot positions: a general linear solver by the normal
// equations, and the two peak fits built on it. Widths follow the program: the design
// matrix and results are single precision, the normal matrix and its sums double.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mirov::measure {

// Aa(p, i): derivative of the model at point i by parameter p. Stored parameter by
// parameter, Nv rows of Nd points each, so the points of one parameter are contiguous.
struct DesignMatrix {
    std::span<const float> values;
    std::size_t Nv = 0;

    std::size_t Nd() const { return Nv == 0 ? 0 : values.size() / Nv; }
    float operator()(std::size_t p, std::size_t i) const { return values[p * Nd() + i]; }
};

// Solves sum over p of Aa(p, i) * Tx(p) ~ De(i) in the least-squares sense and gives the
// standard error of each component in Dv. Tx and Dv need Nv entries.
// Returns false, leaving Tx and Dv as they were, when the normal matrix is singular (an
// exactly zero pivot), when the solution is not finite, or when the sizes do not match.
// With no more points than parameters there is no error estimate and Dv is set to 0.
bool LSM(std::span<const float> De, const DesignMatrix& Aa, std::span<float> Tx,
         std::span<float> Dv);

// The profile handed to the fits; LsmN is the number of points, LsmX.size().
struct ProfileFit {
    std::vector<float> LsmX;   // pixel coordinate of each point
    std::vector<float> LsmY;   // profile value less ProfMin
    float ProfMax = 0;         // largest profile value (before subtracting ProfMin)
    float ProfMin = 0;         // smallest profile value
    float ProfWidth = 0;       // half width at half maximum, pixels
    float LsmPeak = 0;         // start position on entry, refined position on return
    int16_t LsmOk = 0;         // 1 when the last peak fit solved its equations

    std::size_t LsmN() const { return LsmX.size(); }
};

// One Gauss-Newton step of the peak position of a pseudo-Voigt profile (half Gaussian,
// half Cauchy) of height ProfMax - ProfMin and half width ProfWidth. Amplitude and width
// are fitted alongside but not applied, so repeated calls solve the same linearised
// problem around a moving position. A failed fit (singular, not finite, ProfWidth 0)
// sets LsmOk to 0 and leaves LsmPeak where it was.
void LSMCALC_GC(ProfileFit& fit);

// Vertex of the parabola fitted to the profile, into LsmPeak; 0 when the fit fails or the
// parabola is flat. LsmOk is neither read nor written.
void LSMCALC(ProfileFit& fit);

} // namespace mirov::measure
