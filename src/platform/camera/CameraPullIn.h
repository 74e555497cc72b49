#pragma once
// How far a follow camera stands from what it watches when scenery is in the way: a ball swept
// from the watched point toward the camera's wanted place stops at the first wall, and the camera
// comes in to there at once (it may never be seen inside or behind a wall), then eases back out
// as the way clears, so a wall brushed in passing does not make the view jump back and forth.
#include "platform/math/Math.h"

namespace ff {

class CameraPullIn {
public:
    // Where the camera stands this frame, looking at `watched` from the wanted place `wanted`,
    // after `deltaTime` seconds: `radius` is the ball's (the camera's clearance from walls),
    // `easeOut` how quickly per second it regains the lost distance.
    Vec3 Place(const Vec3& watched, const Vec3& wanted, float radius, float easeOut, float deltaTime);
    // The same with the way to `wanted` already swept: the scenery leaves `free` of it.
    Vec3 PlaceWithin(const Vec3& watched, const Vec3& wanted, float free, float easeOut, float deltaTime);
    // The distance from the watched point to `wanted`'s direction that the scenery leaves free.
    static float FreeDistance(const Vec3& watched, const Vec3& wanted, float radius);
    // The next held distance: `free` at once when that is nearer, else eased toward it.
    static float Next(float held, float free, float easeOut, float deltaTime);
    // Forgets the held distance: the next placing starts from the free one (after a cut).
    void Reset() { _held = -1; }
    float held() const { return _held; }
    // Whether scenery holds the camera in to less than kSqueezed of the distance it wants.
    bool squeezed() const { return _held >= 0 && _held < kSqueezed * _wanted; }
    static constexpr float kSqueezed = 0.6f;

private:
    float _held = -1;
    float _wanted = 0;
};

}  // namespace ff
