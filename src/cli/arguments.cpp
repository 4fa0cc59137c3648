/*
 * Parses one subcommand's words against a table of options, each of which takes a fixed count of
 * values, and stores each given option's value strings by name. The constructor adds --help, takes
 * each option together with exactly its count of following words, and throws UsageError on an
 * unknown word, a repeat or too few values. text, number, single and integer build on one another,
 * each adding one check to the last. optionHelp sets the table out in two columns.
 */
#include "cli/arguments.hpp"

#include "core/common/numtext.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace mirov::cli {

Arguments::Arguments(std::vector<Option> options, const std::vector<std::string>& args)
    : options_(std::move(options))
{
    options_.push_back({"--help", 0, "", "show this help"});
    for (size_t i = 0; i < args.size(); ++i) {
        const Option& o = option(args[i]);
        if (given_.count(o.name))
            throw UsageError(o.name + " is given twice.");
        // Example: for "--hkl 1 2", i is 0, values is 3 and the size is 3, so 3 >= 3 and the error
        // is thrown.
        if (i + static_cast<size_t>(o.values) >= args.size())
            throw UsageError(o.name + " needs " + std::to_string(o.values) + (o.values == 1 ? " value" : " values")
                             + (o.meta.empty() ? "" : " (" + o.meta + ")") + ".");
        given_[o.name] = std::vector<std::string>(args.begin() + static_cast<long>(i) + 1,
                                                  args.begin() + static_cast<long>(i) + 1 + o.values);
        // The option's values are skipped here, so a value such as "-1" is never looked up as an
        // option.
        i += static_cast<size_t>(o.values);
    }
}

const Option& Arguments::option(std::string_view name) const
{
    const auto found = std::find_if(options_.begin(), options_.end(), [&](const Option& o) { return o.name == name; });
    if (found == options_.end()) {
        // A word starting with "--" is reported as an unknown option; any other word is reported
        // as a stray argument.
        if (name.rfind("--", 0) == 0)
            throw UsageError("Unknown option " + std::string(name) + "; see --help.");
        throw UsageError("Unexpected argument \"" + std::string(name) + "\"; see --help.");
    }
    return *found;
}

bool Arguments::has(std::string_view name) const
{
    return given_.find(name) != given_.end();
}

const std::vector<std::string>& Arguments::values(std::string_view name) const
{
    // An option that was not given yields one shared empty vector, so the returned reference stays
    // valid.
    static const std::vector<std::string> none;
    const auto found = given_.find(name);
    return found == given_.end() ? none : found->second;
}

const std::string& Arguments::text(std::string_view name, int i) const
{
    const std::vector<std::string>& v = values(name);
    if (static_cast<size_t>(i) >= v.size())
        throw UsageError(std::string(name) + " is missing.");
    return v[static_cast<size_t>(i)];
}

double Arguments::number(std::string_view name, int i) const
{
    const std::string& t = text(name, i);
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // The whole text must be the number. "", "1.5x", "1e999" (ERANGE) and "inf" are all refused.
    if (t.empty() || end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v))
        throw UsageError(std::string(name) + " takes numbers; \"" + t + "\" is not one.");
    return v;
}

float Arguments::single(std::string_view name, int i) const
{
    const std::optional<float> v = toSingle(number(name, i));
    if (!v)
        throw UsageError(std::string(name) + " \"" + text(name, i) + "\" is beyond the range of the numbers it takes.");
    return *v;
}

int16_t Arguments::integer(std::string_view name, int i) const
{
    const double v = number(name, i);
    // A fractional value such as 2.5 gives nullopt before toInt16 is tried; toInt16 then enforces
    // the ±32767 range.
    const std::optional<int16_t> n = v == std::round(v) ? toInt16(v) : std::nullopt;
    if (!n)
        throw UsageError(std::string(name) + " takes whole numbers within ±32767; \"" + text(name, i) + "\" is not one.");
    return *n;
}

std::string Arguments::optionHelp() const
{
    std::string out;
    for (const Option& o : options_) {
        std::string left = "  " + o.name + (o.meta.empty() ? "" : " " + o.meta);
        // Names with their meta are padded to column 34. A longer left part moves the help to the
        // next line, indented 34 spaces.
        if (left.size() < 34)
            left.resize(34, ' ');
        else
            left += "\n" + std::string(34, ' ');
        out += left + o.help + "\n";
    }
    return out;
}

} // namespace mirov::cli
