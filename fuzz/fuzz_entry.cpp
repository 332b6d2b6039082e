// The libFuzzer entry of the one target named by FUZZ_TARGET at build time.
#include <cstdio>
#include <cstdlib>

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::FuzzTarget* const target = fuzz::find_fuzz_target(FUZZ_TARGET);
    if (const auto rule = target->run({data, size})) {
        std::fprintf(stderr, "%s: %.*s\n", FUZZ_TARGET, int(rule->size()), rule->data());
        std::abort();
    }
    return 0;
}
