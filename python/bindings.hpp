#pragma once
// The Python module mirov: each part adds its classes and functions.

#include <pybind11/pybind11.h>

#include <string>

namespace mirov::python {

void addCrystal(pybind11::module_& m);
void addComputations(pybind11::module_& m);
void addMeasurement(pybind11::module_& m);
void addImages(pybind11::module_& m);

// A value Python passes, as a single; ValueError when it does not fit one.
float single(double v, const char* name);

// Raises the sentence as ValueError, or as OSError for a file.
[[noreturn]] void refuse(const std::string& sentence);
[[noreturn]] void refuseFile(const std::string& sentence);

} // namespace mirov::python
