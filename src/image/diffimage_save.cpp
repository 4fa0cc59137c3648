// Writing the measured intensities of the reflection lattice.

#include "image/diffimagewindow.hpp"

namespace mirov::image {

void DiffimageWindow::IntensitySave_Click() {}
void DiffimageWindow::IntensitySaveT_Click() {}
void DiffimageWindow::IntensitySaveF_Click() {}

} // namespace mirov::image
