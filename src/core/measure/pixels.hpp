#pragma once
// A light reference to any pixel reader I(x, y) -> value, so that the measuring loops
// need not know where the values come from. The reader must outlive the reference.

namespace mirov::measure {

class Pixels {
public:
    template <class Reader>
    Pixels(const Reader& reader)
        : reader_(&reader),
          read_([](const void* r, int x, int y) -> double { return (*static_cast<const Reader*>(r))(x, y); })
    {
    }

    double operator()(int x, int y) const { return read_(reader_, x, y); }

private:
    const void* reader_;
    double (*read_)(const void*, int, int);
};

} // namespace mirov::measure
