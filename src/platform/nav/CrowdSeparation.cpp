#include "platform/nav/CrowdSeparation.h"

#include <algorithm>
#include <cmath>

namespace ff {

namespace {

float GroundDistance(const Vec3& a, const Vec3& b) {
    const float x = a.x - b.x;
    const float z = a.z - b.z;
    return std::sqrt(x * x + z * z);
}

// A cell coordinate; far or broken positions share the outermost cells.
std::int64_t CellCoordinate(float position, float cellSize) {
    const float cell = std::floor(position / cellSize);
    return std::isnan(cell) ? 0 : static_cast<std::int64_t>(std::clamp(cell, -1e9f, 1e9f));
}

// Offset so that keys of neighbouring cells in a row sort next to each other across zero.
constexpr std::int64_t kKeyBias = std::int64_t{1} << 31;

bool Stacked(const CrowdSeparation::Member& a, const Vec3& at, const CrowdSeparation::Member& b) {
    return std::abs(at.y - b.position.y) < a.halfHeight + b.halfHeight;
}

}  // namespace

void CrowdSeparation::Begin(const std::vector<Member>& members, float reach) {
    _members.assign(members.begin(), members.end());
    float widest = 0;
    for (const Member& m : _members) widest = std::max(widest, m.radius);
    // Two members that can touch by the end of the frame start in neighbouring cells.
    _cellSize = std::max(2 * widest + 2 * std::max(reach, 0.0f), 0.1f);
    Index();
}

std::uint64_t CrowdSeparation::Key(std::int64_t x, std::int64_t z) {
    return (static_cast<std::uint64_t>(x + kKeyBias) << 32) | static_cast<std::uint64_t>(z + kKeyBias);
}

CrowdSeparation::Cell CrowdSeparation::CellOf(const Vec3& position) const {
    return {CellCoordinate(position.x, _cellSize), CellCoordinate(position.z, _cellSize)};
}

void CrowdSeparation::Index() {
    _home.clear();
    _cells.clear();
    for (size_t i = 0; i < _members.size(); ++i) {
        const Cell cell = CellOf(_members[i].position);
        _home.push_back(cell);
        _cells.push_back({Key(cell.x, cell.z), static_cast<std::uint32_t>(i)});
    }
    std::sort(_cells.begin(), _cells.end(), [](const Entry& a, const Entry& b) {
        return a.key < b.key || (a.key == b.key && a.index < b.index);
    });
}

float CrowdSeparation::Allowed(const Member& self, const Vec3& from, const Member& other) {
    // Never closer than the move started; an old overlap shrinks by a little per move. Taken from
    // where the move started, so clipping the same pair again in a later round changes nothing.
    return std::min(self.radius + other.radius, GroundDistance(from, other.position) + kEaseApartStep);
}

Vec3 CrowdSeparation::ClipAgainst(const Member& self, const Vec3& from, const Vec3& target,
                                  const Member& other) {
    const float distance = GroundDistance(target, other.position);
    if (distance >= self.radius + other.radius || !Stacked(self, target, other))
        return target;
    const float allowed = Allowed(self, from, other);
    if (distance >= allowed * (1 - 1e-6f))
        return target;
    Vec3 away(target.x - other.position.x, 0, target.z - other.position.z);
    if (distance < 1e-5f) {
        away = Vec3(from.x - other.position.x, 0, from.z - other.position.z);
        // Two members on one spot part along a direction each derives from its own place.
        if (glm::length(away) < 1e-5f)
            away = Vec3(std::cos(self.radius + from.x), 0, std::sin(self.radius + from.z));
    }
    away = glm::normalize(away);
    return Vec3(other.position.x + away.x * allowed, target.y, other.position.z + away.z * allowed);
}

void CrowdSeparation::GatherNeighbours(size_t index) {
    _neighbours.clear();
    const Cell home = _home[index];
    // The three cells of a row are one run of the sorted entries.
    for (std::int64_t x = home.x - 1; x <= home.x + 1; ++x) {
        const std::uint64_t last = Key(x, home.z + 1);
        auto it = std::lower_bound(_cells.begin(), _cells.end(), Key(x, home.z - 1),
                                   [](const Entry& e, std::uint64_t k) { return e.key < k; });
        for (; it != _cells.end() && it->key <= last; ++it)
            if (it->index != index)
                _neighbours.push_back(it->index);
    }
}

Vec3 CrowdSeparation::Clip(size_t index, const Vec3& target) {
    if (index >= _members.size())
        return target;
    GatherNeighbours(index);
    const Member& self = _members[index];
    const Vec3& from = self.position;
    Vec3 clipped = target;
    for (int round = 0; round < kClipRounds; ++round) {
        bool moved = false;
        for (std::uint32_t n : _neighbours) {
            const Vec3 next = ClipAgainst(self, from, clipped, _members[n]);
            moved = moved || next != clipped;
            clipped = next;
        }
        if (!moved)
            return clipped;
    }
    // Still pressed after the last round: a move that brings it deeper into anyone is refused.
    for (std::uint32_t n : _neighbours) {
        const Member& other = _members[n];
        const float distance = GroundDistance(clipped, other.position);
        if (distance < self.radius + other.radius && distance < GroundDistance(from, other.position) &&
            Stacked(self, clipped, other))
            return Vec3(from.x, target.y, from.z);
    }
    return clipped;
}

void CrowdSeparation::MoveTo(size_t index, const Vec3& position) {
    if (index < _members.size())
        _members[index].position = position;
}

}  // namespace ff
