#include "vorel/report/previewer.h"

#include <stdlib.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "vorel/core/new_file.h"
#include "vorel/core/text.h"
#include "vorel/report/print_file.h"
#include "vorel/report/renderer.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/window.h"

namespace vorel::report {

namespace {

namespace fs = std::filesystem;

// The folder of one preview's page images; removed with everything in it when the preview ends.
class ImageFolder {
public:
    // mkdtemp fills in the XXXXXX of the pattern's own buffer, which then becomes the folder's
    // path.
    ImageFolder() {
        std::string pattern = (fs::temp_directory_path() / "vorel-preview-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("Cannot make a folder for the preview's pages in " +
                                     fs::temp_directory_path().string());
        path_ = pattern;
    }
    ~ImageFolder() {
        std::error_code ignored;  // a page image still open elsewhere only leaves a file behind
        // The error_code form keeps the destructor from throwing; a failed removal is ignored.
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The entries of the printer list: the queues, or one entry for the system's default when there is
// none. Returns the queue to choose first.
std::string queue_entries(const PreviewOptions& options, std::vector<std::string>& names) {
    // A queues function in the options is used instead of asking the system.
    const PrintQueues queues = options.queues ? options.queues() : system_print_queues();
    names = queues.names;
    if (names.empty()) {
        // With no queues, one empty name stands for the system's default printer, and that entry
        // is chosen.
        names.push_back("");
        return "";
    }
    // The requested printer is chosen if listed, then the system's default, otherwise the first
    // queue.
    for (const std::string& wanted : {options.printer, queues.default_name})
        if (std::find(names.begin(), names.end(), wanted) != names.end()) return wanted;
    return names.front();
}

class Preview {
public:
    Preview(ui::ProcContext& ctx, const Document& pages, const PreviewOptions& options)
        : ctx_(ctx), pages_(pages), zoom_(options.zoom), copies_(options.copies) {
        printer_ = queue_entries(options, queues_);
        // anyQueue is false exactly when the list holds only the placeholder for the system's
        // default.
        const bool anyQueue = !(queues_.size() == 1 && queues_.front().empty());
        // An injected can_print wins; otherwise printing needs a real queue and an available print
        // command.
        canPrint_ = options.can_print ? options.can_print : [anyQueue] { return anyQueue && print_command_available(); };
    }

    PreviewResult run() {
        using namespace preview;
        ui::Window w(ctx_, "Visualiza\xC3\xA7\xC3\xA3o - " + text::to_utf8(pages_.title));
        w.Add(kPage, ui::ControlType::Image);
        w.Button(kFirst, "&Primeira");
        w.Button(kPrevious, "&Anterior");
        w.Button(kNext, "Pr\xC3\xB3&xima");
        w.Button(kLast, "\xC3\x9A&ltima");
        w.Prompt(kPagePrompt, "P\xC3\xA1gina:");
        // The Enter alert makes Enter in the page number arrive as AlertKey instead of pressing
        // the default Print button.
        w.Entry(kPageNumber, ui::Use(page_)).Alert(ui::key::Enter);
        w.String(kPageCount, "de " + std::to_string(pages_.pages.size()));
        w.Prompt(kZoomPrompt, "Zoom (%):");
        w.Spin(kZoom, ui::Use(zoom_)).Range(kMinZoom, kMaxZoom).Alert(ui::key::Enter);
        w.Prompt(kCopiesPrompt, "C\xC3\xB3pias:");
        w.Spin(kCopies, ui::Use(copies_)).Range(1, kMaxCopies).Alert(ui::key::Enter);
        w.Prompt(kPrinterPrompt, "Impressora:");
        std::vector<std::string> entries = queues_;
        if (entries.size() == 1 && entries.front().empty()) entries.front() = "(padr\xC3\xA3o do sistema)";
        // The shown entries may differ from the values: the placeholder displays a label while
        // printer_ keeps the empty name.
        w.DropList(kPrinter, ui::Use(printer_), std::move(entries), queues_);
        w.Button(kPrint, "&Imprimir");
        w.Button(kClose, "&Fechar");
        w.SetDefaultButton(kPrint);
        w.SetMaximized(true);  // the page as large as the screen allows
        show(w);
        w.Open();
        PreviewResult result;
        for (ui::Event e; (e = w.Accept()).code != ui::event::None;) {
            if (e.code == ui::event::CloseWindow) w.Close();
            if (e.code == ui::event::AlertKey && e.key == ui::key::Enter) {
                // Enter in a value applies it; it never prints.
                w.Update(e.feq);
                show(w);
                continue;
            }
            if (e.code != ui::event::Accepted) continue;
            const int count = static_cast<int>(pages_.pages.size());
            switch (e.feq) {
                case kFirst: page_ = 1; break;
                case kPrevious: page_ = std::max(1, page_ - 1); break;
                case kNext: page_ = std::min(count, page_ + 1); break;
                case kLast: page_ = count; break;
                case kPrint:
                    // Printing is checked when Print is pressed; without a printer the message is
                    // shown and the preview stays open.
                    if (!canPrint_()) {
                        ui::Message("Nenhuma impressora dispon\xC3\xADvel; o relat\xC3\xB3rio n\xC3\xA3o foi impresso.",
                                    "Aten\xC3\xA7\xC3\xA3o!!!", ui::Icon::Exclamation);
                        continue;
                    }
                    // Only this path sets the result; closing any other way returns the default
                    // PreviewResult. The loop runs on until Accept returns None.
                    result = {true, copies_, printer_};
                    w.Close();
                    continue;
                case kClose: w.Close(); continue;
                default: break;
            }
            // Reached after the navigation buttons and any other accepted control, to clamp and
            // redraw.
            show(w);
        }
        return result;
    }

private:
    // Brings the typed values into range and points the image control at the page's image.
    void show(ui::Window& w) {
        const int count = static_cast<int>(pages_.pages.size());
        // A typed page 9 of a 5-page report becomes 5, and 0 becomes 1; zoom and copies are held
        // to their own ranges.
        page_ = std::clamp(page_, 1, count);
        zoom_ = std::clamp(zoom_, preview::kMinZoom, preview::kMaxZoom);
        copies_ = std::clamp(copies_, 1, preview::kMaxCopies);
        // The image control is pointed at the page's file, which image_of renders when it does not
        // exist yet.
        w[preview::kPage].Text(image_of(page_ - 1));
        w[preview::kFirst].Enable(page_ > 1);
        w[preview::kPrevious].Enable(page_ > 1);
        w[preview::kNext].Enable(page_ < count);
        w[preview::kLast].Enable(page_ < count);
        w.Display();
    }

    std::string image_of(int index) {
        // Each page and zoom pair is rendered once and reused: index 0 at zoom 150 is
        // page-1-zoom-150.png, painted at 96 × 150 / 100 = 144 dpi.
        const fs::path file = folder_.path() / ("page-" + std::to_string(index + 1) + "-zoom-" +
                                                std::to_string(zoom_) + ".png");
        if (!fs::exists(file)) {
            const QImage image = page_image(pages_.pages[static_cast<std::size_t>(index)], 96.0 * zoom_ / 100.0);
            // Encoded in memory, then made new in the preview's folder (new_file.h).
            QByteArray png;
            QBuffer buffer(&png);
            files::NewFile novo;
            std::error_code ec;
            // A failure to encode counts as an I/O error; each later step runs only while no error
            // is set, and any error throws naming the file.
            if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) ec = std::make_error_code(std::errc::io_error);
            if (!ec) ec = novo.open(file);
            if (!ec) ec = novo.write(std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
            if (!ec) ec = novo.commit();
            if (ec) throw std::runtime_error("Cannot write the preview's page image " + file.string() + ": " + ec.message());
        }
        return file.string();
    }

    ui::ProcContext& ctx_;
    const Document& pages_;
    // The folder lives as long as the Preview, so its page images are removed when run's caller is
    // done with it.
    ImageFolder folder_;
    int page_ = 1;
    int zoom_;
    int copies_;
    std::vector<std::string> queues_;  // the queue names behind the printer list's entries
    std::string printer_;
    std::function<bool()> canPrint_;
};

}  // namespace

PreviewResult preview_report(ui::ProcContext& context, const Document& pages, PreviewOptions options) {
    // An empty document returns the default result without opening a window.
    if (pages.empty()) return {};
    return Preview(context, pages, options).run();
}

}  // namespace vorel::report
