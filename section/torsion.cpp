#include "torsion.h"

#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>
#include <unordered_map>

namespace zarnek::section {
namespace {

constexpr int kNodes = 6; // three corners, then the middles of edges 0-1, 1-2, 2-0

// A symmetric rule of degree 4 on the triangle (Dunavant, six points): area coordinates and
// weights that sum to 1.
struct QuadraturePoint {
    std::array<double, 3> L;
    double weight;
};
constexpr double kA = 0.445948490915965, kWa = 0.223381589678011;
constexpr double kB = 0.091576213509771, kWb = 0.109951743655322;
constexpr std::array<QuadraturePoint, 6> kRule = {{
    {{kA, kA, 1 - 2 * kA}, kWa},
    {{kA, 1 - 2 * kA, kA}, kWa},
    {{1 - 2 * kA, kA, kA}, kWa},
    {{kB, kB, 1 - 2 * kB}, kWb},
    {{kB, 1 - 2 * kB, kB}, kWb},
    {{1 - 2 * kB, kB, kB}, kWb},
}};

// Corner and middle nodes of the quadratic triangles.
struct QuadraticMesh {
    std::vector<Point> nodes;
    std::vector<std::array<int, kNodes>> elements;
    std::vector<Weights> weights; // of each element; empty for one material

    Weights WeightsOf(std::size_t element) const {
        return weights.empty() ? Weights{} : weights[element];
    }
};

// A key for the edge between two nodes, either way round.
std::uint64_t EdgeKey(int a, int b) {
    return (std::uint64_t(std::min(a, b)) << 32) | std::uint32_t(std::max(a, b));
}

// Adds the middle of each edge of `mesh` to `nodes` once, and returns a function that gives the
// node of the middle of an edge.
auto MiddlesOf(const Mesh& mesh, std::vector<Point>& nodes) {
    std::unordered_map<std::uint64_t, int> middles;
    for (const auto& t : mesh.triangles)
        for (int k = 0; k < 3; ++k) {
            const int a = t[k], b = t[(k + 1) % 3];
            if (middles.try_emplace(EdgeKey(a, b), static_cast<int>(nodes.size())).second)
                nodes.push_back({(mesh.nodes[a].x + mesh.nodes[b].x) / 2,
                                 (mesh.nodes[a].y + mesh.nodes[b].y) / 2});
        }
    return [middles = std::move(middles)](int a, int b) { return middles.at(EdgeKey(a, b)); };
}

QuadraticMesh AddMiddleNodes(const Mesh& mesh) {
    QuadraticMesh q{mesh.nodes, {}, mesh.weights};
    const auto middle = MiddlesOf(mesh, q.nodes);
    for (const auto& t : mesh.triangles)
        q.elements.push_back(
            {t[0], t[1], t[2], middle(t[0], t[1]), middle(t[1], t[2]), middle(t[2], t[0])});
    return q;
}

// The shape functions of one element at one point, their gradients and the point itself.
struct Sample {
    std::array<double, kNodes> N, Nx, Ny;
    double x, y, weight; // weight includes the element's area
};

using Samples = std::array<Sample, kRule.size()>;

// Twice an element's area and the gradients of its area coordinates.
struct AreaCoordinates {
    double twiceArea;
    std::array<double, 3> bx, by;
};

AreaCoordinates AreaGradients(const QuadraticMesh& q, const std::array<int, kNodes>& e) {
    const Point &p0 = q.nodes[e[0]], &p1 = q.nodes[e[1]], &p2 = q.nodes[e[2]];
    const double twiceArea = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    // ∇Li = (yj − yk, xk − xj) / 2A for the corners i, j, k in turn.
    return {twiceArea,
            {(p1.y - p2.y) / twiceArea, (p2.y - p0.y) / twiceArea, (p0.y - p1.y) / twiceArea},
            {(p2.x - p1.x) / twiceArea, (p0.x - p2.x) / twiceArea, (p1.x - p0.x) / twiceArea}};
}

// The shape functions of the six nodes and their gradients at the point of area coordinates L:
// Li (2Li − 1) at the corners, 4 Li Lj at the middles.
void SetShapeFunctions(const std::array<double, 3>& L, const std::array<double, 3>& bx,
                       const std::array<double, 3>& by, Sample& s) {
    for (int i = 0; i < 3; ++i) {
        s.N[i] = L[i] * (2 * L[i] - 1);
        s.Nx[i] = (4 * L[i] - 1) * bx[i];
        s.Ny[i] = (4 * L[i] - 1) * by[i];
        const int j = (i + 1) % 3;
        s.N[3 + i] = 4 * L[i] * L[j];
        s.Nx[3 + i] = 4 * (L[i] * bx[j] + L[j] * bx[i]);
        s.Ny[3 + i] = 4 * (L[i] * by[j] + L[j] * by[i]);
    }
}

// Calls visit(element nodes, samples, weights) for every element with its quadrature points and
// the weights of its material.
template <typename Visit> void ForEachElement(const QuadraticMesh& q, Visit visit) {
    for (std::size_t k = 0; k < q.elements.size(); ++k) {
        const auto& e = q.elements[k];
        const Weights weights = q.WeightsOf(k);
        const Point &p0 = q.nodes[e[0]], &p1 = q.nodes[e[1]], &p2 = q.nodes[e[2]];
        const auto [twiceArea, bx, by] = AreaGradients(q, e);
        if (!(twiceArea > 0))
            continue;
        Samples samples;
        for (std::size_t k = 0; k < kRule.size(); ++k) {
            const auto& L = kRule[k].L;
            Sample& s = samples[k];
            s.x = L[0] * p0.x + L[1] * p1.x + L[2] * p2.x;
            s.y = L[0] * p0.y + L[1] * p1.y + L[2] * p2.y;
            s.weight = kRule[k].weight * twiceArea / 2;
            SetShapeFunctions(L, bx, by, s);
        }
        visit(e, samples, weights);
    }
}

// Calls visit(element nodes, sample, E weight, G weight) for every quadrature point of every
// element, the weights multiplied by the sample's.
template <typename Visit> void ForEachSample(const QuadraticMesh& q, Visit visit) {
    ForEachElement(q,
                   [&](const std::array<int, kNodes>& e, const Samples& samples, const Weights& w) {
                       for (const Sample& s : samples)
                           visit(e, s, s.weight * w.E, s.weight * w.G);
                   });
}

// Area and moments of the mesh, weighted by E; moments about the centroid so weighted.
struct Moments {
    double area = 0; // not weighted
    double A = 0, cx = 0, cy = 0;
    double Ixx = 0, Iyy = 0, Ixy = 0; // ∫y² dA, ∫x² dA, ∫xy dA, x and y from the centroid
    double Gxx = 0, Gyy = 0;          // ∫y² dA, ∫x² dA weighted by G instead
};

Moments MomentsOf(const QuadraticMesh& q) {
    Moments m;
    double sx = 0, sy = 0;
    ForEachSample(q, [&](const auto&, const Sample& s, double we, double) {
        m.area += s.weight, m.A += we, sx += we * s.x, sy += we * s.y;
    });
    m.cx = sx / m.A, m.cy = sy / m.A;
    ForEachSample(q, [&](const auto&, const Sample& s, double we, double wg) {
        const double x = s.x - m.cx, y = s.y - m.cy;
        m.Ixx += we * y * y, m.Iyy += we * x * x, m.Ixy += we * x * y;
        m.Gxx += wg * y * y, m.Gyy += wg * x * x;
    });
    return m;
}

// Nodes joined into sets, each known by its root.
class NodeSets {
  public:
    explicit NodeSets(std::size_t count) : parent_(count) {
        std::iota(parent_.begin(), parent_.end(), 0);
    }
    int Root(int n) {
        while (parent_[n] != n)
            n = parent_[n] = parent_[parent_[n]];
        return n;
    }
    void Join(int a, int b) { parent_[Root(b)] = Root(a); }

  private:
    std::vector<int> parent_;
};

// One node of each connected piece holds ω = 0, which fixes the free constant of each piece;
// returns the unknown's number of each node, -1 for the fixed ones, and the number of pieces.
std::pair<std::vector<int>, int> Unknowns(const QuadraticMesh& q, const std::vector<int>& order) {
    NodeSets sets(q.nodes.size());
    for (const auto& e : q.elements)
        for (int i = 1; i < kNodes; ++i)
            sets.Join(e[0], e[i]);
    std::vector<int> unknown(q.nodes.size());
    int count = 0, pieces = 0;
    for (const int n : order) {
        const bool fixed = sets.Root(n) == n;
        pieces += fixed;
        unknown[n] = fixed ? -1 : count++;
    }
    return {unknown, pieces};
}

// The nodes in the order of approximate minimum degree, which keeps the factorisation sparse.
// Both systems number their unknowns in it, so that the ordering, most of a solve's time, is
// found once for the two.
std::vector<int> FillReducingOrder(const QuadraticMesh& q) {
    const int nodes = static_cast<int>(q.nodes.size());
    std::vector<Eigen::Triplet<double>> pairs;
    pairs.reserve(q.elements.size() * kNodes * (kNodes + 1) / 2);
    for (const auto& e : q.elements) // one triangle of the pattern: the ordering adds its mirror
        for (int i = 0; i < kNodes; ++i)
            for (int j = 0; j <= i; ++j)
                pairs.emplace_back(e[i], e[j], 1.0);
    Eigen::SparseMatrix<double> graph(nodes, nodes);
    graph.setFromTriplets(pairs.begin(), pairs.end());
    Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int> eliminated;
    Eigen::AMDOrdering<int>()(graph, eliminated); // the node eliminated k-th is indices()[k]
    return {eliminated.indices().data(), eliminated.indices().data() + nodes};
}

// The largest correction of a solution, relative to it, that still trusts it.
constexpr double kSolveTolerance = 1e-6;

// A symmetric positive definite system factorised once and solved for several loads. Each
// solution takes one step of iterative refinement: a correction that is not small shows that the
// factorisation lost the solution's digits (triangles far too flat for their size).
class Factorised {
  public:
    explicit Factorised(Eigen::SparseMatrix<double> lower)
        : lower_(std::move(lower)), solver_(lower_) {}

    int Unknowns() const { return static_cast<int>(lower_.rows()); }

    // Empty when the solve fails.
    Eigen::VectorXd Solve(const Eigen::VectorXd& load) const {
        if (solver_.info() != Eigen::Success)
            return {};
        Eigen::VectorXd solved = solver_.solve(load);
        if (solver_.info() != Eigen::Success)
            return {};
        const Eigen::VectorXd residual = load - lower_.selfadjointView<Eigen::Lower>() * solved;
        const Eigen::VectorXd correction = solver_.solve(residual);
        if (!(correction.norm() <= kSolveTolerance * solved.norm()))
            return {};
        return solved + correction;
    }

  private:
    Eigen::SparseMatrix<double> lower_;
    // The unknowns are numbered in a fill-reducing order already.
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::NaturalOrdering<int>>
        solver_;
};

using ElementMatrix = std::array<std::array<double, kNodes>, kNodes>;

// ∫∇Ni·∇Nj dA over one element, in closed form from the gradients of its area coordinates,
// Gij = ∇Li·∇Lj: for corners i and k, A·Gii and −A/3·Gik; for corner i and the middle of its edge
// to k, 4A/3·Gik (nought for the opposite edge); for the middles of edges ij and kl,
// 4A/3·((1 + δjl) Gik + (1 + δjk) Gil + (1 + δil) Gjk + (1 + δik) Gjl).
ElementMatrix ElementStiffness(const AreaCoordinates& c) {
    constexpr int kEdge[3][2] = {{0, 1}, {1, 2}, {2, 0}};
    const double A = c.twiceArea / 2, third = A / 3;
    double G[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            G[i][j] = c.bx[i] * c.bx[j] + c.by[i] * c.by[j];
    ElementMatrix K{};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k)
            K[i][k] = i == k ? A * G[i][i] : -third * G[i][k];
        for (int m = 0; m < 3; ++m) {
            const int a = kEdge[m][0], b = kEdge[m][1];
            K[i][3 + m] = K[3 + m][i] = i == a   ? 4 * third * G[i][b]
                                        : i == b ? 4 * third * G[i][a]
                                                 : 0;
        }
    }
    for (int m = 0; m < 3; ++m)
        for (int n = 0; n < 3; ++n) {
            const int i = kEdge[m][0], j = kEdge[m][1], k = kEdge[n][0], l = kEdge[n][1];
            K[3 + m][3 + n] = 4 * third *
                              ((1 + (j == l)) * G[i][k] + (1 + (j == k)) * G[i][l] +
                               (1 + (i == l)) * G[j][k] + (1 + (i == k)) * G[j][l]);
        }
    return K;
}

// ∫w ∇Ni·∇Nj dA on the numbered unknowns (−1 for fixed nodes; nodes may share an unknown), w
// each element's G weight or its inverse: the lower triangle, which the factorisation reads.
Eigen::SparseMatrix<double> Stiffness(const QuadraticMesh& q, const std::vector<int>& unknown,
                                      int unknowns, bool inverseG) {
    std::vector<Eigen::Triplet<double>> entries;
    entries.reserve(q.elements.size() * kNodes * (kNodes + 1) / 2);
    for (std::size_t n = 0; n < q.elements.size(); ++n) {
        const auto& e = q.elements[n];
        const AreaCoordinates c = AreaGradients(q, e);
        if (!(c.twiceArea > 0))
            continue;
        const double G = q.WeightsOf(n).G;
        const double weight = inverseG ? 1 / G : G;
        const ElementMatrix k = ElementStiffness(c);
        for (int i = 0; i < kNodes; ++i)
            for (int j = 0; j < kNodes; ++j)
                if (const int row = unknown[e[i]], column = unknown[e[j]];
                    row >= 0 && column >= 0 && column <= row)
                    entries.emplace_back(row, column, weight * k[i][j]);
    }
    Eigen::SparseMatrix<double> stiffness(unknowns, unknowns);
    stiffness.setFromTriplets(entries.begin(), entries.end());
    return stiffness;
}

// The values of the unknowns at every node, 0 at the fixed ones.
Eigen::VectorXd AtNodes(const Eigen::VectorXd& solved, const std::vector<int>& unknown) {
    Eigen::VectorXd values = Eigen::VectorXd::Zero(static_cast<Eigen::Index>(unknown.size()));
    for (std::size_t n = 0; n < unknown.size(); ++n)
        if (unknown[n] >= 0)
            values[static_cast<Eigen::Index>(n)] = solved[unknown[n]];
    return values;
}

// The load of the warping function ω about the centroid: ∫g ∇ω·∇v dA = ∫g (y ∂v/∂x − x ∂v/∂y) dA
// for every v, g the G weight, the weak form of ∇·(g ∇ω) = 0 with ∂ω/∂n = y nx − x ny on the
// outline and the shear flow g (∇ω + (−y, x))·n continuous across materials.
Eigen::VectorXd WarpingLoad(const QuadraticMesh& q, const Moments& m,
                            const std::vector<int>& unknown, int unknowns) {
    Eigen::VectorXd load = Eigen::VectorXd::Zero(unknowns);
    ForEachSample(q, [&](const auto& e, const Sample& s, double, double wg) {
        const double x = s.x - m.cx, y = s.y - m.cy;
        for (int i = 0; i < kNodes; ++i)
            if (unknown[e[i]] >= 0)
                load[unknown[e[i]]] += wg * (y * s.Nx[i] - x * s.Ny[i]);
    });
    return load;
}

// The elements on either side of each edge of the mesh, by its corners: the first found first,
// and -1 for none on an edge of the outline.
using EdgeSides = std::unordered_map<std::uint64_t, std::array<int, 2>>;

EdgeSides SidesOf(const QuadraticMesh& q) {
    EdgeSides sides;
    for (std::size_t k = 0; k < q.elements.size(); ++k)
        for (int side = 0; side < 3; ++side) {
            const auto& e = q.elements[k];
            auto [it, added] = sides.try_emplace(EdgeKey(e[side], e[(side + 1) % 3]),
                                                 std::array<int, 2>{static_cast<int>(k), -1});
            if (!added)
                it->second[1] = static_cast<int>(k);
        }
    return sides;
}

// The loops of the mesh's outline: each node on one has its loop's number; a loop with the
// material outside it bounds a hole, whose area it has.
struct Loops {
    std::vector<int> of;          // each node's loop, -1 inside
    std::vector<double> holeArea; // each loop's, 0 for an outer one
};

Loops LoopsOf(const QuadraticMesh& q, const EdgeSides& sides) {
    auto onOutline = [&](int a, int b) { return sides.at(EdgeKey(a, b))[1] < 0; };
    NodeSets sets(q.nodes.size());
    std::vector<std::pair<int, int>> outline; // the edges with the material on their left
    for (const auto& e : q.elements)
        for (int k = 0; k < 3; ++k)
            if (const int a = e[k], b = e[(k + 1) % 3]; onOutline(a, b)) {
                outline.emplace_back(a, b);
                sets.Join(a, b);
                sets.Join(a, e[3 + k]);
            }
    Loops loops{std::vector<int>(q.nodes.size(), -1), {}};
    std::unordered_map<int, int> numbers; // of the roots
    for (const auto& e : q.elements)
        for (int k = 0; k < 3; ++k)
            if (onOutline(e[k], e[(k + 1) % 3]))
                for (int n : {e[k], e[(k + 1) % 3], e[3 + k]}) {
                    const auto [found, added] =
                        numbers.try_emplace(sets.Root(n), static_cast<int>(numbers.size()));
                    loops.of[n] = found->second;
                }
    std::vector<double> twiceArea(numbers.size(), 0);
    for (const auto& [a, b] : outline)
        twiceArea[loops.of[a]] += q.nodes[a].x * q.nodes[b].y - q.nodes[b].x * q.nodes[a].y;
    for (double t : twiceArea) // a hole's loop runs clockwise
        loops.holeArea.push_back(t < 0 ? -t / 2 : 0);
    return loops;
}

// The Prandtl stress function φ of the shear stresses per unit twist, τ = (∂φ/∂y, −∂φ/∂x): it
// meets ∇·(∇φ / g) = −2, is 0 on the outer loop of the outline and constant on a hole's, which
// the hole's area loads. Its J = 2∫φ dA + 2Σ φ·hole's area is never above the true one (the
// warping's is never below), so the two bracket it. Empty when the solve fails.
Eigen::VectorXd StressFunction(const QuadraticMesh& q, const EdgeSides& sides,
                               const std::vector<int>& order, double& J) {
    const Loops loops = LoopsOf(q, sides);
    std::vector<int> unknown(q.nodes.size(), -1);
    int count = 0;
    for (const int n : order)
        if (loops.of[n] < 0)
            unknown[n] = count++;
    // A hole's unknown is coupled with every node around it: it comes last.
    std::vector<int> ofLoop(loops.holeArea.size(), -1);
    for (std::size_t k = 0; k < loops.holeArea.size(); ++k)
        if (loops.holeArea[k] > 0)
            ofLoop[k] = count++;
    for (std::size_t n = 0; n < q.nodes.size(); ++n)
        if (loops.of[n] >= 0)
            unknown[n] = ofLoop[loops.of[n]];
    Eigen::VectorXd load = Eigen::VectorXd::Zero(count);
    for (std::size_t k = 0; k < loops.holeArea.size(); ++k)
        if (ofLoop[k] >= 0)
            load[ofLoop[k]] += 2 * loops.holeArea[k];
    ForEachSample(q, [&](const auto& e, const Sample& s, double, double) {
        for (int i = 0; i < kNodes; ++i)
            if (unknown[e[i]] >= 0)
                load[unknown[e[i]]] += 2 * s.weight * s.N[i];
    });
    J = 0;
    if (count == 0) // no node is free: φ is nought
        return Eigen::VectorXd::Zero(static_cast<Eigen::Index>(q.nodes.size()));
    const Eigen::VectorXd solved = Factorised(Stiffness(q, unknown, count, true)).Solve(load);
    if (solved.size() == 0)
        return {};
    J = load.dot(solved);
    return AtNodes(solved, unknown);
}

double At(const Eigen::VectorXd& values, const std::array<int, kNodes>& e, const Sample& s) {
    double v = 0;
    for (int i = 0; i < kNodes; ++i)
        v += s.N[i] * values[e[i]];
    return v;
}

// The change of a value, to first order, when the chords of the outline give way to their arcs:
// ∮f·gap ds over the chords, f the value's derivative with respect to a move of the outline; and
// the same of |f|'s bound, for the error of the solution's f.
struct RimChange {
    double change = 0, size = 0;
};

// The values of one piece, in the coordinates of its mesh, and their errors.
struct PieceValues {
    Moments m;
    double JUpper = 0, JLower = 0; // from the warping and from the stress function
    int meshPieces = 0;
    bool trusted = false;
    std::optional<double> Iw, a, b; // the shear centre at (cx + a, cy + b)
    double IwError = 0;             // estimated, absolute
    // Each triangle's share of the difference of J's bounds and of Iw's estimated error, in the
    // order of the mesh's
    std::vector<double> JParts, IwParts;
    RimChange JRim, IwRim; // what the arcs would change in J and Iw, absolute

    // J is the middle of its bounds, within half their difference of the true one.
    double J() const { return (JUpper + JLower) / 2; }
    double JError() const { return (JUpper - JLower) / 2; }
};

// The gradient of ω at the nodes of element e, in the order of its nodes.
std::array<Point, kNodes> NodeGradients(const QuadraticMesh& q, const std::array<int, kNodes>& e,
                                        const Eigen::VectorXd& omega) {
    constexpr std::array<std::array<double, 3>, kNodes> kAt = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {.5, .5, 0}, {0, .5, .5}, {.5, 0, .5}}};
    const auto [twiceArea, bx, by] = AreaGradients(q, e);
    std::array<Point, kNodes> gradients{};
    for (int n = 0; n < kNodes; ++n) {
        Sample s{};
        SetShapeFunctions(kAt[n], bx, by, s);
        for (int i = 0; i < kNodes; ++i)
            gradients[n].x += s.Nx[i] * omega[e[i]], gradients[n].y += s.Ny[i] * omega[e[i]];
    }
    return gradients;
}

// For each node of each element, the number of its place in the material of the element: a node
// on the border of two materials has a place in each.
std::vector<std::array<int, kNodes>> PlacesOf(const QuadraticMesh& q, int& count) {
    std::vector<std::array<int, kNodes>> places(q.elements.size());
    count = static_cast<int>(q.nodes.size());
    if (q.weights.empty()) {
        std::copy(q.elements.begin(), q.elements.end(), places.begin());
        return places;
    }
    std::vector<int> first(q.nodes.size(), -1);        // the element that gave a node its place
    std::map<std::pair<int, std::size_t>, int> others; // (node, element of its material)
    for (std::size_t k = 0; k < q.elements.size(); ++k)
        for (int n = 0; n < kNodes; ++n) {
            const int node = q.elements[k][n];
            if (first[node] < 0) {
                first[node] = static_cast<int>(k);
                places[k][n] = node;
            } else if (q.weights[first[node]] == q.weights[k]) {
                places[k][n] = node;
            } else {
                // Few nodes lie on borders: find the place of this material among theirs.
                auto found = others.lower_bound({node, 0});
                while (found != others.end() && found->first.first == node &&
                       !(q.weights[found->first.second] == q.weights[k]))
                    ++found;
                if (found == others.end() || found->first.first != node)
                    found = others.emplace(std::pair{node, k}, count++).first;
                places[k][n] = found->second;
            }
        }
    return places;
}

// The error of a field's gradient at the nodes of each element, recovered: the gradient averaged
// at every node over the elements of one material around it, weighted by their areas (across
// materials it rightly jumps), less the element's own.
std::vector<std::array<Point, kNodes>> RecoveredErrors(const QuadraticMesh& q,
                                                       const Eigen::VectorXd& values) {
    int count = 0;
    const auto places = PlacesOf(q, count);
    auto slot = [&](std::size_t k, int n) { return static_cast<std::size_t>(places[k][n]); };
    std::vector<Point> sums(static_cast<std::size_t>(count), Point{0, 0});
    std::vector<double> areas(static_cast<std::size_t>(count), 0);
    std::vector<std::array<Point, kNodes>> errors(q.elements.size());
    for (std::size_t k = 0; k < q.elements.size(); ++k) {
        errors[k] = NodeGradients(q, q.elements[k], values);
        const double area = std::max(0.0, AreaGradients(q, q.elements[k]).twiceArea / 2);
        for (int n = 0; n < kNodes; ++n) {
            sums[slot(k, n)].x += area * errors[k][n].x;
            sums[slot(k, n)].y += area * errors[k][n].y;
            areas[slot(k, n)] += area;
        }
    }
    for (std::size_t k = 0; k < q.elements.size(); ++k)
        for (int n = 0; n < kNodes; ++n) {
            Point& e = errors[k][n];
            e = {sums[slot(k, n)].x / areas[slot(k, n)] - e.x,
                 sums[slot(k, n)].y / areas[slot(k, n)] - e.y};
        }
    return errors;
}

// The edges of one piece of the region, and its weights in a section of several materials.
struct PieceOutline {
    std::vector<Edge> outline;
    std::vector<double> gaps; // of each edge of the outline (region.h)
    PieceWeights weights;
};

std::vector<PieceOutline> PiecesOf(const Region& region) {
    std::vector<PieceOutline> pieces(static_cast<std::size_t>(region.parts));
    for (std::size_t i = 0; i < region.outline.size(); ++i) {
        PieceOutline& piece = pieces[static_cast<std::size_t>(region.outlineParts[i])];
        piece.outline.push_back(region.outline[i]);
        piece.gaps.push_back(region.outlineGaps.empty() ? 0 : region.outlineGaps[i]);
        if (!region.outlineWeights.empty())
            piece.weights.outline.push_back(region.outlineWeights[i]);
    }
    for (const Interface& i : region.interfaces)
        pieces[static_cast<std::size_t>(i.part)].weights.interfaces.push_back(i);
    return pieces;
}

// A piece moved to the middle of its box and scaled to a size of 1.
struct Placed {
    std::vector<Edge> outline;
    std::vector<double> gaps; // scaled with the outline
    Point centre;
    double size = 0, area = 0; // the area in the scaled outline
    PieceWeights weights;      // the interfaces moved with the outline
};

Placed Place(const PieceOutline& piece) {
    const std::vector<Edge>& outline = piece.outline;
    double xmin = outline[0].a.x, xmax = xmin, ymin = outline[0].a.y, ymax = ymin;
    for (const Edge& e : outline) {
        xmin = std::min(xmin, e.a.x), xmax = std::max(xmax, e.a.x);
        ymin = std::min(ymin, e.a.y), ymax = std::max(ymax, e.a.y);
    }
    Placed placed{
        {}, {}, {(xmin + xmax) / 2, (ymin + ymax) / 2}, std::max(xmax - xmin, ymax - ymin), 0, {}};
    auto place = [&](Point p) {
        return Point{(p.x - placed.centre.x) / placed.size, (p.y - placed.centre.y) / placed.size};
    };
    double twiceArea = 0;
    for (const Edge& e : outline) {
        placed.outline.push_back({place(e.a), place(e.b)});
        const Edge& local = placed.outline.back();
        twiceArea += local.a.x * local.b.y - local.b.x * local.a.y;
    }
    placed.area = twiceArea / 2;
    for (const double gap : piece.gaps)
        placed.gaps.push_back(gap / placed.size);
    placed.weights = piece.weights;
    for (Interface& i : placed.weights.interfaces) {
        i.edge = {place(i.edge.a), place(i.edge.b)};
        i.gap /= placed.size;
    }
    return placed;
}

// An edge of the mesh on a chord of an arc, on the outline or between materials: its element, the
// side from that element's corner `side`, the element across it (-1 on the outline), and how far
// the arc lies beyond it on average, positive where the element's material reaches beyond it.
struct RimEdge {
    std::size_t element;
    int side;
    int across;
    double gap;
};

// The edges of the mesh on chords of arcs: each lies on an edge of the piece's outline or on an
// interface, found among those in the cell of a grid as large as the longest chord.
std::vector<RimEdge> RimOf(const QuadraticMesh& q, const EdgeSides& sides, const Placed& piece) {
    struct Chord {
        Edge edge;
        double gap;
        const Weights* left; // of the material left of an interface; none on the outline
    };
    std::vector<Chord> chords;
    for (std::size_t i = 0; i < piece.gaps.size(); ++i)
        if (piece.gaps[i] != 0)
            chords.push_back({piece.outline[i], piece.gaps[i], nullptr});
    for (const Interface& i : piece.weights.interfaces)
        if (i.gap != 0)
            chords.push_back({i.edge, i.gap, &i.left});
    if (chords.empty())
        return {};
    double longest = 0;
    for (const Chord& c : chords)
        longest = std::max(longest, std::hypot(c.edge.b.x - c.edge.a.x, c.edge.b.y - c.edge.a.y));
    const double cell = std::max(longest, 1e-9); // the piece's size is 1
    auto cellOf = [&](double x, double y) {
        return std::pair{static_cast<std::int64_t>(std::floor(x / cell)),
                         static_cast<std::int64_t>(std::floor(y / cell))};
    };
    std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::size_t>> cells;
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const Edge& e = chords[i].edge;
        const auto [x0, y0] = cellOf(std::min(e.a.x, e.b.x), std::min(e.a.y, e.b.y));
        const auto [x1, y1] = cellOf(std::max(e.a.x, e.b.x), std::max(e.a.y, e.b.y));
        for (auto x = x0; x <= x1; ++x)
            for (auto y = y0; y <= y1; ++y)
                cells[{x, y}].push_back(i);
    }
    std::vector<RimEdge> rim;
    for (std::size_t k = 0; k < q.elements.size(); ++k)
        for (int side = 0; side < 3; ++side) {
            const int a = q.elements[k][side], b = q.elements[k][(side + 1) % 3];
            const auto [first, second] = sides.at(EdgeKey(a, b));
            const int across = first == static_cast<int>(k) ? second : first;
            const bool between = across >= 0 && !q.weights.empty() &&
                                 !(q.weights[k] == q.weights[static_cast<std::size_t>(across)]);
            // An interface's edge once, from the element found first.
            if ((across >= 0 && !between) || (between && first != static_cast<int>(k)))
                continue;
            const Point &pa = q.nodes[a], &pb = q.nodes[b];
            const auto found = cells.find(cellOf((pa.x + pb.x) / 2, (pa.y + pb.y) / 2));
            if (found == cells.end())
                continue;
            for (const std::size_t i : found->second) {
                const Chord& c = chords[i];
                if ((c.left != nullptr) != between || !OnEdge(c.edge, pa, 1e-8) ||
                    !OnEdge(c.edge, pb, 1e-8))
                    continue;
                const bool leftOfIt = !c.left || *c.left == q.weights[k];
                rim.push_back({k, side, between ? across : -1, leftOfIt ? c.gap : -c.gap});
                break;
            }
        }
    return rim;
}

// What a value's derivative along the rim needs of one side of an edge at one node: the shear
// stresses per unit twist, the dual's gradient, the warping about the shear centre, the weights.
struct RimSide {
    Point tau, dz;
    double ws = 0;
    Weights w;
};

// ∮f·gap ds along the rim by Simpson's rule on each edge. `sides(k)` gives the RimSide of element k
// at each of its nodes; `value(own, across, s, n)` gives f and a bound of |f| from the element's
// side and the other (none on the outline), s along the edge and n out of the element.
template <typename Sides, typename Value>
RimChange AlongRim(const QuadraticMesh& q, const std::vector<RimEdge>& rim, Sides sides,
                   Value value) {
    RimChange sum;
    for (const RimEdge& r : rim) {
        const auto& e = q.elements[r.element];
        const auto own = sides(r.element);
        const int a = r.side, b = (r.side + 1) % 3;
        const Point &pa = q.nodes[e[a]], &pb = q.nodes[e[b]];
        const double length = std::hypot(pb.x - pa.x, pb.y - pa.y);
        const Point s{(pb.x - pa.x) / length, (pb.y - pa.y) / length}, n{s.y, -s.x};
        std::array<std::pair<double, double>, 3> f; // at a, the middle and b
        const std::array<int, 3> at = {a, 3 + r.side, b};
        if (r.across < 0) {
            for (std::size_t i = 0; i < at.size(); ++i)
                f[i] = value(own[at[i]], nullptr, s, n);
        } else {
            const auto& other = q.elements[static_cast<std::size_t>(r.across)];
            const auto there = sides(static_cast<std::size_t>(r.across));
            for (std::size_t i = 0; i < at.size(); ++i) {
                const auto node = std::find(other.begin(), other.end(), e[at[i]]) - other.begin();
                f[i] = value(own[at[i]], &there[static_cast<std::size_t>(node)], s, n);
            }
        }
        const double change = length * (f[0].first + 4 * f[1].first + f[2].first) / 6;
        const double size = length * (f[0].second + 4 * f[1].second + f[2].second) / 6;
        sum.change += r.gap * change;
        sum.size += std::fabs(r.gap) * size;
    }
    return sum;
}

// The shear stresses per unit twist at the nodes of element k, the middle of the warping's and
// the stress function's.
std::array<Point, kNodes> NodeStresses(const QuadraticMesh& q, std::size_t k, const Moments& m,
                                       const Eigen::VectorXd& omega, const Eigen::VectorXd& phi) {
    const auto& e = q.elements[k];
    const double G = q.WeightsOf(k).G;
    const auto dw = NodeGradients(q, e, omega), dp = NodeGradients(q, e, phi);
    std::array<Point, kNodes> tau{};
    for (int n = 0; n < kNodes; ++n) {
        const double x = q.nodes[e[n]].x - m.cx, y = q.nodes[e[n]].y - m.cy;
        tau[n] = {(dp[n].y + G * (dw[n].x - y)) / 2, (-dp[n].x + G * (dw[n].y + x)) / 2};
    }
    return tau;
}

double Dot(Point u, Point v) {
    return u.x * v.x + u.y * v.y;
}

// J's derivative with respect to a move of the rim out of the element: the shear stress squared
// over g on the outline; between materials, the change of g times the stress along the edge over
// g squared, and the change of 1/g times the stress across it squared (which are continuous).
std::pair<double, double> JRimValue(const RimSide& own, const RimSide* across, Point s, Point n) {
    const double g1 = own.w.G;
    if (!across) {
        const double squared = Dot(own.tau, own.tau) / g1;
        return {squared, squared};
    }
    const double g2 = across->w.G;
    const double along = (Dot(own.tau, s) / g1 + Dot(across->tau, s) / g2) / 2;
    const double normal = (Dot(own.tau, n) + Dot(across->tau, n)) / 2;
    const double fromAlong = (g1 - g2) * along * along,
                 fromNormal = (1 / g2 - 1 / g1) * normal * normal;
    return {fromAlong + fromNormal, std::fabs(fromAlong) + std::fabs(fromNormal)};
}

// Iw's, from its Lagrangian's integrand e ωs² − τ·∇z: on the outline, where the stress across is
// nought, as it stands; between materials, the change of e times ωs², less the same terms as J's
// of τ and the dual's gradient.
std::pair<double, double> IwRimValue(const RimSide& own, const RimSide* across, Point s, Point n) {
    if (!across) {
        const double squared = own.w.E * own.ws * own.ws, cross = Dot(own.tau, own.dz);
        return {squared - cross, std::fabs(squared) + std::fabs(cross)};
    }
    const double g1 = own.w.G, g2 = across->w.G;
    const double ws = (own.ws + across->ws) / 2;
    const double along = (Dot(own.tau, s) / g1 + Dot(across->tau, s) / g2) / 2;
    const double normal = (Dot(own.tau, n) + Dot(across->tau, n)) / 2;
    const double zAlong = (Dot(own.dz, s) + Dot(across->dz, s)) / 2;
    const double zNormal = (g1 * Dot(own.dz, n) + g2 * Dot(across->dz, n)) / 2;
    const double squared = (own.w.E - across->w.E) * ws * ws;
    const double fromAlong = (g1 - g2) * along * zAlong;
    const double fromNormal = (1 / g2 - 1 / g1) * normal * zNormal;
    return {squared - fromAlong - fromNormal,
            std::fabs(squared) + std::fabs(fromAlong) + std::fabs(fromNormal)};
}

// Triangles flatter than this (the square of the longest edge over twice the area) make the
// equations lose more digits than the values can spare.
constexpr double kMaxFlatness = 1e6;

double Flatness(const Mesh& mesh) {
    double flattest = 0;
    for (const auto& t : mesh.triangles) {
        const Point &a = mesh.nodes[t[0]], &b = mesh.nodes[t[1]], &c = mesh.nodes[t[2]];
        const double twiceArea = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        const double longest =
            std::max({std::hypot(b.x - a.x, b.y - a.y), std::hypot(c.x - b.x, c.y - b.y),
                      std::hypot(a.x - c.x, a.y - c.y)});
        flattest = std::max(flattest, longest * longest / twiceArea);
    }
    return flattest;
}

// The mesh should cover the piece with triangles that are not too flat, and the solutions should
// meet their own equations: the two forms of the warping's J agree but for the error of the
// solve, and the stress function's is below it.
bool Trusted(const PieceValues& v, const Mesh& mesh, double area, double J2) {
    const double tolerance = 1e-6, noise = 1e-12 * (v.m.Gxx + v.m.Gyy);
    return std::fabs(v.m.area - area) <= tolerance * area && Flatness(mesh) <= kMaxFlatness &&
           std::fabs(v.JUpper - J2) <= tolerance * v.JUpper + noise &&
           v.JLower <= (1 + tolerance) * v.JUpper + noise;
}

// How far Iw's estimated error is above the dual-weighted estimate itself: the recovered error
// of the dual is close where the dual is smooth and below it at re-entrant corners, where the
// estimate itself was found up to five times below the error on built-up thin-walled sections
// (a channel with lips).
constexpr double kDualSafety = 6;

// Iw's error, estimated from the dual z, ∫g ∇z·∇v dA = 2∫e ωs v dA for every v, which gives the
// change of Iw with ω: Iw's error is ∫g ∇(ω − ωh)·∇(z − zh) dA. The error of ω's gradient is
// taken as half the difference of the stress function's stresses from the warping's over g (their
// middle is close to the true stresses), that of z's as recovered; their product is summed with
// its sign, errors that cancel cancelling, and taken kDualSafety times. The square of ω's error
// adds at most the difference of J's bounds times Iw over the energy of ωs. `mean` is that of
// ω − b x + a y, which ωs is less. Sets v.IwError, each triangle's share in v.IwParts and what
// the arcs would change along `rim`, and v.trusted false when the dual fails.
void EstimateIwError(const QuadraticMesh& q, const Factorised& warping,
                     const std::vector<int>& unknown, const Eigen::VectorXd& omega,
                     const Eigen::VectorXd& phi, double mean, const std::vector<RimEdge>& rim,
                     PieceValues& v) {
    const Moments& m = v.m;
    const double a = *v.a, b = *v.b;
    Eigen::VectorXd load = Eigen::VectorXd::Zero(warping.Unknowns());
    double energy = 0; // ∫g |∇ωs|² dA
    ForEachSample(q, [&](const auto& e, const Sample& s, double we, double wg) {
        const double ws = At(omega, e, s) - b * (s.x - m.cx) + a * (s.y - m.cy) - mean;
        double wx = -b, wy = a;
        for (int i = 0; i < kNodes; ++i) {
            wx += s.Nx[i] * omega[e[i]], wy += s.Ny[i] * omega[e[i]];
            if (unknown[e[i]] >= 0)
                load[unknown[e[i]]] += 2 * we * ws * s.N[i];
        }
        energy += wg * (wx * wx + wy * wy);
    });
    const Eigen::VectorXd dual = warping.Solve(load);
    if (dual.size() == 0 || !(energy > 0)) {
        v.trusted = false;
        return;
    }
    const Eigen::VectorXd z = AtNodes(dual, unknown);
    const auto dualErrors = RecoveredErrors(q, z);
    double weighted = 0, parts = 0;
    v.IwParts.assign(q.elements.size(), 0);
    for (std::size_t k = 0; k < q.elements.size(); ++k) {
        const auto& e = q.elements[k];
        const double area = std::max(0.0, AreaGradients(q, e).twiceArea / 2);
        const double G = q.WeightsOf(k).G;
        const auto dw = NodeGradients(q, e, omega), dp = NodeGradients(q, e, phi);
        double product = 0, squares = 0;
        for (int n = 0; n < kNodes; ++n) {
            const double x = q.nodes[e[n]].x - m.cx, y = q.nodes[e[n]].y - m.cy;
            // Half the stress function's stresses less the warping's, and the dual's error.
            const double tx = (dp[n].y - G * (dw[n].x - y)) / 2;
            const double ty = (-dp[n].x - G * (dw[n].y + x)) / 2;
            const Point& d = dualErrors[k][n];
            product += tx * d.x + ty * d.y;
            squares += d.x * d.x + d.y * d.y;
        }
        weighted += area * product / kNodes;
        // Where the errors of ω and z lie together: what marks the triangles for Iw.
        v.IwParts[k] = std::sqrt(std::max(0.0, v.JParts[k]) * G * area * squares / kNodes);
        parts += v.IwParts[k];
    }
    const double gap = std::max(0.0, v.JUpper - v.JLower);
    v.IwError = kDualSafety * std::fabs(weighted) + gap * *v.Iw / energy;
    if (parts > 0)
        for (double& part : v.IwParts)
            part *= v.IwError / parts;
    // Iw's change from the chords to the arcs, on the outline and between materials.
    v.IwRim = AlongRim(
        q, rim,
        [&](std::size_t k) {
            const auto& e = q.elements[k];
            const auto tau = NodeStresses(q, k, m, omega, phi);
            const auto dz = NodeGradients(q, e, z);
            std::array<RimSide, kNodes> sides{};
            for (int n = 0; n < kNodes; ++n) {
                const double x = q.nodes[e[n]].x - m.cx, y = q.nodes[e[n]].y - m.cy;
                sides[n] = {tau[n], dz[n], omega[e[n]] - b * x + a * y - mean, q.WeightsOf(k)};
            }
            return sides;
        },
        IwRimValue);
}

PieceValues SolvePiece(const Mesh& mesh, const Placed& piece, StopFlag stop) {
    PieceValues v;
    const QuadraticMesh q = AddMiddleNodes(mesh);
    v.m = MomentsOf(q);
    const Moments& m = v.m;
    if (!(m.A > 0))
        return v;
    CheckStop(stop);
    const std::vector<int> order = FillReducingOrder(q);
    const auto [unknown, pieces] = Unknowns(q, order);
    v.meshPieces = pieces;
    const int unknowns = static_cast<int>(q.nodes.size()) - pieces;
    const Factorised warping(Stiffness(q, unknown, unknowns, false));
    CheckStop(stop);
    const Eigen::VectorXd solved = warping.Solve(WarpingLoad(q, m, unknown, unknowns));
    if (solved.size() == 0)
        return v;
    const Eigen::VectorXd omega = AtNodes(solved, unknown);
    CheckStop(stop);
    const EdgeSides sides = SidesOf(q);
    const Eigen::VectorXd phi = StressFunction(q, sides, order, v.JLower);
    if (phi.size() == 0)
        return v;
    // J = ∫g |∇ω + (−y, x)|² dA, the shear stresses squared: never negative, and free of the
    // cancellation in Ixx + Iyy − ωᵀKω, which a slender piece takes all its digits from. The two
    // agree when Kω is the load, which makes the second a check on the solve. The difference of
    // the warping's stresses from the stress function's, ∫|τω − τφ|² / g dA, is that of the
    // bounds of J, each triangle's share showing where the mesh is too coarse.
    double Sxw = 0, Syw = 0, work = 0;
    v.JParts.assign(q.elements.size(), 0);
    ForEachSample(q, [&](const auto& e, const Sample& s, double we, double wg) {
        const double x = s.x - m.cx, y = s.y - m.cy, w = At(omega, e, s), g = wg / s.weight;
        double wx = 0, wy = 0, px = 0, py = 0;
        for (int i = 0; i < kNodes; ++i) {
            wx += s.Nx[i] * omega[e[i]], wy += s.Ny[i] * omega[e[i]];
            px += s.Nx[i] * phi[e[i]], py += s.Ny[i] * phi[e[i]];
        }
        Sxw += we * x * w, Syw += we * y * w;
        work += wg * (y * wx - x * wy);
        v.JUpper += wg * ((wx - y) * (wx - y) + (wy + x) * (wy + x));
        const double dx = g * (wx - y) - py, dy = g * (wy + x) + px;
        v.JParts[static_cast<std::size_t>(&e - q.elements.data())] +=
            s.weight * (dx * dx + dy * dy) / g;
    });
    v.trusted = Trusted(v, mesh, piece.area, m.Gxx + m.Gyy - work);
    // J's change from the chords to the arcs, on the outline and between materials.
    const std::vector<RimEdge> rim = RimOf(q, sides, piece);
    v.JRim = AlongRim(
        q, rim,
        [&](std::size_t k) {
            const auto tau = NodeStresses(q, k, m, omega, phi);
            std::array<RimSide, kNodes> sides{};
            for (int n = 0; n < kNodes; ++n)
                sides[n] = {tau[n], {}, 0, q.WeightsOf(k)};
            return sides;
        },
        JRimValue);
    if (const double det = m.Ixx * m.Iyy - m.Ixy * m.Ixy; pieces == 1 && det > 0) {
        // The pole (a, b) whose warping ω − b x + a y is free of x and y.
        const double a = (m.Ixy * Sxw - m.Iyy * Syw) / det;
        const double b = (m.Ixx * Sxw - m.Ixy * Syw) / det;
        double sum = 0, squares = 0;
        ForEachSample(q, [&](const auto& e, const Sample& s, double we, double) {
            const double ws = At(omega, e, s) - b * (s.x - m.cx) + a * (s.y - m.cy);
            sum += we * ws, squares += we * ws * ws;
        });
        v.Iw = std::max(0.0, squares - sum * sum / m.A);
        v.a = a, v.b = b;
        CheckStop(stop);
        EstimateIwError(q, warping, unknown, omega, phi, sum / m.A, rim, v);
    }
    return v;
}

// Pieces share the bound on triangles, each with at least this many.
constexpr int kMinTrianglesPerPiece = 64;

// A warping constant below this share of the polar moment times the square of the piece's size
// is nought but for the error of the mesh (a disc's, a square's nearly): its error is relative
// to that.
constexpr double kIwErrorFloor = 1e-6;

// The scale of a piece's Iw for its relative error.
double IwScaleOf(const PieceValues& v) {
    return std::max(v.Iw.value_or(0), kIwErrorFloor * (v.m.Ixx + v.m.Iyy));
}

// The relative errors of J and Iw on the mesh, J's relative to its lower bound or to its error
// where that is nought.
double JScale(const PieceValues& v) {
    return std::max(v.JLower, v.JError());
}
double JMeshError(const PieceValues& v) {
    return JScale(v) > 0 ? v.JError() / JScale(v) : 0;
}
double IwMeshError(const PieceValues& v) {
    return v.Iw ? v.IwError / IwScaleOf(v) : 0;
}

// The arcs are drawn as chords. J and Iw take their first-order change to the arcs (∮f·gap ds,
// f their derivative with respect to a move of the outline or of an edge between materials;
// counted and deducted arcs rightly cancel, as a pipe's outer and inner rims do), which leaves
// the error of the stresses on the rim in them: about twice the root of the mesh's larger
// relative error, times the size of its terms. The terms of the square of the gaps are below the
// first order's by the chords' 1E-5 of the size.
double RimError(const RimChange& rim, const PieceValues& v, double scale) {
    const double stresses = 2 * std::sqrt(std::min(1.0, std::max(JMeshError(v), IwMeshError(v))));
    return scale > 0 ? stresses * rim.size / scale : 0;
}

// Beyond this share of the value the first-order change says little (a sliver along a chord):
// the value does not take it, and its error does.
constexpr double kMostArcChange = 0.01;

double ArcChange(const RimChange& rim, double scale) {
    return std::fabs(rim.change) <= kMostArcChange * scale ? rim.change : 0;
}
double ChordsError(const RimChange& rim, const PieceValues& v, double scale) {
    const double untaken = std::fabs(rim.change - ArcChange(rim, scale));
    return RimError(rim, v, scale) + (scale > 0 ? untaken / scale : 0);
}
double JChordsError(const PieceValues& v) {
    return ChordsError(v.JRim, v, JScale(v));
}
double IwChordsError(const PieceValues& v) {
    return v.Iw ? ChordsError(v.IwRim, v, IwScaleOf(v)) : 0;
}

// What the mesh should reach of a target of which the chords take `chords`: what they leave,
// and at least a quarter of it; where they take more than the target, the mesh need not be
// finer than half their share, which it could not make good.
double MeshTarget(double target, double chords) {
    return std::max({target - chords, target / 4, chords / 2});
}

// How deep each triangle is bisected so that the errors left come to `goal` (in shares of what
// is allowed, as `errors` are). Where the solution is smooth a bisection leaves a quarter of a
// triangle's error (its gradient's error falls with the square of the size, over half the
// area) for twice the triangles, and the fewest triangles for the goal leave each an error that
// grows with its depth, 8 to the power of the depth below its error: the largest errors are
// bisected deepest, the smallest not at all. At most kMaxDepth bisections a step.
constexpr int kMaxDepth = 6;

std::vector<int> Depths(const std::vector<double>& errors, double goal) {
    std::vector<double> logs(errors.size());
    std::transform(errors.begin(), errors.end(), logs.begin(),
                   [](double e) { return std::log2(e); });
    // The depth of triangle k where the errors at the level 2^level are left as they are.
    auto depth = [&](std::size_t k, double level) {
        const double above = (logs[k] - level) / 3;
        return above > 0 ? static_cast<int>(std::ceil(std::min(above, 1.0 * kMaxDepth))) : 0;
    };
    auto left = [&](double level) {
        double sum = 0;
        for (std::size_t k = 0; k < errors.size(); ++k)
            sum += std::ldexp(errors[k], -2 * depth(k, level));
        return sum;
    };
    // The highest level whose depths leave no more than the goal, by bisection between the
    // largest error (nothing bisected) and far below it.
    double high = *std::max_element(logs.begin(), logs.end()), low = high - 3.0 * kMaxDepth - 1;
    for (int i = 0; i < 30; ++i) {
        const double middle = (high + low) / 2;
        (left(middle) <= goal ? low : high) = middle;
    }
    std::vector<int> depths(errors.size());
    for (std::size_t k = 0; k < errors.size(); ++k)
        depths[k] = depth(k, low);
    return depths;
}

// What a step aims to leave of the error it finds, and at least of the error allowed. Near
// corners and the ends of plates the error falls more slowly than the depths assume: aiming at
// once for the error allowed bisects too many triangles where it is small, whereas a quarter
// at a time puts the next step's triangles where the error then lies.
constexpr double kStepFall = 4;
constexpr double kGoal = 0.5;

// Near the bound on triangles, the goal is doubled at most this many times.
constexpr int kMostTries = 20;

// Refinement stops after this many steps: each refines at least one triangle, and an error held
// by a few would otherwise take a solve for every few triangles up to the bound.
constexpr int kMaxSteps = 40;

// A piece's values on its last mesh.
struct Solved {
    PieceValues values;
    bool bounded = false; // the mesh stopped at the bound on triangles
    int elements = 0;
};

// Refines a piece's mesh where the errors lie, one solve a step, until the errors of J and Iw are
// within their targets or the next mesh would pass the bound.
Solved SolveToTarget(const Placed& piece, int maxTriangles, double JTarget, double IwTarget,
                     const MeshOptions& options, StopFlag stop) {
    Mesh mesh = piece.weights.outline.empty()
                    ? MeshPiece(piece.outline, maxTriangles, options, stop)
                    : MeshPiece(piece.outline, piece.weights, maxTriangles, options, stop);
    bool lastMesh = false; // refined as far as the bound allows
    for (int step = 1;; ++step) {
        Solved r{SolvePiece(mesh, piece, stop), mesh.coarsened,
                 static_cast<int>(mesh.triangles.size())};
        const PieceValues& v = r.values;
        if (!v.trusted || !(v.m.A > 0))
            return r;
        // Relative to the lower bound of J, or to the error where that is nought.
        const double JAllowed = MeshTarget(JTarget, JChordsError(v)) * JScale(v);
        const double IwAllowed = MeshTarget(IwTarget, IwChordsError(v)) * IwScaleOf(v);
        const bool IwMissed = v.Iw && v.IwError > IwAllowed;
        if (v.JError() <= JAllowed && !IwMissed)
            return r;
        r.bounded = true;
        if (lastMesh || step == kMaxSteps)
            return r;
        CheckStop(stop);
        // Each triangle's errors as shares of what is allowed, J's error being half the
        // difference of its bounds; one that overflows is the largest.
        std::vector<double> errors(v.JParts.size());
        for (std::size_t k = 0; k < errors.size(); ++k) {
            errors[k] = v.JParts[k] / (2 * JAllowed) + (IwMissed ? v.IwParts[k] / IwAllowed : 0);
            if (!std::isfinite(errors[k]))
                errors[k] = std::numeric_limits<double>::max();
        }
        auto fits = [&](const Mesh& m) {
            return m.triangles.size() <= static_cast<std::size_t>(maxTriangles);
        };
        const double total = std::accumulate(errors.begin(), errors.end(), 0.0);
        const double firstGoal = std::max(kGoal, total / kStepFall);
        Mesh finer = Bisected(mesh, Depths(errors, firstGoal));
        // Near the bound, a last step leaves more of the error, as much as the bound asks.
        double goal = firstGoal;
        for (int tries = 0; !fits(finer) && goal < total && tries < kMostTries; ++tries) {
            finer = Bisected(mesh, Depths(errors, goal *= 2));
            lastMesh = true;
        }
        if (!fits(finer) || finer.triangles.size() == mesh.triangles.size())
            return r;
        mesh = std::move(finer);
    }
}

bool Finite(const Torsion& t) {
    for (const auto& v : {t.J, t.Iw, t.xs, t.ys, t.JError, t.IwError})
        if (v && !std::isfinite(*v))
            return false;
    return true;
}

} // namespace

double LargestError(const Torsion& torsion) {
    return std::max(torsion.JError.value_or(0), torsion.IwError.value_or(0));
}

const char* TorsionStatusWord(TorsionStatus status) {
    switch (status) {
    case TorsionStatus::Ok:
        return "ok";
    case TorsionStatus::Coarsened:
        return "coarsened";
    case TorsionStatus::SeparateParts:
        return "separate_parts";
    case TorsionStatus::NoArea:
        return "no_area";
    case TorsionStatus::Failed:
        break;
    }
    return "failed";
}

std::string TorsionReason(const Torsion& torsion) {
    if (torsion.failure == Failure::None)
        return "";
    const std::string text = FailureText(torsion.failure);
    return torsion.detail.empty() ? text : text + ": " + torsion.detail;
}

Torsion FailedTorsion(const FailureReason& reason) {
    Torsion t;
    t.status = TorsionStatus::Failed;
    t.failure = reason.failure == Failure::None ? Failure::Shape : reason.failure;
    t.detail = reason.detail;
    return t;
}

Torsion ComputeTorsion(const Region& region, const MeshOptions& options, StopFlag stop) {
    if (region.failure != Failure::None)
        return FailedTorsion({region.failure, region.error});
    if (!region.weightsPositive)
        return FailedTorsion({Failure::NonPositiveModulus, ""});
    Torsion t;
    if (region.parts == 0 || region.outline.empty())
        return t;
    // Each piece may take an even share of what the pieces before it left of the bound.
    int trianglesLeft = options.maxTriangles, piecesLeft = region.parts;
    // Separate pieces have no common Iw: theirs are not refined for.
    const double JTarget = options.targetError;
    const double IwTarget =
        region.parts > 1 ? std::numeric_limits<double>::infinity() : options.targetError;
    // Relative errors, in the pieces' own coordinates where nothing underflows; that of the sum
    // of the pieces' J is at most the largest of theirs.
    double J = 0, JError = 0, IwError = 0;
    bool bounded = false, separate = region.parts > 1, trusted = true;
    for (const PieceOutline& outline : PiecesOf(region)) {
        CheckStop(stop);
        const Placed piece = Place(outline);
        const int maxTriangles = std::max(trianglesLeft / piecesLeft--, kMinTrianglesPerPiece);
        const Solved solved = SolveToTarget(piece, maxTriangles, JTarget, IwTarget, options, stop);
        const PieceValues& v = solved.values;
        t.elements += solved.elements;
        trianglesLeft -= solved.elements;
        if (!(v.m.A > 0))
            continue;
        bounded = bounded || solved.bounded;
        separate = separate || v.meshPieces > 1;
        trusted = trusted && v.trusted;
        const double s2 = piece.size * piece.size, s4 = s2 * s2, s6 = s4 * s2;
        J += (v.J() + ArcChange(v.JRim, JScale(v))) * s4;
        JError = std::max(JError, JMeshError(v) + JChordsError(v));
        if (!separate && v.Iw) {
            t.Iw = std::max(0.0, *v.Iw + ArcChange(v.IwRim, IwScaleOf(v))) * s6;
            IwError = IwMeshError(v) + IwChordsError(v);
            t.xs = region.ox + piece.centre.x + piece.size * (v.m.cx + *v.a);
            t.ys = region.oy + piece.centre.y + piece.size * (v.m.cy + *v.b);
        }
    }
    auto failed = [&](Failure failure) {
        Torsion f = FailedTorsion({failure, ""});
        f.elements = t.elements;
        return f;
    };
    if (t.elements == 0)
        return t;
    if (!trusted)
        return failed(Failure::Inaccurate);
    t.J = J;
    t.JError = JError;
    if (separate)
        t.Iw = t.xs = t.ys = std::nullopt;
    else if (!t.Iw)
        return failed(Failure::Inaccurate);
    else
        t.IwError = IwError;
    t.status = separate                                    ? TorsionStatus::SeparateParts
               : bounded && LargestError(t) > kCoarseError ? TorsionStatus::Coarsened
                                                           : TorsionStatus::Ok;
    if (!Finite(t))
        return failed(Failure::Overflow);
    return t;
}

} // namespace zarnek::section
