#pragma once
// The start-up parameter file: the default image magnification on its first line, then
// one line "camera length,magnification" per table entry.

#include "core/common/filestore.hpp"
#include "core/state/magnificationtable.hpp"

#include <QString>
#include <optional>

namespace mirov {

inline constexpr char StartupFileName[] = "Parameter_for_MIROV";

struct StartupFile {
    bool found = false;                // the file exists and could be read
    std::optional<float> ImageMagO;    // absent when the file is empty or its first item is not a number
    // The sound entries, in file order. A camera length listed again (earlier versions
    // appended one line per Enter) keeps its first place and takes its last magnification.
    MagnificationTable table;
    QString problem;                   // what was skipped, empty when the file was sound
};

// Reads as far as the file is sound; what is skipped is told in problem.
StartupFile readStartupFile(const QString& path);

// Writes the whole file anew (through a temporary file); refuses values that are not finite.
FileWrite writeStartupFile(const QString& path, float ImageMagO, const MagnificationTable& table);

} // namespace mirov
