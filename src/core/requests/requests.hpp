#pragma once
// The requests of the search, the pattern and the zone-axis map built from plain values,
// with the Main window's defaults for what is not given: what the command line and Python
// share.

#include "core/crystal/crystal.hpp"
#include "core/indexing/camera.hpp"
#include "core/indexing/search.hpp"
#include "core/pattern/simulation.hpp"
#include "core/zaxis/zonemap.hpp"

#include <array>
#include <optional>
#include <string>
#include <variant>

namespace mirov::requests {

// A request, or the sentence that says why there is none.
template <class Request> using Made = std::variant<Request, std::string>;

struct Distortion {
    float EllipseAngle = 0; // long-axis direction, degrees
    float EllipseRatio = 1; // long/short
    float D1phi = 0;        // direction of d1 on the recording, degrees
};

struct SearchInput {
    std::array<float, 3> d{};             // d1, d2, d3, mm
    float Derror = 0;                     // mm
    std::optional<float> RError;          // %
    std::optional<int16_t> HKLMax;
    std::optional<Distortion> distortion; // typed distances: d2 counter-clockwise of d1
};
Made<indexing::SearchRequest> SearchRequestOf(const crystal::Crystal& x, const indexing::Camera& camera,
                                              const SearchInput& in);

struct PatternInput {
    std::array<float, 3> zone{};
    float rotationDegrees = 0;
    std::optional<float> Smax, HOLZMax, area; // area: width of the square, mm (2 Cconst)
    std::optional<int16_t> HKLMax;
};
Made<pattern::PatternRequest> PatternRequestOf(const crystal::Crystal& x, const indexing::Camera& camera,
                                               const PatternInput& in);

struct MapInput {
    std::array<float, 3> zone{};
    std::optional<std::array<float, 3>> reference; // the pattern's reference reflection
    float rotationDegrees = 0;
    zaxis::Tilts tilts;
};
Made<zaxis::MapGeometry> MapGeometryOf(const crystal::Crystal& x, const MapInput& in);

} // namespace mirov::requests
