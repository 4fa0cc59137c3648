/*
 * Defines the table of mirov-cli subcommands: for each, its name, a one-line summary and the
 * function that runs it.
 */
#include "cli/commands.hpp"

namespace mirov::cli {

const std::vector<Command>& commands()
{
    // The table is built on the first call and kept; its order is the order callers see.
    static const std::vector<Command> all = {
        {"cell", "a cell's reciprocal cell, a spacing and Bragg angle, the angle of two vectors", runCell},
        {"index", "the reflections and zone axes that explain three measured distances", runIndex},
        {"simulate", "the calculated pattern of a zone axis: spots as CSV or JSON, or a PNG", runSimulate},
        {"map", "the directions around the beam with their angles after holder tilts, or the map as a PNG", runMap},
        {"measure", "a recorded pattern marked at the centre and two reflections: d1, d2, d3", runMeasure},
    };
    return all;
}

} // namespace mirov::cli
