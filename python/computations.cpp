// mirov.index, mirov.simulate and mirov.zone_map: the computations of the Main, Pattern
// and Zone Axis windows, taking and giving plain Python values and numpy arrays.

#include "bindings.hpp"

#include "core/common/degrees.hpp"
#include "core/crystal/crystal.hpp"
#include "core/requests/requests.hpp"
#include "core/zaxis/maptext.hpp"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <array>
#include <cmath>

namespace py = pybind11;

namespace mirov::python {

namespace {

using Triple = std::array<double, 3>;

// An absent value stays absent; a present one goes through single, which raises ValueError naming
// the argument when the value does not fit a Single.
std::optional<float> optionalSingle(const std::optional<double>& v, const char* name)
{
    return v ? std::optional<float>(single(*v, name)) : std::nullopt;
}

// All three components are reported under the one argument name, so an error names the triple but
// not which of its components failed.
std::array<float, 3> singles(const Triple& t, const char* name)
{
    return {single(t[0], name), single(t[1], name), single(t[2], name)};
}

// The accepted range is symmetric: -32768 is refused here even though an int16_t could hold it.
// For example, 40000 and -32768 raise, while -32767 is narrowed unchanged.
std::optional<int16_t> optionalInt16(const std::optional<int>& v, const char* name)
{
    if (!v)
        return std::nullopt;
    if (*v < -32767 || *v > 32767)
        refuse(std::string("The value of ") + name + " is beyond ±32767.");
    return static_cast<int16_t>(*v);
}

// Each of the three camera values is narrowed to a Single first. Whether the combination given
// makes a camera is left to MakeCamera, and its problem sentence is raised when it does not.
indexing::Camera cameraOf(const std::optional<double>& cconst, const std::optional<double>& wavelength,
                          const std::optional<double>& cameraLength)
{
    const indexing::CameraMade c = indexing::MakeCamera(optionalSingle(cconst, "cconst"),
                                                        optionalSingle(wavelength, "wavelength"),
                                                        optionalSingle(cameraLength, "camera_length"));
    if (!c.camera)
        refuse(c.problem);
    return *c.camera;
}

// The request builders give either a request or a sentence. Because refuse never returns, the
// std::get after it is reached only when the variant holds the request.
template <class Request> Request madeOrRefused(std::variant<Request, std::string> made)
{
    if (const std::string* problem = std::get_if<std::string>(&made))
        refuse(*problem);
    return std::get<Request>(std::move(made));
}

py::tuple hkl(int h, int k, int l)
{
    return py::make_tuple(h, k, l);
}

// The Python key "distance" carries the candidate's R, and "d" carries its d.
py::dict candidate(const indexing::Candidate& c)
{
    py::dict d;
    d["hkl"] = hkl(c.h, c.k, c.l);
    d["d"] = c.d;
    d["distance"] = c.R;
    return d;
}

// Every argument is converted and checked before the GIL is released. Refusals therefore raise
// while Python still holds the interpreter, and the released block touches only C++ values. The
// results are packed into Python objects only after the GIL is taken back.
py::dict index(const crystal::Crystal& x, const Triple& d, double dError, std::optional<double> cconst,
               std::optional<double> wavelength, std::optional<double> cameraLength, std::optional<double> ratio,
               std::optional<int> hklMax, std::optional<std::pair<double, double>> distortion, double d1Direction)
{
    const indexing::Camera camera = cameraOf(cconst, wavelength, cameraLength);
    requests::SearchInput in;
    in.d = singles(d, "d");
    in.Derror = single(dError, "d_error");
    in.RError = optionalSingle(ratio, "ratio");
    in.HKLMax = optionalInt16(hklMax, "hkl_max");
    // d1_direction is used only together with distortion; without distortion it is ignored. Both
    // parts of the pair are reported under the name "distortion".
    if (distortion)
        in.distortion = requests::Distortion{single(distortion->first, "distortion"),
                                             single(distortion->second, "distortion"),
                                             single(d1Direction, "d1_direction")};
    // A refused request raises here, so Calcbegin runs only on a request that was built.
    const indexing::SearchRequest q = madeOrRefused(requests::SearchRequestOf(x, camera, in));
    indexing::SearchResult r;
    {
        // While the search runs, other Python threads may run. No Python object may be created or
        // touched inside this block; the GIL returns at the closing brace.
        py::gil_scoped_release free;
        r = indexing::Calcbegin(q);
    }
    py::list first, second, solutions;
    for (const indexing::Candidate& c : r.cand1)
        first.append(candidate(c));
    for (const indexing::Candidate& c : r.cand2)
        second.append(candidate(c));
    // DetailsOf and SolutionLine each take the request and the whole result as well as the
    // solution. Both are therefore called while q and r are still alive.
    for (const indexing::Solution& s : r.solutions) {
        const indexing::SolutionDetails t = indexing::DetailsOf(q, r, s);
        py::dict o;
        o["zone"] = py::make_tuple(t.zone.u, t.zone.v, t.zone.w);
        o["d1_hkl"] = hkl(t.first.h, t.first.k, t.first.l);
        o["d2_hkl"] = hkl(t.second.h, t.second.k, t.second.l);
        o["d1calc"] = t.first.R;
        o["d2calc"] = t.second.R;
        o["d3calc"] = t.R3;
        o["angle"] = t.angle;
        o["ratios"] = py::make_tuple(t.r1, t.r2, t.r3);
        o["d_max_percent"] = t.ddmax;
        o["r_max_percent"] = t.drmax;
        o["line"] = indexing::SolutionLine(q, r, s);
        solutions.append(o);
    }
    py::dict out;
    // This is the camera constant of the built request, so it reflects whichever of cconst,
    // wavelength and camera_length gave the camera.
    out["camera_constant"] = q.Cconst;
    out["distances"] = py::make_tuple(q.D1, q.D2, q.D1D2);
    out["d1_candidates"] = first;
    out["d2_candidates"] = second;
    out["solutions"] = solutions;
    // This tells the caller whether the candidate lists were cut, as the result reports it.
    out["lists_cut"] = r.listCut;
    return out;
}

// The array is only allocated here with n elements, not filled. Each caller's loop writes every
// element before the array is returned.
template <class T> py::array_t<T> column(size_t n)
{
    return py::array_t<T>(static_cast<py::ssize_t>(n));
}

py::dict simulate(const crystal::Crystal& x, const Triple& zone, std::optional<double> cconst,
                  std::optional<double> wavelength, std::optional<double> cameraLength, double rotation,
                  std::optional<double> smax, std::optional<double> holz, std::optional<double> area,
                  std::optional<int> hklMax)
{
    // As in index, the camera is made and every value is narrowed before the simulation runs
    // without the GIL.
    const indexing::Camera camera = cameraOf(cconst, wavelength, cameraLength);
    requests::PatternInput in;
    in.zone = singles(zone, "zone");
    in.rotationDegrees = single(rotation, "rotation");
    in.Smax = optionalSingle(smax, "smax");
    in.HOLZMax = optionalSingle(holz, "holz");
    in.area = optionalSingle(area, "area");
    in.HKLMax = optionalInt16(hklMax, "hkl_max");
    const pattern::PatternRequest q = madeOrRefused(requests::PatternRequestOf(x, camera, in));
    pattern::PatternSimulation sim;
    {
        py::gil_scoped_release free;
        sim = pattern::Simulate(q);
    }
    const size_t n = sim.spots.size();
    // hkl is an n×3 int16 array, one row per spot and one column for each of h, k and l.
    py::array_t<int16_t> indices({static_cast<py::ssize_t>(n), py::ssize_t{3}});
    auto xs = column<float>(n), ys = column<float>(n), S = column<float>(n);
    auto absent = column<bool>(n);
    // Unchecked proxies skip bounds checks, so each index used below must stay below n, and below
    // 3 for the second index of the hkl array.
    auto ih = indices.mutable_unchecked<2>();
    auto ix = xs.mutable_unchecked<1>(), iy = ys.mutable_unchecked<1>(), iS = S.mutable_unchecked<1>();
    auto ia = absent.mutable_unchecked<1>();
    for (size_t i = 0; i < n; ++i) {
        const pattern::Spot& s = sim.spots[i];
        const auto j = static_cast<py::ssize_t>(i);
        ih(j, 0) = s.h;
        ih(j, 1) = s.k;
        ih(j, 2) = s.l;
        ix(j) = s.x;
        iy(j) = s.y;
        iS(j) = s.S;
        ia(j) = s.absent;
    }
    py::dict out;
    out["hkl"] = indices;
    out["x"] = xs;
    out["y"] = ys;
    out["S"] = S;
    out["absent"] = absent;
    // This is a count or flag from the simulation telling how many spots were left out, separate
    // from the arrays.
    out["spots_left_out"] = sim.spotsLeftOut;
    return out;
}

// The whole computation runs with the GIL held; unlike index and simulate, it never releases it.
py::dict zoneMap(const crystal::Crystal& x, const Triple& zone, const std::array<int, 3>& ranges,
                 const Triple& tilt, std::optional<Triple> reference, double rotation, bool orthographic,
                 bool southern)
{
    requests::MapInput in;
    in.zone = singles(zone, "zone");
    if (reference)
        in.reference = singles(*reference, "reference");
    in.rotationDegrees = single(rotation, "rotation");
    in.tilts = {single(tilt[0], "tilt"), single(tilt[1], "tilt"), single(tilt[2], "tilt")};
    // The ranges are checked before the int16_t casts below, so an out-of-range int raises instead
    // of wrapping. Any one bad range refuses the whole call.
    for (int r : ranges)
        if (r < 0 || r > zaxis::RangeLimit)
            refuse("The ranges must lie from 0 to " + std::to_string(zaxis::RangeLimit) + ".");
    const zaxis::MapGeometry g = madeOrRefused(requests::MapGeometryOf(x, in));
    const zaxis::Ranges rg{static_cast<int16_t>(ranges[0]), static_cast<int16_t>(ranges[1]),
                           static_cast<int16_t>(ranges[2])};
    std::vector<std::pair<zaxis::Mark, zaxis::Polar>> found;
    // With orthographic false, the third argument asks for the other projection. Southern marks
    // are dropped unless southern is true, and so is any mark for which directionAngles gives no
    // value. n can therefore be smaller than the number of marks.
    for (const zaxis::Mark& mk : zaxis::zoneAxisMarks(g, rg, !orthographic))
        if (!mk.southern || southern)
            if (const auto p = zaxis::directionAngles(g, {float(mk.u), float(mk.v), float(mk.w)}))
                found.emplace_back(mk, *p);
    const size_t n = found.size();
    py::array_t<int16_t> uvw({static_cast<py::ssize_t>(n), py::ssize_t{3}});
    auto theta = column<float>(n), phi = column<float>(n), xs = column<float>(n), ys = column<float>(n);
    auto south = column<bool>(n);
    auto iu = uvw.mutable_unchecked<2>();
    auto it = theta.mutable_unchecked<1>(), ip = phi.mutable_unchecked<1>();
    auto ix = xs.mutable_unchecked<1>(), iy = ys.mutable_unchecked<1>();
    auto is = south.mutable_unchecked<1>();
    for (size_t i = 0; i < n; ++i) {
        const auto& [mk, p] = found[i];
        const auto j = static_cast<py::ssize_t>(i);
        iu(j, 0) = mk.u;
        iu(j, 1) = mk.v;
        iu(j, 2) = mk.w;
        // Dividing the angles by Rd gives them in degrees, as the zone_map docstring promises for
        // theta and phi.
        it(j) = p.theta / Rd;
        ip(j) = p.phi / Rd;
        ix(j) = mk.x;
        iy(j) = mk.y;
        is(j) = mk.southern;
    }
    py::dict out;
    out["uvw"] = uvw;
    out["theta"] = theta;
    out["phi"] = phi;
    out["x"] = xs;
    out["y"] = ys;
    out["southern"] = south;
    return out;
}

} // namespace

// The stl caster maps Python None to an empty std::optional. This lets every optional argument
// default to None, and arguments after py::kw_only must be passed by name.
void addComputations(py::module_& m)
{
    m.def("index", &index, py::arg("cell"), py::arg("d"), py::arg("d_error"), py::kw_only(),
          py::arg("cconst") = py::none(), py::arg("wavelength") = py::none(), py::arg("camera_length") = py::none(),
          py::arg("ratio") = py::none(), py::arg("hkl_max") = py::none(), py::arg("distortion") = py::none(),
          py::arg("d1_direction") = 0.0,
          "The zone-axis search: the d1 and d2 candidates and the solutions that explain the distances d = (d1, "
          "d2, d3) in mm, as the Main window lists them. distortion = (long-axis direction in degrees, long/short "
          "ratio) corrects a stretched recording.");
    m.def("simulate", &simulate, py::arg("cell"), py::arg("zone"), py::kw_only(), py::arg("cconst") = py::none(),
          py::arg("wavelength") = py::none(), py::arg("camera_length") = py::none(), py::arg("rotation") = 0.0,
          py::arg("smax") = py::none(), py::arg("holz") = py::none(), py::arg("area") = py::none(),
          py::arg("hkl_max") = py::none(),
          "The calculated pattern of a zone axis: hkl (n×3), x and y on the recording (mm), the excitation "
          "error S (1/Å) and the systematic absences, as numpy arrays.");
    // By default the map covers a range of 1 in each index, with no holder tilt, no reference, no
    // rotation and only the northern marks.
    m.def("zone_map", &zoneMap, py::arg("cell"), py::arg("zone"), py::kw_only(),
          py::arg("ranges") = std::array<int, 3>{1, 1, 1}, py::arg("tilt") = Triple{0, 0, 0},
          py::arg("reference") = py::none(), py::arg("rotation") = 0.0, py::arg("orthographic") = false,
          py::arg("southern") = false,
          "The directions [u v w] within the ranges around the zone axis after the holder tilts (tilt-axis "
          "rotation, X, Y in degrees): theta from the beam and phi (degrees), the place on the map, as numpy arrays.");
}

} // namespace mirov::python
