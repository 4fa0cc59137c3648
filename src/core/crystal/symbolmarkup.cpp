#include "core/crystal/symbolmarkup.hpp"

#include <string_view>
#include <vector>

namespace mirov::crystal {

namespace {

// One position of a Hermann–Mauguin symbol: an axis (plain, barred or screw), possibly
// over a plane ("2/m"), or a plane alone ("m").
struct Position {
    char axis = 0;  // '1', '2', '3', '4' or '6'; 0 for a plane alone
    char screw = 0; // the subscript of a screw axis, 0 for none
    bool bar = false;
    char plane = 0; // 'm', 'a', 'b', 'c', 'd', 'e' or 'n'; 0 for none
};

using Reading = std::vector<Position>;

bool isAxis(char c) { return c == '1' || c == '2' || c == '3' || c == '4' || c == '6'; }
bool isPlane(char c) { return std::string_view("mabcden").find(c) != std::string_view::npos; }
bool isLattice(char c) { return std::string_view("PABCIFR").find(c) != std::string_view::npos; }

bool plainAxis(const Position& p, char axis)
{
    return p.axis == axis && !p.bar && !p.screw && !p.plane;
}

// Every way to split the text after the lattice letter into positions: a digit after an
// axis digit and smaller than it may be the axis's subscript or a position of its own.
void collectReadings(std::string_view rest, Reading& sofar, std::vector<Reading>& out)
{
    if (rest.empty()) {
        out.push_back(sofar);
        return;
    }
    auto take = [&](Position p, std::size_t used) {
        if (used < rest.size() && rest[used] == '/') {
            if (!p.axis || used + 1 >= rest.size() || !isPlane(rest[used + 1]))
                return;
            p.plane = rest[used + 1];
            used += 2;
        }
        sofar.push_back(p);
        collectReadings(rest.substr(used), sofar, out);
        sofar.pop_back();
    };
    Position p;
    std::size_t used = 1;
    if (isPlane(rest[0])) {
        p.plane = rest[0];
        take(p, used);
        return;
    }
    if (rest[0] == '-') {
        if (rest.size() < 2 || !isAxis(rest[1]))
            return;
        p.bar = true;
        p.axis = rest[1];
        used = 2;
    } else if (isAxis(rest[0])) {
        p.axis = rest[0];
    } else {
        return;
    }
    take(p, used);
    if (!p.bar && used < rest.size() && rest[used] >= '1' && rest[used] < p.axis) {
        p.screw = rest[used];
        take(p, used + 1);
    }
}

bool screwAfter(const Reading& r, std::size_t from)
{
    for (std::size_t i = from; i < r.size(); ++i)
        if (r[i].screw)
            return true;
    return false;
}

bool hasOne(const Reading& r)
{
    for (const Position& p : r)
        if (p.axis == '1')
            return true;
    return false;
}

// Outside the cubic system the positions after the first are 2-fold axes, planes or the
// 1 of trigonal symbols.
bool secondaryAxesTwofold(const Reading& r)
{
    for (std::size_t i = 1; i < r.size(); ++i)
        if (r[i].axis != 0 && r[i].axis != '2' && r[i].axis != '1')
            return false;
    return true;
}

// Cubic symbols have a plain 3 in second place: two positions after a 2-fold axis or a
// plane (P23, P213, Pm3), three after a 4-fold axis or a plane (P432, P-43m, Fm3m).
bool isCubic(const Reading& r)
{
    if (r.size() < 2 || r.size() > 3 || !plainAxis(r[1], '3') || (r[0].plane && r[0].axis))
        return false;
    const char first = r[0].axis;
    return r.size() == 2 ? first == '2' || first == 0 : first == '4' || first == 0;
}

// Whether a reading has the positions its crystal system needs (the first position tells
// the system): one, or three for the orthorhombic, tetragonal, trigonal and hexagonal
// classes with secondary axes, where only tetragonal and orthorhombic 2-fold axes may be
// screws, and trigonal P groups carry a 1 (P321, P31m).
bool fits(const Reading& r, char lattice)
{
    const std::size_t n = r.size();
    if (n == 0 || n > 3 || (lattice == 'R' && screwAfter(r, 0)))
        return false;
    if (isCubic(r))
        return !screwAfter(r, 1) && !hasOne(r);
    if (!secondaryAxesTwofold(r))
        return false;
    switch (r[0].axis) {
    case '1':
        return n == 1;
    case 0:
    case '2':
        return (n == 1 || n == 3) && !hasOne(r);
    case '4':
        return (n == 1 || n == 3) && !hasOne(r) && !screwAfter(r, 2);
    case '6':
        return (n == 1 || n == 3) && !hasOne(r) && !screwAfter(r, 1);
    case '3':
        if (screwAfter(r, 1))
            return false;
        if (lattice == 'R')
            return n <= 2 && !hasOne(r);
        return n == 1 || (n == 3 && (plainAxis(r[1], '1') != plainAxis(r[2], '1')));
    }
    return false;
}

std::string overlined(char digit)
{
    return std::string("<span style=\"text-decoration:overline\">") + digit + "</span>";
}

std::string render(char lattice, const Reading& r)
{
    // The table writes the cubic 3 after a mirror or glide without its bar (Fm3m).
    const bool cubicBar = isCubic(r) && r[0].axis == 0;
    std::string out(1, lattice);
    for (std::size_t i = 0; i < r.size(); ++i) {
        const Position& p = r[i];
        if (p.axis)
            out += p.bar || (cubicBar && i == 1) ? overlined(p.axis) : std::string(1, p.axis);
        if (p.screw)
            out += std::string("<sub>") + p.screw + "</sub>";
        if (p.plane)
            out += p.axis ? std::string("/") + p.plane : std::string(1, p.plane);
    }
    return out;
}

} // namespace

std::optional<std::string> symbolMarkup(std::string_view plain)
{
    if (plain.size() < 2 || !isLattice(plain[0]))
        return std::nullopt;
    std::vector<Reading> all;
    Reading sofar;
    collectReadings(plain.substr(1), sofar, all);
    const Reading* kept = nullptr;
    for (const Reading& r : all) {
        if (!fits(r, plain[0]))
            continue;
        if (kept)
            return std::nullopt; // two readings fit: not a symbol we can tell
        kept = &r;
    }
    if (!kept)
        return std::nullopt;
    return render(plain[0], *kept);
}

} // namespace mirov::crystal
