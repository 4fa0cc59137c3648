// mirov.read_image: a camera file (TIFF, MRC, DigitalMicrograph) as a numpy array of its own
// pixel type, with what the file says of its scale.

#include "bindings.hpp"

#include "core/image/camerafiles.hpp"

#include <pybind11/numpy.h>

#include <cstring>

namespace py = pybind11;

namespace mirov::python {

namespace {

// Copies the pixel bytes as they are into a new C-ordered array of height rows and width columns.
// It relies on im.pixels holding height × width values of T, row after row.
template <class T> py::array arrayOf(const image::ImageData& im)
{
    py::array_t<T> a({py::ssize_t(im.height), py::ssize_t(im.width)});
    std::memcpy(a.mutable_data(), im.pixels.data(), im.pixels.size());
    return a;
}

py::array arrayOf(const image::ImageData& im)
{
    switch (im.type) {
    case image::PixelType::U8:
        return arrayOf<uint8_t>(im);
    case image::PixelType::I8:
        return arrayOf<int8_t>(im);
    case image::PixelType::U16:
        return arrayOf<uint16_t>(im);
    case image::PixelType::I16:
        return arrayOf<int16_t>(im);
    case image::PixelType::U32:
        return arrayOf<uint32_t>(im);
    case image::PixelType::I32:
        return arrayOf<int32_t>(im);
    // Any pixel type not listed above, F32 among them, is taken as float.
    default:
        return arrayOf<float>(im);
    }
}

py::object optional(const std::optional<double>& v)
{
    // An absent value becomes Python None, so a calibration entry the file does not give reads as
    // None rather than as a number.
    return v ? py::cast(*v) : py::none();
}

py::dict readImage(const std::string& path, int page)
{
    // A negative page is refused as a ValueError before the file is opened.
    if (page < 0)
        refuse("page counts from 0.");
    std::optional<image::ImageRead> read = image::readCameraImageFile(QString::fromStdString(path), page);
    // An empty result means the contents matched none of the three formats; refuseFile raises this
    // as OSError.
    if (!read)
        refuseFile(path + " is not a TIFF, MRC or DigitalMicrograph image.");
    // A file of a known kind that still could not be read carries its reason in problem.
    if (!read->image)
        refuseFile(read->problem);
    const image::ImageCalibration& c = read->image->calibration;
    py::dict calibration;
    // Scale and origin each go out as an (x, y) tuple, and each half may be None on its own.
    calibration["scale"] = py::make_tuple(optional(c.scaleX), optional(c.scaleY));
    calibration["origin"] = py::make_tuple(optional(c.originX), optional(c.originY));
    calibration["unit"] = c.unit;
    calibration["beam_energy_kev"] = optional(c.beamEnergy);
    calibration["camera_length_mm"] = optional(c.cameraLength);
    py::dict out;
    out["image"] = arrayOf(*read->image);
    out["pages"] = read->pages;
    out["calibration"] = calibration;
    return out;
}

} // namespace

void addImages(py::module_& m)
{
    m.def("read_image", &readImage, py::arg("path"), py::arg("page") = 0,
          "A camera image: TIFF (8-, 16-, 32-bit integers and floats; colour as luminance), MRC (modes 0, 1, 2, "
          "6, 12; section `page` of a stack, first row at the bottom as IMOD shows it) or DigitalMicrograph "
          "DM3/DM4, told apart by their contents. Gives the image as a 2-D numpy array of the file's own pixel "
          "type, the number of pages and the calibration the file holds (scale per pixel and its unit, origin, "
          "beam energy, camera length; None where the file is silent).");
}

} // namespace mirov::python
