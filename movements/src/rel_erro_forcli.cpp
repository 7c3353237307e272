// Reports of the invalid state registrations: "RelErroForCli" and "RelErroForCliNF" (pages, A4
// portrait), "RelErroForCliM" and "RelErroForCliNFM" (text, 136 columns, straight to the printer's
// port). Read the period's company's `ForCli` by name, every record, and its `Empresa` record; the
// "NF" forms also read the period's year's `EntradaVorel`, `SaidaVorel`, `EntradaVeiculo` and
// `SaidaVeiculo` whole, in CNPJ order, each item's document by the partner rule, and the company's
// `Produtos` by code, all at the period's files. Nothing is written but the text report's own
// temporary file.
#include <functional>
#include <map>
#include <optional>

#include "vorel/core/picture.h"
#include "vorel/data/error_manager.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/colunas_csv.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/shell/dados_empresa.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/estilo_relatorio.h"
#include "vorel/movements/audit_reports.h"
#include "vorel/movements/movement_steps.h"
#include "vorel/report/report_controller.h"
#include "vorel/report/report_run.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/inscricao_estadual.h"
#include "vorel/shell/report_step.h"
#include "vorel/shell/tabelas_do_periodo.h"
#include "vorel/shell/text_report.h"
#include "vorel/shell/text_report_run.h"
#include "vorel/ui/runtime.h"

namespace vorel::movements {

namespace {

namespace keys = dictionary::keys;
using shell::estilo::Fonte;
using shell::estilo::W;
using report::Align;
using report::BandPainter;

constexpr const char* kTitulo = "Relatório de Clientes/Fornecedores com Insc. Estadual Inválida";
constexpr const char* kPadraoCnpj = shell::kPictureCnpj;

// The document a partner is registered under in the CNPJ column's 18 positions: a CNPJ through the
// CNPJ picture, a CPF (a partner registered by CPF alone) through its own mask.
std::string Documento(const std::string& documento) {
    if (shell::CampoGuardado(documento) == shell::CampoDocumento::Cpf) return text::pad(shell::MascaraCpf(documento), 18);
    return picture::format(kPadraoCnpj, documento);
}

// A code or number on a page through `picture`, the column as laid out, or through `larga` with its
// blanks dropped when `picture` cannot hold it: never shown as "###".
std::string Figura(const char* picture, const char* larga, const Decimal& v) {
    if (picture::fits(picture::Picture(picture), v)) return picture::format(picture, v);
    return std::string(text::trim(picture::format(larga, v)));
}

// A code or number in the `largura` positions of a text column, never cut nor shown as "###"
// (fiscal::colunas_csv::NumeroComFolga: commas when they fit, else plain digits, which may take the
// `folga` blanks on the column's left, else refused).
std::string ColunaTexto(const Decimal& v, int largura, std::string_view coluna, int folga = 0) {
    return fiscal::colunas_csv::NumeroComFolga(picture::Picture("@n" + std::to_string(largura)), v, coluna, folga);
}

// A column of `largura` positions after `brancos` blanks, the blanks it widened into taken.
std::string Alarga(const std::string& coluna, std::size_t largura, std::size_t brancos) {
    return std::string(brancos - (coluna.size() - largura), ' ') + coluna;
}

// An invoice item listed under its customer or supplier.
struct ItemNota {
    std::string serie;
    std::uint32_t numero = 0;
    date::Day data = 0;
    Decimal produto, quantidade, base;
    std::string descricao;  // the first 30 characters of the product's description, blank when none
};
struct Secao {
    const char* titulo;  // UTF-8
    std::vector<ItemNota> itens;
};
// A customer or supplier whose registration is refused, with its sections (the "NF" forms).
struct Invalido {
    std::uint32_t codigo = 0;
    std::string nome, cgc, inscricao;  // cgc: the document it is registered under (its CPF when it has no CNPJ)
    std::vector<Secao> secoes;
};

// One movement table's items, read in the order of the table's CNPJ key.
struct FonteSecao {
    const char* titulo;
    const data::TableDesc& (*tabela)();
    data::KeyName chave;
    std::function<std::string_view(data::FileManager&)> cnpj;
    std::function<ItemNota(data::FileManager&)> item;
};

const std::vector<FonteSecao>& Fontes() {
    using dictionary::EntradaVeiculoRec;
    using dictionary::EntradaVorelRec;
    using dictionary::SaidaVeiculoRec;
    using dictionary::SaidaVorelRec;
    static const std::vector<FonteSecao> fontes = {
        {"Entradas por NF", dictionary::EntradaVorel, keys::ENT_KEY_CNPJ,
         [](data::FileManager& f) { return std::string_view(f.rec<EntradaVorelRec>().Cnpj.value()); },
         [](data::FileManager& f) {
             const auto& r = f.rec<EntradaVorelRec>();
             return ItemNota{std::string(r.Serie.value()), r.Numero, r.DataEmissao, r.CodMercadoria, r.Quantidade, r.BaseICMS, {}};
         }},
        {"Saídas por NF", dictionary::SaidaVorel, keys::SAI_KEY_CNPJ,
         [](data::FileManager& f) { return std::string_view(f.rec<SaidaVorelRec>().CNPJ.value()); },
         [](data::FileManager& f) {
             const auto& r = f.rec<SaidaVorelRec>();
             return ItemNota{std::string(r.Serie.value()), r.Numero, r.DataSaida, r.CodMercadoria, r.Quantidade, r.BaseCalculo, {}};
         }},
        {"Entradas de Veículos", dictionary::EntradaVeiculo, keys::ENV_KEY_CNPJ,
         [](data::FileManager& f) { return std::string_view(f.rec<EntradaVeiculoRec>().CNPJforcli.value()); },
         [](data::FileManager& f) {
             const auto& r = f.rec<EntradaVeiculoRec>();
             return ItemNota{std::string(r.Serie.value()), r.Numero, r.DataEntrada, r.CodProduto, r.Quantidade, r.BaseCalcRetencao, {}};
         }},
        {"Saídas de Veículos", dictionary::SaidaVeiculo, keys::SAV_KEY_CNPJ,
         [](data::FileManager& f) { return std::string_view(f.rec<SaidaVeiculoRec>().CNPJforcli.value()); },
         [](data::FileManager& f) {
             const auto& r = f.rec<SaidaVeiculoRec>();
             return ItemNota{std::string(r.Serie.value()), r.Numero, r.DataSaida, r.CodProduto, r.Quantidade, r.BaseSaidaConsFinal, {}};
         }},
    };
    return fontes;
}

// The selection both forms share: `ForCli` by name, the registration tested, the sections read.
class Selecao {
public:
    Selecao(const shell::EmpresaPeriodo& periodo, bool porNota)
        : porNota_(porNota), forcli_(dictionary::ForCli()), produtos_(dictionary::Produtos()), tabelas_(periodo) {
        if (porNota_)
            for (const FonteSecao& f : Fontes()) movimentos_.push_back(std::make_unique<data::FileManager>(f.tabela()));
    }

    // Opens the tables at the period's files; false when one cannot be read (shown in the standard
    // warning, which names its file): the report then prints nothing, never a customer without
    // the invoices or the descriptions it could not read.
    bool Abre() {
        if (!tabelas_.Abre(forcli_, {.avisa = true}).ok()) return false;
        if (porNota_) {
            for (auto& m : movimentos_)
                if (!tabelas_.Abre(*m, {.avisa = true}).ok()) return false;
            if (!tabelas_.Abre(produtos_, {.avisa = true}).ok()) return false;
        }
        if (porNota_) ItensDosRecusados();
        forcli_.clear_record();
        if (!forcli_.set(keys::FOR_KEY_NOME).ok()) data::AvisoPadraoSemTexto(36);
        total_ = static_cast<std::size_t>(std::max<std::int64_t>(0, forcli_.records()));
        aberta_ = true;
        return true;
    }
    std::size_t total() const { return total_; }

    // The next customer or supplier, the end, or a read that failed (the thread's last error naming
    // the file): the reports say it with `data::report_reads_on` and print what they read.
    [[nodiscard]] data::Step Proximo() {
        if (!aberta_) return data::Step::end;
        return data::step(forcli_.next());
    }
    const data::FileManager& tabela() const { return forcli_; }

    // The current one when its registration is refused.
    std::optional<Invalido> Testa() {
        const auto& f = forcli_.rec<dictionary::ForCliRec>();
        if ((shell::ConsisteInscricaoEstadual(f.InscricaoEstadual.value(), f.Estado.value()) & 0xFF) == 0) return std::nullopt;
        // Its invoices are those of the document it is registered under: a person's CPF. A partner
        // without a document (blank, or the CNPJ of zeros) has none of its own: read by a blank
        // document, every item without one was listed as its invoice.
        const std::string documento = shell::DocumentoRegistrado(f.CGC.value(), f.CPF.value());
        Invalido inv{f.Codigo, std::string(f.Nome.value()), documento, std::string(f.InscricaoEstadual.value()), {}};
        if (!porNota_ || shell::SemDocumento(documento)) return inv;
        const auto itens = itens_.find(ChaveDoCadastro(f));
        for (std::size_t i = 0; i < Fontes().size(); ++i) {
            Secao s{Fontes()[i].titulo, {}};
            if (itens != itens_.end()) s.itens = itens->second[i];
            inv.secoes.push_back(std::move(s));
        }
        return inv;
    }

private:
    // The document a partner is registered under as its key finds it, typed ("J" a CNPJ, "F" a
    // CPF); "" for none.
    static std::string ChaveDoCadastro(const dictionary::ForCliRec& f) {
        if (!shell::SemDocumento(f.CGC.clipped())) {
            const std::string cnpj = shell::LeCadastrado(f.CGC.clipped(), shell::CampoDocumento::Cnpj).cnpj;
            return cnpj.empty() ? std::string() : "J" + cnpj;
        }
        const std::string cpf = shell::LeCadastrado(f.CPF.clipped(), shell::CampoDocumento::Cpf).cpf;
        return cpf.empty() ? std::string() : "F" + cpf;
    }

    // The invoices of the partners whose registration is refused, by their documents: each table
    // read once, each item's document read as a stored one by the partner rule and taken by type
    // (a CNPJ for a CNPJ, a CPF for a CPF), however it is written ("191" is 00000000000191, and
    // the 10-digit "4294967374" is not the CPF 042.949.673-74). A read that fails is told (warning
    // 35, naming the table) and the report prints what was read.
    void ItensDosRecusados() {
        const auto& f = forcli_.rec<dictionary::ForCliRec>();
        forcli_.clear_record();
        data::Result posto = forcli_.set(keys::FOR_KEY_NOME);
        if (posto.ok()) {
            data::ReadOn lendo(forcli_);
            while (lendo.next())
                if ((shell::ConsisteInscricaoEstadual(f.InscricaoEstadual.value(), f.Estado.value()) & 0xFF) != 0)
                    if (std::string chave = ChaveDoCadastro(f); !chave.empty())
                        itens_.emplace(std::move(chave), std::vector<std::vector<ItemNota>>(Fontes().size()));
            if (lendo.failed()) posto = lendo.failure();
        }
        if (!posto.ok()) data::AvisoPadraoComTexto(35, "ForCli");
        if (itens_.empty()) return;
        for (std::size_t i = 0; i < Fontes().size(); ++i) {
            const FonteSecao& fonte = Fontes()[i];
            data::FileManager& m = *movimentos_[i];
            m.clear_record();
            if (!m.set(fonte.chave).ok()) {
                data::AvisoPadraoComTexto(35, m.desc().label);
                continue;
            }
            data::ReadOn lendo(m);
            while (lendo.next()) {
                const shell::DocumentoLido d = shell::LeGuardado(fonte.cnpj(m));
                for (const std::string& chave : {d.cnpj.empty() ? std::string() : "J" + d.cnpj,
                                                 d.cpf.empty() ? std::string() : "F" + d.cpf}) {
                    auto it = chave.empty() ? itens_.end() : itens_.find(chave);
                    if (it == itens_.end()) continue;
                    ItemNota item = fonte.item(m);
                    item.descricao = Descricao(item.produto);
                    it->second[i].push_back(std::move(item));
                }
            }
            if (lendo.failed()) data::AvisoPadraoComTexto(35, m.desc().label);
        }
    }

    // Blank for a product not registered, and for one that cannot be read (told once, naming the
    // file; the report goes on).
    std::string Descricao(const Decimal& codigo) {
        if (!produtos_.is_open()) return {};
        const auto& p = produtos_.rec<dictionary::ProdutosRec>();
        switch (fiscal::LeProdutoPorCodigo(produtos_, codigo)) {  // code 0 names no product
            case data::Lookup::found: return text::left(p.Produtos.value(), 30);
            case data::Lookup::absent: return {};
            case data::Lookup::failed: aviso_.Avisa(produtos_); return {};
        }
        return {};
    }

    bool porNota_;
    data::FileManager forcli_, produtos_;
    std::vector<std::unique_ptr<data::FileManager>> movimentos_;
    shell::TabelasDoPeriodo tabelas_;  // closes the tables above
    std::size_t total_ = 0;
    bool aberta_ = false;  // every table open
    AvisoUnico aviso_;     // a description that could not be read, told once
    // The "NF" forms: the items of each refused partner's document (ChaveDoCadastro), per table of
    // Fontes(), in the order of the table's CNPJ key.
    std::map<std::string, std::vector<std::vector<ItemNota>>> itens_;
};

// ---- the page form ----

constexpr report::Mils kLargura = 7480;

report::ReportSetup Pagina() {
    report::ReportSetup s;
    s.paper = report::Paper::a4();
    s.left = shell::estilo::Mm(10);
    s.form_top = shell::estilo::Mm(10);
    s.header_top = shell::estilo::Mm(10);
    s.detail_top = shell::estilo::Mm(10) + 1150;
    s.footer_top = shell::estilo::Mm(280) - 300;
    s.detail_height = s.footer_top - s.detail_top;
    return s;
}

class RelatorioPaginas {
public:
    RelatorioPaginas(const shell::EmpresaPeriodo& periodo, bool porNota)
        : porNota_(porNota), selecao_(periodo, porNota), relatorio_(Pagina()) {
        empresa_ = shell::LeEmpresa(periodo.empresa);
        rodape_ = std::string(text::clip(shell::RodapeRelatorio()));
        Bandas();
    }
    report::ReportController& relatorio() { return relatorio_; }

    report::RecordLoop Laco() {
        // A companies register that cannot be read is warned of, naming its file, and nothing prints.
        if (shell::AvisaEmpresaIlegivel(empresa_)) return {0, [] { return false; }, [](report::ReportController&) {}};
        report::RecordLoop loop;
        if (selecao_.Abre()) loop.total = selecao_.total();
        loop.next = [this] { return data::report_reads_on(selecao_.Proximo(), selecao_.tabela()); };
        loop.on_record = [this](report::ReportController& r) {
            std::optional<Invalido> inv = selecao_.Testa();
            if (!inv) return;
            r.print(LinhaCliente(*inv));
            for (const Secao& s : inv->secoes) {
                if (s.itens.empty()) continue;
                r.print({200, [t = W(s.titulo)](BandPainter& p) { p.text({200, 20, 2000, 160}, t, Fonte(8, true)); }});
                for (const ItemNota& i : s.itens) r.print(LinhaItem(i));
            }
        };
        return loop;
    }

private:
    static report::Band LinhaCliente(const Invalido& inv) {
        return {180, [c = Figura("@n6", "@n13", inv.codigo), n = picture::format("@s40", inv.nome),
                      g = Documento(inv.cgc), i = picture::format("@s20", inv.inscricao)](BandPainter& p) {
                    p.text({0, 10, 600, 160}, c, shell::estilo::FonteQueCabe(Fonte(8), c, 600, 6), Align::Right);
                    p.text({700, 10, 3500, 160}, n, Fonte(8));
                    p.text({4300, 10, 1350, 160}, g, Fonte(8));
                    p.text({5700, 10, 1780, 160}, i, Fonte(8));
                }};
    }

    static report::Band LinhaItem(const ItemNota& i) {
        return {170, [s = picture::format("@s2", i.serie), nf = picture::format("@n13", i.numero),
                      d = picture::format("@D06b", i.data), c = picture::format("@N-19.", i.produto),
                      desc = picture::format("@s30", i.descricao), q = picture::format("@n-18`3", i.quantidade),
                      b = picture::format("@n-18`2", i.base)](BandPainter& p) {
                    const report::Font f = Fonte(7);
                    // A figure or a description too wide for its box prints smaller, down to 4 points.
                    const auto cabe = [&](report::Rect caixa, const std::string& t, Align a) {
                        p.text(caixa, t, shell::estilo::FonteQueCabeTexto(f, t, caixa.width, 4), a);
                    };
                    p.text({200, 10, 300, 150}, "****", f);
                    p.text({550, 10, 250, 150}, s, f);
                    cabe({800, 10, 800, 150}, nf, Align::Right);
                    p.text({1700, 10, 700, 150}, d, f);
                    cabe({2450, 10, 800, 150}, c, Align::Right);
                    cabe({3300, 10, 1850, 150}, desc, Align::Left);
                    cabe({5200, 10, 1100, 150}, q, Align::Right);
                    cabe({6350, 10, 1100, 150}, b, Align::Right);
                }};
    }

    void Bandas() {
        relatorio_.set_page_header({1100, [this](BandPainter& p) {
            p.text({0, 0, kLargura, 250}, W(kTitulo), Fonte(11, true), Align::Center);
            p.text({0, 320, 700, 160}, "Empresa :", Fonte(8, true));
            p.text({700, 320, 3000, 160}, picture::format("@s40", empresa_.razao), Fonte(8));
            p.text({3800, 320, 500, 160}, "CNPJ :", Fonte(8, true));
            p.text({4300, 320, 1400, 160}, picture::format(kPadraoCnpj, empresa_.cgc), Fonte(8));
            p.text({6000, 320, 900, 160}, W("Página....:"), Fonte(8, true));
            p.page_text({6900, 320, 580, 160}, "{page}", Fonte(8), Align::Right);
            const report::Font f = Fonte(8, true);
            p.text({0, 600, 600, 160}, W("Código"), f, Align::Right);
            p.text({700, 600, 3500, 160}, "Nome", f);
            p.text({4300, 600, 1350, 160}, "C.N.P.J.", f);
            p.text({5700, 600, 1780, 160}, "Insc. Estadual", f);
            if (porNota_) {
                const report::Font g = Fonte(7, true);
                p.text({200, 800, 300, 150}, "****", g);
                p.text({550, 800, 250, 150}, W("Série"), g);
                p.text({800, 800, 800, 150}, "NF", g, Align::Right);
                p.text({1700, 800, 700, 150}, "Data", g);
                p.text({2450, 800, 2700, 150}, W("Cod. Produto - Descrição"), g);
                p.text({5200, 800, 1100, 150}, "Quantidade", g, Align::Right);
                p.text({6350, 800, 1100, 150}, "Base Calc.", g, Align::Right);
            }
            p.line(0, 1050, kLargura, 1050);
        }});
        relatorio_.set_page_footer({250, [this](BandPainter& p) {
            p.text({0, 20, kLargura, 150}, rodape_, Fonte(7));
            if (porNota_) p.line(0, 200, kLargura, 200);
        }});
    }

    bool porNota_;
    Selecao selecao_;
    shell::DadosEmpresa empresa_;
    std::string rodape_;
    report::ReportController relatorio_;
};

// ---- the text form ----

using shell::estilo::Centro;

class RelatorioTexto {
public:
    RelatorioTexto(const shell::EmpresaPeriodo& periodo, bool porNota, const shell::CodigosImpressoraRec& c,
                   int primeiraPagina = 1)
        : periodo_(periodo), porNota_(porNota), cpi10_(text::clip(c.CPI10)), cpi17_(text::clip(c.CPI17)),
          lneg_(text::clip(c.LNEG)), dneg_(text::clip(c.DNEG)), pagina_(primeiraPagina - 1) {
        // A printer whose page cannot hold the header, a line and the footer prints 66-line pages.
        const int linhas = c.NLINHAS >= 12 ? c.NLINHAS : 66;
        limite_ = linhas - 2;
        empresa_ = shell::LeEmpresa(periodo.empresa);
        rodape_ = std::string(text::clip(shell::RodapeRelatorio()));
    }

    std::vector<std::string> Linhas(const std::function<void(std::size_t, std::size_t)>& progresso) {
        if (shell::AvisaEmpresaIlegivel(empresa_)) return {};  // the register named: no line is printed
        Selecao s(periodo_, porNota_);
        if (!s.Abre()) return {};  // told by the open's warning: no line goes to the printer
        std::size_t lidos = 0;
        while (data::report_reads_on(s.Proximo(), s.tabela())) {
            if (progresso) progresso(++lidos, s.total());
            if (std::optional<Invalido> inv = s.Testa()) Escreve(*inv);
        }
        Rodape();
        return std::move(linhas_);
    }

private:
    void Linha(std::string l) { linhas_.push_back(std::move(l)); }

    void Cabecalho() {
        ++pagina_;
        Linha(cpi17_ + std::string(136, '-'));
        Linha("|" + cpi10_ + Centro(W(kTitulo), 78) + cpi17_ + "|");
        // A page number past five digits takes blanks before "Página: ": it never wraps.
        std::string pagina = std::to_string(pagina_);
        if (pagina.size() < 5) pagina.insert(0, 5 - pagina.size(), ' ');
        Linha("| Empresa: " + text::pad(text::left(empresa_.razao, 40), 40) + "                 CNPJ: " +
              picture::format(kPadraoCnpj, empresa_.cgc) + std::string(27 - (pagina.size() - 5), ' ') + W("Página: ") +
              pagina + "   |");
        Linha(std::string(136, '-'));
        Linha(W("| Código    Nome                                                CNPJ                       Insc. Estadual                              |"));
        if (porNota_)
            Linha(W("|       **** Série      NF Data          Cod. Produto  -  Descrição                             Quantidade             Base de Cálculo |"));
        Linha(std::string(136, '-'));
        contagem_ = porNota_ ? 7 : 6;
    }

    void Rodape() {
        Linha(std::string(136, '='));
        Linha(rodape_);
        Linha("\f");
        contagem_ = 0;
    }

    // The page ends when the count reaches the limit; the "NF" form begins the next page at once.
    void FimDeLinha() {
        ++contagem_;
        if (contagem_ != limite_ && !(porNota_ && contagem_ > limite_)) return;
        Rodape();
        if (porNota_) Cabecalho();
    }

    std::string Moldura() const { return cpi17_ + "|" + std::string(134, ' ') + "|"; }

    void Escreve(const Invalido& inv) {
        if (porNota_ ? !iniciado_ : contagem_ == 0) Cabecalho();
        iniciado_ = true;
        // A code wider than its six positions (the register holds ten digits) pushes the name right
        // into the blanks after it: the CNPJ and every later column stay where they are.
        const std::string codigo = ColunaTexto(inv.codigo, 6, "Código", 4);
        const std::size_t alem = codigo.size() - 6;
        Linha("| " + codigo + "   " + text::pad(text::left(inv.nome, 40), 40) +
              std::string(13 - alem, ' ') + Documento(inv.cgc) + std::string(9, ' ') +
              text::pad(inv.inscricao, 20) + std::string(24, ' ') + "|");
        FimDeLinha();
        for (const Secao& s : inv.secoes) {
            if (s.itens.empty()) continue;
            if (contagem_ >= limite_ - 2) {  // the title would start within the page's last 4 lines
                while (contagem_ < limite_) {
                    Linha(Moldura());
                    ++contagem_;
                }
                Rodape();
                Cabecalho();
            }
            Linha(Moldura());
            Linha("|" + std::string(7, ' ') + lneg_ + text::pad(W(s.titulo), 22) + dneg_ + std::string(105, ' ') + "|");
            Linha(Moldura());
            contagem_ += 2;
            FimDeLinha();
            for (const ItemNota& i : s.itens) {
                // The invoice number has 10 positions after a blank, the field's widest (4294967295):
                // its picture's 7 and the blanks on their left (the columns after it lie one position
                // further right than the picture's line had them, taken from the blanks before the
                // quantity); a product code of fourteen or fifteen digits takes two of the three
                // blanks after the date; a quantity or base past the fifteen positions, the blanks on
                // its left (as wide as the page form's).
                Linha("|       **** " + text::pad(i.serie, 2) + " " + text::right(ColunaTexto(i.numero, 7, "NF", 3), 10) + "  " +
                      picture::format("@D06b", i.data) + Alarga(ColunaTexto(i.produto, 13, "Cod. Produto", 2), 13, 3) + " - " +
                      text::pad(i.descricao, 30) + std::string(3, ' ') +
                      fiscal::colunas_csv::Numero("@n-18`3", i.quantidade, "Quantidade") + std::string(8, ' ') +
                      fiscal::colunas_csv::Numero("@n-18`2", i.base, "Base de Cálculo") + " |");
                FimDeLinha();
            }
        }
    }

    shell::EmpresaPeriodo periodo_;
    bool porNota_;
    std::string cpi10_, cpi17_, lneg_, dneg_;
    int limite_ = 64;
    shell::DadosEmpresa empresa_;
    std::string rodape_;
    std::vector<std::string> linhas_;
    int contagem_ = 0;
    int pagina_;
    bool iniciado_ = false;
};

}  // namespace

report::Document DocumentoRelErroForCli(const shell::EmpresaPeriodo& periodo, bool porNota) {
    RelatorioPaginas r(periodo, porNota);
    report::RecordLoop loop = r.Laco();
    return report::run_report(r.relatorio(), loop).document;
}

std::vector<std::string> LinhasRelErroForCliM(const shell::EmpresaPeriodo& periodo, bool porNota,
                                              const shell::CodigosImpressoraRec& codigos, int primeiraPagina) {
    return RelatorioTexto(periodo, porNota, codigos, primeiraPagina).Linhas({});
}

void RelErroForCli(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo, bool porNota) {
    const char* nome = porNota ? "RelErroForCliNF" : "RelErroForCli";
    data::ProcedureScope procedimento(nome);
    RelatorioPaginas r(periodo, porNota);
    shell::OpcoesRelatorio o;
    o.nome = nome;
    o.tituloPergunta = "Preview";
    o.textoPergunta = "Do you wish to PREVIEW this Report?";
    o.gravaRViewer = porNota;  // the register-wide form keeps no viewer settings
    o.anexo = porNota ? "ErrosClientesFornecedoresNF.zip" : "ErrosClientesFornecedores.zip";
    o.email = shell::CapturaCamposEmail();
    ctx.response = shell::ExecutaRelatorio(ctx, r.relatorio(), r.Laco(), o);
}

void RelErroForCliM(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo, bool porNota) {
    const char* nome = porNota ? "RelErroForCliNFM" : "RelErroForCliM";
    data::ProcedureScope procedimento(nome);
    (void)shell::ExecutaRelatorioTexto(
        ctx, {"Relatório de Erros Matricial", std::string(nome) + ".txt", false, false},
        [&](const shell::CodigosImpressoraRec& codigos, const shell::EscreveLinhaTexto& escreve,
            const shell::ProgressoTexto& progresso) {
            std::vector<std::string> linhas;
            if (report::Outcome o = fiscal::colunas_csv::SemCortes([&] {
                    linhas = RelatorioTexto(periodo, porNota, codigos).Linhas(
                        [&progresso](std::size_t lidos, std::size_t total) { (void)progresso(lidos, total); });
                    return report::Outcome::success();
                });
                !o.ok())
                return o;
            for (const std::string& linha : linhas)
                if (report::Outcome o = escreve(linha); !o.ok()) return o;
            return report::Outcome{};
        });
}

}  // namespace vorel::movements
