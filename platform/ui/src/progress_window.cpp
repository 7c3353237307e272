// ProgressWindow.
#include "vorel/ui/progress_window.h"

namespace vorel::ui {

// Builds an empty text line, a 0 to 100 bar and the cancel button, opens the window, then tells
// the runtime that a run has started.
ProgressWindow::ProgressWindow(ProcContext& ctx, std::string caption, std::string cancelText)
    : ctx_(ctx), w_(ctx, std::move(caption)) {
    w_.String(kText, "");
    w_.Progress(kBar).Range(0, 100);
    w_.Button(kCancel, std::move(cancelText));
    w_.Open();
    ctx_.runtime().NoteActed();  // a run has started
}

// Once cancelled, it keeps returning false. Percent is done*100/total: done 30 of 120 gives 25; a
// total of 0 or less shows 0. Window events are polled at most every 50 ms, and always when done
// reaches total, so a tight loop calling this often does not poll each time.
bool ProgressWindow::Update(long long done, long long total, const std::string& text) {
    if (cancelled_) return false;
    // The assignment latches cancellation, and the call returns false.
    if (ctx_.StopRequested()) return !(cancelled_ = true);
    int percent = total > 0 ? static_cast<int>(done * 100 / total) : 0;
    w_[kBar].Progress(percent);
    if (!text.empty()) w_[kText].Text(text);
    auto now = std::chrono::steady_clock::now();
    bool show = now - lastShown_ >= std::chrono::milliseconds(50) || done >= total;
    if (!show) return true;
    lastShown_ = now;
    for (Event e; (e = w_.Poll()).code != event::None;) {
        if ((e.code == event::Accepted && e.feq == kCancel) || e.code == event::CloseWindow) cancelled_ = true;
    }
    if (w_.closing()) cancelled_ = true;
    return !cancelled_;
}

}  // namespace vorel::ui
