#pragma once
// Free (Saint-Venant) torsion and warping of a region, by finite elements: six-node triangles
// on a mesh of the region refined where the errors lie, the warping function and the stress
// function solved with a sparse Cholesky factorisation.

#include "failure.h"
#include "mesh.h"
#include "region.h"

#include <optional>
#include <string>

namespace zarnek::section {

// Why values are missing or less accurate, if they are.
enum class TorsionStatus {
    Ok,
    Coarsened,     // the mesh was bounded and the estimated error is above kCoarseError
    SeparateParts, // J is the sum of the pieces; pieces that are not joined have no common
                   // shear centre and no common warping, so xs, ys and Iw are missing
    NoArea,        // no material: every value is missing
    Failed,        // the region or the solution failed: every value is missing, the failure
                   // says why
};

// Values whose estimated error is above this are coarsened.
inline constexpr double kCoarseError = 1e-3;

// "ok", "coarsened", "separate_parts", "no_area", "failed".
const char* TorsionStatusWord(TorsionStatus status);

// Lengths in the table's unit. In a section of several materials each point counts with the
// weights of the elements it lies in (region.h): g = ΣG / G_ref in J, e = ΣE / E_ref in the
// centroid, the shear centre and Iw, so that the values are those of the reference material
// (G_ref·J = Σ Gᵢ·Jᵢ for concentric materials). In a section of one material g = e = 1.
struct Torsion {
    // The middle of ∫g (x² + y² + x ∂ω/∂y − y ∂ω/∂x) dA about the centroid, ω the warping with
    // ∇·(g ∇ω) = 0, continuous across materials, and of 2∫φ dA + 2Σ φ·hole's area, φ the stress
    // function with ∇·(∇φ / g) = −2; and the change from the arcs' chords to the arcs,
    // ∮τ²/g·gap ds along the chords of the outline, τ the shear stress per unit twist, and its
    // like along those between materials (torsion.cpp)
    std::optional<double> J;
    // ∫e ωs² dA, ωs the warping about the shear centre, ∫e ωs dA = 0, and its change to the arcs
    std::optional<double> Iw;
    std::optional<double> xs, ys; // the shear centre in the table's coordinates
    // The relative errors of J and Iw. J is the middle of two bounds on the mesh, the warping's
    // J above the true one and the Prandtl stress function's below it: its error is at most half
    // their difference, plus an estimate of what the change to the arcs leaves. Iw's is estimated
    // from the warping's error and that of its dual, plus the same of its change (torsion.cpp); it
    // is relative to Iw, or to a millionth of the polar moment times the square of the size where
    // Iw is smaller (a disc's is nought).
    std::optional<double> JError, IwError;
    TorsionStatus status = TorsionStatus::NoArea;
    int elements = 0; // triangles of the mesh
    Failure failure = Failure::None;
    std::string detail; // what the failing code said, if anything
};

// The larger of the estimated errors of J and Iw, 0 where neither is known.
double LargestError(const Torsion& torsion);

// Why the values failed, for calc: empty unless they did.
std::string TorsionReason(const Torsion& torsion);

// Every value missing, for the reason given.
Torsion FailedTorsion(const FailureReason& reason);

// The shear centre is the pole whose warping is free of x and y (∫e ωs x dA = ∫e ωs y dA = 0, x
// and y from the centroid): the exact one, which may lie a fraction of a plate's thickness from
// the crossing of plate centre lines that thin-walled tables give. Each piece is
// meshed and solved on its own, moved to its centre and scaled to a size of 1, so that the numbers
// neither overflow nor lose the digits of a piece small beside the section or far from it.
// Throws Stopped when the stop flag is set.
Torsion ComputeTorsion(const Region& region, const MeshOptions& options = {},
                       StopFlag stop = nullptr);

} // namespace zarnek::section
