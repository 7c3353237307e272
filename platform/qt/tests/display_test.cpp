// The display check made before Qt starts.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "vorel/qt/display.h"

namespace vorel::qt {
namespace {

// Each case hands MissingDisplay a lookup over its own map in place of the process environment, so
// no real variable is read or changed; a name absent from the map yields nullptr.
TEST(Display, MissingOnlyWhenNoPlatformCanShowWindows) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        bool missing;
    } cases[] = {
        {"nothing set", {}, true},
        {"X display", {{"DISPLAY", ":0"}}, false},
        {"Wayland display", {{"WAYLAND_DISPLAY", "wayland-0"}}, false},
        {"empty DISPLAY", {{"DISPLAY", ""}}, true},
        {"offscreen platform", {{"QT_QPA_PLATFORM", "offscreen"}}, false},
        {"xcb without a display", {{"QT_QPA_PLATFORM", "xcb"}}, true},
        {"xcb with a display", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":99"}}, false},
        {"wayland asked, only X", {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}}, true},
    };
    for (const auto& c : cases) {
        // The lambda takes a variable name and returns a pointer into the case's map, valid for as
        // long as the case lives.
        auto why = MissingDisplay([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(why.has_value(), c.missing) << c.name;
        // A reason is returned only for missing cases, and it must be one line that contains "no
        // display".
        if (why) {
            EXPECT_EQ(why->find('\n'), std::string::npos) << c.name;
            EXPECT_NE(why->find("no display"), std::string::npos) << c.name;
        }
    }
}

}  // namespace
}  // namespace vorel::qt
