// mirov-cli index: the zone-axis search of the Main window from the command line.

#include "cli/commands.hpp"
#include "cli/crystalargs.hpp"
#include "cli/output.hpp"
#include "core/common/numtext.hpp"
#include "core/indexing/search.hpp"
#include "core/requests/requests.hpp"

namespace mirov::cli {

namespace {

// One candidate reflection of d1 or d2 as JSON: its integer indices (widened to double because
// jsonIndices takes doubles), its spacing d and its calculated distance R on the recording.
QJsonObject candidateJson(const indexing::Candidate& c)
{
    QJsonObject o;
    o["hkl"] = jsonIndices({double(c.h), double(c.k), double(c.l)});
    o["d"] = jsonNumber(c.d);
    o["distance"] = jsonNumber(c.R);
    return o;
}

// One solution as JSON, with the zone, the two reflections, the calculated distances, the angle,
// the ratios and the largest deviations that DetailsOf derives from the request, the result and
// the solution. d1_candidate and d2_candidate are the solution's cand1 and cand2 fields as they
// stand, and "line" is the same text the text output prints for this solution.
QJsonObject solutionJson(const indexing::SearchRequest& q, const indexing::SearchResult& r, const indexing::Solution& s)
{
    const indexing::SolutionDetails d = indexing::DetailsOf(q, r, s);
    QJsonObject o;
    o["zone"] = jsonIndices({double(d.zone.u), double(d.zone.v), double(d.zone.w)});
    o["d1_hkl"] = jsonIndices({double(d.first.h), double(d.first.k), double(d.first.l)});
    o["d2_hkl"] = jsonIndices({double(d.second.h), double(d.second.k), double(d.second.l)});
    o["d1_candidate"] = s.cand1;
    o["d2_candidate"] = s.cand2;
    o["d1calc"] = jsonNumber(d.first.R);
    o["d2calc"] = jsonNumber(d.second.R);
    o["d3calc"] = jsonNumber(d.R3);
    o["angle"] = jsonNumber(d.angle);
    o["ratios"] = QJsonArray{jsonNumber(d.r1), jsonNumber(d.r2), jsonNumber(d.r3)};
    o["d_max_percent"] = jsonNumber(d.ddmax);
    o["r_max_percent"] = jsonNumber(d.drmax);
    o["line"] = QString::fromStdString(indexing::SolutionLine(q, r, s));
    return o;
}

// Text output: a line with the camera constant and the three distances, then, for d1 and then d2,
// the count, the column header and one line per candidate, and last the count, header and lines of
// the solutions.
void printText(const indexing::SearchRequest& q, const indexing::SearchResult& r)
{
    printLine("camera constant " + formatPattern(q.Cconst, "##0.##") + " A.mm; d1 " + plainText(q.D1) + ", d2 "
              + plainText(q.D2) + ", d3 " + plainText(q.D1D2) + " mm");
    // Each pair holds a name and a pointer, so one loop body serves both candidate lists without
    // copying the vectors into the braced list.
    for (const auto& [name, list] : {std::pair{"d1", &r.cand1}, std::pair{"d2", &r.cand2}}) {
        printLine(std::string(name) + " candidates:" + spacedText(static_cast<int>(list->size())));
        printLine(std::string(indexing::CandidateHeader));
        for (const indexing::Candidate& c : *list)
            printLine(indexing::CandidateLine(c));
    }
    printLine("solutions:" + spacedText(static_cast<int>(r.solutions.size())));
    printLine(std::string(indexing::SolutionHeader));
    for (const indexing::Solution& s : r.solutions)
        printLine(indexing::SolutionLine(q, r, s));
}

} // namespace

int runIndex(const Args& raw)
{
    const Arguments args(crystalOptions() + cameraOptions() + std::vector<Option>{
        {"--d", 3, "d1 d2 d3", "distances measured on the recording, mm (d3 between the two spots)"},
        {"--d-error", 1, "E", "distance tolerance, mm"},
        {"--ratio", 1, "R", "ratio tolerance, % (5)"},
        {"--hkl-max", 1, "M", "margin of the index ranges (3)"},
        {"--distortion", 2, "ANGLE RATIO", "correct a stretched recording: long-axis direction (deg.) and long/short ratio"},
        {"--d1-direction", 1, "PHI", "direction of d1 on the recording for --distortion, deg. (0)"},
        {"--json", 0, "", "full records as JSON"},
    }, raw);
    // With --help, only the usage text and the option list are printed, and the run ends with 0.
    if (args.helpAsked()) {
        printLine("Usage: mirov-cli index (--cell ... | --cell-file FILE) (--cconst C | --camera-length L) --d d1 d2 d3 "
                  "--d-error E [OPTIONS]\n\nThe candidate reflections of d1 and d2 and the solutions, the lines the "
                  "Main window shows.\n\nOptions:\n" + args.optionHelp());
        return 0;
    }
    const crystal::Crystal x = crystalOf(args);
    // cameraOf requires a camera constant, either given or derived from the camera length.
    const indexing::Camera camera = cameraOf(args);
    requests::SearchInput in;
    in.d = {args.single("--d", 0), args.single("--d", 1), args.single("--d", 2)};
    // Without --d-error the tolerance is 0. --ratio and --hkl-max replace the SearchInput defaults
    // only when they are given.
    in.Derror = args.has("--d-error") ? args.single("--d-error") : 0;
    if (args.has("--ratio"))
        in.RError = args.single("--ratio");
    if (args.has("--hkl-max"))
        in.HKLMax = args.integer("--hkl-max");
    // The d1 direction is read only together with --distortion, and it is 0 when --d1-direction is
    // left out.
    if (args.has("--distortion"))
        in.distortion = requests::Distortion{args.single("--distortion", 0), args.single("--distortion", 1),
                                             args.has("--d1-direction") ? args.single("--d1-direction") : 0};
    // SearchRequestOf gives either the request or a sentence saying why there is none.
    // madeOrRefused turns the sentence into a UsageError, which main reports with exit code 2.
    const indexing::SearchRequest q = madeOrRefused(requests::SearchRequestOf(x, camera, in));

    const indexing::SearchResult r = indexing::Calcbegin(q);
    // The warning about a cut list goes to stderr, so the text or JSON on stdout stays whole. The
    // JSON also carries the same fact as lists_cut.
    if (r.listCut)
        std::fprintf(stderr, "mirov-cli index: the search stopped when a list reached %zu lines.\n",
                     indexing::MaxListLength);
    if (!args.has("--json")) {
        printText(q, r);
        return 0;
    }
    // The JSON holds the same lists as the text, plus the index limits the search used.
    QJsonObject json;
    json["camera_constant"] = jsonNumber(q.Cconst);
    json["distances"] = QJsonArray{jsonNumber(q.D1), jsonNumber(q.D2), jsonNumber(q.D1D2)};
    json["index_limits"] = jsonIndices({double(r.limits.hmax), double(r.limits.kmax), double(r.limits.lmax)});
    // This is the same pair loop as printText, keyed here by the JSON names.
    for (const auto& [key, list] : {std::pair{"d1_candidates", &r.cand1}, std::pair{"d2_candidates", &r.cand2}}) {
        QJsonArray a;
        for (const indexing::Candidate& c : *list)
            a.append(candidateJson(c));
        json[key] = a;
    }
    QJsonArray solutions;
    for (const indexing::Solution& s : r.solutions)
        solutions.append(solutionJson(q, r, s));
    json["solutions"] = solutions;
    json["lists_cut"] = r.listCut;
    printJson(json);
    return 0;
}

} // namespace mirov::cli
