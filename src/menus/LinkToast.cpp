/*
 * Opens an external link and tells the player how it went: a brief toast while the browser starts,
 * or the address itself when it cannot. A failure may be known at once or only later, so Show
 * keeps the LinkStart and Update polls it until it reports started or failed.
 */
#include "menus/LinkToast.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/services/Clipboard.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(LinkToast)

namespace {
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}
}  // namespace

void LinkToast::Describe(TypeBuilder<LinkToast>& t) {
    t.Field("toast", &LinkToast::toast);
    t.Field("fallback", &LinkToast::fallback);
    t.Field("addressText", &LinkToast::addressText);
    t.Field("copiedNote", &LinkToast::copiedNote);
    t.Field("toastSeconds", &LinkToast::toastSeconds);
    t.Property("showingAddress", &LinkToast::showingAddress);
    t.Operation("CopyAddress", &LinkToast::CopyAddress);
    t.Operation("Close", &LinkToast::Close);
}

void LinkToast::OnCreate() {
    Instance = this;
}

void LinkToast::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

// The link is opened even when no LinkToast exists in the scene; only the message is then missing.
LinkStart LinkToast::Open(const std::string& url) {
    const LinkStart start = ExternalLink::Open(url);
    if (Instance)
        Instance->Show(start);
    return start;
}

void LinkToast::Show(const LinkStart& start) {
    // Kept beyond the watch as well, since CopyAddress takes the address from it.
    _start = start;
    _watching = true;
    // An address left on screen by an earlier link would otherwise stay beside the new toast.
    SetActive(fallback, false);
    if (start.failed())
        return ShowAddress();
    _toastLeft = toastSeconds;
    SetActive(toast, true);
}

void LinkToast::Update() {
    // Real time: links are opened from the pause menu too, where game time stands still.
    const float dt = Engine::Current().clock().unscaledDeltaTime();
    if (_toastLeft > 0) {
        _toastLeft -= dt;
        if (_toastLeft <= 0)
            SetActive(toast, false);
    }
    // Checked apart from the toast's timer, so a failure reported after the toast has gone still
    // brings up the address.
    if (_watching && _start.failed())
        ShowAddress();
    if (_watching && _start.state() == LinkStart::State::Started)
        _watching = false;
}

void LinkToast::ShowAddress() {
    // Ends the watch, so a failed start is logged and shown once and not on every frame.
    _watching = false;
    _toastLeft = 0;
    Log::Write("no browser could be started for " + _start.url() + "; the address is shown instead");
    SetActive(toast, false);
    if (addressText)
        addressText->text = _start.url();
    // The note may still be on from an earlier copy, and this address has not been copied yet.
    SetActive(copiedNote, false);
    SetActive(fallback, true);
}

void LinkToast::CopyAddress() {
    Clipboard::SetText(_start.url());
    SetActive(copiedNote, true);
}

void LinkToast::Close() {
    SetActive(fallback, false);
}

bool LinkToast::showingAddress() const {
    return fallback && fallback->activeSelf();
}

}  // namespace ff
