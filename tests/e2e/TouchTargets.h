#pragma once
// The buttons of a dump and how big a finger finds them: each shown item's picture ("box") and
// touch area ("touch", written when it is larger), in scene units.
#include <json/value.h>

#include <string>
#include <vector>

namespace e2e {

// 44 CSS pixels on the narrowest page (360 pixels wide shows the 480-unit design at 0.75).
constexpr float kSmallestTouch = 44.0f / 0.75f;

struct Button {
    std::string file;
    float box[4];
    float touch[4];
    bool enabled;
};

inline void shownButtons(const Json::Value& record, std::vector<Button>& out)
{
    if (!record["visible"].asBool())
        return;
    if (record["type"].asString() == "MenuItem") {
        Button b{record["file"].asString(), {}, {}, record["enabled"].asBool()};
        const Json::Value& touch = record.isMember("touch") ? record["touch"] : record["box"];
        for (int i = 0; i < 4; ++i) {
            b.box[i] = record["box"][i].asFloat();
            b.touch[i] = touch[i].asFloat();
        }
        if (b.box[2] > 0 && b.box[3] > 0)
            out.push_back(b);
    }
    for (const Json::Value& c : record["children"])
        shownButtons(c, out);
}

inline bool overlap(const float a[4], const float b[4])
{
    return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}

// What is wrong with the dump's buttons, one line each: a touch area smaller than the smallest
// finger target, or one grown over another button's picture that its own picture did not
// already overlap (a tap there would hit another button than before).
inline std::vector<std::string> touchTargetFaults(const Json::Value& root)
{
    std::vector<Button> buttons;
    shownButtons(root, buttons);
    std::vector<std::string> faults;
    auto name = [](const Button& b) {
        return (b.file.empty() ? std::string("an item") : b.file) + " at " + std::to_string(b.box[0]) + "," +
               std::to_string(b.box[1]);
    };
    for (const Button& b : buttons) {
        if (b.touch[2] < kSmallestTouch - 1e-3f || b.touch[3] < kSmallestTouch - 1e-3f)
            faults.push_back(name(b) + ": touch area " + std::to_string(b.touch[2]) + " x " +
                             std::to_string(b.touch[3]));
        for (const Button& other : buttons)
            if (&other != &b && other.enabled && overlap(b.touch, other.box) && !overlap(b.box, other.box))
                faults.push_back(name(b) + ": touch area over " + name(other));
    }
    return faults;
}

inline int buttonCount(const Json::Value& root)
{
    std::vector<Button> buttons;
    shownButtons(root, buttons);
    return static_cast<int>(buttons.size());
}

} // namespace e2e
