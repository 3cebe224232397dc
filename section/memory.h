#pragma once

namespace zarnek::section {

// The torsion's meshes and solves take and free tens of megabytes at each step of the refinement.
// Given back to the system at once, that memory costs a page fault a page each time it is taken
// again, which was half the torsion's time: the programs call this at their start, so that the
// freed memory is kept for the next step.
void KeepFreedMemory();

} // namespace zarnek::section
