// What the listings' page reports share: the services' millimetres and fonts, the company line of
// a page header, the reading of a table in key order with the standard warnings,
// and the previewer step of the reports that are never e-mailed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vorel/core/decimal.h"
#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/read_on.h"
#include "vorel/report/band.h"
#include "vorel/report/report_controller.h"
#include "vorel/report/report_run.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/dados_empresa.h"
#include "vorel/shell/estilo_relatorio.h"
#include "vorel/shell/period.h"
#include "vorel/shell/tabelas_do_periodo.h"
#include "vorel/ui/types.h"

namespace vorel::ui {
class ProcContext;
}

namespace vorel::listings::estilo {

// Millimetres, boxes, fonts and Windows-1252 literals are the services' report style.
using shell::estilo::Caixa;
using shell::estilo::Fonte;
using shell::estilo::Mm;
using shell::estilo::Times;
using shell::estilo::W;

inline constexpr const char* kPadraoCnpj = shell::kPictureCnpj;

// The company line of a page header at `y` mm: "Empresa :" and the name, the CNPJ label and the
// CNPJ through its pattern; positions in mm from the band's left edge.
struct PosicoesEmpresa {
    double rotulo, nome, rotuloCnpj, cnpj;
    const char* textoCnpj = "CNPJ :";
};
void LinhaEmpresa(report::BandPainter& p, double y, const PosicoesEmpresa& x, const shell::DadosEmpresa& e);

// A portrait A4 page: bands `esquerda` mm from the left edge, the page header at `cabecalho`, the
// detail area from `detalhe` to `rodape`, where the page footer lies.
report::ReportSetup PaginaA4(double esquerda, double cabecalho, double detalhe, double rodape, std::string titulo);

// A column of a band's row, in mils: its left edge, width and alignment.
struct Coluna {
    report::Mils x, largura;
    report::Align alinha = report::Align::Left;
};
// The least size a text too wide for its box prints at.
inline constexpr int kMenorFonte = 4;

// A name (left-aligned) or a figure (right-aligned) whole in its box: at `f`, or smaller down to
// `kMenorFonte` points when wider than the box.
void Texto(report::BandPainter& p, report::Rect caixa, const std::string& texto, const report::Font& f);
void Figura(report::BandPainter& p, report::Rect caixa, const std::string& figura, const report::Font& f);

// One row of texts at `y`, `altura` high, each in its column and in `fontes[i]` (the first font for
// the texts past the fonts given); a text wider than its column prints smaller, down to
// `kMenorFonte` points, whole.
void Textos(report::BandPainter& p, report::Mils y, report::Mils altura, const Coluna* colunas,
            const std::vector<std::string>& textos, const std::vector<report::Font>& fontes);

// The closing band of the listings: a line across `largura` mm and the footer text, `altura` mm high.
report::Band BandaFecho(double largura, double altura, const std::string& rodape, int pontos = 8);

// A table read in the order of a key, closed at the end: a table given a period at the period's
// own file (its year's movements and balances, its company's registers: `shell::TabelasDoPeriodo`),
// standard warning 30 naming the file that did not open (the table's, or the companies register
// read to find it) when it does not open; a register of the office without a period, as
// `AbreArquivo` opens it with its warnings. A company table is never read without a period: it
// does not open and shows warning 30 (its file depends on the company and year). `Proximo` skips
// records that the filter refuses and answers a record, the end, or a read that failed (the
// thread's last error naming the file, again at every later call): a listing says it with
// `data::report_reads_on` (standard warning 35) and prints what it read, an export stops.
class Leitura {
public:
    explicit Leitura(const data::TableDesc& tabela);  // the office's registers only
    Leitura(const data::TableDesc& tabela, const shell::EmpresaPeriodo& periodo);
    ~Leitura();
    Leitura(const Leitura&) = delete;
    Leitura& operator=(const Leitura&) = delete;

    // Opens the table and sets the order (standard warning 36 when the order cannot be set).
    bool Abre(data::KeyName chave);
    void Filtro(std::function<bool()> aceita) { aceita_ = std::move(aceita); }
    [[nodiscard]] data::Step Proximo();
    std::size_t Total();  // records of the whole table
    data::FileManager& tabela() { return fm_; }
    template <class R>
    R& rec() {
        return fm_.rec<R>();
    }

private:
    data::FileManager fm_;
    bool comPeriodo_;
    shell::TabelasDoPeriodo tabelas_;  // after fm_: closes it first
    std::function<bool()> aceita_;
    bool aberta_ = false;
    bool fim_ = false;
    data::Result falha_;      // the read that failed, kept
    data::LastError erro_;    // and the error it left
};

// One band per record of `leitura` (`detalhe` makes it from the current record) and `fecho` once
// after the last when a band was printed: an empty listing makes no page. A read that fails is
// warned of (warning 35 naming the file) and ends the listing with what it read.
report::RecordLoop LacoListagem(Leitura& leitura, std::function<report::Band()> detalhe, report::Band fecho);
// The same over any reading (`proximo` moves to the next record; `fim`, when given, runs once the
// records end, a cancelled run too).
report::RecordLoop LacoListagem(std::size_t total, std::function<bool()> proximo, std::function<report::Band()> detalhe,
                                report::Band fecho, std::function<void()> fim = {});

// The product and balance listings' page: the company line at 9 mm and the lines at 14 and 19 mm
// of the page header, and the page footer (a line across and the footer text).
void CabecalhoListagem(report::BandPainter& p, const shell::DadosEmpresa& e);
report::Band RodapeListagem(const std::string& rodape);

// The previewer step of a report e-mailed as `anexo` when its window asks: the run's own copy of the
// e-mail fields, the report viewer's settings kept.
ui::Response ExecutaComEmail(ui::ProcContext& ctx, report::ReportController& relatorio, report::RecordLoop loop,
                             const char* nome, const char* anexo);

// The previewer step of a report that names no attachment and is never e-mailed (the product,
// balance and opening-balance listings): ask-preview texts "Preview", no viewer settings kept.
ui::Response ExecutaSemEmail(ui::ProcContext& ctx, report::ReportController& relatorio, report::RecordLoop loop,
                             std::string nome);

}  // namespace vorel::listings::estilo
