#pragma once
// A pop-up panel that buttons open and close (the controls screen over a menu). When whatever
// holds it hides (a pause panel closed by Esc), the panel closes too, so it is shut rather than
// still open the next time its holder shows.
#include "platform/scene/Component.h"

namespace ff {

class PanelToggle : public Component {
    FF_TYPE(PanelToggle, Component)
public:
    static void Describe(TypeBuilder<PanelToggle>& t);

    void Open();
    void Close();
    void Toggle();
    bool isOpen() const;

    void OnDeactivate() override;

    // Off: the panel stays open while hidden with its holder, and shows again with it.
    bool closeWithParent = true;
};

}  // namespace ff
