#pragma once
// Finds the interface button a player would press next, by what its click does (the operation its
// hook calls, and the code it passes), and the screen point that presses it: the centre of its
// rectangle, when no other element covers that point.
#include <optional>
#include <string_view>

#include "app/autoplay/Situation.h"

namespace ff {

class Button;
class SceneObject;

class ButtonFinder {
public:
    // `storedLevel` is the level the level selection's button should start.
    explicit ButtonFinder(int storedLevel = 1) : _storedLevel(storedLevel) {}
    void SetStoredLevel(int level) { _storedLevel = level; }

    // The most urgent pressable button in the loaded scenes, if any.
    std::optional<ButtonView> Find() const;

    // Where a press reaches `button`: the centre of its rectangle on the screen, unless the
    // button is inactive, not interactable, or covered there.
    static std::optional<Vec2> PressPoint(const Button& button);
    // Whether `button`'s click calls `operation` (with `code`, when given).
    static bool Calls(const Button& button, std::string_view operation,
                      std::optional<int> code = std::nullopt);

private:
    void Visit(const SceneObject& object, std::optional<ButtonView>& best, int& bestRank) const;
    // The purpose of a button and its rank (lower is more urgent), if it is one the player presses.
    std::optional<ButtonView::Purpose> PurposeOf(const Button& button, int& rank) const;

    int _storedLevel;
};

}  // namespace ff
