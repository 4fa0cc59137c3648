#pragma once
// A space-group symbol as the table writes it ("P21/c", "P-421m", "Fm3m") turned into the
// rich text a label shows: screw axes subscripted, bars drawn over their digit.

#include <optional>
#include <string>
#include <string_view>

namespace mirov::crystal {

// "P21/c" -> "P2<sub>1</sub>/c", "P-421m" -> "P<bar 4>2<sub>1</sub>m" and "Fm3m" ->
// "Fm<bar 3>m" (the table leaves out the bar of the cubic 3 after a mirror or glide),
// where <bar d> is the digit d in a span with an overline.
// A digit pair such as "42" or "31" is a screw axis or two positions of the symbol; the
// reading kept is the one that gives its crystal system the right number of positions.
// nullopt when no single reading fits (not a symbol of the table).
std::optional<std::string> symbolMarkup(std::string_view plain);

} // namespace mirov::crystal
