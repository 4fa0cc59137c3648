#pragma once
// The zone-axis search: every reflection whose distance on the recording matches d1 or
// d2, and every pair of them whose difference matches d3 and whose distance ratios
// agree, with the zone axis [u v w] of the pair.

#include "core/crystal/cell.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirov::indexing {

// The most lines a list of the search holds (about 24 MB of solutions). Wide tolerances
// on a large cell can match millions of reflections and nearly every pair of them; more
// than this cannot be read through anyway.
inline constexpr std::size_t MaxListLength = 2'000'000;

struct SearchRequest {
    float D1 = 0, D2 = 0, D1D2 = 0; // distances to explain, mm
    float Cconst = 0;               // camera constant, Å·mm
    float Derror = 0;               // distance tolerance, mm
    float RError = 0;               // ratio tolerance, %
    int16_t HKLMax = 0;             // margin added to the index limits
    char LatticeType = 'P';
    crystal::ReciprocalCell rec;
    std::size_t listLimit = MaxListLength; // the search stops when a list holds this many
};

struct IndexLimits {
    long hmax = 0, kmax = 0, lmax = 0;
};

// What keeps a request from being searched, as a sentence for the status line; nullopt
// when it can run. Limits beyond the 16-bit index range are refused here too.
std::optional<std::string> SearchProblem(const SearchRequest& request);

// hmax = ⌊Dmax / Cconst / a*⌋ + HKLMax, likewise k and l, Dmax the larger of d1 and d2.
IndexLimits SearchLimits(const SearchRequest& request);

struct Candidate {
    int16_t h = 0, k = 0, l = 0;
    float R = 0; // calculated distance, mm
    float d = 0; // spacing, Å
};

// A pair of reflections that explains d1, d2 and d3. Kept small: the searches of large
// cells find hundreds of thousands; the zone axis and the angle are derived on demand.
struct Solution {
    int32_t cand1 = 0, cand2 = 0; // entries of the d1 and d2 candidate lists
    float R3 = 0;                 // calculated d3, mm
};

struct SearchResult {
    IndexLimits limits;
    std::vector<Candidate> cand1, cand2;
    std::vector<Solution> solutions; // by d1 candidate, then by d2 candidate
    bool listCut = false;            // the search stopped when a list reached the limit
    bool cancelled = false;
};

// Told the fraction done (0..1) now and then; returning false cancels the search.
using SearchProgress = std::function<bool(double fraction)>;

// Runs the search of a request that SearchProblem accepts.
SearchResult Calcbegin(const SearchRequest& request, const SearchProgress& progress = {});

struct ZoneAxis {
    int64_t u = 0, v = 0, w = 0;
    bool operator==(const ZoneAxis&) const = default;
};

// The cross product of the d1 and d2 reflections divided by the greatest common divisor
// of its components, so the lowest indices in the same sense.
ZoneAxis ZoneAxisOf(const Candidate& first, const Candidate& second);

// Angle between the two reflections by the law of cosines on the calculated distances,
// in degrees through 1.5708 and Rd.
float AngleBetween(float R1, float R2, float R3);

// Everything a solution line shows.
struct SolutionDetails {
    ZoneAxis zone;
    Candidate first, second; // the d1 and d2 reflections
    float R3 = 0;            // calculated d3, mm
    float angle = 0;         // between the two reflections, degrees
    float r1 = 0, r2 = 0, r3 = 0; // observed / calculated distances
    float ddmax = 0;         // largest |r - 1|, %
    float drmax = 0;         // largest difference of two ratios, %
};
SolutionDetails DetailsOf(const SearchRequest& request, const SearchResult& result, const Solution& s);

// The lines the window shows, and the headers above them.
inline constexpr std::string_view CandidateHeader = "h   k   l    d    Dcalc(mm)";
inline constexpr std::string_view SolutionHeader =
    "  [  u       v       w ]       h1      k1      l1          h2      k2      l2      "
    "d1calc     d2calc     d3calc    d1^d2(deg.)          r1          r2          r3"
    "         D-d-max(%)   D-R-max(%)";
std::string CandidateLine(const Candidate& c);
std::string SolutionLine(const SearchRequest& request, const SearchResult& result, const Solution& s);

} // namespace mirov::indexing
