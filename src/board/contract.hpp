#pragma once
// RASTRIX_ASSERT(condition): a contract that a function states of its arguments or of the state
// it is called in, checked where contracts are checked (debug builds, and the sanitizer build,
// which defines RASTRIX_CHECK_CONTRACTS) and compiled out elsewhere: the release build pays
// nothing for it. A broken contract names itself and where it stands, then aborts.

#include <cstdio>
#include <cstdlib>

#if defined(RASTRIX_CHECK_CONTRACTS) || !defined(NDEBUG)
#define RASTRIX_CONTRACTS_CHECKED 1
#define RASTRIX_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::rastrix::contractBroken(#condition, __FILE__, __LINE__))
#else
#define RASTRIX_CONTRACTS_CHECKED 0
// Not evaluated, but still compiled, so that what it names stays in use and well-formed.
#define RASTRIX_ASSERT(condition) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif

namespace rastrix {

[[noreturn]] inline void contractBroken(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: contract broken: %s\n", file, line, condition);
    std::abort();
}

}  // namespace rastrix
