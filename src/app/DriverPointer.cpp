// The driver's pointer: moves, presses and releases the left button where a player would, on a
// screen pixel or over a scene object as the main camera draws it.
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/Driver.h"
#include "app/DriverSupport.h"
#include "platform/camera/Camera.h"
#include "platform/input/Screen.h"
#include "platform/scene/SceneObject.h"

namespace ff {
using driver::Fail;
using driver::Need;
namespace {

constexpr const char* kUsage = "pointer move|down|up|tap X Y | pointer move|down|up|tap PATH";

// The whole text must be a number. "nan" has to be refused here, since every comparison in
// OnScreen would be false for it and let it through.
bool ParseFloat(const std::string& text, float& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// The far edges count as on the screen: at 1280 x 720 the point 1280, 720 is accepted and 1281, 0
// is refused.
Vec2 OnScreen(Vec2 pixel) {
    const Vec2 size = Screen::size();
    if (pixel.x < 0 || pixel.y < 0 || pixel.x > size.x || pixel.y > size.y) {
        std::ostringstream message;
        message << "the pointer must be on the " << size.x << " x " << size.y << " screen, not at " << pixel.x
                << ", " << pixel.y;
        Fail(message.str());
    }
    return pixel;
}

// Where the main camera draws the object's origin.
Vec2 PixelOf(const SceneObject& object, const std::string& path) {
    const Camera* camera = Camera::main();
    if (!camera)
        Fail("no camera draws \"" + path + "\"");
    const Vec3 pixel = camera->WorldToScreenPoint(object.transform().position(), Screen::size());
    // z is the depth in front of the camera. A point behind it can still project to a pixel that
    // looks valid, so it is refused before x and y are used.
    if (pixel.z <= 0)
        Fail("\"" + path + "\" is behind the camera");
    return OnScreen(Vec2(pixel));
}

}  // namespace

void Driver::AddPointerCommands() {
    AddCommand("pointer", [this](const Tokens& args) {
        Need(args, 3, kUsage);
        Vec2 pixel{0};
        // Only when both X and Y are numbers are they a pixel; otherwise the third token is taken
        // as a path, so `pointer tap 10 abc` looks for an object called 10.
        if (float x = 0, y = 0; args.size() >= 4 && ParseFloat(args[2], x) && ParseFloat(args[3], y)) {
            pixel = OnScreen({x, y});
        } else {
            const SceneObject* object = _inspector.FindObject(args[2]);
            if (!object)
                Fail("no object or screen point \"" + args[2] + "\"");
            pixel = PixelOf(*object, args[2]);
        }
        // The action is judged after the position, so an unknown one fails with the pointer and
        // the button untouched.
        const std::string& action = args[1];
        if (action == "move") {
            // Keeps the button as it is, so that down, move, up makes a drag.
            _keys.SetPointer(pixel, _keys.pointerDown());
        } else if (action == "down") {
            // The pointer's state and the Mouse0 key are held separately, so each action sets
            // both, position first.
            _keys.SetPointer(pixel, true);
            _keys.Press(KeyCode::Mouse0);
        } else if (action == "up") {
            _keys.SetPointer(pixel, false);
            _keys.Release(KeyCode::Mouse0);
        } else if (action == "tap") {
            _keys.SetPointer(pixel, false);
            _keys.Tap(KeyCode::Mouse0);
        } else {
            Fail("usage: " + std::string(kUsage));
        }
        return Json{{"pointer", {pixel.x, pixel.y}}};
    });
}

}  // namespace ff
