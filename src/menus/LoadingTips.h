#pragma once
// The loading screen's hint line: one of the authored tips, drawn at random each time the screen
// opens, never the one shown the time before.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace ff {

class LoadingTips : public Component {
    FF_TYPE(LoadingTips, Component)
public:
    static void Describe(TypeBuilder<LoadingTips>& t);

    void Start() override;
    // The index of the tip to show after `previous` (-1 when none was shown yet), for `draw` in 0..1.
    static int Pick(int count, int previous, float draw);

    std::vector<std::string> tips;

private:
    // Survives the loading screen's reloads within one run.
    static inline int _lastShown = -1;
};

}  // namespace ff
