#pragma once

#include <cstdio>
#include <cstdlib>

// A property that must hold for every input; a broken one stops the fuzzer with a crash
// report and leaves the input behind as an artifact.
#define FUZZ_REQUIRE(condition) \
    do { \
        if (!(condition)) { \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort(); \
        } \
    } while (false)
