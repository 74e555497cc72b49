// Every fighter's knees are drawn whole: where the thigh's and the shin's rounded ends meet, a
// joint ball as wide as the leg fills the gap, so a knee never reads as two points touching.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/reflect/TypeInfo.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

Json Read(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in, nullptr, true, /*ignore_comments=*/true);
}

// The array under `key`, or an empty one.
const Json& Items(const Json& object, const char* key) {
    static const Json kNone = Json::array();
    return object.is_object() && object.contains(key) && object[key].is_array() ? object[key] : kNone;
}

std::string Text(const Json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_string()
               ? object[key].get<std::string>()
               : "";
}

// The widest sphere drawn at the object's own origin among its children, in metres; 0 if none.
float JointWidth(const Json& knee) {
    float widest = 0;
    for (const Json& child : Items(knee, "children")) {
        if (!child.is_object())
            continue;
        bool sphere = false;
        for (const Json& c : Items(child, "components"))
            sphere = sphere || (Text(c, "type") == "MeshRenderer" && Text(c, "shape") == "Sphere");
        if (!sphere || !child.contains("transform"))
            continue;
        const Json& transform = child["transform"];
        float offset = 0;
        if (transform.contains("position"))
            for (const Json& v : transform["position"]) offset += std::abs(v.get<float>());
        if (offset < 0.02f && transform.contains("scale"))
            widest = std::max(widest, transform["scale"][0].get<float>());
    }
    return widest;
}

void FindKnees(const Json& object, std::vector<const Json*>& knees) {
    if (!object.is_object())
        return;
    const std::string name = Text(object, "name");
    if (name == "KneeL" || name == "KneeR")
        knees.push_back(&object);
    for (const Json& child : Items(object, "children")) FindKnees(child, knees);
}

TEST(KneeJointTest, EveryFightersKneesHaveAJointBallAsWideAsTheLeg) {
    int fighters = 0;
    for (const char* folder : {"templates/fighters", "templates/enemies"})
        for (const auto& entry : fs::directory_iterator(fs::path(FISTFALL_CONTENT_DIR) / folder)) {
            std::vector<const Json*> knees;
            const Json fighter = Read(entry.path());
            FindKnees(fighter, knees);
            if (knees.empty())
                continue;
            ++fighters;
            EXPECT_EQ(knees.size(), 2u) << entry.path();
            for (const Json* knee : knees)
                EXPECT_GE(JointWidth(*knee), 0.1f) << entry.path().filename() << " " << Text(*knee, "name");
        }
    EXPECT_GE(fighters, 9) << "the four player fighters and the five enemies";
}

}  // namespace
}  // namespace ff
