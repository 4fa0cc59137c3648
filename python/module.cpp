// The module: mirov.Cell, mirov.index, mirov.simulate, mirov.zone_map, mirov.measure and
// mirov.read_image. It computes with the program's core and needs no display.

#include "bindings.hpp"

#include "core/common/numtext.hpp"

namespace mirov::python {

float single(double v, const char* name)
{
    const std::optional<float> s = toSingle(v);
    if (!s)
        refuse(std::string("The value of ") + name + " is not a finite number within the range of a single.");
    return *s;
}

void refuse(const std::string& sentence)
{
    throw pybind11::value_error(sentence);
}

void refuseFile(const std::string& sentence)
{
    PyErr_SetString(PyExc_OSError, sentence.c_str());
    throw pybind11::error_already_set();
}

} // namespace mirov::python

PYBIND11_MODULE(mirov, m)
{
    m.doc() = "Electron diffraction patterns of single crystals: reciprocal cells, zone-axis indexing, "
              "calculated patterns, zone-axis maps and recorded patterns measured, with the numbers of the MIROV windows.";
    mirov::python::addCrystal(m);
    mirov::python::addComputations(m);
    mirov::python::addMeasurement(m);
    mirov::python::addImages(m);
}
