// TableAccess, and the table engine's asker as message boxes.
#include "vorel/ui/record_access.h"

#include "vorel/core/text.h"
#include "vorel/data/asker.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/error.h"
#include "vorel/data/error_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/runtime.h"

namespace vorel::ui {

std::string TableAccess::Name() const { return file_.desc().file_name(); }

// Clears the buffer and forgets the position. When an auto number gets primed, its record id
// becomes the position BackOnRecord returns to. Fails when priming the auto number fails.
bool TableAccess::PrimeNew() {
    file_.prime_record();
    position_ = 0;
    if (file_.prime_auto_number() != data::kBenign) return false;
    if (file_.auto_number_primed()) position_ = file_.position().id;
    return true;
}

void TableAccess::CancelNew() { (void)file_.release_auto_number(); }

void TableAccess::SaveCopy() {
    // Keeps a copy of the buffer for RestoreCopy. The position is read from the current record
    // unless an auto number is primed, in which case PrimeNew's id stays.
    copy_ = data::RecordBuffer(file_.desc());
    copy_.copy_from(file_.buffer());
    if (!file_.auto_number_primed()) position_ = file_.has_current() ? file_.position().id : 0;
}

void TableAccess::RestoreCopy() {
    // Nothing happens when no copy was saved.
    if (copy_) copy_.copy_to(file_.buffer());
}

int TableAccess::CheckFieldRules() {
    // Rules are tested in layout order with their messages shown; the first failing field is
    // returned, or -1 when all pass.
    for (const auto& r : file_.desc().layout().rules)
        if (file_.test_field_rules(r.field, data::Messages::Show) != data::kBenign) return r.field;
    return -1;
}

bool TableAccess::BackOnRecord() {
    // Lookups and lists of the same thread may have moved the cursor: it goes back to the record
    // the form opened on, keeping the edited buffer. A record gone is said so; a read that fails is
    // the standard warning 35 naming the file, never "gone".
    if (position_ == 0) return false;
    // The edited buffer is kept aside while reget reads the stored record, and put back
    // afterwards, so only the cursor moves.
    data::RecordBuffer edited(file_.desc());
    edited.copy_from(file_.buffer());
    const data::Lookup l = file_.reget({position_});
    const data::LastError failure = data::last_error();
    edited.copy_to(file_.buffer());
    switch (l) {
        case data::Lookup::found: return true;
        case data::Lookup::absent:
            Message("O registro não existe mais no arquivo " + text::to_utf8(Name()) + ".", "Atenção", Icon::Exclamation);
            return false;
        case data::Lookup::failed: break;
    }
    // The error saved right after reget is put back just before the warning, so the warning
    // reports that read.
    data::last_error() = failure;
    data::AvisoDeLeituraQueFalhou(file_);
    return false;
}

bool TableAccess::ThroughRelations() const {
    // Goes through relations only when set to follow them and the dictionary's file for this table
    // is this very file object.
    return relations_ == Relations::Follow && data::dictionary::find(file_.desc()) == &file_;
}

bool TableAccess::Insert() {
    if (file_.insert() != data::kBenign) return false;
    // The new record's id becomes the position later updates and deletes return to.
    position_ = file_.position().id;
    return true;
}

bool TableAccess::Update() {
    if (!BackOnRecord()) return false;
    if (ThroughRelations()) return data::dictionary::relation(file_.desc()).update() == data::kBenign;
    return file_.update() == data::kBenign;
}

bool TableAccess::Delete() {
    if (!BackOnRecord()) return false;
    if (ThroughRelations()) return data::dictionary::relation(file_.desc()).delete_record() == data::kBenign;
    if (file_.remove().ok()) return true;
    // A failed direct removal raises error 13 naming the file, through the thread's error manager.
    auto& em = data::ErrorManager::current();
    em.set_file(Name());
    em.raise(13);
    return false;
}

// ---- the asker -----------------------------------------------------------------------------------

namespace {

struct ButtonName {
    unsigned flag;
    const char* caption;
};
// Array order sets the order the buttons appear in the box.
constexpr ButtonName kButtons[] = {
    {data::kButtonOk, "&OK"},          {data::kButtonYes, "&Sim"},     {data::kButtonNo, "&Não"},
    {data::kButtonAbort, "&Anular"},   {data::kButtonRetry, "&Repetir"}, {data::kButtonIgnore, "&Ignorar"},
    {data::kButtonCancel, "&Cancelar"},
};

Icon ToIcon(data::Icon i) {
    switch (i) {
        case data::Icon::Exclamation: return Icon::Exclamation;
        case data::Icon::Question: return Icon::Question;
        case data::Icon::Hand: return Icon::Hand;
        case data::Icon::Asterisk: return Icon::Asterisk;
        case data::Icon::None: break;
    }
    return Icon::None;
}

class MessageBoxAsker : public data::Asker {
public:
    // Builds "caption|caption" in kButtons order. `def` is the 1-based place of the default among
    // the included buttons, 1 when the default is not among them: Yes and No with No as default
    // give "&Sim|&Não" and 2. With no button asked for, a single OK is shown.
    unsigned ask(const data::AskRequest& r) override {
        std::string buttons;
        std::vector<unsigned> flags;
        int def = 1;
        for (const auto& b : kButtons) {
            if (!(r.buttons & b.flag)) continue;
            if (!buttons.empty()) buttons += '|';
            buttons += b.caption;
            flags.push_back(b.flag);
            if (r.default_button == b.flag) def = static_cast<int>(flags.size());
        }
        if (flags.empty()) {
            buttons = "&OK";
            flags.push_back(data::kButtonOk);
        }
        // Not a procedure thread (no one to ask), or the program closing with the box open: the
        // question was not answered, so it gets the answer that changes nothing.
        if (!ProcContext::Current()) return data::safe_answer(r);
        int n = Message(text::to_utf8(r.text), text::to_utf8(r.title), ToIcon(r.icon), buttons, def);
        // The box's number maps back to its flag; a number outside the buttons shown gets the
        // answer that changes nothing.
        if (n < 1 || n > static_cast<int>(flags.size())) return data::safe_answer(r);
        return flags[static_cast<std::size_t>(n - 1)];
    }
    // Outside a procedure thread the halt is thrown as ProgramHalted; inside one, the message is
    // shown and the runtime is asked to stop.
    void halt(std::string_view message) override {
        ProcContext* ctx = ProcContext::Current();
        if (!ctx) throw data::ProgramHalted(std::string(message));
        Message(text::to_utf8(message), "", Icon::Hand);
        ctx->runtime().RequestStop();
    }
};

}  // namespace

void InstallMessageBoxAsker() {
    // A function-local static, so the asker outlives every call; calling again registers the same
    // object again.
    static MessageBoxAsker asker;
    data::set_default_asker(&asker);
}

}  // namespace vorel::ui
