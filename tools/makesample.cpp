// Writes the sample recorded pattern of examples/ (see samplepattern.hpp):
//   <folder>/al_0-11.bmp            8-bit grey bitmap (square root of the counts)
//   <folder>/al_0-11_1024x1024.raw  2-byte little-endian counts, row by row
//
//   mirov_makesample <folder>

#include "samplepattern.hpp"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mirov_makesample <folder>\n");
        return 2;
    }
    if (!mirov::sample::write(mirov::sample::make(), QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "could not write the sample files\n");
        return 1;
    }
    return 0;
}
