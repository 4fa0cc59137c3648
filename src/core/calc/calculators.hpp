#pragma once
// The small calculators: d-value and Bragg angle, the angle between two lattice vectors,
// the angle between two polar directions, and electron wavelength versus voltage.
// Each returns the texts to show; a result without a text leaves its box as it was.

#include "core/crystal/cell.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace mirov::calc {

// ---- d-value and Bragg angle -------------------------------------------------------

// d* (1/Å), d (Å), D on the recording (mm), θ and 2θ (degrees).
enum class Quantity { DStar, D, Distance, Theta, TwoTheta };

struct DValueTexts {
    std::optional<std::string> dStar, d, distance, theta, twoTheta;
    // A value left the 32-bit range: the computation stopped there.
    bool outOfRange = false;
};

// From the indices: d* = DHKL, d = 1/d*, D = d*·Cconst, θ from Ramda/2·d*.
// Nothing for h = k = l = 0, for d* = 0, or past a missing Ramda or Cconst.
DValueTexts dcalc(const crystal::ReciprocalCell& rec, float Ramda, float Cconst, int16_t h,
                  int16_t k, int16_t l);

// From the value v typed into one quantity's box and Enter; that box is not rewritten.
DValueTexts dcalcEnter(Quantity entered, double v, float Ramda, float Cconst);

// ---- Angle between two lattice vectors ---------------------------------------------

enum class VectorKind { Direction, Reciprocal, Plane }; // [u,v,w], " h,k,l", (h,k,l)

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

struct AngleResult {
    // Lengths of the first vector, the second and their difference (Å or 1/Å).
    float D1 = 0, D2 = 0, D1D2 = 0;
    std::optional<std::string> angle; // "##0.000"; none when a vector has no length
    bool outOfRange = false;          // a length beyond the 32-bit range: nothing to take
};

// The angle of the triangle that the two vectors and their difference form.
AngleResult Anglecalc(VectorKind kind, const Vec3& v1, const Vec3& v2, const crystal::Cell& cell,
                      const crystal::ReciprocalCell& rec);

// Angle in degrees through Rd for a cosine c; c beyond ±1 (rounding) counts as ±1.
float angleOfCosine(float c);

// ---- Angle between two polar directions --------------------------------------------

// Typed degrees to radians through 3.14159/180; nullopt beyond the 32-bit range.
std::optional<float> polarRadians(double degrees);

// Arc cosine in degrees through 1.5708 and 3.14159/180; |x| > 1 counts as its sign.
float UtilArcCos(float x);

// Angle in degrees between the directions (Phi1, Theta1) and (Phi2, Theta2), radians,
// θ from the polar axis and φ around it.
float PolarCalc(float Phi1, float Theta1, float Phi2, float Theta2);

// "Angle(°)= " and the angle as plain number text.
std::string polarAngleText(float PolarAngle);

// ---- Electron wavelength and accelerating voltage ----------------------------------

struct ConversionText {
    std::optional<std::string> text; // spaced number text; none for a value not above 0
    bool outOfRange = false;
};

// λ = 12.26 / sqrt(V + 9.788E-07·V²) in Å, from the typed voltage.
ConversionText wavelengthOfVoltage(double typedVolts);

// The inverse, V in volts from the typed wavelength in Å.
ConversionText voltageOfWavelength(double typedAngstrom);

} // namespace mirov::calc
