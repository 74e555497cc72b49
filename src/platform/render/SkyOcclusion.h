#pragma once
// Which cells of the sky's screen grid large scenery certainly covers, so the sky leaves them out.
// The sky is drawn last, on the far plane, and the depth test throws away every pixel a solid
// has covered; a software rasteriser still pays for each of those tests, and in a street seen from
// above nearly the whole screen is floor and walls.
//
// A cell counts as covered when the rays through its four corners all enter the same face of one
// box (or hit one plane) between the near and far planes. A face is flat and convex, so the cell
// then lies inside the face's outline on screen, and the face's depth across the cell lies
// between the depths at the corners: no pixel of the cell can show the sky. Faces are tested a
// hair smaller than they are, so a corner on an outline never counts.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/SceneDrawList.h"

namespace ff {

class SkyOcclusion {
public:
    // At most this many occluders are tested, those that look largest from the eye.
    static constexpr size_t kMaxOccluders = 32;

    // Tests the scenery boxes and planes among `items` against a grid of `columns` x `rows` cells
    // over the screen (row 0 at the bottom), seen from `eye` through `viewProjection`.
    void Compute(const Mat4& viewProjection, Vec3 eye, const std::vector<DrawItem>& items, int columns,
                 int rows);

    bool Covered(int column, int row) const { return _covered[static_cast<size_t>(row * _columns + column)]; }
    int columns() const { return _columns; }
    int rows() const { return _rows; }
    size_t coveredCount() const;

private:
    // The face of each occluder the ray through a grid point enters first, or kMissed.
    static constexpr std::uint8_t kMissed = 0xff;
    struct Occluder {
        Mat4 toLocal{1};
        bool plane = false;
    };
    std::uint8_t EnteredFace(const Occluder& occluder, Vec3 eye, Vec3 direction) const;
    void CollectOccluders(const std::vector<DrawItem>& items, Vec3 eye);
    struct Candidate {
        float apparentSize = 0;
        size_t index = 0;
    };

    Mat4 _viewProjection{1};
    std::vector<Candidate> _candidates;  // kept between frames to spare allocations
    std::vector<Occluder> _occluders;
    std::vector<std::uint8_t> _faces;  // grid point by grid point, an entry per occluder
    std::vector<bool> _covered;
    int _columns = 0, _rows = 0;
};

}  // namespace ff
