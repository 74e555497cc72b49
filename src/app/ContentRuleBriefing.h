#pragma once
// Reading a level's briefing for the enemies it promises: "Two of Vargo's runners wait behind the
// bar" promises two. The checker compares that with what the level sends, so a briefing left
// behind by a change to the level is caught.
#include <optional>
#include <string_view>

namespace ff {

// The enemies a briefing counts out (a number, in digits or words up to twenty, followed within a
// few words of its clause by a word for enemies), summed over the whole text; none when the
// briefing gives no such count.
std::optional<int> EnemiesCountedIn(std::string_view briefing);

}  // namespace ff
