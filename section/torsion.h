#pragma once
// Free (Saint-Venant) torsion and warping of a region, by finite elements: six-node triangles
// on a mesh of the region, the warping function solved with a sparse Cholesky factorisation.

#include "mesh.h"
#include "region.h"

#include <optional>

namespace zarnek::section {

// Why values are missing or less accurate, if they are.
enum class TorsionStatus {
    Ok,
    Coarsened,     // the mesh was bounded: the values come from a coarser mesh
    SeparateParts, // J is the sum of the pieces; pieces that are not joined have no common
                   // shear centre and no common warping, so xs, ys and Iw are missing
    NoArea,        // no material: every value is missing
    Failed,        // the region or the solution failed: every value is missing
};

// "ok", "coarsened", "separate_parts", "no_area", "failed".
const char* TorsionStatusWord(TorsionStatus status);

// Lengths in the table's unit.
struct Torsion {
    std::optional<double> J; // ∫(x² + y² + x ∂ω/∂y − y ∂ω/∂x) dA, about the centroid
    std::optional<double> Iw; // ∫ωs² dA, ωs the warping about the shear centre, ∫ωs dA = 0
    std::optional<double> xs, ys; // the shear centre in the table's coordinates
    TorsionStatus status = TorsionStatus::NoArea;
    int elements = 0; // triangles of the mesh
};

// The shear centre is the pole whose warping is free of x and y (∫ωs x dA = ∫ωs y dA = 0, x and
// y from the centroid), as thin-walled theory and the steel tables take it.
Torsion ComputeTorsion(const Region& region, const MeshOptions& options = {});

// The torsion of a mesh of the region, whatever its coarseness.
Torsion ComputeTorsion(const Region& region, const Mesh& mesh);

} // namespace zarnek::section
