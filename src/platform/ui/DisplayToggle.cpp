/*
 * Flips one of two display settings and keeps a label in step with it. Toggle only requests the
 * change; Update compares the label with the state the application reports, so the text turns over
 * once that state does, whoever asked for it.
 */
#include "platform/ui/DisplayToggle.h"

#include "platform/engine/Application.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(DisplayToggle)

void DisplayToggle::Describe(TypeBuilder<DisplayToggle>& t) {
    t.Field("setting", &DisplayToggle::setting);
    t.Field("label", &DisplayToggle::label);
    t.Operation("Toggle", &DisplayToggle::Toggle);
}

bool DisplayToggle::on() const {
    const Application::Display display = Application::display();
    return setting == DisplaySetting::FullScreen ? display.fullscreen : display.vsync;
}

void DisplayToggle::Toggle() {
    // Starting from the current display state leaves the other setting as it was.
    Application::Display wanted = Application::display();
    if (setting == DisplaySetting::FullScreen)
        wanted.fullscreen = !wanted.fullscreen;
    else
        wanted.vsync = !wanted.vsync;
    Application::RequestDisplay(wanted);
}

std::string DisplayToggle::Caption() const {
    return std::string(setting == DisplaySetting::FullScreen ? "FULL SCREEN: " : "V-SYNC: ") +
           (on() ? "ON" : "OFF");
}

void DisplayToggle::Update() {
    // F11 changes full screen too: the label follows whatever changed it.
    Text* text = label.Get();
    if (!text)
        return;
    // "OFF" does not end in "ON", so the ending alone tells which state the label shows.
    const bool shownOn = text->text.ends_with("ON");
    if (text->text.empty() || shownOn != on())
        text->text = Caption();
}

}  // namespace ff
