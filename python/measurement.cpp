// mirov.measure: a recorded pattern, given as a numpy image, marked and expanded as the
// Diffraction Image window marks and expands it.

#include "bindings.hpp"

#include "core/common/numtext.hpp"
#include "core/image/imagedata.hpp"
#include "core/image/patternmeasurement.hpp"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace py = pybind11;

namespace mirov::python {

namespace {

using Pair = std::pair<double, double>;

// A 2-D array as an image of its own pixel type.
image::ImageData imageOf(const py::array& array)
{
    // Only a (rows, columns) array is taken: shape(0) is the height and shape(1) the width.
    if (array.ndim() != 2)
        refuse("The image must be a 2-D array, not one of " + std::to_string(array.ndim()) + " dimensions.");
    // Any dtype missing from this table is refused below, float64 among them.
    const std::pair<py::dtype, image::PixelType> types[] = {
        {py::dtype::of<uint8_t>(), image::PixelType::U8},   {py::dtype::of<int8_t>(), image::PixelType::I8},
        {py::dtype::of<uint16_t>(), image::PixelType::U16}, {py::dtype::of<int16_t>(), image::PixelType::I16},
        {py::dtype::of<uint32_t>(), image::PixelType::U32}, {py::dtype::of<int32_t>(), image::PixelType::I32},
        {py::dtype::of<float>(), image::PixelType::F32},
    };
    // The first entry whose dtype matches the array's gives the pixel type the image is built
    // with.
    const auto type = std::find_if(std::begin(types), std::end(types),
                                   [&array](const auto& t) { return array.dtype().is(t.first); });
    if (type == std::end(types))
        refuse("The image must hold 8-, 16- or 32-bit integers or float32 values, not "
               + py::str(array.dtype()).cast<std::string>() + ".");
    image::ImageData image;
    // Each side is clamped to MaxImageSide + 1 before it becomes an int. A side of 100000 thus
    // reaches allocateImage as just over the limit, not as a value that might not fit in int.
    const auto side = [](py::ssize_t n) { return static_cast<int>(std::min<py::ssize_t>(n, image::MaxImageSide + 1)); };
    // Width comes from shape(1) and height from shape(0). A non-empty string is the reason the
    // image cannot be made, raised as ValueError.
    if (const std::string why = image::allocateImage(image, side(array.shape(1)), side(array.shape(0)), type->second);
        !why.empty())
        refuse(why);
    // A C-ordered copy of the values, whatever the array's strides.
    const py::array contiguous = py::array::ensure(array, py::array::c_style);
    // Exactly pixels.size() bytes are taken from the C-ordered copy, so a strided or transposed
    // view is read in row order.
    std::memcpy(image.pixels.data(), contiguous.data(), image.pixels.size());
    return image;
}

measure::Point point(const Pair& p, const char* name)
{
    // Both coordinates must fit a single; otherwise single raises a ValueError naming the
    // argument.
    return {single(p.first, name), single(p.second, name)};
}

py::tuple pair(measure::Point p)
{
    return py::make_tuple(p.x, p.y);
}

template <class T> py::array_t<T> column(const std::vector<T>& values)
{
    // Builds a 1-D array of values.size() elements and fills it in order.
    py::array_t<T> a(static_cast<py::ssize_t>(values.size()));
    std::copy(values.begin(), values.end(), a.mutable_data());
    return a;
}

py::dict reflections(const measure::ReflectionLattice& L)
{
    std::vector<int16_t> hk;
    std::vector<float> x, y, sum, average, background, peak;
    constexpr int N = measure::ReflectionLattice::Limit;
    // Walks every (h, k) from -Limit to Limit, h outer and k inner, and keeps only those with
    // PositionFound. All seven lists therefore stay parallel, row for row.
    for (int h = -N; h <= N; ++h)
        for (int k = -N; k <= N; ++k)
            if (L.SpotState(h, k) == measure::ReflectionLattice::PositionFound) {
                // The pairs are stored flat as h, k, h, k and reshaped below into one row per
                // reflection.
                hk.insert(hk.end(), {static_cast<int16_t>(h), static_cast<int16_t>(k)});
                x.push_back(L.SpotX(h, k));
                y.push_back(L.SpotY(h, k));
                sum.push_back(L.SpotSum(h, k));
                average.push_back(L.SpotAve(h, k));
                background.push_back(L.SpotBack(h, k));
                peak.push_back(L.SpotPeak(h, k));
            }
    py::dict out;
    // With n found reflections this becomes an n × 2 array; with none found it is a 0 × 2 array,
    // so callers can still index column 0 or 1.
    out["hk"] = column(hk).reshape({static_cast<py::ssize_t>(x.size()), py::ssize_t{2}});
    out["x"] = column(x);
    out["y"] = column(y);
    out["sum"] = column(sum);
    out["average"] = column(average);
    out["background"] = column(background);
    out["peak"] = column(peak);
    return out;
}

py::dict stats(const measure::DistanceStats& d)
{
    py::dict o;
    o["mean"] = d.mean;
    o["deviation"] = d.deviation;
    o["pairs"] = d.n;
    return o;
}

py::dict measurePattern(const py::array& image, double magnification, const Pair& centre, const Pair& spot1,
                        const Pair& spot2, int box, const std::pair<int, int>& intervals, bool refine,
                        std::optional<Pair> distortion, bool expand, std::optional<std::string> parameters)
{
    image::PatternMeasurementRequest q;
    // The magnification is converted to single first. The negated test then also refuses zero and
    // negative values.
    q.marks.M = single(magnification, "magnification");
    if (!(q.marks.M > 0))
        refuse("The magnification must be above 0.");
    // box is a half width, so a box of 10 searches ±10 pixels about each given position.
    if (box < 1 || box > image::MaxBoxHalf)
        refuse("box takes a half width from 1 to " + std::to_string(image::MaxBoxHalf) + " pixels.");
    q.half = box;
    q.marks.centre = point(centre, "centre");
    q.marks.diff1 = point(spot1, "spot1");
    q.marks.diff2 = point(spot2, "spot2");
    // Both intervals must lie within the signed 16-bit range ±32767 before they are stored in the
    // marks.
    for (int i : {intervals.first, intervals.second})
        if (i < -32767 || i > 32767)
            refuse("The intervals must lie within ±32767.");
    q.marks.IntervalD1 = intervals.first;
    q.marks.IntervalD2 = intervals.second;
    // Without distortion, stretch keeps its default value in the request.
    if (distortion)
        q.marks.stretch = measure::Stretch{single(distortion->first, "distortion"),
                                           single(distortion->second, "distortion")};
    q.refine = refine;
    q.expand = expand;
    if (parameters) {
        // The read gives either a problem text, raised as OSError, or the file's values, which
        // then take the place of the defaults in the request.
        auto read = image::readAnalysisParameterFile(QString::fromStdString(*parameters));
        if (const std::string* problem = std::get_if<std::string>(&read))
            refuseFile(*problem);
        q.parameters = std::get<image::AnalysisParameterFile>(read).values;
    }
    // The image is copied only after every other argument has passed its checks, so a bad argument
    // is refused before any pixels are copied.
    const image::ImageData data = imageOf(image);
    const image::DataPixels pixels{data};
    std::variant<image::PatternMeasurement, std::string> made;
    {
        // The GIL is released while the measurement runs so other Python threads can proceed. Only
        // data and q, which are C++ objects, are used inside this block.
        py::gil_scoped_release free;
        made = image::measurePattern(q, pixels, data.width, data.height);
    }
    // A failed measurement comes back as a sentence, raised as ValueError.
    if (const std::string* problem = std::get_if<std::string>(&made))
        refuse(*problem);
    const image::PatternMeasurement& m = std::get<image::PatternMeasurement>(made);
    const measure::Distances& d = m.pattern.distances;
    py::dict out;
    // Positions are taken from the result's marks, not from the arguments, so with refinement they
    // may differ from what was passed in.
    out["centre"] = pair(m.marks.centre);
    out["spot1"] = pair(m.marks.diff1);
    out["spot2"] = pair(m.marks.diff2);
    out["distances"] = py::make_tuple(d.D1, d.D2, d.D1D2);
    out["angle"] = m.angle;
    out["d2_side"] = d.D2Side;
    // The expand entry is present only when an expansion was made; it then reads m.lattice, which
    // must be set alongside m.expanded.
    if (m.expanded) {
        py::dict e;
        e["d1"] = stats(m.expanded->d1);
        e["d2"] = stats(m.expanded->d2);
        e["d3"] = stats(m.expanded->d3);
        e["reflections"] = reflections(*m.lattice);
        out["expand"] = e;
    }
    return out;
}

} // namespace

void addMeasurement(py::module_& m)
{
    // py::kw_only() makes every argument after image keyword-only. The defaults are box 10,
    // intervals (1, 1), and no distortion or parameter file.
    m.def("measure", &measurePattern, py::arg("image"), py::kw_only(), py::arg("magnification"), py::arg("centre"),
          py::arg("spot1"), py::arg("spot2"), py::arg("box") = 10, py::arg("intervals") = std::pair<int, int>{1, 1},
          py::arg("refine") = false, py::arg("distortion") = py::none(), py::arg("expand") = false,
          py::arg("parameters") = py::none(),
          "A recorded pattern (a 2-D array of 8-, 16- or 32-bit integers or float32, up to 8192 pixels either "
          "side; NaN and infinite values read as 0) marked as the Diffraction Image window marks it: the centre and two "
          "reflections found in boxes of ±box pixels about the positions (x, y) given, their distances d1, d2, "
          "d3 in mm (magnification: mm per pixel) and the angle between d1 and d2. expand=True measures every "
          "reflection of the lattice with the analysis parameters (the defaults, or the file named by "
          "parameters) and gives the averaged distances and the found reflections as numpy arrays.");
}

} // namespace mirov::python
