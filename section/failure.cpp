/*
 * Sorts a caught exception into a Failure with an optional detail, and turns a Failure into fixed
 * wording.
 */
#include "failure.h"

#include <new>

namespace zarnek::section {

const char* FailureText(Failure failure) {
    switch (failure) {
    case Failure::None:
        return "";
    case Failure::Shape:
        // Leaves for the return after the switch, which also serves a value outside the enum.
        break;
    case Failure::TooComplex:
        return "the section is too complex to compute within the bounds of time and memory";
    case Failure::Overflow:
        return "the values overflow";
    case Failure::Inaccurate:
        return "the solution is too inexact to be trusted";
    case Failure::OutOfMemory:
        return "out of memory";
    case Failure::Stopped:
        return "stopped";
    case Failure::NonPositiveModulus:
        return "the moduli of a part of the section, deductions taken away, are not positive";
    }
    return "the geometry could not be processed";
}

FailureReason CurrentFailure() {
    try {
        // Rethrows the exception in flight so that the handlers sort it by type; with none in
        // flight this terminates the program. The handlers of derived types must precede
        // std::exception, or those failures would come out as Shape.
        throw;
    } catch (const Stopped&) {
        return {Failure::Stopped, ""};
    } catch (const TooComplex&) {
        return {Failure::TooComplex, ""};
    } catch (const std::bad_alloc&) {
        return {Failure::OutOfMemory, ""};
    } catch (const std::exception& e) {
        return {Failure::Shape, e.what()};
    } catch (...) {
        return {Failure::Shape, ""};
    }
}

} // namespace zarnek::section
