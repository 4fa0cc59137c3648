#include "core/measure/lsm.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace mirov::measure {

namespace {

// Work storage of a few entries on the stack, on the heap only for many parameters:
// the peak fits call LSM tens of thousands of times with three.
template <class T, std::size_t Inline>
class SmallBuffer {
public:
    explicit SmallBuffer(std::size_t n)
    {
        if (n > Inline) {
            grown_.resize(n);
            data_ = grown_.data();
        }
    }
    T& operator[](std::size_t i) { return data_[i]; }

private:
    std::array<T, Inline> fixed_{};
    std::vector<T> grown_;
    T* data_ = fixed_.data();
};

constexpr std::size_t InlineParameters = 6;

// In-place Gauss-Jordan inversion of the n x n matrix N (row-major) with partial pivoting.
// The pivot is the first of the largest magnitudes in its column; an exactly zero column
// means a singular matrix (no tolerance).
template <class Matrix, class Pivots>
bool invertInPlace(Matrix& N, std::size_t n, Pivots& pivotRow)
{
    auto at = [&](std::size_t r, std::size_t c) -> double& { return N[r * n + c]; };
    for (std::size_t i = 0; i < n; ++i) {
        double largest = 0;
        std::size_t row = i;
        for (std::size_t r = i; r < n; ++r) {
            if (std::abs(at(r, i)) > largest) {
                largest = std::abs(at(r, i));
                row = r;
            }
        }
        if (largest == 0)
            return false;
        pivotRow[i] = row;
        if (row != i) {
            for (std::size_t c = 0; c < n; ++c)
                std::swap(at(i, c), at(row, c));
        }
        const double b = at(i, i);
        at(i, i) = 1;
        for (std::size_t c = 0; c < n; ++c)
            at(i, c) /= b;
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i)
                continue;
            const double t = at(j, i);
            at(j, i) = 0;
            for (std::size_t c = 0; c < n; ++c)
                at(j, c) -= t * at(i, c);
        }
    }
    // Undo the row exchanges as column exchanges, last first; the last step never swaps.
    for (std::size_t d = n - 1; d-- > 0;) {
        if (pivotRow[d] != d) {
            for (std::size_t r = 0; r < n; ++r)
                std::swap(at(r, d), at(r, pivotRow[d]));
        }
    }
    return true;
}

// One buffer per thread for the fits' design matrix and observations, reused across calls.
std::span<float> fitScratch(std::size_t n)
{
    thread_local std::vector<float> work;
    if (work.size() < n)
        work.resize(n);
    return {work.data(), n};
}

// Window-system code (seen after QGuiApplication starts) can leave the upper halves of the
// vector registers in use; every call into the vector code of libm's exp then pays a state
// change, some 25 times its own cost. Clearing the state first is free when it is clean.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx"))) void clearUpperVectorStateAvx()
{
    _mm256_zeroupper();
}

void clearUpperVectorState()
{
    static const bool avx = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
    if (avx)
        clearUpperVectorStateAvx();
}
#else
void clearUpperVectorState() {}
#endif

constexpr float Eta = 0.5f; // Cauchy share of the pseudo-Voigt profile
const float Ln2 = static_cast<float>(std::log(2.0));

} // namespace

bool LSM(std::span<const float> De, const DesignMatrix& Aa, std::span<float> Tx,
         std::span<float> Dv)
{
    const std::size_t Nv = Aa.Nv;
    const std::size_t Nd = De.size();
    if (Nv == 0 || Aa.values.size() != Nv * Nd || Tx.size() < Nv || Dv.size() < Nv)
        return false;
    auto row = [&](std::size_t p) { return Aa.values.subspan(p * Nd, Nd); };

    // Normal matrix straight from the rows of Aa: exact products of singles summed in
    // double, point by point, so no transposed copy is needed.
    SmallBuffer<double, InlineParameters * InlineParameters> N(Nv * Nv);
    for (std::size_t p = 0; p < Nv; ++p) {
        const std::span<const float> ap = row(p);
        for (std::size_t q = p; q < Nv; ++q) {
            const std::span<const float> aq = row(q);
            double sum = 0;
            for (std::size_t i = 0; i < Nd; ++i)
                sum += static_cast<double>(ap[i]) * aq[i];
            N[p * Nv + q] = sum;
            N[q * Nv + p] = sum;
        }
    }

    // Right-hand side: summed in double, kept in single.
    SmallBuffer<float, InlineParameters> B(Nv);
    for (std::size_t p = 0; p < Nv; ++p) {
        const std::span<const float> ap = row(p);
        double sum = 0;
        for (std::size_t i = 0; i < Nd; ++i)
            sum += static_cast<double>(ap[i]) * De[i];
        B[p] = static_cast<float>(sum);
    }

    SmallBuffer<std::size_t, InlineParameters> pivotRow(Nv);
    if (!invertInPlace(N, Nv, pivotRow))
        return false;

    SmallBuffer<float, InlineParameters> x(Nv);
    for (std::size_t p = 0; p < Nv; ++p) {
        double sum = 0;
        for (std::size_t q = 0; q < Nv; ++q)
            sum += N[p * Nv + q] * B[q];
        x[p] = static_cast<float>(sum);
        if (!std::isfinite(x[p]))
            return false;
    }

    // Sum of squared residuals of the model values, each model value in single.
    double S = 0;
    for (std::size_t i = 0; i < Nd; ++i) {
        float F = 0;
        for (std::size_t p = 0; p < Nv; ++p)
            F += row(p)[i] * x[p];
        const double r = std::abs(De[i] - F);
        S += r * r;
    }

    for (std::size_t p = 0; p < Nv; ++p) {
        Tx[p] = x[p];
        // Without spare degrees of freedom there is no error estimate.
        Dv[p] = Nd > Nv ? static_cast<float>(std::sqrt(std::abs(N[p * Nv + p] * S) /
                                                       static_cast<double>(Nd - Nv)))
                        : 0.0f;
    }
    return true;
}

void LSMCALC_GC(ProfileFit& fit)
{
    const float w = fit.ProfWidth;
    if (w == 0) { // the model has no width: nothing to fit
        fit.LsmOk = 0;
        return;
    }
    clearUpperVectorState();
    const std::size_t n = std::min(fit.LsmX.size(), fit.LsmY.size());
    const std::span<float> work = fitScratch(4 * n);
    float* De = work.data();
    float* a1 = De + n;
    float* a2 = a1 + n;
    float* a3 = a2 + n;

    const float A = fit.ProfMax - fit.ProfMin;
    const float x0 = fit.LsmPeak;
    for (std::size_t i = 0; i < n; ++i) {
        const float u = fit.LsmX[i] - x0;
        const float E = u * u / (w * w);
        const float G = static_cast<float>(std::exp(static_cast<double>(-Ln2 * E)));
        const float C = 1 / (1 + E);
        const float E1sq = (1 + E) * (1 + E);
        a1[i] = (1 - Eta) * G + Eta * C;
        De[i] = fit.LsmY[i] - A * a1[i];
        a2[i] = 2 * A * ((1 - Eta) * Ln2 * E * G + Eta * E / E1sq) / w;
        a3[i] = 2 * A * u / (w * w) * ((1 - Eta) * Ln2 * G + Eta / E1sq);
    }

    std::array<float, 3> Tx{};
    std::array<float, 3> Dv{};
    fit.LsmOk = 1;
    if (!LSM({De, n}, DesignMatrix{{a1, 3 * n}, 3}, Tx, Dv)) {
        fit.LsmOk = 0;
        return;
    }
    fit.LsmPeak += Tx[2];
}

void LSMCALC(ProfileFit& fit)
{
    const std::size_t n = std::min(fit.LsmX.size(), fit.LsmY.size());
    const std::span<float> Aa = fitScratch(3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const float x = fit.LsmX[i];
        Aa[i] = 1;
        Aa[n + i] = x;
        Aa[2 * n + i] = x * x;
    }
    // c1 + c2 x + c3 x^2; a failed fit leaves the zeros, so the vertex becomes 0.
    std::array<float, 3> c{};
    std::array<float, 3> Dv{};
    LSM({fit.LsmY.data(), n}, DesignMatrix{Aa, 3}, c, Dv);
    fit.LsmPeak = c[2] == 0 ? 0.0f : -0.5f * c[1] / c[2];
}

} // namespace mirov::measure
