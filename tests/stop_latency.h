#pragma once
// How soon a stopped computation of the region and the torsion must have given up: a tenth of a
// second, as the window needs; the sanitizers make every step of it several times slower.

#include <chrono>

namespace zarnek::testing {

#ifdef __SANITIZE_ADDRESS__
inline constexpr std::chrono::milliseconds kStopLatency{500};
#else
inline constexpr std::chrono::milliseconds kStopLatency{100};
#endif

} // namespace zarnek::testing
