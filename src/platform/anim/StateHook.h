#pragma once
// The base of state-enter hooks: small authored behaviours placed on a controller's states that
// run when their state becomes the current state. A hook type is an asset type of its own, so it
// can be written inline in the controller ({"type": "SetEnemyState", "enemyState": "Reaction"})
// or kept in a file and named by path.
#include <memory>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/reflect/Codecs.h"

namespace ff {

class StateHook : public Asset {
    FF_TYPE(StateHook, Asset)
public:
    // `animatorObject` is the scene object carrying the animator.
    virtual void OnStateEnter(SceneObject& animatorObject) = 0;
};

// The hooks of one state, in authored order.
struct StateHookList {
    std::vector<std::shared_ptr<StateHook>> hooks;
};

template <>
struct Codec<StateHookList> {
    static constexpr FieldKind kind = FieldKind::Array;
    static Json Write(const StateHookList& v);
    static void Read(StateHookList& v, const Json& j, ReadContext& c);
};

}  // namespace ff
