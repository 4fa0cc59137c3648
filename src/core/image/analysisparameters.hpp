#pragma once
// The parameters that steer the analysis of a recorded pattern, their file, and how the
// Param window's box texts become values.

#include "core/common/filestore.hpp"
#include "core/measure/expansion.hpp"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mirov::image {

inline constexpr char AnalysisParameterFileName[] = "Parameter_New_for_MIROV";

struct AnalysisParameters {
    int16_t Nwidth = 1344;          // columns of a data file
    int16_t Nheight = 1030;         // rows of a data file
    float Distangle = 25;           // distortion axis, degrees clockwise from the horizontal
    float Distratio = 0.982f;       // amount of the distortion correction (ratio)
    int16_t HMin = -50;             // reflection range
    int16_t KMin = -50;
    int16_t HMax = 50;
    int16_t KMax = 50;
    float IminI = 0;                // accepted peak values on a bitmap
    float ImaxI = 256;
    float IminD = 0;                // accepted peak values in a data file
    float ImaxD = 4294962688.0f;
    float Rmin = 2;                 // minimum ratio of peak to background
    int16_t LsmRange = 0;           // least-squares fit of peak positions: 0 off, above 0 on
    int16_t MoveStep = 32;          // pan step, pixels
    int16_t EdgeAvoid = 0;          // pixels next to the box edge where no peak is accepted
    float Izero = 0;                // Io of the intensity scaling "I / Io *N"; not in the file
    float NforMax = 0;              // N of that scaling; not in the file

    bool operator==(const AnalysisParameters&) const = default;
};

// The sixteen stored parameters in the order of the file's lines (which is also the
// order in which the Param window fills and takes its boxes).
inline constexpr int StoredCount = 16;
using StoredMember = std::variant<int16_t AnalysisParameters::*, float AnalysisParameters::*>;
extern const std::array<StoredMember, StoredCount> StoredParameters;

// The expansion's settings from the analysis parameters: the reflection range held to
// the lattice, the accepted peak values of a bitmap or of data, the centre's box, the
// measurable image (pixels), whether found positions are corrected for the stretch, and
// M millimetres per pixel.
measure::ExpandSettings expandSettings(const AnalysisParameters& p, bool data, const measure::Box& centreBox,
                                       int width, int height, bool correct, float M);

// Plain number text of stored parameter i, as its box shows it.
std::string storedText(const AnalysisParameters& p, int i);

// Stored parameter i = v: integers rounded half to even, singles unchanged. False, and
// p unchanged, when v does not fit the variable's type.
bool setStored(AnalysisParameters& p, int i, double v);

// Takes the sixteen box texts (file order) as the values of their texts, then limits
// the reflection range. Returns the indices of the texts that did not fit their
// variable; those variables keep their values.
std::vector<int> takeBoxes(AnalysisParameters& p, const std::array<std::string, StoredCount>& texts);

// HMin and KMin not below -50, HMax and KMax not above 50.
void limitReflectionRange(AnalysisParameters& p);

// The file: sixteen lines of values, then nine spare lines "0", each a list-form line.
// Singles that the usual 7 digits would not bring back exactly get up to 9.
std::string analysisParameterFileText(const AnalysisParameters& p);

struct AnalysisParameterFile {
    AnalysisParameters values;
    std::vector<int> skipped; // stored indices whose item was there but not taken
};

// Defaults, overlaid by the first sixteen items of the list form (separated by commas
// or line ends) that read as numbers fitting their variable's type; any other item
// keeps its default and is listed in skipped. The values are not limited.
AnalysisParameterFile readAnalysisParameters(std::string_view contents);

// A parameter file the user names (the command line, Python): read as above, the reflection
// range limited; a sentence when the file cannot be read.
std::variant<AnalysisParameterFile, std::string> readAnalysisParameterFile(const QString& path);

QString analysisParameterFilePath();
// Defaults when the file is missing, unreadable or too large.
AnalysisParameterFile loadAnalysisParameters(const QString& path);
// Replaces the file as a whole; false (old file untouched) when it could not be written.
FileWrite saveAnalysisParameters(const QString& path, const AnalysisParameters& p);

// The font size Text19 may give the image area: nullopt for 0 or less and above 200.
std::optional<double> pictureFontSize(double v);

} // namespace mirov::image
