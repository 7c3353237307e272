// Change history of a person's fields: LeHistoricoFuncionario and GravaHistoricoFuncionario.
#include "vorel/registers/employee_history.h"

#include <optional>

#include "vorel/core/figure.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/error.h"
#include "vorel/data/open_mode.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/payroll_tables.h"
#include "vorel/shell/tabelas_do_periodo.h"
#include "vorel/ui/message_box.h"

namespace vorel::registers {

namespace {

using dictionary::ACFuncionariosRec;

// Opens the thread's history table at the period's company's file for the routine's time, reading
// and writing while no one else may write; a file the caller holds open stays open (in the
// caller's mode).
class HistoryFile {
public:
    explicit HistoryFile(const shell::EmpresaPeriodo& periodo)
        : file_(data::dictionary::file(dictionary::ACFuncionarios())), tabelas_(periodo) {
        rc_ = tabelas_.Abre(file_, {.modo = data::open_mode::kReadWrite | data::open_mode::kDenyWrite});
    }
    HistoryFile(const HistoryFile&) = delete;
    HistoryFile& operator=(const HistoryFile&) = delete;
    data::Result rc() const { return rc_; }
    data::FileManager& file() { return file_; }
    ACFuncionariosRec& rec() { return file_.rec<ACFuncionariosRec>(); }

    // Positions on the person, type and date: found when the record read applies on that date;
    // failed when the file did not open or the read failed (the thread's last error names it).
    data::Lookup Find(std::uint32_t codigo, std::uint8_t tipo, date::Day data) {
        if (!rc_.ok()) return data::Lookup::failed;
        file_.clear_record();
        rec().CODIGOFUN = codigo;
        rec().CODIGOCAMPO = tipo;
        rec().DATA = data;
        if (file_.set_at(dictionary::keys::ACFUN_KEY_CODIGO) != data::kNoError) return data::Lookup::failed;
        switch (data::step(file_.next())) {
            case data::Step::record: break;
            case data::Step::end: return data::Lookup::absent;
            case data::Step::failed: return data::Lookup::failed;
        }
        return rec().CODIGOFUN == codigo && rec().CODIGOCAMPO == tipo && rec().DATA <= data ? data::Lookup::found
                                                                                             : data::Lookup::absent;
    }

private:
    data::FileManager& file_;
    shell::TabelasDoPeriodo tabelas_;
    data::Result rc_;
};


// The value given as text, read as the program writes a figure ("1.234,56"); blank is 0. A text
// that is no figure, or a figure the field cannot hold, is none.
std::optional<Decimal> ValueOf(const std::string& typed) {
    if (text::blank(typed)) return Decimal(0);
    const std::optional<Decimal> d = parse_figure(typed);
    if (!d || !d->fits(11, 4)) return std::nullopt;
    return d->rounded(4);
}

bool Differs(std::uint8_t tipo, const ACFuncionariosRec& found, const HistoricoNovo& novo, const Decimal& valor) {
    if (tipo == 2) return novo.dataEx != found.DATAEX;
    if (tipo == 8) {
        String<50> t;
        t = novo.texto;
        return !(t == found.ALTERACAO);
    }
    if ((tipo >= 1 && tipo <= 36)) return valor != found.VALOR.value();
    return false;
}

}  // namespace

data::Lookup LeHistoricoFuncionario(const shell::EmpresaPeriodo& periodo, std::uint32_t codigo, std::uint8_t tipo,
                                    date::Day data, const HistoricoLido& out) {
    HistoryFile h(periodo);
    if (const data::Lookup lido = h.Find(codigo, tipo, data); lido != data::Lookup::found) return lido;
    const ACFuncionariosRec& r = h.rec();
    if (out.texto) *out.texto = std::string(r.ALTERACAO.clipped());
    if (out.dataEx) *out.dataEx = r.DATAEX;
    if (out.valor) *out.valor = r.VALOR.value();
    if (out.anotacao) *out.anotacao = std::string(r.ANOTACAO.clipped());
    return data::Lookup::found;
}

bool GravaHistoricoFuncionario(const shell::EmpresaPeriodo& periodo, std::uint32_t codigo, std::uint8_t tipo,
                               date::Day data, const HistoricoNovo& novo) {
    HistoryFile h(periodo);
    if (!h.rc().ok()) {
        const data::LastError& e = data::last_error();
        ui::Message("Abertura do arquivo incorreta: " + text::to_utf8(e.text), "Código Erro: " + std::to_string(e.code),
                    ui::Icon::Exclamation, "&OK");
        return true;
    }
    const std::optional<Decimal> lido = ValueOf(novo.valor);
    if (!lido) {
        // Never written as 0: the value is said and nothing is written.
        ui::Message("O valor \"" + text::to_utf8(novo.valor) +
                        "\" não é um número que o histórico do funcionário comporte (até 7 inteiros e 4 decimais): "
                        "a alteração não foi gravada.",
                    "Atenção", ui::Icon::Exclamation, "&OK");
        return true;
    }
    const Decimal valor = *lido;
    const data::Lookup emVigor = h.Find(codigo, tipo, data);
    if (emVigor == data::Lookup::failed) {
        // The value in force cannot be read: nothing is written (neither a second record nor one
        // over it), and the file is named.
        const data::LastError& e = data::last_error();
        ui::Message("Erro na alteração do cadastro do funcionário: " + text::to_utf8(data::describe(e)),
                    "Código do Erro " + std::to_string(e.code), ui::Icon::Exclamation, "&OK");
        return true;
    }
    const bool found = emVigor == data::Lookup::found;
    if (found && !Differs(tipo, h.rec(), novo, valor)) return false;
    const bool inPlace = found && h.rec().DATA == data;
    ACFuncionariosRec& r = h.rec();
    if (!inPlace) h.file().clear_record();
    r.CODIGOFUN = codigo;
    r.CODIGOCAMPO = tipo;
    r.DATA = data;
    r.VALOR = valor;
    r.ALTERACAO = novo.texto;
    r.ANOTACAO = novo.anotacao;
    r.DATAEX = novo.dataEx;
    data::Result rc = inPlace ? h.file().put() : h.file().add();
    if (!rc.ok()) {
        const data::LastError& e = data::last_error();
        ui::Message("Erro na alteração do cadastro do funcionário: " + text::to_utf8(data::describe(e)),
                    "Código do Erro " + std::to_string(e.code), ui::Icon::Exclamation, "&OK");
    }
    return true;
}

}  // namespace vorel::registers
