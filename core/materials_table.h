#pragma once
// The timber strength classes as data/materials/timber.csv was when the program was built.

namespace zarnek::core {

extern const char* const kTimberTable;

} // namespace zarnek::core
