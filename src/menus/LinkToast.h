#pragma once
// What the player sees when a button opens a web link: a short "opening your browser" note, and,
// when no browser could be started, the address itself, to copy and open by hand.
#include <string>

#include "platform/scene/Component.h"
#include "platform/services/ExternalLink.h"

namespace ff {

class Text;

class LinkToast : public Component {
    FF_TYPE(LinkToast, Component)
public:
    static void Describe(TypeBuilder<LinkToast>& t);
    static inline LinkToast* Instance = nullptr;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

    // Opens the link and shows the player what came of it (through Instance, when there is one).
    static LinkStart Open(const std::string& url);
    void Show(const LinkStart& start);
    // Puts the address on the clipboard (the address and its COPY button).
    void CopyAddress();
    void Close();
    bool showingAddress() const;

    Ref<SceneObject> toast;
    Ref<SceneObject> fallback;
    Ref<Text> addressText;
    Ref<SceneObject> copiedNote;
    // How long the note stays up, in real seconds.
    float toastSeconds = 2;

private:
    void ShowAddress();

    LinkStart _start;
    bool _watching = false;
    float _toastLeft = 0;
};

}  // namespace ff
