// Every text form (printing mode 2) with each of its integer columns (invoice numbers, codes, series,
// CFOP codes, line and page numbers) printed at the widest value its stored field holds, or the
// forms and imports accept where that is less: every digit is there, every later column where it
// was and every line as wide as with a one-digit value. An invoice number is never refused: where
// its column and the blanks beside it cannot hold it, the column is wider (the later columns moved
// for it) or the rest of the number goes on in continuation lines under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data_root.h"
#include "table_seed.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/transaction.h"
#include "vorel/computation/veiculos/planilha_veiculos_texto.h"
#include "vorel/core/date.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/colunas_csv.h"
#include "vorel/integration/layout_printout.h"
#include "vorel/listings/empresas.h"
#include "vorel/listings/movimentos.h"
#include "vorel/movements/audit_reports.h"
#include "vorel/sheets/planilha_gestao_texto.h"
#include "vorel/sheets/quadro_texto.h"
#include "vorel/sheets/resultado_texto.h"
#include "vorel/sheets/resumo_planilha.h"

namespace vorel::testing {
namespace {

using Strings = std::vector<std::string>;
using dictionary::EntradaVorelRec;
using dictionary::SaidaVorelRec;

constexpr const char* kMaiorNota = "4294967295";  // an invoice number is a 32-bit field
constexpr const char* kMaiorProduto = "999999999999999";
constexpr const char* kCnpj = "11111111000191";
const shell::EmpresaPeriodo kMarco{1, 2016, 3};

// What a form printed, or the refusal that stopped it.
struct Saida {
    Strings linhas;
    std::string erro;
};

// An integer column of a text form, printed by `imprime` once with a one-digit value and once at
// the widest: `largo` prints as one of `impressos` (its digits, or the picture's separators where
// they fit); `recusa`, when given, is what stops the form instead.
struct Coluna {
    const char* forma;
    const char* coluna;
    std::string pequeno, largo;
    Strings impressos;
    std::string recusa;
    std::function<Saida(const std::string&)> imprime;
    std::string fixo = {};  // the later column that stays where it was, when not all that follows the value
    // A value printed in pieces: the first where the value stands, each further one at the same
    // position on the next line, a continuation line that holds nothing else but the line's rules.
    Strings pedacos = {};
    // The page's width, for a value that ends its line (a footer's page number): the line may grow
    // with it up to this width.
    std::size_t largura = 0;
};

shell::CodigosImpressoraRec Codigos(int linhas) {
    shell::CodigosImpressoraRec c;
    c.CPI10 = "{10}";
    c.CPI17 = "{17}";
    c.LNEG = "{N}";
    c.DNEG = "{n}";
    c.LEXP = "{E}";
    c.DEXP = "{e}";
    c.NLINHAS = static_cast<std::uint8_t>(linhas);
    c.ACENTOS = 1;
    return c;
}

// Runs a step that a refused value stops (fiscal::colunas_csv::NaoCabe), as the forms' runs do.
Saida Colhe(const std::function<report::Outcome(const std::function<report::Outcome(const std::string&)>&)>& gera) {
    Saida s;
    try {
        const report::Outcome o = gera([&s](const std::string& l) {
            s.linhas.push_back(l);
            return report::Outcome{};
        });
        s.erro = o.error;
    } catch (const fiscal::colunas_csv::NaoCabe& e) {
        s.erro = e.what();
    }
    return s;
}

std::string SemBrancos(std::string_view l) {
    std::string out;
    for (char c : l)
        if (c != ' ') out += c;
    return out;
}

struct FormasDeTexto : ::testing::Test, DataRoot, TableSeed {
    void TearDown() override {
        if (!dir.empty()) RemoveDataRoot();
    }

    // `count` records as Seed writes them, in one transaction (a thousand pages' records).
    template <class Rec>
    static void Seed(const data::TableDesc& table, int count, const std::function<void(Rec&, int)>& fill) {
        std::thread([&] {
            data::FileManager fm(table);
            ASSERT_EQ(fm.open(), data::kNoError);
            data::Transaction t({&fm});
            ASSERT_EQ(t.status(), data::kNoError);
            for (int i = 0; i < count; ++i) {
                fm.clear_record();
                fill(fm.rec<Rec>(), i);
                ASSERT_EQ(fm.add(), data::kNoError) << "record " << i;
            }
            ASSERT_EQ(t.commit(), data::kNoError);
            (void)fm.close();
        }).join();
    }

    // A data root of its own for one run: company 1 and March 2016, what `semeia` writes, the form
    // run on a thread of its own (each thread has its own table handles).
    Saida ComTabelas(const std::function<void()>& semeia, const std::function<Saida()>& roda) {
        CreateDataRoot("vorel-formas-texto");
        SetWorkingCompany();
        Seed<dictionary::EmpresaRec>(dictionary::Empresa(), 1, [](dictionary::EmpresaRec& r, int) {
            r.Codigo = 1;
            r.RAZAOSOCIAL = "COMERCIO MODELO LTDA";
            r.CGC = "12345678000195";
        });
        semeia();
        std::optional<Saida> s;
        std::thread([&] { s.emplace(roda()); }).join();
        RemoveDataRoot();
        dir.clear();
        return *s;
    }

    // The month's one entry, `ajusta` setting the column's value, in a listing's text form; or
    // `quantas` entries numbered 1, 2, ...
    std::function<Saida(const std::string&)> Entradas(listings::ModeloEntradas modelo,
                                                      std::function<void(EntradaVorelRec&, const std::string&)> ajusta,
                                                      int quantas = 1, int nlinhas = 66) {
        return [this, modelo, ajusta, quantas, nlinhas](const std::string& v) {
            return ComTabelas(
                [&] {
                    Seed<EntradaVorelRec>(dictionary::EntradaVorel(), quantas, [&](EntradaVorelRec& r, int i) {
                        r.Cnpj = kCnpj;
                        r.DataEmissao = date::make(2016, 3, 5);
                        r.Serie = "1";
                        r.Numero = static_cast<std::uint32_t>(i + 1);
                        r.CFO = 1102;
                        r.CodMercadoria = Decimal(1);
                        r.Quantidade = Decimal(1);
                        r.BaseICMS = Decimal(1);
                        ajusta(r, v);
                    });
                },
                [modelo, nlinhas] {
                    return Colhe([modelo, nlinhas](const auto& escreve) {
                        return listings::LinhasRelEntradasM(kMarco, {}, modelo, Codigos(nlinhas), escreve);
                    });
                });
        };
    }

    std::function<Saida(const std::string&)> Saidas(std::function<void(SaidaVorelRec&, const std::string&)> ajusta,
                                                    int quantas = 1, int nlinhas = 66) {
        return [this, ajusta, quantas, nlinhas](const std::string& v) {
            return ComTabelas(
                [&] {
                    Seed<SaidaVorelRec>(dictionary::SaidaVorel(), quantas, [&](SaidaVorelRec& r, int i) {
                        r.CNPJ = kCnpj;
                        r.DataSaida = date::make(2016, 3, 5);
                        r.Serie = "1";
                        r.Numero = static_cast<std::uint32_t>(i + 1);
                        r.CFO = 5405;
                        r.CodMercadoria = Decimal(1);
                        r.Quantidade = Decimal(1);
                        r.BaseCalculo = Decimal(1);
                        ajusta(r, v);
                    });
                },
                [nlinhas] {
                    return Colhe([nlinhas](const auto& escreve) {
                        return listings::LinhasRelSaidasM(kMarco, {}, Codigos(nlinhas), escreve);
                    });
                });
        };
    }

    // A second company of the register, `ajusta` setting the column's value; or `quantas` more.
    std::function<Saida(const std::string&)> Empresas(std::function<void(dictionary::EmpresaRec&, const std::string&)> ajusta,
                                                      int quantas = 1, int nlinhas = 66) {
        return [this, ajusta, quantas, nlinhas](const std::string& v) {
            return ComTabelas(
                [&] {
                    Seed<dictionary::EmpresaRec>(dictionary::Empresa(), quantas, [&](dictionary::EmpresaRec& r, int i) {
                        r.Codigo = static_cast<std::uint16_t>(i + 2);
                        r.RAZAOSOCIAL = "OUTRA EMPRESA LTDA";
                        r.CGC = "22222222000191";
                        r.NUMERO = 1;
                        r.RAMALFONE = 1;
                        ajusta(r, v);
                    });
                },
                [nlinhas] {
                    Saida s;
                    try {
                        s.linhas = listings::LinhasRelEmpresaM(Codigos(nlinhas));
                    } catch (const fiscal::colunas_csv::NaoCabe& e) {
                        s.erro = e.what();
                    }
                    return s;
                });
        };
    }

    // A supplier whose state registration is refused, with one entry of the year (the "NF" form);
    // with `primeiraPagina`, the form's first page numbered `v`.
    std::function<Saida(const std::string&)> ErrosPorNota(
        bool porNota, std::function<void(dictionary::ForCliRec&, EntradaVorelRec&, const std::string&)> ajusta,
        bool primeiraPagina = false) {
        return [this, porNota, ajusta, primeiraPagina](const std::string& v) {
            return ComTabelas(
                [&] {
                    dictionary::ForCliRec f{};
                    EntradaVorelRec e{};
                    f.Codigo = 1;
                    f.CGC = kCnpj;
                    f.Nome = "FORNECEDOR";
                    f.InscricaoEstadual = "ABC";
                    f.Estado = "SP";
                    e.Cnpj = kCnpj;
                    e.Serie = "1";
                    e.Numero = 1;
                    e.DataEmissao = date::make(2016, 3, 5);
                    e.CodMercadoria = Decimal(1);
                    e.Quantidade = Decimal(1);
                    e.BaseICMS = Decimal(1);
                    ajusta(f, e, v);
                    Seed<dictionary::ForCliRec>(dictionary::ForCli(), 1, [&](dictionary::ForCliRec& r, int) { r = f; });
                    Seed<EntradaVorelRec>(dictionary::EntradaVorel(), 1, [&](EntradaVorelRec& r, int) { r = e; });
                },
                [porNota, primeiraPagina, &v] {
                    Saida s;
                    try {
                        s.linhas = movements::LinhasRelErroForCliM(kMarco, porNota, Codigos(66), primeiraPagina ? std::stoi(v) : 1);
                    } catch (const fiscal::colunas_csv::NaoCabe& e) {
                        s.erro = e.what();
                    }
                    return s;
                });
        };
    }
};

std::uint32_t U32(const std::string& v) { return static_cast<std::uint32_t>(std::stoul(v)); }

// The line of a form's output that shows page `v` after `rotulo` (and blanks), or the last line
// with `rotulo` when `v` is empty: a page number's row compares that line alone.
std::function<Saida(const std::string&)> LinhaDaPagina(std::function<Saida(const std::string&)> imprime, const char* rotulo,
                                                       bool exata = true) {
    return [imprime, rotulo, exata](const std::string& v) {
        const Saida s = imprime(v);
        const std::string r = text::from_utf8(rotulo);
        Saida linha{{}, s.erro};
        for (const std::string& l : s.linhas) {
            std::size_t p = l.find(r);
            if (p == std::string::npos) continue;
            p = l.find_first_not_of(' ', p + r.size());
            const std::size_t fim = std::min(l.find_first_not_of("0123456789", p), l.size());
            if (!exata || (p != std::string::npos && l.substr(p, fim - p) == v)) linha.linhas = {l};
        }
        return linha;
    };
}

// The text sheet's frame at page `v`: its 18 header lines.
Saida PaginaDaPlanilha(const std::string& v) {
    sheets::PaginaTexto p;
    p.paginaCabecalho = p.paginaRodape = std::stoi(v) - 1;
    sheets::CabecalhoTexto cab;
    cab.empresa = "1 - COMERCIO MODELO LTDA ( SAO PAULO ) ";
    cab.mes = 3;
    cab.ano = 2016;
    return Colhe([&](const auto& escreve) {
        return sheets::CabecalhoPaginaTexto(p, cab, Codigos(66), [&](std::string_view l) { return escreve(std::string(l)); });
    });
}

// The text sheet's footer of page `v`, on a page with its header.
Saida RodapeDaPlanilha(const std::string& v) {
    sheets::PaginaTexto p;
    p.linhas = 18;
    p.paginaRodape = std::stoi(v);
    return Colhe([&](const auto& escreve) {
        return sheets::RodapePaginaTexto(p, Codigos(66), sheets::kGradeGestaoTexto,
                                         [&](std::string_view l) { return escreve(std::string(l)); });
    });
}

// The management text sheet's detail line with `ajusta`'s column, and its continuation lines.
Saida LinhaDaGestao(const std::function<void(sheets::LinhaPlanilha&)>& ajusta) {
    return Colhe([&](const auto& escreve) {
        sheets::LinhaPlanilha l;
        l.data = date::make(2016, 3, 5);
        l.entNumero = "1";
        l.entSerie = "1";
        l.saiNumero = "1";
        l.saiSerie = "1";
        ajusta(l);
        report::Outcome o = escreve(sheets::LinhaDetalheGestaoTexto(l));
        for (const std::string& c : sheets::ContinuacoesGestaoTexto(l)) o = escreve(c);
        return o;
    });
}

// The result page with one supplier's line.
Saida PaginaDeResultado(const std::string& v) {
    sheets::ResumoPlanilha resumo;
    sheets::LinhaPlanilha l;
    l.tipo.linha = fiscal::TipoLinha::Coluna;
    l.valores[0] = Decimal(1);
    resumo.Acumula(Decimal::from_string(v), "PRODUTO", l);
    return Colhe([&](const auto& escreve) {
        return sheets::PaginaResultadoTexto(
            resumo, sheets::CabecalhoTexto{}, Codigos(66),
            [](std::uint32_t) { return std::optional<std::string>("FORNECEDOR"); },
            [&](std::string_view x) { return escreve(std::string(x)); });
    });
}

// The vehicle sheet (model 0, or 1) with one entry row, or one exit row, and its page end; or
// `linhas` such rows, a page each, the last page alone.
Saida Veiculos(const std::function<void(dictionary::EntradaSaidaVorelRec&)>& ajusta, int linhas = 1, int modelo = 0) {
    return Colhe([&](const auto& escreve) {
        computation::CabecalhoVeiculos cab;
        cab.razao = "AUTOMOVEIS EXEMPLO LTDA";
        cab.mes = 3;
        cab.ano = 2016;
        Strings todas;
        computation::TextoPlanilhaVeiculos t(modelo, cab, Codigos(0), "", [&](const std::string& l) {
            if (todas.size() < 100) todas.push_back(l);
        });
        dictionary::EntradaSaidaVorelRec w{};
        w.ENTSAI = 1;
        w.CHASSI = "CHASSI";
        w.DATA = w.DATAESPELHO = date::make(2016, 3, 5);
        w.NUMERO = "1";
        w.SERIE = "1";
        ajusta(w);
        for (int i = 0; i < linhas; ++i) {
            if (i + 1 == linhas) todas.clear();  // the last page alone
            t.Linha(w);
        }
        t.Fecha();
        for (const std::string& l : todas) (void)escreve(l);
        return report::Outcome{};
    });
}

Saida Layout(int tamanho, int posicao) {
    integration::DadosLayout d{9, true, "Meu layout", {{3, "Rua", "X", tamanho, posicao}}};
    return {integration::LinhasRelLayoutsM(d, Codigos(66)), {}};
}

// The layout printout with a page for each of `v` - 1 fields (a byte numbers them) and the last one.
Saida PaginasDoLayout(const std::string& v) {
    integration::DadosLayout d{9, true, "Meu layout", {}};
    for (int i = 1; i < std::stoi(v); ++i) d.campos.push_back({i, "Rua", "X", 1, i});
    return {integration::LinhasRelLayoutsM(d, Codigos(3)), {}};
}

// Checks one column: the widest value's lines against the one-digit value's. Each line that differs
// is as wide (or, for a value that ends its line, no wider than the page), holds the value whole,
// keeps what follows the value where it was (from `fixo` on, for a column that widens to its right
// by moving the text after it into its own blanks), and differs from the other only by the value and
// blanks. A value in pieces has its first piece so on the line that differs, and each further piece
// right under it on a continuation line that holds nothing but the line's rules, every other line
// as it was.
void Compara(const Coluna& c, const Saida& base, const Saida& cheia) {
    ASSERT_EQ(base.erro, "");
    if (!c.recusa.empty()) {
        EXPECT_EQ(cheia.erro, c.recusa);
        return;
    }
    ASSERT_EQ(cheia.erro, "");
    const std::size_t continuacoes = c.pedacos.empty() ? 0 : c.pedacos.size() - 1;
    ASSERT_EQ(cheia.linhas.size(), base.linhas.size() + continuacoes);
    if (!c.pedacos.empty()) {
        std::string inteiro;
        for (const std::string& p : c.pedacos) inteiro += p;
        EXPECT_EQ(inteiro, c.largo) << "the pieces are not the value";
    }
    const Strings impressos = c.pedacos.empty() ? c.impressos : Strings{c.pedacos[0]};
    int vistas = 0;
    for (std::size_t i = 0, j = 0; i < base.linhas.size(); ++i, ++j) {
        const std::string &b = base.linhas[i], &w = cheia.linhas[j];
        if (b == w) continue;
        SCOPED_TRACE(w);
        std::size_t pos = std::string::npos, largura = 0;
        for (const std::string& impresso : impressos)
            if ((pos = w.find(impresso)) != std::string::npos) {
                largura = impresso.size();
                break;
            }
        if (pos == std::string::npos) {
            ADD_FAILURE() << "a line changed without the value whole";
            continue;
        }
        ++vistas;
        const std::size_t fim = pos + largura;
        if (c.largura != 0 && fim == w.size() && b.ends_with(c.pequeno))
            EXPECT_LE(w.size(), c.largura) << "the line is wider than the page";
        else
            EXPECT_EQ(w.size(), b.size()) << "the line's width changed";
        if (c.fixo.empty()) {
            EXPECT_EQ(w.substr(fim), b.substr(std::min(fim, b.size()))) << "a later column moved";
        } else {
            EXPECT_EQ(w.find(c.fixo), b.find(c.fixo)) << "a later column moved";
            EXPECT_NE(w.find(c.fixo), std::string::npos);
        }
        const std::size_t antes = b.rfind(c.pequeno, fim - std::min(fim, c.pequeno.size()));
        ASSERT_NE(antes, std::string::npos) << b;
        EXPECT_EQ(SemBrancos(w.substr(0, pos) + w.substr(fim)),
                  SemBrancos(b.substr(0, antes) + b.substr(antes + c.pequeno.size())))
            << b;
        // The continuation lines: the line's rules, blanks, and the next piece under the first.
        const std::size_t regua = w.find('|');
        std::string trilhos = w;
        for (std::size_t k = regua; k < trilhos.size(); ++k)
            if (trilhos[k] != '|') trilhos[k] = ' ';
        for (std::size_t k = 1; k < c.pedacos.size(); ++k) {
            const std::string& x = cheia.linhas[++j];
            SCOPED_TRACE(x);
            EXPECT_EQ(x.substr(pos, c.pedacos[k].size()), c.pedacos[k]) << "a piece not under the first";
            std::string resto = x;
            if (pos < resto.size()) resto.replace(pos, c.pedacos[k].size(), c.pedacos[k].size(), ' ');
            EXPECT_EQ(resto, trilhos) << "a continuation line with more than the piece";
        }
    }
    EXPECT_GE(vistas, 1) << "the value printed nowhere";
}

TEST_F(FormasDeTexto, EveryIntegerColumnPrintsItsWidestValueWhole) {
    using listings::ModeloEntradas;
    const auto numeroEntrada = [](EntradaVorelRec& r, const std::string& v) { r.Numero = U32(v); };
    const auto produtoEntrada = [](EntradaVorelRec& r, const std::string& v) { r.CodMercadoria = Decimal::from_string(v); };
    const auto nada = [](EntradaVorelRec&, const std::string&) {};
    const Coluna colunas[] = {
        // The entries listing's text forms: an NF-e number of nine digits and the field's ten take
        // the blanks on the number's left.
        {"Entradas 01", "Número", "1", "123456789", {"123456789"}, "", Entradas(ModeloEntradas::Modelo01, numeroEntrada)},
        {"Entradas 01", "Número", "1", kMaiorNota, {kMaiorNota}, "", Entradas(ModeloEntradas::Modelo01, numeroEntrada)},
        {"Entradas 01", "Série", "1", "99", {"99"}, "",
         Entradas(ModeloEntradas::Modelo01, [](EntradaVorelRec& r, const std::string& v) { r.Serie = v; })},
        {"Entradas 01", "C.F.O.", "1", "9999", {"9.999"}, "",
         Entradas(ModeloEntradas::Modelo01, [](EntradaVorelRec& r, const std::string& v) { r.CFO = static_cast<std::uint16_t>(std::stoi(v)); })},
        {"Entradas 01", "C.F.O. Compl.", "1", "255", {"255"}, "",
         Entradas(ModeloEntradas::Modelo01,
                  [](EntradaVorelRec& r, const std::string& v) { r.CFOComplementar = static_cast<std::uint8_t>(std::stoi(v)); })},
        {"Entradas 01", "Código do Produto", "1", kMaiorProduto, {"999.999.999.999.999", kMaiorProduto}, "",
         Entradas(ModeloEntradas::Modelo01, produtoEntrada)},
        {"Entradas 02", "Numero", "1", "123456789", {"123456789"}, "", Entradas(ModeloEntradas::Modelo02, numeroEntrada)},
        {"Entradas 02", "Numero", "1", kMaiorNota, {kMaiorNota}, "", Entradas(ModeloEntradas::Modelo02, numeroEntrada)},
        {"Entradas 02", "Serie", "1", "99", {"99"}, "",
         Entradas(ModeloEntradas::Modelo02, [](EntradaVorelRec& r, const std::string& v) { r.Serie = v; })},
        {"Entradas 02", "C.F.O. (and the summary's)", "1", "9999", {"9.999", "9,999"}, "",
         Entradas(ModeloEntradas::Modelo02, [](EntradaVorelRec& r, const std::string& v) { r.CFO = static_cast<std::uint16_t>(std::stoi(v)); })},
        {"Entradas 02", "C.F.O. Compl", "1", "255", {"255"}, "",
         Entradas(ModeloEntradas::Modelo02,
                  [](EntradaVorelRec& r, const std::string& v) { r.CFOComplementar = static_cast<std::uint8_t>(std::stoi(v)); })},
        {"Entradas 02", "Codigo Produto", "1", kMaiorProduto, {"999.999.999.999.999", kMaiorProduto}, "", Entradas(ModeloEntradas::Modelo02, produtoEntrada)},
        // The listings' headers: past page 999 every digit, taking a blank on the left (pages of 12
        // lines hold one or two entries or exits).
        {"Entradas 01", "Número Página", "001", "1000", {"1000"}, "",
         LinhaDaPagina(Entradas(ModeloEntradas::Modelo01, nada, 2000, 12), "Número Página....")},
        {"Entradas 02", "Número Página", "001", "1000", {"1000"}, "",
         LinhaDaPagina(Entradas(ModeloEntradas::Modelo02, nada, 2000, 12), "Número Página....")},
        // The exits listing's text form.
        {"Saídas", "Número", "1", "123456789", {"123456789"}, "", Saidas([](SaidaVorelRec& r, const std::string& v) { r.Numero = U32(v); })},
        {"Saídas", "Número", "1", kMaiorNota, {kMaiorNota}, "", Saidas([](SaidaVorelRec& r, const std::string& v) { r.Numero = U32(v); })},
        {"Saídas", "Série", "1", "99", {"99"}, "", Saidas([](SaidaVorelRec& r, const std::string& v) { r.Serie = v; })},
        {"Saídas", "C.F.O.", "1", "9999", {"9.999"}, "",
         Saidas([](SaidaVorelRec& r, const std::string& v) { r.CFO = static_cast<std::uint16_t>(std::stoi(v)); })},
        {"Saídas", "C.F.O. Compl.", "1", "99", {"99"}, "", Saidas([](SaidaVorelRec& r, const std::string& v) { r.CFOComplementar = v; })},
        {"Saídas", "Código do Produto", "1", kMaiorProduto, {"999.999.999.999.999", kMaiorProduto}, "",
         Saidas([](SaidaVorelRec& r, const std::string& v) { r.CodMercadoria = Decimal::from_string(v); })},
        {"Saídas", "Número Página", "001", "1000", {"1000"}, "",
         LinhaDaPagina(Saidas([](SaidaVorelRec&, const std::string&) {}, 2000, 12), "Número Página....")},
        // The companies' text listing.
        {"Empresas", "Código", "2", "65535", {"65,535", "65535"}, "",
         Empresas([](dictionary::EmpresaRec& r, const std::string& v) { r.Codigo = static_cast<std::uint16_t>(std::stoi(v)); })},
        {"Empresas", "Número", "0001", "65535", {"65535"}, "",
         Empresas([](dictionary::EmpresaRec& r, const std::string& v) { r.NUMERO = static_cast<std::uint16_t>(std::stoi(v)); })},
        {"Empresas", "Ramal", "0001", "65535", {"65535"}, "",
         Empresas([](dictionary::EmpresaRec& r, const std::string& v) { r.RAMALFONE = static_cast<std::uint16_t>(std::stoi(v)); })},
        // The CEP as the register's lookup takes it (9 digits), the CNAE, area code and telephone
        // as the company form takes them.
        {"Empresas", "C.E.P.", "00.000-001", "999999999", {"999999999"}, "",
         Empresas([](dictionary::EmpresaRec& r, const std::string& v) { r.CEP = U32(v == "00.000-001" ? "1" : v); })},
        {"Empresas", "C.N.A.E.", "0000-0/01", "9999999", {"9999-9/99"}, "",
         Empresas([](dictionary::EmpresaRec& r, const std::string& v) { r.CNAE = U32(v == "0000-0/01" ? "1" : v); })},
        {"Empresas", "D.D.D.", "001", "9999", {"9999"}, "",
         Empresas([](dictionary::EmpresaRec& r, const std::string& v) { r.DDD = static_cast<std::uint16_t>(std::stoi(v)); })},
        {"Empresas", "Fone", "0000-0001", "99999999", {"9999-9999"}, "",
         Empresas([](dictionary::EmpresaRec& r, const std::string& v) { r.FONE = U32(v == "0000-0001" ? "1" : v); })},
        // Pages of 12 lines hold one company.
        {"Empresas", "Número Página", "001", "1000", {"1000"}, "",
         LinhaDaPagina(Empresas([](dictionary::EmpresaRec&, const std::string&) {}, 1000, 12), "Número Página....")},
        // "Erros Clientes/Fornecedores" and its "por NF" form.
        // A party code past six digits moves the name into the blanks after it; the CNPJ stays.
        {"Erros Clientes/Fornecedores", "Código", "1", kMaiorNota, {kMaiorNota}, "",
         ErrosPorNota(false, [](dictionary::ForCliRec& f, EntradaVorelRec&, const std::string& v) { f.Codigo = U32(v); }),
         "11.111.111/0001-91"},
        {"Erros por NF", "Código", "1", kMaiorNota, {kMaiorNota}, "",
         ErrosPorNota(true, [](dictionary::ForCliRec& f, EntradaVorelRec&, const std::string& v) { f.Codigo = U32(v); }),
         "11.111.111/0001-91"},
        {"Erros por NF", "NF", "1", "123456789", {"123456789"}, "",
         ErrosPorNota(true, [](dictionary::ForCliRec&, EntradaVorelRec& e, const std::string& v) { e.Numero = U32(v); })},
        {"Erros por NF", "NF", "1", kMaiorNota, {kMaiorNota}, "",
         ErrosPorNota(true, [](dictionary::ForCliRec&, EntradaVorelRec& e, const std::string& v) { e.Numero = U32(v); })},
        {"Erros por NF", "Série", "1", "99", {"99"}, "",
         ErrosPorNota(true, [](dictionary::ForCliRec&, EntradaVorelRec& e, const std::string& v) { e.Serie = v; })},
        {"Erros por NF", "Cod. Produto", "1", kMaiorProduto, {kMaiorProduto}, "",
         ErrosPorNota(true,
                      [](dictionary::ForCliRec&, EntradaVorelRec& e, const std::string& v) { e.CodMercadoria = Decimal::from_string(v); })},
        // Their page number, from a run numbered on from its first page (a counter of 32 bits).
        {"Erros Clientes/Fornecedores", "Página", "1", "2147483647", {"2147483647"}, "",
         LinhaDaPagina(ErrosPorNota(false, [](dictionary::ForCliRec&, EntradaVorelRec&, const std::string&) {}, true),
                       "Página: ", false)},
        {"Erros por NF", "Página", "1", "2147483647", {"2147483647"}, "",
         LinhaDaPagina(ErrosPorNota(true, [](dictionary::ForCliRec&, EntradaVorelRec&, const std::string&) {}, true),
                       "Página: ", false)},
        // The text sheet: its frame's page number, the result page's supplier code, the management
        // sheet's numbers and series (an exit number past its eight positions goes on in the
        // continuation line, which the sheet's own tests show).
        {"Planilha de texto", "Número Página", "001", "256", {"256"}, "", PaginaDaPlanilha},
        {"Planilha de texto", "Número Página", "001", "1000", {"1000"}, "", PaginaDaPlanilha},
        {"Planilha de texto", "Página (rodapé)", "1", "2147483647", {"2147483647"}, "",
         LinhaDaPagina(RodapeDaPlanilha, "Página: ", false), "", {}, 224},
        {"Página de resultado", "Código", "1", kMaiorNota, {kMaiorNota}, "", PaginaDeResultado},
        {"Planilha de gestão", "02 Doc. Fiscal Número", "1", "123456", {"123456"}, "",
         [](const std::string& v) { return LinhaDaGestao([&](sheets::LinhaPlanilha& l) { l.entNumero = v; }); }},
        {"Planilha de gestão", "02 Doc. Fiscal Número", "1", "1234567", {}, "",
         [](const std::string& v) { return LinhaDaGestao([&](sheets::LinhaPlanilha& l) { l.entNumero = v; }); }, "",
         {"123456", "7"}},
        {"Planilha de gestão", "02 Doc. Fiscal Número", "1", kMaiorNota, {}, "",
         [](const std::string& v) { return LinhaDaGestao([&](sheets::LinhaPlanilha& l) { l.entNumero = v; }); }, "",
         {"429496", "7295"}},
        {"Planilha de gestão", "03 Série", "1", "99", {"99"}, "",
         [](const std::string& v) { return LinhaDaGestao([&](sheets::LinhaPlanilha& l) { l.entSerie = v; }); }},
        {"Planilha de gestão", "06 Doc. Fiscal Número", "1", "99999999", {"99999999"}, "",
         [](const std::string& v) { return LinhaDaGestao([&](sheets::LinhaPlanilha& l) { l.saiNumero = v; }); }},
        {"Planilha de gestão", "06 Doc. Fiscal Número", "1", kMaiorNota, {}, "",
         [](const std::string& v) { return LinhaDaGestao([&](sheets::LinhaPlanilha& l) { l.saiNumero = v; }); }, "",
         {"42949672", "95"}},
        {"Planilha de gestão", "07 Série", "1", "99", {"99"}, "",
         [](const std::string& v) { return LinhaDaGestao([&](sheets::LinhaPlanilha& l) { l.saiSerie = v; }); }},
        // The vehicle sheet: an invoice number past its barred column of seven goes on in
        // continuation lines; model 1's line number from 100 takes the rule after it, the chassis
        // following it (the entry's date where it was).
        {"Planilha de veículos", "03 Número", "1", "1234567", {"1234567"}, "",
         [](const std::string& v) { return Veiculos([&](dictionary::EntradaSaidaVorelRec& w) { w.NUMERO = v; }); }},
        {"Planilha de veículos", "03 Número", "1", "123456789", {}, "",
         [](const std::string& v) { return Veiculos([&](dictionary::EntradaSaidaVorelRec& w) { w.NUMERO = v; }); }, "",
         {"1234567", "89"}},
        {"Planilha de veículos", "03 Número", "1", kMaiorNota, {}, "",
         [](const std::string& v) { return Veiculos([&](dictionary::EntradaSaidaVorelRec& w) { w.NUMERO = v; }); }, "",
         {"4294967", "295"}},
        {"Planilha de veículos", "04 Série", "1", "99", {"99"}, "",
         [](const std::string& v) { return Veiculos([&](dictionary::EntradaSaidaVorelRec& w) { w.SERIE = v; }); }},
        {"Planilha de veículos", "08 Número", "1", kMaiorNota, {}, "",
         [](const std::string& v) {
             return Veiculos([&](dictionary::EntradaSaidaVorelRec& w) {
                 w.ENTSAI = 2;
                 w.NUMERO = v;
             });
         },
         "", {"4294967", "295"}},
        {"Planilha de veículos", "09 Série", "1", "99", {"99"}, "",
         [](const std::string& v) {
             return Veiculos([&](dictionary::EntradaSaidaVorelRec& w) {
                 w.ENTSAI = 2;
                 w.SERIE = v;
             });
         }},
        {"Planilha de veículos 2", "08 Número", "1", kMaiorNota, {}, "",
         [](const std::string& v) {
             return Veiculos(
                 [&](dictionary::EntradaSaidaVorelRec& w) {
                     w.ENTSAI = 2;
                     w.NUMERO = v;
                 },
                 1, 1);
         },
         "", {"4294967", "295"}},
        {"Planilha de veículos 2", "01 Linha", "01|", "32767", {"32767"}, "",
         [](const std::string& v) {
             Saida s = Veiculos([](dictionary::EntradaSaidaVorelRec&) {}, std::stoi(v), 1);
             std::erase_if(s.linhas, [](const std::string& l) { return l.find("CHASSI") == std::string::npos; });
             return s;  // the row's line (its page's number is the row's too)
         },
         "05/03/2016"},
        {"Planilha de veículos", "Número Página", "001", "1000", {"1000"}, "",
         [](const std::string& v) { return Veiculos([](dictionary::EntradaSaidaVorelRec&) {}, std::stoi(v)); }},
        // The layout printout: a field's size and start as the field form takes them.
        {"Layout", "Tam", "1", "999999", {"999999"}, "", [](const std::string& v) { return Layout(std::stoi(v), 1); }},
        {"Layout", "Posi", "1", "999999", {"999999"}, "", [](const std::string& v) { return Layout(1, std::stoi(v)); }},
        {"Layout", "Página", "01", "256", {"256"}, "", LinhaDaPagina(PaginasDoLayout, "Página : ")},
    };
    for (const Coluna& c : colunas) {
        SCOPED_TRACE(std::string(c.forma) + ", " + c.coluna + " = " + c.largo);
        const Saida base = c.imprime(c.pequeno);
        const Saida cheia = c.imprime(c.largo);
        Compara(c, base, cheia);
    }
}

}  // namespace
}  // namespace vorel::testing
