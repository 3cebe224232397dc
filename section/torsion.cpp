#include "torsion.h"

#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

// Each triangle split into four at the middles of its edges, each keeping its weights: the
// finite elements of the mesh are among those of the split one, which makes the difference of
// their values an estimate of the error.
Mesh Split(const Mesh& mesh) {
    Mesh split{mesh.nodes, {}, {}, mesh.coarsened};
    const auto middle = MiddlesOf(mesh, split.nodes);
    for (std::size_t k = 0; k < mesh.triangles.size(); ++k) {
        const auto& t = mesh.triangles[k];
        const int ab = middle(t[0], t[1]), bc = middle(t[1], t[2]), ca = middle(t[2], t[0]);
        split.triangles.insert(split.triangles.end(),
                               {{t[0], ab, ca}, {ab, t[1], bc}, {ca, bc, t[2]}, {ab, bc, ca}});
        if (!mesh.weights.empty())
            split.weights.insert(split.weights.end(), 4, mesh.weights[k]);
    }
    return split;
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

// Calls visit(element nodes, samples, weights) for every element with its quadrature points and
// the weights of its material.
template <typename Visit> void ForEachElement(const QuadraticMesh& q, Visit visit) {
    const Weights one;
    for (std::size_t k = 0; k < q.elements.size(); ++k) {
        const auto& e = q.elements[k];
        const Weights& weights = q.weights.empty() ? one : q.weights[k];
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

// One node of each connected piece holds ω = 0, which fixes the free constant of each piece;
// returns the unknown's number of each node, -1 for the fixed ones, and the number of pieces.
std::pair<std::vector<int>, int> Unknowns(const QuadraticMesh& q) {
    std::vector<int> parent(q.nodes.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int n) {
        while (parent[n] != n)
            n = parent[n] = parent[parent[n]];
        return n;
    };
    for (const auto& e : q.elements)
        for (int i = 1; i < kNodes; ++i)
            parent[root(e[i])] = root(e[0]);
    std::vector<int> unknown(q.nodes.size());
    int count = 0, pieces = 0;
    for (std::size_t n = 0; n < q.nodes.size(); ++n) {
        const bool fixed = root(static_cast<int>(n)) == static_cast<int>(n);
        pieces += fixed;
        unknown[n] = fixed ? -1 : count++;
    }
    return {unknown, pieces};
}

// The largest correction of the solution, relative to it, that still trusts it.
constexpr double kSolveTolerance = 1e-6;

// The warping function ω about the centroid: ∫g ∇ω·∇v dA = ∫g (y ∂v/∂x − x ∂v/∂y) dA for every
// v, g the G weight, the weak form of ∇·(g ∇ω) = 0 with ∂ω/∂n = y nx − x ny on the outline and
// the shear flow g (∇ω + (−y, x))·n continuous across materials. Empty when it fails.
Eigen::VectorXd Warping(const QuadraticMesh& q, const Moments& m, const std::vector<int>& unknown,
                        int unknowns, StopFlag stop) {
    std::vector<Eigen::Triplet<double>> entries;
    entries.reserve(q.elements.size() * kNodes * (kNodes + 1) / 2);
    Eigen::VectorXd load = Eigen::VectorXd::Zero(unknowns);
    ForEachElement(
        q, [&](const std::array<int, kNodes>& e, const Samples& samples, const Weights& w) {
            double k[kNodes][kNodes] = {}, f[kNodes] = {};
            for (const Sample& s : samples) {
                const double x = s.x - m.cx, y = s.y - m.cy, wg = s.weight * w.G;
                for (int i = 0; i < kNodes; ++i) {
                    f[i] += wg * (y * s.Nx[i] - x * s.Ny[i]);
                    for (int j = 0; j < kNodes; ++j)
                        k[i][j] += wg * (s.Nx[i] * s.Nx[j] + s.Ny[i] * s.Ny[j]);
                }
            }
            for (int i = 0; i < kNodes; ++i) {
                const int row = unknown[e[i]];
                if (row < 0)
                    continue;
                load[row] += f[i];
                for (int j = 0; j < kNodes; ++j) // the factorisation reads the lower triangle only
                    if (const int column = unknown[e[j]]; column >= 0 && column <= row)
                        entries.emplace_back(row, column, k[i][j]);
            }
        });
    Eigen::SparseMatrix<double> stiffness(unknowns, unknowns);
    stiffness.setFromTriplets(entries.begin(), entries.end());
    CheckStop(stop);
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower> solver(stiffness);
    if (solver.info() != Eigen::Success)
        return {};
    CheckStop(stop);
    Eigen::VectorXd solved = solver.solve(load);
    if (solver.info() != Eigen::Success)
        return {};
    // One step of iterative refinement: a correction that is not small shows that the
    // factorisation lost the solution's digits (triangles far too flat for their size).
    const Eigen::VectorXd residual = load - stiffness.selfadjointView<Eigen::Lower>() * solved;
    const Eigen::VectorXd correction = solver.solve(residual);
    if (!(correction.norm() <= kSolveTolerance * solved.norm()))
        return {};
    solved += correction;
    Eigen::VectorXd omega = Eigen::VectorXd::Zero(static_cast<Eigen::Index>(q.nodes.size()));
    for (std::size_t n = 0; n < q.nodes.size(); ++n)
        if (unknown[n] >= 0)
            omega[n] = solved[unknown[n]];
    return omega;
}

double At(const Eigen::VectorXd& values, const std::array<int, kNodes>& e, const Sample& s) {
    double v = 0;
    for (int i = 0; i < kNodes; ++i)
        v += s.N[i] * values[e[i]];
    return v;
}

// The values of one piece, in the coordinates of its mesh.
struct PieceValues {
    Moments m;
    double J = 0;
    int meshPieces = 0;
    bool trusted = false;
    std::optional<double> Iw, a, b; // the shear centre at (cx + a, cy + b)
    // Each triangle's estimated share of J's error, in the order of the mesh's
    std::vector<double> JErrorParts;
};

// The gradient of ω at the nodes of element e, in the order of its nodes.
std::array<Point, kNodes> NodeGradients(const QuadraticMesh& q, const std::array<int, kNodes>& e,
                                        const Eigen::VectorXd& omega) {
    constexpr std::array<std::array<double, 3>, kNodes> kAt = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {.5, .5, 0}, {0, .5, .5}, {.5, 0, .5}}};
    const auto [twiceArea, bx, by] = AreaGradients(q, e);
    std::array<Point, kNodes> gradients{};
    for (int n = 0; n < kNodes; ++n) {
        const auto& L = kAt[n];
        Point& g = gradients[n];
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            g.x += (4 * L[i] - 1) * bx[i] * omega[e[i]] +
                   4 * (L[i] * bx[j] + L[j] * bx[i]) * omega[e[3 + i]];
            g.y += (4 * L[i] - 1) * by[i] * omega[e[i]] +
                   4 * (L[i] * by[j] + L[j] * by[i]) * omega[e[3 + i]];
        }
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

// Each element's share of J's error, estimated by recovery: the gradient of ω is averaged at
// every node over the elements of one material around it, weighted by their areas (across
// materials it rightly jumps), and the error of J, the energy of the error of ω, taken as the
// energy of the difference of each element's gradient from the averaged one. Cheap beside a
// second solve, it shows where the mesh is too coarse.
std::vector<double> RecoveredErrors(const QuadraticMesh& q, const Eigen::VectorXd& omega) {
    int count = 0;
    const auto places = PlacesOf(q, count);
    auto slot = [&](std::size_t k, int n) { return static_cast<std::size_t>(places[k][n]); };
    std::vector<Point> sums(static_cast<std::size_t>(count), Point{0, 0});
    std::vector<double> areas(static_cast<std::size_t>(count), 0);
    std::vector<std::array<Point, kNodes>> gradients(q.elements.size());
    for (std::size_t k = 0; k < q.elements.size(); ++k) {
        gradients[k] = NodeGradients(q, q.elements[k], omega);
        const double area = std::max(0.0, AreaGradients(q, q.elements[k]).twiceArea / 2);
        for (int n = 0; n < kNodes; ++n) {
            sums[slot(k, n)].x += area * gradients[k][n].x;
            sums[slot(k, n)].y += area * gradients[k][n].y;
            areas[slot(k, n)] += area;
        }
    }
    std::vector<double> errors(q.elements.size(), 0);
    for (std::size_t k = 0; k < q.elements.size(); ++k) {
        const auto& e = q.elements[k];
        const double area = std::max(0.0, AreaGradients(q, e).twiceArea / 2);
        const double G = q.weights.empty() ? 1 : q.weights[k].G;
        double squares = 0;
        for (int n = 0; n < kNodes; ++n) {
            const double dx = gradients[k][n].x - sums[slot(k, n)].x / areas[slot(k, n)];
            const double dy = gradients[k][n].y - sums[slot(k, n)].y / areas[slot(k, n)];
            squares += dx * dx + dy * dy;
        }
        errors[k] = G * area * squares / kNodes;
    }
    return errors;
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

// The mesh should cover the piece with triangles that are not too flat, and the solution should
// meet its own equations: the two forms of J below agree but for the error of the solve.
bool Trusted(const PieceValues& v, const Mesh& mesh, double area, double J2) {
    const double tolerance = 1e-6;
    return std::fabs(v.m.area - area) <= tolerance * area && Flatness(mesh) <= kMaxFlatness &&
           std::fabs(v.J - J2) <= tolerance * v.J + 1e-12 * (v.m.Gxx + v.m.Gyy);
}

// `recover` asks for each triangle's recovered error.
PieceValues SolvePiece(const Mesh& mesh, double area, bool recover, StopFlag stop) {
    PieceValues v;
    const QuadraticMesh q = AddMiddleNodes(mesh);
    v.m = MomentsOf(q);
    const Moments& m = v.m;
    if (!(m.A > 0))
        return v;
    CheckStop(stop);
    const auto [unknown, pieces] = Unknowns(q);
    v.meshPieces = pieces;
    const Eigen::VectorXd omega =
        Warping(q, m, unknown, static_cast<int>(q.nodes.size()) - pieces, stop);
    if (omega.size() == 0)
        return v;
    // J = ∫g |∇ω + (−y, x)|² dA, the shear stresses squared: never negative, and free of the
    // cancellation in Ixx + Iyy − ωᵀKω, which a slender piece takes all its digits from. The two
    // agree when Kω is the load, which makes the second a check on the solve.
    double Sxw = 0, Syw = 0, work = 0;
    ForEachSample(q, [&](const auto& e, const Sample& s, double we, double wg) {
        const double x = s.x - m.cx, y = s.y - m.cy, w = At(omega, e, s);
        double wx = 0, wy = 0;
        for (int i = 0; i < kNodes; ++i)
            wx += s.Nx[i] * omega[e[i]], wy += s.Ny[i] * omega[e[i]];
        Sxw += we * x * w, Syw += we * y * w;
        work += wg * (y * wx - x * wy);
        v.J += wg * ((wx - y) * (wx - y) + (wy + x) * (wy + x));
    });
    if (recover)
        v.JErrorParts = RecoveredErrors(q, omega);
    v.trusted = Trusted(v, mesh, area, m.Gxx + m.Gyy - work);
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
    }
    return v;
}

// The edges of one piece of the region, and its weights in a section of several materials.
struct PieceOutline {
    std::vector<Edge> outline;
    PieceWeights weights;
};

std::vector<PieceOutline> PiecesOf(const Region& region) {
    std::vector<PieceOutline> pieces(static_cast<std::size_t>(region.parts));
    for (std::size_t i = 0; i < region.outline.size(); ++i) {
        PieceOutline& piece = pieces[static_cast<std::size_t>(region.outlineParts[i])];
        piece.outline.push_back(region.outline[i]);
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
        {}, {(xmin + xmax) / 2, (ymin + ymax) / 2}, std::max(xmax - xmin, ymax - ymin), 0, {}};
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
    placed.weights = piece.weights;
    for (Interface& i : placed.weights.interfaces)
        i.edge = {place(i.edge.a), place(i.edge.b)};
    return placed;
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

// The share of the estimated error that each refinement takes on: more refines more at once,
// with fewer solves but triangles where they are needed less.
constexpr double kMarkedShare = 0.5;

// The triangles that hold at least kMarkedShare of the estimated error, the largest first: the
// places whose refinement pays most.
std::vector<bool> Marked(const std::vector<double>& errors) {
    std::vector<std::size_t> order(errors.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return errors[a] > errors[b]; });
    const double total = std::accumulate(errors.begin(), errors.end(), 0.0);
    std::vector<bool> marked(errors.size(), false);
    double sum = 0;
    for (std::size_t k : order) {
        if (sum >= kMarkedShare * total)
            break;
        marked[k] = true;
        sum += errors[k];
    }
    return marked;
}

// A piece's values on the split mesh and their estimated errors, absolute and in the piece's
// coordinates.
struct Estimated {
    PieceValues values;
    double JError = 0, IwError = 0;
    bool bounded = false, trusted = false;
    int elements = 0; // of the split mesh
};

// The values on the mesh split in four and the change from those on the mesh, `coarse`, as
// their errors.
Estimated SplitEstimate(const Mesh& mesh, const PieceValues& coarse, double area, StopFlag stop) {
    Estimated r;
    const Mesh split = Split(mesh);
    r.elements = static_cast<int>(split.triangles.size());
    r.bounded = mesh.coarsened;
    r.values = SolvePiece(split, area, false, stop);
    const PieceValues& v = r.values;
    r.trusted = coarse.trusted && v.trusted;
    r.JError = std::fabs(v.J - coarse.J);
    if (v.Iw)
        r.IwError = std::fabs(*v.Iw - coarse.Iw.value_or(0));
    return r;
}

// Refines a piece's mesh where the recovered error lies, one solve a step, until that error is
// within J's target; then the values of the mesh split in four and the change to them give the
// estimate. Where the estimate misses the targets, the recovered error is trusted that much less
// and the refinement goes on, until the next mesh would pass the bound.
Estimated SolveToTarget(const Placed& piece, int maxTriangles, double JTarget, double IwTarget,
                        const MeshOptions& options, StopFlag stop) {
    // The split mesh has four times the triangles: it keeps to the bound.
    const int meshBound = std::max(maxTriangles / 4, kMinTrianglesPerPiece);
    Mesh mesh = piece.weights.outline.empty()
                    ? MeshPiece(piece.outline, meshBound, options, stop)
                    : MeshPiece(piece.outline, piece.weights, meshBound, options, stop);
    double distrust = 1; // how far the recovered error has been found below the estimate
    for (;;) {
        const PieceValues coarse = SolvePiece(mesh, piece.area, true, stop);
        if (!coarse.trusted || !(coarse.m.A > 0)) {
            Estimated r{coarse,
                        0,
                        0,
                        mesh.coarsened,
                        coarse.trusted,
                        static_cast<int>(mesh.triangles.size())};
            return r;
        }
        CheckStop(stop);
        const double recovered =
            distrust * std::accumulate(coarse.JErrorParts.begin(), coarse.JErrorParts.end(), 0.0) /
            coarse.J;
        std::optional<Estimated> checked;
        auto misses = [&](const Estimated& r) {
            const double IwScale = IwScaleOf(r.values);
            return std::max(r.JError / (JTarget * r.values.J),
                            r.values.Iw ? r.IwError / (IwTarget * IwScale) : 0.0);
        };
        if (recovered <= JTarget) {
            checked = SplitEstimate(mesh, coarse, piece.area, stop);
            const double miss = misses(*checked);
            if (miss <= 1 || !checked->trusted)
                return *checked;
            distrust *= miss;
        }
        CheckStop(stop);
        Mesh finer = Bisected(mesh, Marked(coarse.JErrorParts));
        if (finer.triangles.size() > static_cast<std::size_t>(meshBound)) {
            Estimated r = checked ? *checked : SplitEstimate(mesh, coarse, piece.area, stop);
            r.bounded = true;
            return r;
        }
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
    const int maxTriangles = std::max(options.maxTriangles / region.parts, kMinTrianglesPerPiece);
    // Besides the mesh's error, the arcs drawn as chords take away area at the rim, where it
    // counts most: J grows as the fourth power of the size, Iw as the sixth. The mesh takes what
    // they leave of the target, and at least a quarter of it.
    const double chords = region.chordArea / region.area;
    const double JTarget = std::max(options.targetError - 4 * chords, options.targetError / 4);
    const double IwTarget = std::max(options.targetError - 6 * chords, options.targetError / 4);
    // Relative errors, in the pieces' own coordinates where nothing underflows; that of the sum
    // of the pieces' J is at most the largest of theirs.
    double J = 0, JError = 0, IwError = 0;
    bool bounded = false, separate = region.parts > 1, trusted = true;
    for (const PieceOutline& outline : PiecesOf(region)) {
        CheckStop(stop);
        const Placed piece = Place(outline);
        const Estimated solved =
            SolveToTarget(piece, maxTriangles, JTarget, IwTarget, options, stop);
        const PieceValues& v = solved.values;
        t.elements += solved.elements;
        if (!(v.m.A > 0))
            continue;
        bounded = bounded || solved.bounded;
        separate = separate || v.meshPieces > 1;
        trusted = trusted && solved.trusted;
        const double s2 = piece.size * piece.size, s4 = s2 * s2, s6 = s4 * s2;
        J += v.J * s4;
        JError = std::max(JError, solved.JError / v.J);
        if (!separate && v.Iw) {
            t.Iw = *v.Iw * s6;
            IwError = solved.IwError / IwScaleOf(v);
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
    t.JError = JError + 4 * chords;
    if (separate)
        t.Iw = t.xs = t.ys = std::nullopt;
    else if (!t.Iw)
        return failed(Failure::Inaccurate);
    else
        t.IwError = IwError + 6 * chords;
    t.status = separate                                    ? TorsionStatus::SeparateParts
               : bounded && LargestError(t) > kCoarseError ? TorsionStatus::Coarsened
                                                           : TorsionStatus::Ok;
    if (!Finite(t))
        return failed(Failure::Overflow);
    return t;
}

} // namespace zarnek::section
