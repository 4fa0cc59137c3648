#pragma once
// A recorded pattern measured as the Diffraction Image window measures it: the centre and
// two reflections found in boxes about given positions, their distances, and on request the
// expansion over the whole reflection lattice. The command line and Python share it.

#include "core/image/analysisparameters.hpp"
#include "core/measure/expansion.hpp"
#include "core/measure/marking.hpp"

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace mirov::image {

struct PatternMeasurementRequest {
    measure::Marks marks; // the positions given (pixels), intervals, stretch and M
    int half = 10;        // each is sought in a box of ±half pixels
    bool refine = false;  // least-squares refinement of the positions
    bool expand = false;
    AnalysisParameters parameters; // steer the expansion
    bool data = true;     // raw values (false: a bitmap's blue values)
};

struct PatternMeasurement {
    measure::Marks marks;             // as found
    measure::MarkedPattern pattern;   // one-step offsets and distances (mm)
    float angle = 0;                  // between d1 and d2, degrees
    std::optional<measure::ExpandResult> expanded;
    std::unique_ptr<measure::ReflectionLattice> lattice; // filled by the expansion
};

// Half widths a box may take.
inline constexpr int MaxBoxHalf = 1000;

// The measurement on a width × height recording read through I; a sentence when a box lies
// outside the recording or the distances are too large.
std::variant<PatternMeasurement, std::string> measurePattern(const PatternMeasurementRequest& request,
                                                              measure::Pixels I, int width, int height);

} // namespace mirov::image
