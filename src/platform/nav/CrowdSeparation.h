#pragma once
// Keeps the members of a crowd from walking into each other without asking the physics world:
// each member is a circle on the ground (with a vertical extent, so fighters on different floors
// pass), and a member's move is clipped where it would bring it closer to another than their two
// radii. Members already inside each other are eased apart a little per move, never pushed
// through in one jump. Neighbours come from a spatial hash built once per frame, so a frame costs
// time linear in the number of members.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace ff {

class CrowdSeparation {
public:
    struct Member {
        Vec3 position;
        float radius;
        // Half the member's height, about `position`'s height.
        float halfHeight;
    };

    // How far two overlapping members are eased apart per move at most (world units).
    static constexpr float kEaseApartStep = 0.02f;
    // Rounds of clipping against every neighbour before a move that still enters one is refused.
    static constexpr int kClipRounds = 3;

    // Starts a frame with the members where they stand; each is known by its index from now on.
    // `reach` is the farthest (world units) a member will move this frame.
    void Begin(const std::vector<Member>& members, float reach);
    // Where member `index` may go on its way to `target`: the target, moved out of any other
    // member it would enter; where no such point is found among several neighbours pressing at
    // once, the member stays where it is. Only the ground plane changes; the height is the target's.
    Vec3 Clip(size_t index, const Vec3& target);
    // Member `index` now stands at `position` (after any other obstacle held it back).
    void MoveTo(size_t index, const Vec3& position);

    size_t size() const { return _members.size(); }
    const Member& member(size_t index) const { return _members[index]; }

private:
    struct Cell {
        std::int64_t x;
        std::int64_t z;
    };
    struct Entry {
        std::uint64_t key;
        std::uint32_t index;
    };
    void Index();
    Cell CellOf(const Vec3& position) const;
    static std::uint64_t Key(std::int64_t x, std::int64_t z);
    // How far from `other` the member may end its move from `from`.
    static float Allowed(const Member& self, const Vec3& from, const Member& other);
    static Vec3 ClipAgainst(const Member& self, const Vec3& from, const Vec3& target, const Member& other);
    void GatherNeighbours(size_t index);

    std::vector<Member> _members;
    // Each member's cell when the frame began, and the members sorted by cell.
    std::vector<Cell> _home;
    std::vector<Entry> _cells;
    std::vector<std::uint32_t> _neighbours;
    float _cellSize = 1;
};

}  // namespace ff
