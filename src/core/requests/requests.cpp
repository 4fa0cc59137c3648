/*
 * Builds the search, pattern and zone-axis map requests from a crystal, a camera and plain input
 * values, taking the shared defaults for options that are not given. Each builder copies the
 * inputs into a new request, then runs that request's own check. A failed check returns its
 * sentence in the Made variant instead of the request. The builders share no state and can be
 * called in any order.
 */
#include "core/requests/requests.hpp"

#include "core/common/degrees.hpp"
#include "core/indexing/distortion.hpp"
#include "core/state/defaults.hpp"

namespace mirov::requests {

Made<indexing::SearchRequest> SearchRequestOf(const crystal::Crystal& x, const indexing::Camera& camera,
                                              const SearchInput& in)
{
    indexing::SearchRequest q;
    q.D1 = in.d[0];
    q.D2 = in.d[1];
    q.D1D2 = in.d[2];
    // When a distortion is given, the three typed distances are replaced by their corrected values
    // first, so SearchProblem checks the corrected ones. A non-finite correction ends the request
    // with a sentence.
    if (in.distortion) {
        const indexing::DistortionResult d = indexing::Distortion({.D1o = q.D1,
                                                                   .D2o = q.D2,
                                                                   .D1D2o = q.D1D2,
                                                                   .D1phi = in.distortion->D1phi,
                                                                   .EllipseAngle = in.distortion->EllipseAngle,
                                                                   .EllipseRatio = in.distortion->EllipseRatio});
        if (!d.finite())
            return std::string("The distortion correction of these distances is out of range.");
        q.D1 = d.D1;
        q.D2 = d.D2;
        q.D1D2 = d.D1D2;
    }
    q.Cconst = camera.Cconst;
    q.Derror = in.Derror;
    q.RError = in.RError.value_or(defaults::RError);
    q.HKLMax = in.HKLMax.value_or(defaults::HKLMax);
    q.LatticeType = x.LatticeType;
    q.rec = x.rec;
    if (const std::optional<std::string> problem = indexing::SearchProblem(q))
        return *problem;
    return q;
}

Made<pattern::PatternRequest> PatternRequestOf(const crystal::Crystal& x, const indexing::Camera& camera,
                                               const PatternInput& in)
{
    pattern::PatternRequest q;
    q.U = in.zone[0];
    q.V = in.zone[1];
    q.W = in.zone[2];
    q.Ramda = camera.Ramda;
    q.CLength = camera.CLength;
    q.Cconst = camera.Cconst;
    // Without an area, the half width is the camera constant itself, so the square is 2 Cconst
    // wide. An area of 20 mm gives DispMax 10.
    q.DispMax = in.area ? *in.area / 2 : camera.Cconst;
    q.Rangle = in.rotationDegrees * Rd;
    q.Smax = in.Smax.value_or(defaults::Smax);
    // No input sets Iangle, so it always takes the default.
    q.Iangle = defaults::Iangle;
    q.HKLMax = in.HKLMax.value_or(defaults::HKLMax);
    q.HOLZMax = in.HOLZMax.value_or(defaults::HOLZMax);
    q.LatticeType = x.LatticeType;
    q.SpaceGroupNo = x.SpaceGroupNo;
    q.AxisSetting = x.AxisSetting;
    q.cell = x.cell;
    q.rec = x.rec;
    if (const std::optional<std::string> problem = pattern::PatternProblem(q))
        return *problem;
    return q;
}

Made<zaxis::MapGeometry> MapGeometryOf(const crystal::Crystal& x, const MapInput& in)
{
    zaxis::MapGeometry g;
    g.cell = x.cell;
    g.rec = x.rec;
    g.centre = {in.zone[0], in.zone[1], in.zone[2]};
    // Without a given reference, patternReference derives one from the zone axis.
    g.reference = in.reference ? zaxis::Indices{(*in.reference)[0], (*in.reference)[1], (*in.reference)[2]}
                               : zaxis::patternReference(g.centre);
    g.Rangle = in.rotationDegrees * Rd;
    g.tilts = in.tilts;
    // A false result from directionAngles means no map can be drawn, and the request ends with
    // this sentence.
    if (!zaxis::directionAngles(g, g.centre))
        return std::string("The zone axis has no length in this cell.");
    return g;
}

} // namespace mirov::requests
