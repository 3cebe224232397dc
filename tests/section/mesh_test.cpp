#include "section/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace zarnek::section {
namespace {

// An L of two unit squares and a third, counter-clockwise.
const std::vector<Edge> kEll = {{{0, 0}, {2, 0}}, {{2, 0}, {2, 1}}, {{2, 1}, {1, 1}},
                                {{1, 1}, {1, 2}}, {{1, 2}, {0, 2}}, {{0, 2}, {0, 0}}};

double TwiceArea(const Mesh& mesh, const std::array<int, 3>& t) {
    const Point &a = mesh.nodes[t[0]], &b = mesh.nodes[t[1]], &c = mesh.nodes[t[2]];
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

// Bisection keeps the area, turns no triangle over, and leaves no node in the middle of another
// triangle's edge: each edge inside is shared by two triangles, and the outline's edges add up
// to its length.
TEST(Bisected, KeepsTheMeshConforming) {
    Mesh mesh = MeshPiece(kEll, 1000);
    for (int round = 0; round < 4; ++round) {
        std::vector<int> depths(mesh.triangles.size(), 0);
        for (std::size_t t = 0; t < depths.size(); t += 3 + round) // scattered, 1 to 6 deep
            depths[t] = 1 + static_cast<int>(t % 6);
        const Mesh finer = Bisected(mesh, depths);
        EXPECT_GT(finer.triangles.size(), mesh.triangles.size());
        double area = 0;
        std::map<std::pair<int, int>, int> uses; // each edge by its ends, either way round
        for (const auto& t : finer.triangles) {
            EXPECT_GT(TwiceArea(finer, t), 0);
            area += TwiceArea(finer, t) / 2;
            for (int k = 0; k < 3; ++k)
                ++uses[std::minmax(t[k], t[(k + 1) % 3])];
        }
        EXPECT_NEAR(area, 3, 1e-12);
        double outline = 0;
        for (const auto& [ends, count] : uses) {
            EXPECT_LE(count, 2);
            if (count == 1)
                outline += std::hypot(finer.nodes[ends.second].x - finer.nodes[ends.first].x,
                                      finer.nodes[ends.second].y - finer.nodes[ends.first].y);
        }
        EXPECT_NEAR(outline, 8, 1e-12);
        mesh = finer;
    }
}

} // namespace
} // namespace zarnek::section
