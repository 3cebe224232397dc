#pragma once
// Why the region or the torsion could not be computed, and the flag that gives them up.

#include <atomic>
#include <exception>
#include <string>

namespace zarnek::section {

enum class Failure {
    None,
    Shape,              // the geometry could not be processed
    TooComplex,         // the outline or the mesh would pass the bounds of time and memory
    Overflow,           // a value is beyond the range of numbers
    Inaccurate,         // the solution is too inexact to be trusted
    OutOfMemory,        // memory ran out
    Stopped,            // given up on request
    NonPositiveModulus, // somewhere the elements' moduli, deductions taken away, are not positive
};

// "the geometry could not be processed", ...: what calc writes.
const char* FailureText(Failure failure);

// Set means: give up as soon as possible.
using StopFlag = const std::atomic<bool>*;

// Thrown where a computation notices its stop flag.
struct Stopped : std::exception {
    const char* what() const noexcept override { return "stopped"; }
};

// Thrown where a computation would pass its bounds.
struct TooComplex : std::exception {
    const char* what() const noexcept override { return "too complex"; }
};

inline void CheckStop(StopFlag stop) {
    if (stop && stop->load(std::memory_order_relaxed))
        throw Stopped();
}

struct FailureReason {
    Failure failure = Failure::None;
    std::string detail; // the exception's own message, when it says more than the failure
};

// The failure the exception being handled stands for: call only inside a catch block.
FailureReason CurrentFailure();

} // namespace zarnek::section
