#pragma once
// The process's resident memory, for tests that check memory is given back.
#include <fstream>
#include <string>

// AddressSanitizer holds freed blocks back in its quarantine, so in a sanitized build the
// resident set tells nothing about memory given back.
#ifdef __SANITIZE_ADDRESS__
inline constexpr bool resident_memory_tells = false;
#else
inline constexpr bool resident_memory_tells = true;
#endif

// The resident set in kiB, as the kernel reports it; -1 when it cannot be read.
inline long resident_kib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}
