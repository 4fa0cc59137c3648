/*
 * Turns a measured reflection lattice into the text of an intensity data file. intensityStartFrame
 * derives the base spacings and their angle from measured distances, and latticeSpacing gives d
 * for any written index pair. Each layout's walk feeds renumbered indices and intensities to
 * FileBuilder, which stops at the first reflection whose spacing cannot be computed; its result
 * carries either the text or the reason it was refused.
 */
#include "core/image/intensityfiles.hpp"

#include "core/common/degrees.hpp"
#include "core/common/listfile.hpp"
#include "core/common/numtext.hpp"
#include "core/crystal/spacing.hpp"

#include <array>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string_view>

namespace mirov::image {

using measure::ReflectionLattice;

std::optional<IndexFrame> intensityStartFrame(float Cconst, float D1, float D2, float D1D2)
{
    // A zero distance would divide by zero below. c is the cosine of the angle opposite D1D2 (law
    // of cosines): D1 = D2 = D1D2 = 10 gives c = (100 + 100 - 100) / 200 = 0.5.
    if (D1 == 0 || D2 == 0)
        return std::nullopt;
    // Single precision, as the analysis window's own d1^d2 label.
    float c = (D1 * D1 + D2 * D2 - D1D2 * D1D2) / (2 * D1 * D2);
    IndexFrame frame;
    // Each spacing is the camera constant over its measured distance; hc and kc keep their zero
    // defaults.
    frame.d10 = Cconst / D1;
    frame.d01 = Cconst / D2;
    frame.gamma = crystal::ArcCos(c);
    return frame;
}

std::optional<float> latticeSpacing(const IndexFrame& frame, int H, int K)
{
    if (H == 0 && K == 0)
        return 10000.0f;
    const double d10 = frame.d10, d01 = frame.d01;
    const double h = H, k = K;
    // 1/d² from the two base spacings and their cross term, with gamma carried from degrees to
    // radians through Rd. Example: d10 = d01 = 2 and gamma 90 make the cross term vanish, so (1,
    // 1) gives 1/4 + 1/4 = 0.5 and d ≈ 1.414.
    const double radicand = h * h / (d10 * d10) + k * k / (d01 * d01)
        + 2 * h * k * std::cos(static_cast<double>(frame.gamma) * static_cast<double>(Rd)) / (d10 * d01);
    if (!(radicand > 0) || !std::isfinite(radicand))
        return std::nullopt;
    return static_cast<float>(1 / std::sqrt(radicand));
}

namespace {

// Collects the rows; stops at the first one without a spacing.
class FileBuilder {
public:
    // The header titles form the first line; the frame is held by reference, so it must outlive
    // the builder.
    FileBuilder(const IndexFrame& frame, std::initializer_list<std::string_view> header) : frame_(frame)
    {
        ListLine line;
        for (std::string_view title : header)
            line.text(title);
        file_.contents = line.str();
    }

    // On a missing spacing the reason is recorded and false returned; callers stop walking then,
    // so the problem names the first failing reflection.
    bool add(int H, int K, std::initializer_list<float> values)
    {
        const std::optional<float> d = latticeSpacing(frame_, H, K);
        if (!d) {
            file_.problem = "The spacing of reflection " + plainText(H) + " " + plainText(K)
                + " cannot be computed from d(10) = " + plainText(frame_.d10) + ", d(01) = "
                + plainText(frame_.d01) + " and an angle of " + plainText(frame_.gamma) + " degrees";
            return false;
        }
        ListLine line;
        line.num(H).num(K).num(*d);
        for (float v : values)
            line.num(v);
        file_.contents += line.str();
        ++file_.rows;
        return true;
    }

    // A recorded problem empties the text so no partial rows go out. The file is moved out, so the
    // builder is spent afterwards.
    IntensityFile result()
    {
        if (!file_.problem.empty())
            file_.contents.clear();
        return std::move(file_);
    }

private:
    const IndexFrame& frame_;
    IntensityFile file_;
};

// With hc = 2, lattice point (-1, 0) is written as (1, kc).
IntensityFile plainFile(const ReflectionLattice& L, const IndexFrame& f)
{
    FileBuilder file(f, {"h", "k", "d-value", "I-integral", "I-average", "I-background", "I-peak"});
    constexpr int N = ReflectionLattice::Limit;
    for (int h = -N; h <= N; ++h)
        for (int k = -N; k <= N; ++k) {
            if (L.SpotState(h, k) <= 0)
                continue;
            if (!file.add(h + f.hc, k + f.kc, {L.SpotSum(h, k), L.SpotAve(h, k), L.SpotBack(h, k), L.SpotPeak(h, k)}))
                return file.result();
        }
    return file.result();
}

struct Member {
    int h, k;
};

// Friedel pairs and sets of four: the partner indices negate the written ones,
// h' = -h - 2 hc, and partners on the outermost rows of the arrays are not used.
IntensityFile groupFile(const ReflectionLattice& L, const IndexFrame& f, bool four)
{
    FileBuilder file = four
        ? FileBuilder(f, {"h", "k", "d-value", "I(-h,-k)", "I(-h,k)", "I(h, -k)", "I(h, k)"})
        : FileBuilder(f, {"h", "k", "d-value", "I(-h,-k)", "I(h,k)"});
    constexpr int N = ReflectionLattice::Limit;
    ReflectionLattice::Array<bool> written; // members already in a row
    for (int h = -N; h <= N; ++h)
        for (int k = -N; k <= N; ++k) {
            // The written partner index is the negative of h + hc: with hc = 3, h = 1 is written 4
            // and h' = -7 is written -4.
            const int hp = -h - 2 * f.hc, kp = -k - 2 * f.kc;
            if (hp < 1 - N || hp > N - 1 || kp < 1 - N || kp > N - 1)
                continue;
            const std::array<Member, 4> quad{{{h, k}, {hp, k}, {h, kp}, {hp, kp}}};
            const std::array<Member, 2> pair{{{h, k}, {hp, kp}}};
            const std::span<const Member> members = four ? std::span<const Member>(quad) : std::span<const Member>(pair);
            // All members must be measured and none already written; marking them all means the
            // walk skips the group when it later reaches a partner.
            bool open = true;
            for (const Member& m : members)
                open = open && L.SpotState(m.h, m.k) > 0 && !written(m.h, m.k);
            if (!open)
                continue;
            for (const Member& m : members)
                written(m.h, m.k) = true;
            const bool added = four
                ? file.add(h + f.hc, k + f.kc, {L.SpotSum(h, k), L.SpotSum(hp, k), L.SpotSum(h, kp), L.SpotSum(hp, kp)})
                : file.add(h + f.hc, k + f.kc, {L.SpotSum(h, k), L.SpotSum(hp, kp)});
            if (!added)
                return file.result();
        }
    return file.result();
}

} // namespace

IntensityFile intensityFile(const ReflectionLattice& lattice, const IndexFrame& frame, IntensityLayout layout)
{
    switch (layout) {
    case IntensityLayout::FriedelPair:
        return groupFile(lattice, frame, false);
    case IntensityLayout::FourSpots:
        return groupFile(lattice, frame, true);
    default:
        return plainFile(lattice, frame);
    }
}

} // namespace mirov::image
