// What the two unit-value windows share.
#include "unit_value_window.h"

#include <cstdio>

#include "vorel/dictionary/key_names.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/error.h"
#include "vorel/shell/codigo_produto.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/aviso_abertura.h"
#include "vorel/ui/message_box.h"

namespace vorel::registers {

using dictionary::ProdutosRec;

// produto_ binds to pro_'s record buffer, so pro_ must be initialised first; the header declares
// it first.
UnitValueWindow::UnitValueWindow(ProcContext& ctx, std::string procedureName, std::string caption,
                                 const data::TableDesc& table)
    : ui::RegisterBrowse(ctx, std::move(procedureName), std::move(caption), table, ""),
      pro_(ui::ThreadFile(dictionary::Produtos())),
      produto_(pro_.rec<ProdutosRec>()) {}

bool UnitValueWindow::BeforeTables() {
    // Without a working company the window does not open. The period is taken once here and stays
    // fixed while the window is open.
    if (!shell::GaranteEmpresa(context())) return false;
    periodo_ = shell::PeriodoDeTrabalho();
    // The products register shows the descriptions and finds the product typed: one that does not
    // open is told at once, the file and the cause named (the descriptions stay blank and a product
    // typed is read as failed, never as not registered).
    data::FileManager& produtos = data::dictionary::relation(dictionary::Produtos()).table();
    data::FileManager& descricoes = ui::ThreadFile(dictionary::Produtos0());
    // Failures to open are reported, but the window still opens. The descriptions failure is
    // reported only when the products file opened, so opening the window shows at most one
    // warning.
    produtosAbertos_ = produtos.open() == data::kNoError;
    if (!produtosAbertos_) ui::AvisaFalhaDeAbertura(produtos.file_name());
    descricoesAbertas_ = descricoes.open() == data::kNoError;
    if (!descricoesAbertas_ && produtosAbertos_) ui::AvisaFalhaDeAbertura(descricoes.file_name());
    return true;
}

Level UnitValueWindow::Teardown() {
    // After the base teardown, only the files this window opened are closed. Resetting the flags
    // means a repeated Teardown closes nothing twice.
    Level l = ui::RegisterBrowse::Teardown();
    if (produtosAbertos_) (void)data::dictionary::relation(dictionary::Produtos()).close();
    if (descricoesAbertas_) (void)ui::ThreadFile(dictionary::Produtos0()).close();
    produtosAbertos_ = descricoesAbertas_ = false;
    return l;
}

Level UnitValueWindow::OnWindowOpened() {
    Level l = ui::RegisterBrowse::OnWindowOpened();
    FocusList();  // the entries wait for a button: the keys go to the list
    return l;
}

Level UnitValueWindow::DispatchEvent(const ui::Event& e) {
    Level l = ui::RegisterBrowse::DispatchEvent(e);
    // Selected on the list disables the entries and drops any pending action. NewSelection only
    // redisplays the highlighted row.
    if (e.feq == keys_.list && hasWindow()) {
        if (e.code == ui::event::Selected) ListFocused();
        else if (e.code == ui::event::NewSelection) ShowHighlighted();
    }
    return l;
}

Level UnitValueWindow::OnAccepted(int feq) {
    if (feq == editing_.cancel) {
        FocusList();
        return ui::kHandled;
    }
    if (feq == editing_.search) {
        // Typed values are copied into their variables before the product browse runs. Then
        // ProductChosen takes the chosen product from the product buffer.
        UpdateComponents();
        context().Call("Produtos", Request::Select);
        ProductChosen();
        return ui::kHandled;
    }
    return ui::RegisterBrowse::OnAccepted(feq);
}

void UnitValueWindow::FocusList() {
    window().Select(keys_.list);
    ListFocused();
}

void UnitValueWindow::ListFocused() {
    ShowHighlighted();
    for (int f : editing_.entries) window()[f].Enable(false);
    acao_ = kNenhuma;
    // Forgetting the unreadable product means a failed read no longer blocks a later write.
    produtoIlegivel_.Esquece();
}

void UnitValueWindow::ShowHighlighted() {
    // When no row can be fetched, for example on an empty list, the entries keep what they showed.
    if (!browse().FetchHighlighted()) return;
    ShowRecord();
    window().Display();
}

Level UnitValueWindow::OnAlertKey(int feq, int keyCode) {
    // The keys go through OnAccepted, so they act exactly like the insert and delete buttons.
    if (feq == keys_.list && keyCode == ui::key::Insert) return OnAccepted(keys_.insert);
    if (feq == keys_.list && keyCode == ui::key::Delete) return OnAccepted(keys_.del);
    return ui::RegisterBrowse::OnAlertKey(feq, keyCode);
}

void UnitValueWindow::Enable(std::initializer_list<int> feqs, bool on) {
    for (int f : feqs) window()[f].Enable(on);
}

std::string UnitValueWindow::DescricaoProduto(const Decimal& codigo) {
    if (!descricoesAbertas_) return {};
    // The description is read through Produtos0, so painting the list never overwrites the product
    // buffer the entries show.
    data::FileManager& p = ui::ThreadFile(dictionary::Produtos0());
    switch (shell::LeProdutoPorCodigo(p, codigo)) {  // code 0 names no product
        case data::Lookup::found: return std::string(p.rec<ProdutosRec>().Produtos.clipped());
        case data::Lookup::absent: return {};
        case data::Lookup::failed: descricaoIlegivel_.Avisa(p); return {};
    }
    return {};
}

void UnitValueWindow::FalhaAoGravar(data::Result code) {
    const data::LastError& e = data::last_error();
    // The cause is appended only when the thread's last error carries the same code, so text from
    // an unrelated error is not shown. For example, result 5 with last error 5 gives "erro 5
    // (text)."
    const std::string causa = e.code == code.code() ? " (" + text::to_utf8(data::describe(e)) + ")" : std::string();
    ui::Message("Não foi possível gravar o valor unitário: erro " + std::to_string(code.code()) + causa + ".",
                "Atenção!!!", ui::Icon::Exclamation, "&OK");
}

std::string UnitValueWindow::DayText(date::Day d) {
    char b[16];
    // "dd/mm/yyyy" takes 10 characters plus the terminator, within the 16-byte buffer. For
    // example, 15 March 2016 gives "15/03/2016"; day 0 returns an empty string.
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", date::day(d), date::month(d), date::year(d));
    return d == 0 ? std::string() : std::string(b);
}

}  // namespace vorel::registers
