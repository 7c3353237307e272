// The title a front end shows for a window: its caption, and its owner while that is not the
// working one (messages.h).
#include <algorithm>
#include <string>
#include <vector>

#include "vorel/ui/messages.h"

namespace vorel::ui {

std::string Title(const WindowHeader& header, const std::vector<std::string>& working) {
    const std::vector<std::string>& owner = header.owner;
    const bool agrees = owner.size() <= working.size() && std::equal(owner.begin(), owner.end(), working.begin());
    if (agrees) return header.caption;
    std::string title = header.caption;
    for (const std::string& part : owner) title += (title.empty() ? "" : " — ") + part;
    return title;
}

}  // namespace vorel::ui
