#pragma once
// A light reference to any pixel reader I(x, y) -> int32_t, so that the measuring loops
// need not know where the values come from. The reader must outlive the reference.

#include <cstdint>

namespace mirov::measure {

class Pixels {
public:
    template <class Reader>
    Pixels(const Reader& reader)
        : reader_(&reader),
          read_([](const void* r, int x, int y) -> int32_t { return (*static_cast<const Reader*>(r))(x, y); })
    {
    }

    int32_t operator()(int x, int y) const { return read_(reader_, x, y); }

private:
    const void* reader_;
    int32_t (*read_)(const void*, int, int);
};

} // namespace mirov::measure
