/*
 * Extinction ignores all four of its arguments and always returns 0.
 */
#include "crystal/extinction.hpp"

namespace mirov::crystal {

int16_t Extinction(int16_t, int16_t, int16_t, int16_t)
{
    return 0;
}

} // namespace mirov::crystal
