/*
 * Searches a box of indices for reflections that match d1 and d2, pairs them to match d3, and
 * formats the results. Calcbegin sets the limits and runs findCandidates to fill cand1 and cand2.
 * Only when that stage is neither cancelled nor cut does it run findPairs, which marks likely d2
 * partners with a float test on the reciprocal metric before the exact distance and ratio tests.
 * Both stages share one SearchResult and report through a Pacer, over the fractions 0 to 0.5 and
 * 0.5 to 1. Solutions keep indices into the candidate lists, so DetailsOf and SolutionLine need
 * the same, unchanged result.
 */
#include "core/indexing/search.hpp"

#include "core/common/degrees.hpp"
#include "core/common/numtext.hpp"
#include "core/crystal/spacegroups.hpp"
#include "core/crystal/spacing.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace mirov::indexing {

namespace {

bool finite(float v) { return std::isfinite(v); }

// The strict window (D - Derror, D + Derror), bounds rounded to 32 bits.
struct Window {
    float lo, hi;
    // Bounds are rounded to float; with D 5 and Derror 0.1 a distance of exactly 4.9 is not held.
    explicit Window(float D, float Derror) : lo(D - Derror), hi(D + Derror) {}
    bool holds(float R) const { return R > lo && R < hi; }
};

// Reciprocal metric: |h a* + k b* + l c*|² = hᵀ G h.
struct Metric {
    double g11, g22, g33, g12, g23, g13;
    // Each term is the dot product of two reciprocal axes; g12, for example, pairs a* and b*
    // through the cosine of γ*.
    explicit Metric(const crystal::ReciprocalCell& r)
        : g11(r.RecA * r.RecA), g22(r.RecB * r.RecB), g33(r.RecC * r.RecC),
          g12(r.RecA * r.RecB * r.CosRecGamma), g23(r.RecB * r.RecC * r.CosRecAlpha),
          g13(r.RecC * r.RecA * r.CosRecBeta)
    {
    }
};

// The d2 candidates as columns for the pair loop: G·h and hᵀ G h.
struct Columns {
    std::vector<float> gx, gy, gz, norm;
};

Columns columnsOf(const std::vector<Candidate>& cands, const Metric& m)
{
    Columns c;
    const size_t n = cands.size();
    c.gx.resize(n);
    c.gy.resize(n);
    c.gz.resize(n);
    c.norm.resize(n);
    // norm[j] is the squared reciprocal length of candidate j; gx, gy and gz hold G·h, so a pair's
    // h1·G·h2 is a three-term dot product.
    for (size_t j = 0; j < n; ++j) {
        const double h = cands[j].h, k = cands[j].k, l = cands[j].l;
        const double x = m.g11 * h + m.g12 * k + m.g13 * l;
        const double y = m.g12 * h + m.g22 * k + m.g23 * l;
        const double z = m.g13 * h + m.g23 * k + m.g33 * l;
        c.gx[j] = static_cast<float>(x);
        c.gy[j] = static_cast<float>(y);
        c.gz[j] = static_cast<float>(z);
        c.norm[j] = static_cast<float>(h * x + k * y + l * z);
    }
    return c;
}

// Marks the d2 candidates whose difference from the d1 candidate (h, k, l) may match
// d3: a float pre-test over all of them at once, wide enough never to lose a pair that
// the exact test would take.
void markPossiblePartners(const Columns& c, float h, float k, float l, float norm, float qlo,
                          float qhi, unsigned char* mark)
{
    const size_t n = c.norm.size();
    const float* gx = c.gx.data();
    const float* gy = c.gy.data();
    const float* gz = c.gz.data();
    const float* n2 = c.norm.data();
    for (size_t j = 0; j < n; ++j) {
        // q is the squared reciprocal length of the difference g1 − g2, compared with the squared
        // d3 window in reciprocal units.
        const float q = norm + n2[j] - 2 * (h * gx[j] + k * gy[j] + l * gz[j]);
        // Bitwise & evaluates both comparisons without a branch; each mark becomes 0 or 1.
        mark[j] = (q > qlo) & (q < qhi);
    }
}

ZoneAxis crossProduct(const Candidate& a, const Candidate& b)
{
    // Indices are widened to 64 bits before multiplying, so differences of products of 16-bit
    // indices cannot overflow.
    return {int64_t{a.k} * b.l - int64_t{b.k} * a.l, int64_t{a.l} * b.h - int64_t{b.l} * a.h,
            int64_t{a.h} * b.k - int64_t{b.h} * a.k};
}

struct Ratios {
    float r1, r2, r3;
};

Ratios ratiosOf(const SearchRequest& q, float R1, float R2, float R3)
{
    return {q.D1 / R1, q.D2 / R2, q.D1D2 / R3};
}

bool ratiosAgree(float RError, const Ratios& r)
{
    // All three pairwise differences, in percent, must be strictly below RError. Example: ratios
    // 1.01, 1.00 and 1.02 give 1, 1 and 2 %; RError 3 accepts them, RError 2 refuses them.
    return RError > std::fabs(r.r2 - r.r1) * 100 && RError > std::fabs(r.r3 - r.r1) * 100
        && RError > std::fabs(r.r3 - r.r2) * 100;
}

// Tells the progress at the start of each stretch of work and at least every few
// million steps within one, so that a Cancel answers within a fraction of a second
// however long the stretches are.
class Pacer {
public:
    explicit Pacer(const SearchProgress& progress) : progress_(progress) {}

    // Work steps done since the last call; false when the search is cancelled.
    bool tell(bool stretchStarts, double work, double fraction)
    {
        // Work adds up on every call, but the counter resets only when progress is told; without a
        // progress function the search never stops.
        sinceTold_ += work;
        if (!progress_ || !(stretchStarts || sinceTold_ >= Steps))
            return true;
        sinceTold_ = 0;
        return progress_(fraction);
    }

private:
    static constexpr double Steps = 1 << 22; // about a hundredth of a second
    // Held by reference: the SearchProgress must outlive the Pacer.
    const SearchProgress& progress_;
    double sinceTold_ = 0;
};

void findCandidates(const SearchRequest& q, SearchResult& out, const SearchProgress& progress)
{
    const Window w1(q.D1, q.Derror), w2(q.D2, q.Derror);
    const IndexLimits& lim = out.limits;
    // rows counts the (h, k) rows of the box; the finished rows over rows, halved, is the fraction
    // of this stage.
    const double rows = static_cast<double>(2 * lim.hmax + 1) * static_cast<double>(2 * lim.kmax + 1);
    Pacer pacer(progress);
    for (long h = -lim.hmax; h <= lim.hmax; ++h) {
        for (long k = -lim.kmax; k <= lim.kmax; ++k) {
            const double row = static_cast<double>(h + lim.hmax) * static_cast<double>(2 * lim.kmax + 1)
                + static_cast<double>(k + lim.kmax);
            // Told at the start of each h (k at its lowest) and otherwise after Steps index
            // triples, a row being 2·lmax + 1 triples.
            if (!pacer.tell(k == -lim.kmax, static_cast<double>(2 * lim.lmax + 1), 0.5 * row / rows)) {
                out.cancelled = true;
                return;
            }
            for (long l = -lim.lmax; l <= lim.lmax; ++l) {
                // The origin has no spacing, and LatticeAdmits drops the reflections the lattice
                // type excludes.
                if ((h == 0 && k == 0 && l == 0) || !crystal::LatticeAdmits(q.LatticeType, h, k, l))
                    continue;
                // These casts stay in range for any request SearchProblem accepts.
                const auto hi = static_cast<int16_t>(h), ki = static_cast<int16_t>(k),
                           li = static_cast<int16_t>(l);
                const float g = crystal::DHKL(q.rec, hi, ki, li);
                const float R = g * q.Cconst;
                // One reflection may enter both lists when the two windows overlap; d is 1/g.
                if (w1.holds(R))
                    out.cand1.push_back({hi, ki, li, R, 1 / g});
                if (w2.holds(R))
                    out.cand2.push_back({hi, ki, li, R, 1 / g});
                // Stops as soon as either list reaches listLimit; Calcbegin then skips the pairs.
                if (std::max(out.cand1.size(), out.cand2.size()) >= q.listLimit) {
                    out.listCut = true;
                    return;
                }
            }
        }
    }
}

void findPairs(const SearchRequest& q, SearchResult& out, const SearchProgress& progress)
{
    const Window w3(q.D1D2, q.Derror);
    const Metric metric(q.rec);
    const Columns cols = columnsOf(out.cand2, metric);

    // Squared reciprocal bounds of the pre-test, widened by far more than the float
    // error of n1 + n2 - 2 h1·G·h2.
    float largest = 0;
    for (float n : cols.norm)
        largest = std::max(largest, n);
    // The slack grows with the largest norm and has a floor through max(largest, 1): a largest
    // norm of 2 gives 1e-5·4·4 = 1.6e-4.
    const double slack = 1e-5 * 4 * (largest + std::max(largest, 1.0f));
    const double lo = w3.lo / static_cast<double>(q.Cconst);
    const double hi = w3.hi / static_cast<double>(q.Cconst);
    // When the window's lower bound is not positive, squaring it would give a wrong bound, so
    // there is no lower cut.
    const float qlo = lo > 0 ? static_cast<float>(lo * lo * (1 - 1e-5) - slack)
                             : -std::numeric_limits<float>::infinity();
    const float qhi = static_cast<float>(hi * hi * (1 + 1e-5) + slack);

    // Eight extra zero bytes keep the eight-byte read near the end inside the vector and make it
    // see no marks past n2.
    std::vector<unsigned char> mark(out.cand2.size() + 8, 0);
    const size_t n1 = out.cand1.size(), n2 = out.cand2.size();
    Pacer pacer(progress);
    for (size_t i = 0; i < n1; ++i) {
        // Told at every 64th d1 candidate and after Steps partner tests; the fraction runs from
        // 0.5 to 1.
        if (!pacer.tell((i & 63) == 0, static_cast<double>(n2), 0.5 + 0.5 * static_cast<double>(i) / n1)) {
            out.cancelled = true;
            return;
        }
        const Candidate& c1 = out.cand1[i];
        const double h1 = c1.h, k1 = c1.k, l1 = c1.l;
        // Computed in double like the columns, then rounded to float for the pre-test.
        const float norm1 = static_cast<float>(
            h1 * (metric.g11 * h1 + metric.g12 * k1 + metric.g13 * l1)
            + k1 * (metric.g12 * h1 + metric.g22 * k1 + metric.g23 * l1)
            + l1 * (metric.g13 * h1 + metric.g23 * k1 + metric.g33 * l1));
        markPossiblePartners(cols, c1.h, c1.k, c1.l, norm1, qlo, qhi, mark.data());

        for (size_t j = 0; j < n2; ++j) {
            // Skip eight unmarked partners at a time.
            uint64_t eight;
            // memcpy reads eight marks as one word without alignment rules; zero means none of j
            // to j + 7 is marked.
            std::memcpy(&eight, mark.data() + j, sizeof eight);
            if (eight == 0) {
                // Together with the loop's ++j, this skips eight entries.
                j += 7;
                continue;
            }
            if (!mark[j])
                continue;
            const Candidate& c2 = out.cand2[j];
            // The exact test recomputes d3 from the index difference c2 − c1.
            const float R3 = crystal::DHKLS(q.rec, static_cast<float>(c2.h - c1.h),
                                            static_cast<float>(c2.k - c1.k),
                                            static_cast<float>(c2.l - c1.l))
                * q.Cconst;
            // The window and ratio tests here decide; the mark only narrows the partners.
            if (!w3.holds(R3) || !ratiosAgree(q.RError, ratiosOf(q, c1.R, c2.R, R3)))
                continue;
            // Parallel or antiparallel reflections give a zero cross product and define no zone.
            if (crossProduct(c1, c2) == ZoneAxis{})
                continue; // collinear: no zone
            // Checked before pushing, so the list never exceeds listLimit, and listCut says more
            // pairs may exist.
            if (out.solutions.size() >= q.listLimit) {
                out.listCut = true;
                return;
            }
            out.solutions.push_back({static_cast<int32_t>(i), static_cast<int32_t>(j), R3});
        }
    }
}

// Right-aligned in a field; a longer text keeps its last characters.
std::string field(const std::string& text, size_t width)
{
    // Example: "12345" in a width of 4 becomes "2345".
    if (text.size() >= width)
        return text.substr(text.size() - width);
    return std::string(width - text.size(), ' ') + text;
}

std::string column(float v, const char* pattern, size_t width)
{
    return field(formatPattern(v, pattern), width);
}

std::string column(int64_t v, size_t width)
{
    return field(formatPattern(static_cast<double>(v), "##0"), width);
}

} // namespace

ZoneAxis ZoneAxisOf(const Candidate& first, const Candidate& second)
{
    ZoneAxis z = crossProduct(first, second);
    // A zero axis gives g 0 and stays zero; [2 −4 6] gives g 2 and becomes [1 −2 3].
    const int64_t g = std::gcd(std::gcd(z.u, z.v), z.w); // never negative: the sense stays
    if (g > 1) {
        z.u /= g;
        z.v /= g;
        z.w /= g;
    }
    return z;
}

float AngleBetween(float R1, float R2, float R3)
{
    const float c = (R2 * R2 + R1 * R1 - R3 * R3) / 2 / R2 / R1;
    // Rounding can push the cosine just past ±1; these returns keep the square root below real.
    if (c >= 1)
        return 0;
    if (c <= -1)
        return 180;
    const double x = c;
    // arccos x is taken as π/2 − atan(x/√(1 − x²)) and divided by Rd.
    return static_cast<float>((1.5708 - std::atan(x / std::sqrt(1 - x * x)))
                              / static_cast<double>(Rd));
}

IndexLimits SearchLimits(const SearchRequest& q)
{
    const double Dmax = q.D1 >= q.D2 ? q.D1 : q.D2;
    // reach is the largest reciprocal length to explain. Example: Dmax 10, Cconst 20 and a* 0.1
    // give 0.5/0.1 = 5; with HKLMax 2, hmax is 7.
    const double reach = Dmax / static_cast<double>(q.Cconst);
    return {static_cast<long>(std::floor(reach / q.rec.RecA)) + q.HKLMax,
            static_cast<long>(std::floor(reach / q.rec.RecB)) + q.HKLMax,
            static_cast<long>(std::floor(reach / q.rec.RecC)) + q.HKLMax};
}

std::optional<std::string> SearchProblem(const SearchRequest& q)
{
    // Each test is written as !(x > 0), so a NaN fails as well.
    if (!(q.Cconst > 0) || !finite(q.Cconst))
        return "The camera constant is missing: type the wavelength and the camera length.";
    if (!(q.rec.RecA > 0 && q.rec.RecB > 0 && q.rec.RecC > 0))
        return "The reciprocal cell is missing: type all six cell constants.";
    if (!(q.Derror > 0) || !finite(q.Derror))
        return "The d-error limit is 0: no reflection could match.";
    if (!finite(q.D1) || !finite(q.D2) || !finite(q.D1D2) || !finite(q.RError) || q.D1 < 0
        || q.D2 < 0 || q.D1D2 < 0)
        return "The distances d1, d2, d3 must be numbers of 0 or more.";
    const double reach = std::max(q.D1, q.D2) / static_cast<double>(q.Cconst);
    const double hmax = reach / q.rec.RecA, kmax = reach / q.rec.RecB, lmax = reach / q.rec.RecC;
    // Checked in double before SearchLimits rounds down, so the 16-bit casts of findCandidates
    // stay in range.
    if (std::max({hmax, kmax, lmax}) + q.HKLMax > 32767)
        return "The index range is too large for these distances: check d1, d2 and the camera "
               "constant.";
    return std::nullopt;
}

SearchResult Calcbegin(const SearchRequest& q, const SearchProgress& progress)
{
    SearchResult out;
    out.limits = SearchLimits(q);
    findCandidates(q, out, progress);
    // Pairs of a cut candidate list would look complete and not be.
    if (!out.cancelled && !out.listCut)
        findPairs(q, out, progress);
    return out;
}

std::string CandidateLine(const Candidate& c)
{
    return formatPattern(static_cast<double>(c.h), " ##0") + formatPattern(static_cast<double>(c.k), " ##0")
        + formatPattern(static_cast<double>(c.l), " ##0") + formatPattern(c.d, "   ##0.###")
        + formatPattern(c.R, "   ##0.##");
}

SolutionDetails DetailsOf(const SearchRequest& q, const SearchResult& result, const Solution& s)
{
    SolutionDetails d;
    // s must come from this result: its entries index cand1 and cand2 directly.
    d.first = result.cand1[static_cast<size_t>(s.cand1)];
    d.second = result.cand2[static_cast<size_t>(s.cand2)];
    d.zone = ZoneAxisOf(d.first, d.second);
    d.R3 = s.R3;
    d.angle = AngleBetween(d.first.R, d.second.R, s.R3);
    const Ratios r = ratiosOf(q, d.first.R, d.second.R, s.R3);
    d.r1 = r.r1;
    d.r2 = r.r2;
    d.r3 = r.r3;
    // ddmax is the largest deviation of a ratio from 1, and drmax the largest spread between two;
    // ratios 1.01, 0.99 and 1.00 give 1 % and 2 %.
    d.ddmax = std::max({std::fabs(r.r1 - 1), std::fabs(r.r2 - 1), std::fabs(r.r3 - 1)}) * 100;
    d.drmax = std::max({std::fabs(r.r1 - r.r2), std::fabs(r.r2 - r.r3), std::fabs(r.r1 - r.r3)}) * 100;
    return d;
}

std::string SolutionLine(const SearchRequest& q, const SearchResult& result, const Solution& s)
{
    const SolutionDetails d = DetailsOf(q, result, s);
    const Candidate& c1 = d.first;
    const Candidate& c2 = d.second;
    // Field widths follow SolutionHeader; a number too long for its field keeps its last
    // characters.
    return column(d.zone.u, 4) + column(d.zone.v, 4) + column(d.zone.w, 4) + column(c1.h, 5) + column(c1.k, 4)
        + column(c1.l, 4) + column(c2.h, 5) + column(c2.k, 4) + column(c2.l, 4)
        + column(c1.R, "#0.000", 8) + column(c2.R, "#0.000", 7) + column(d.R3, "#0.000", 7)
        + column(d.angle, "##0.00", 7) + column(d.r1, "#.###", 7) + column(d.r2, "#.###", 6)
        + column(d.r3, "#.###", 6) + column(d.ddmax, "#0.00", 8) + column(d.drmax, "#0.00", 8);
}

} // namespace mirov::indexing
