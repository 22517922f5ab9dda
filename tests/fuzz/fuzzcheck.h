/*
 * Shared by the fuzz targets and the replay runner: FUZZ_CHECK prints file, line and the failed
 * condition's text to stderr, then aborts; the do-while wrapper makes it one statement.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A broken property aborts, so libFuzzer keeps the input and a replay run fails.
#define FUZZ_CHECK(condition)                                                                    \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (false)

// C linkage, so the replay main calls each target's function by this plain name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
