// FocusHighlighter.
#include "vorel/ui/focus_highlighter.h"

#include <algorithm>

namespace vorel::ui {

HighlightConfig StandardConfig(long colour) {
    HighlightConfig c;
    c.changeColour = true;
    c.colour = c.colourReadOnly = colour;
    c.bold = false;
    c.box = true;
    c.boxFill = c.boxFillReadOnly = colour;
    c.boxPen = c.boxPenReadOnly = 0;
    c.boxMargin = 2;
    c.indicator = false;
    c.indicatorColour = 8421504;
    c.indicatorChar = "»";
    c.indicatorOffset = 8;
    return c;
}

// Setup copies the configuration, then drops trailing blanks from the indicator text. It excludes
// the listed control types through ExcludeControlType, which skips any type already excluded, so
// calling Setup again adds no duplicates.
void FocusHighlighter::Setup(Window&, const HighlightConfig& config) {
    cfg_ = config;
    while (!cfg_.indicatorChar.empty() && cfg_.indicatorChar.back() == ' ') cfg_.indicatorChar.pop_back();
    using T = ControlType;
    for (T t : {T::String, T::String2, T::Image, T::Region, T::Line, T::Box, T::Ellipse, T::Prompt, T::Group,
                T::Custom, T::Window, T::OleContainer, T::Progress, T::Item270, T::Toolbar, T::Menu, T::MenuItem,
                T::MenuBar, T::AppFrame, T::Tab, T::Panel, T::RichText, T::Button})
        ExcludeControlType(t);
}

void FocusHighlighter::ExcludeControlType(ControlType type) {
    if (std::find(excluded_.begin(), excluded_.end(), type) == excluded_.end()) excluded_.push_back(type);
}

// A control takes the highlight only if feq is non-zero, the window finds it, it is visible and
// enabled, and its type is not in excluded_.
bool FocusHighlighter::AcceptsHighlight(Window& window, int feq) const {
    if (feq == 0) return false;
    Control* c = window.Find(feq);
    if (!c || c->hidden() || !c->enabled()) return false;
    return std::find(excluded_.begin(), excluded_.end(), c->type()) == excluded_.end();
}

namespace {
bool IsList(ControlType t) { return t == ControlType::SubList || t == ControlType::List || t == ControlType::DropList; }
}  // namespace

// Draw saves the control's background and font weight before changing them, so that Erase can put
// them back. A refused control leaves current_ at 0, and the next Erase then restores no control.
void FocusHighlighter::Draw(Window& window, int feq) {
    if (!AcceptsHighlight(window, feq)) {
        current_ = 0;
        return;
    }
    Control& c = window[feq];
    current_ = feq;
    savedBg_ = c.state().bg;
    savedWeight_ = c.state().fontWeight;
    // Lists are left uncoloured, and Erase checks the same condition, so what Draw changes is
    // exactly what Erase restores.
    if (!IsList(c.type()) && cfg_.changeColour) {
        // (a combo's drop button keeps its look: the front end draws it apart from the field)
        if (cfg_.bold) c.FontWeight(700);
        c.Background(c.readOnly() ? cfg_.colourReadOnly : cfg_.colour);
    }
    pos_ = c.state().at;
    HighlightBox box;
    if (cfg_.box) {
        box.shown = true;
        // The box grows the control's rectangle by the margin on every side: a control at 10,20
        // sized 100×15 with margin 2 gives 8,18,104,19.
        box.rect = {pos_.x - cfg_.boxMargin, pos_.y - cfg_.boxMargin, pos_.w + 2 * cfg_.boxMargin,
                    pos_.h + 2 * cfg_.boxMargin};
        box.pen = c.readOnly() ? cfg_.boxPenReadOnly : cfg_.boxPen;
        box.fill = c.readOnly() ? cfg_.boxFillReadOnly : cfg_.boxFill;
    }
    window.SetHighlightBox(box);
}

// Colours are restored only under the condition Draw used to change them. The highlight box is
// cleared even when no control was highlighted. current_ is left as it is; the next Draw sets it.
void FocusHighlighter::Erase(Window& window) {
    if (current_ != 0) {
        if (Control* c = window.Find(current_)) {
            if (!IsList(c->type()) && cfg_.changeColour) {
                c->Background(savedBg_);
                if (cfg_.bold) c->FontWeight(savedWeight_);
            }
        }
    }
    window.SetHighlightBox(HighlightBox{});
}

void FocusHighlighter::HandleEvent(Window& window, const Event& e) {
    switch (e.code) {
        case event::OpenWindow:  // the control that has the focus as the window opens
        case event::Selected:
        case event::TabChanging:
            Erase(window);
            Draw(window, window.Focus());
            break;
        // On a resize the same control is drawn again, not the one with the focus. It is kept in
        // cur before Erase, and Draw reads the control's new position, so the box follows it.
        case event::Maximized:
        case event::DoResize: {
            int cur = current_;
            Erase(window);
            Draw(window, cur);
            break;
        }
        default:
            break;
    }
}

}  // namespace vorel::ui
