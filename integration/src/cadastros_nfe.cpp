// The products and partners of the NF-e reader's files into the registers.
#include "vorel/integration/cadastros_nfe.h"

#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/read_on.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/integration/historico_no_dia.h"
#include "vorel/integration/linhas_nfe.h"
#include "vorel/integration/product_lookup.h"
#include "vorel/integration/text_import.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/codigo_produto.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/inscricao_estadual.h"
#include "vorel/shell/produto_aliquota.h"
#include "vorel/shell/tabelas_do_periodo.h"
#include "vorel/shell/text_report.h"

namespace vorel::integration {

namespace {

namespace keys = dictionary::keys;

data::Result LinhasDe(const std::string& arquivo, std::vector<std::string>& out) {
    out.clear();
    return LeLinhasNfe(arquivo, [&](std::string& l) {
        out.push_back(std::move(l));
        return true;
    });
}

// The fields of a line of the products (format B) or partners (format C) layout.
constexpr Posicao Colunas(CampoProduto c) { return kLayoutProdutos[c]; }
constexpr Posicao Colunas(CampoParte c) { return kLayoutPartes[c]; }
template <class C>
std::string Campo(const std::string& linha, C campo) {
    return CortaCampo(linha, Colunas(campo));
}
// A whole number of a field that [min, max] holds: digits, a sign in front, blanks around (blank is
// 0); none for anything else, never read as 0 nor wrapped into the field.
template <class C>
std::optional<long long> Inteiro(const std::string& linha, C campo, long long min, long long max) {
    const std::optional<Decimal> v = NumeroDoTexto(Campo(linha, campo), 0);
    if (!v || *v < Decimal(min) || *v > Decimal(max)) return std::nullopt;
    return v->to_integer();
}

// A note of what a line's field held and what became of it: "<quem>: <campo> "<texto>" <motivo>".
template <class C>
std::string Nota(const std::string& quem, const std::string& linha, C campo, std::string_view motivo) {
    const auto& layout = [] {
        if constexpr (std::is_same_v<C, CampoProduto>) return kLayoutProdutos;
        else return kLayoutPartes;
    }();
    return quem + ": " + text::from_utf8(std::string(layout.Def(campo)->nome)) + " \"" +
           std::string(text::trim(Campo(linha, campo))) + "\" " + text::from_utf8(motivo);
}

// A whole number of a field of type T that is no fiscal value (a group, an address number, a
// phone): one the field cannot hold, or that is no number, is noted and the field left empty (0).
template <class T, class C>
T NumeroOuVazio(const std::string& linha, C campo, const std::string& quem, std::vector<std::string>& avisos) {
    if (const auto n = Inteiro(linha, campo, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()))
        return static_cast<T>(*n);
    avisos.push_back(Nota(quem, linha, campo, "não é um número que o campo comporte; o campo fica em branco."));
    return 0;
}

// ddmmyyyy: a calendar date, or none. Blank or zeros is no date; any other text that is no calendar
// date ("31022020", "00032020") is noted and read as no date, never as the nearest one.
std::int32_t Data(const std::string& linha, CampoProduto campo, const std::string& quem,
                  std::vector<std::string>& avisos) {
    const std::string d = Campo(linha, campo);
    if (text::blank(d) || std::string_view(text::trim(d)).find_first_not_of('0') == std::string_view::npos) return 0;
    const auto parte = [&](std::size_t de, std::size_t n) {
        const std::optional<Decimal> v = NumeroDoTexto(d.substr(de, n), 0);
        return v && v->sign() >= 0 ? static_cast<int>(v->to_integer()) : -1;
    };
    if (const std::optional<date::Day> dia = date::calendar(parte(4, 4), parte(2, 2), parte(0, 2))) return *dia;
    avisos.push_back(Nota(quem, linha, campo, "não é uma data do calendário; o produto fica sem essa data."));
    return 0;
}

// Opens the thread's objects of `tabelas` at the period's files until `abertas` goes (the look-ups
// the rows call read through them); the first failure.
data::Result Abre(shell::TabelasDoPeriodo& abertas, std::initializer_list<const data::TableDesc*> tabelas) {
    for (const data::TableDesc* t : tabelas)
        if (data::Result r = abertas.Abre(data::dictionary::file(*t)); !r.ok()) return r;
    return data::kNoError;
}

// A step that could not start: the failure with its cause, taken before the tables close.
ResultadoCadastro& Falhou(ResultadoCadastro& r, data::Result falha) {
    r.falha = falha;
    r.causa = CausaDaFalha(falha);
    return r;
}

// The last line's progress call, then the commit; a failed or stopped step is rolled back, the
// failure's cause taken first.
ResultadoCadastro Encerra(ResultadoCadastro& r, data::Transaction& tx, const ProgressoCadastro& progresso, long total) {
    if (r.ok() && r.linhas > 0 && progresso && !progresso(r.linhas, total)) r.interrompida = true;
    if (r.ok()) r.falha = tx.commit();
    if (!r.falha.ok()) r.causa = CausaDaFalha(r.falha);
    if (!r.ok() && tx.active()) (void)tx.rollback();
    return r;
}

}  // namespace

ResultadoCadastro ImportaProdutosNfe(const shell::EmpresaPeriodo& periodo, const std::string& arquivo, int intProdutos,
                                     bool entrada, const ProgressoCadastro& progresso) {
    ResultadoCadastro r;
    shell::TabelasDoPeriodo abertas(periodo);
    if (data::Result e = Abre(abertas, {&dictionary::Produtos(), &dictionary::ProdutosAliq()}); !e.ok())
        return Falhou(r, e);
    data::FileManager& pro = data::dictionary::file(dictionary::Produtos());
    data::FileManager& aliq = data::dictionary::file(dictionary::ProdutosAliq());
    auto& p = pro.rec<dictionary::ProdutosRec>();
    auto& a = aliq.rec<dictionary::ProdutosAliqRec>();
    data::Transaction tx({&pro, &aliq}, 1);
    if (data::Result e = tx.status(); !e.ok()) return Falhou(r, e);

    Decimal proximoCodigo(0), proximaAliquota(0);
    bool temCodigo = false, temAliquota = false;
    std::vector<std::string> linhas;
    if (data::Result e = LinhasDe(arquivo, linhas); !e.ok()) return Falhou(r, e);
    for (const std::string& linha : linhas) {
        if (r.linhas > 0 && progresso && !progresso(r.linhas, static_cast<long>(linhas.size()))) {
            r.interrompida = true;
            break;
        }
        ++r.linhas;
        const std::string texto(text::trim(Campo(linha, CampoProduto::CodigoInteiro)));
        // A blank code (spaces or tabs) names no product under either option: read as a nickname it
        // found a product registered by code (whose nickname is blank), and by code it made a
        // product 0. The line is listed and not registered.
        if (fiscal::SemProduto(texto)) {
            r.recusados.push_back(text::from_utf8("Produto das NF-e sem código (") +
                                  std::string(text::trim(Campo(linha, CampoProduto::Descricao))) +
                                  text::from_utf8("): o produto não foi cadastrado."));
            continue;
        }
        // A text that names no code (the product rule: a letter, an inner blank, a sign, more digits
        // than a product code holds) goes by nickname, as the items step then looks it up.
        const std::optional<shell::CodigoProduto> codigoLido = shell::CodigoProduto::DoTexto(texto);
        const bool porApelido = intProdutos != 0 || !codigoLido;
        // By code, a code of zero ("0", "000") names no product either: each such line wrote over
        // product 0 in turn. Listed and not registered; by nickname "0" is text.
        if (!porApelido && codigoLido->Zero()) {
            r.recusados.push_back(text::from_utf8("Produto das NF-e de código ") + texto + " (" +
                                  std::string(text::trim(Campo(linha, CampoProduto::Descricao))) +
                                  text::from_utf8("): o código zero não é de produto; o produto não foi cadastrado."));
            continue;
        }
        const std::string quem = text::from_utf8("Produto das NF-e ") + texto + " (" +
                                 std::string(text::trim(Campo(linha, CampoProduto::Descricao))) + ")";
        // The rate in hundredths of a percent, 0 to 100,00: a text that is no such rate names no rate
        // (it was read as 0 in silence). The product is listed and not registered, so no item is
        // imported against a rate the document never gave.
        const std::optional<long long> centesimos = Inteiro(linha, CampoProduto::Aliquota, 0, 10000);
        if (!centesimos) {
            r.recusados.push_back(Nota(quem, linha, CampoProduto::Aliquota,
                                       "não é uma alíquota de 0 a 100,00 (em centésimos); o produto não foi cadastrado."));
            continue;
        }
        // By the product rule's look-ups: a nickname never names a product 0 (it was rewritten, and
        // the items stored under it); the line is then a new product's.
        bool existe = false;
        switch (porApelido ? shell::LeProdutoPorApelido(pro, texto)
                           : shell::LeProdutoPorCodigo(pro, codigoLido->valor())) {
            case data::Lookup::found: existe = true; break;
            case data::Lookup::absent: break;
            case data::Lookup::failed: Falhou(r, data::failed_read()); break;
        }
        if (!r.falha.ok()) break;
        if (!existe) {
            pro.clear_record();
            if (porApelido) {
                if (!temCodigo) {
                    pro.clear_record();
                    p.Codigo = Decimal::from_string("99999999999999");
                    proximoCodigo = Decimal(1);
                    if (data::Result posto = pro.set_at(keys::PRO_KEY_CODIGO); !posto.ok()) {
                        Falhou(r, posto);
                        break;
                    }
                    const data::Result maior = pro.previous();
                    if (data::step(maior) == data::Step::failed) {
                        Falhou(r, maior);
                        break;
                    }
                    if (maior.ok()) proximoCodigo = static_cast<const Decimal&>(p.Codigo) + Decimal(1);
                    temCodigo = true;
                }
                // A code already taken is skipped: past the highest of 14 digits lie the products
                // registered with 15, and a line by code may have added the next one in this file.
                static const Decimal kMaiorCodigo = Decimal::from_string("999999999999999");
                // A code whose read fails is not free: the step stops there, the file named.
                bool livre = false;
                for (; proximoCodigo <= kMaiorCodigo; proximoCodigo = proximoCodigo + Decimal(1)) {
                    pro.clear_record();
                    p.Codigo = proximoCodigo;
                    switch (pro.get(keys::PRO_KEY_CODIGO)) {
                        case data::Lookup::found: continue;
                        case data::Lookup::absent: livre = true; break;
                        case data::Lookup::failed: Falhou(r, data::failed_read()); break;
                    }
                    if (livre || !r.falha.ok()) break;
                }
                if (!r.falha.ok()) break;
                pro.clear_record();
                // Past the largest code the field holds there is no new code: the product is listed
                // and not registered.
                if (proximoCodigo > kMaiorCodigo) {
                    r.recusados.push_back(
                        text::from_utf8("Produto das NF-e ") + texto + " (" +
                        std::string(text::trim(Campo(linha, CampoProduto::Descricao))) +
                        text::from_utf8("): não há código novo para este produto: o último código, " +
                                        kMaiorCodigo.to_string() +
                                        ", é o maior que o campo comporta; o produto não foi cadastrado."));
                    continue;
                }
                p.Codigo = proximoCodigo;
                proximoCodigo = proximoCodigo + Decimal(1);
                p.Apelido = texto;
            } else {
                p.Codigo = codigoLido->valor();
            }
        }
        const Decimal anterior = p.Alicota;  // the registered product's own rate (0 for a new one)
        p.Produtos = Campo(linha, CampoProduto::Descricao);
        p.Alicota = Decimal::from_scaled(*centesimos, 2);
        p.Medida = std::string(text::clip(Campo(linha, CampoProduto::Unidade)));
        p.DataInicio = Data(linha, CampoProduto::DataInicial, quem, r.avisos);
        p.DataFinal = Data(linha, CampoProduto::DataFinal, quem, r.avisos);
        p.NBM = Campo(linha, CampoProduto::Nbm);
        p.Grupo = NumeroOuVazio<std::uint16_t>(linha, CampoProduto::Grupo, quem, r.avisos);
        p.NCM = Campo(linha, CampoProduto::Ncm);
        p.MesImport = periodo.Inicio();
        if (r.falha = existe ? pro.put() : pro.add(); !r.falha.ok()) break;
        if (!existe) ++r.novos;
        // A blank rate is 0 as zeros are (what the reader writes for an item without a rate of its
        // own, CST 60), but no rate the file gave: the product is registered at 0 and it is said.
        if (text::blank(Campo(linha, CampoProduto::Aliquota)))
            r.avisos.push_back(Nota(quem, linha, CampoProduto::Aliquota,
                                    "está em branco; o produto foi cadastrado com a alíquota 0,00."));

        // Entries: the rate opens the history of a product that has none. A product with a history
        // keeps it (a row from 1900 would come before its own rows and give every month computed
        // again this rate); the entry items record their rate by the entry form's rule.
        const Decimal codigo = p.Codigo, aliquota = p.Alicota;
        if (!entrada || codigo <= Decimal(0) || aliquota <= Decimal(0)) continue;
        HistoricoNoDia h;
        if (r.falha = LeHistoricoNoDia(aliq, codigo, periodo.Inicio(), h); !r.falha.ok()) break;
        if (h.temLinha) {
            // Where no row covers the month (or its rate is 0) the history falls back on the
            // product's own rate, just written: the items would find their rate in force and
            // record nothing, where the same items typed compare with the rate the product had and
            // record it from the month. That row is recorded here, as the entry form records it.
            if (existe && (!h.cobre || h.aliquota.is_zero()) && anterior != aliquota) {
                if (r.falha = shell::AtualizaAliquotaProduto(periodo, codigo, periodo.Inicio(), aliquota); !r.falha.ok())
                    break;
                temAliquota = false;  // the next row's code follows the one just added
            }
            continue;
        }
        if (!temAliquota) {
            aliq.clear_record();
            proximaAliquota = Decimal(1);
            if (data::Result posto = aliq.set(keys::PALIQ_Key_Codigo); !posto.ok()) {
                Falhou(r, posto);
                break;
            }
            const data::Result maior = aliq.previous();
            if (data::step(maior) == data::Step::failed) {
                Falhou(r, maior);
                break;
            }
            if (maior.ok()) proximaAliquota = static_cast<const Decimal&>(a.CODIGO) + Decimal(1);
            temAliquota = true;
        }
        aliq.clear_record();
        a.CODIGO_PRODUTO = codigo;
        a.CODIGO = proximaAliquota;
        a.ALIQUOTA = aliquota;
        a.DATA_INICIAL = date::make(1900, 1, 1);
        proximaAliquota = proximaAliquota + Decimal(1);
        if (r.falha = aliq.add(); !r.falha.ok()) break;
    }
    return Encerra(r, tx, progresso, static_cast<long>(linhas.size()));
}

ResultadoCadastro ImportaFornecedoresNfe(const shell::EmpresaPeriodo& periodo, const std::string& arquivo,
                                         bool sobrescreve, const ProgressoCadastro& progresso) {
    ResultadoCadastro r;
    shell::TabelasDoPeriodo abertas(periodo);
    if (data::Result e = Abre(abertas, {&dictionary::ForCli(), &dictionary::Municipios()}); !e.ok())
        return Falhou(r, e);
    data::FileManager& forcli = data::dictionary::file(dictionary::ForCli());
    data::FileManager& mun = data::dictionary::file(dictionary::Municipios());
    auto& f = forcli.rec<dictionary::ForCliRec>();
    auto& m = mun.rec<dictionary::MunicipiosRec>();
    data::Transaction tx({&forcli}, 1);
    if (data::Result e = tx.status(); !e.ok()) return Falhou(r, e);

    std::uint32_t ultimo = 0;  // the last code handed out
    bool temProximo = false;
    std::vector<std::string> linhas;
    if (data::Result e = LinhasDe(arquivo, linhas); !e.ok()) return Falhou(r, e);
    for (const std::string& linha : linhas) {
        if (r.linhas > 0 && progresso && !progresso(r.linhas, static_cast<long>(linhas.size()))) {
            r.interrompida = true;
            break;
        }
        ++r.linhas;
        const std::string cnpj = Campo(linha, CampoParte::Cnpj), cpf = Campo(linha, CampoParte::Cpf), ie = Campo(linha, CampoParte::Ie);
        const std::optional<long long> kind = Inteiro(linha, CampoParte::Tipo, 1, 2);
        const std::string quem =
            text::from_utf8("Cliente/Fornecedor das NF-e ") + std::string(text::trim(Campo(linha, CampoParte::Nome))) +
            " (" + (kind == 2 ? "CPF " + std::string(text::trim(cpf)) : "CNPJ " + std::string(text::trim(cnpj))) + ")";
        // A kind of document other than 1 (CNPJ) or 2 (CPF) finds no partner: the line is skipped,
        // and said (it was skipped in silence, and a text that is no number read as kind 0).
        if (!kind) {
            r.avisos.push_back(Nota(quem, linha, CampoParte::Tipo,
                                    "não é 1 (CNPJ) nem 2 (CPF); o cliente/fornecedor não foi cadastrado."));
            continue;
        }
        const long long tipo = *kind;
        bool existe = false;
        forcli.clear_record();
        if (tipo == 1) {
            // The partner of the CNPJ by the partner rule (vorel/shell/documento_parceiro.h).
            const shell::ParceiroDoDocumento p = shell::ProcuraParceiro(forcli, cnpj, shell::CampoDocumento::Cnpj);
            if (r.falha = p.erro; !r.falha.ok()) break;
            existe = p.Encontrado();
        } else if (tipo == 2) {
            // One record per state registration of the CPF, zero-filled by the partner rule.
            const std::string numero = shell::LeDocumento(cpf, shell::CampoDocumento::Cpf).cpf;
            f.CPF = numero;
            data::Result posto = data::kNoError;
            if (!numero.empty() && (posto = forcli.set_at(forcli.key_number(keys::FOR_KEY_CPF), 1)).ok()) {
                data::ReadOn lendo(forcli);
                while (lendo.next() && std::string(f.CPF.clipped()) == numero) {
                    // The registrations as the state-registration rule reads them: "110.042.490.114"
                    // registered is the NF-e's "110042490114".
                    if (f.Inativo == 0 && shell::MesmaInscricao(f.InscricaoEstadual.value(), ie)) {
                        existe = true;
                        break;
                    }
                }
                if (lendo.failed()) {
                    Falhou(r, lendo.failure());
                    break;
                }
            }
            if (!posto.ok()) {
                Falhou(r, posto);
                break;
            }
        }
        if (existe && !sobrescreve) continue;
        if (!existe) {
            if (!temProximo) {
                forcli.clear_record();
                if (data::Result posto = forcli.set(keys::FOR_KEY_CODIGO); !posto.ok()) {
                    Falhou(r, posto);
                    break;
                }
                const data::Result maior = forcli.previous();
                if (data::step(maior) == data::Step::failed) {
                    Falhou(r, maior);
                    break;
                }
                if (maior.ok()) ultimo = f.Codigo;
                temProximo = true;
            }
            // Past the largest code the field holds there is no new code (it would wrap to 0 and
            // meet the register's first partners): the partner is listed and not registered.
            if (ultimo == std::numeric_limits<std::uint32_t>::max()) {
                const std::string documento = tipo == 1 ? "CNPJ " + shell::MascaraCnpj(text::trim(cnpj))
                                                        : "CPF " + std::string(text::trim(cpf));
                r.recusados.push_back(
                    text::from_utf8("Cliente/Fornecedor das NF-e ") + std::string(text::trim(Campo(linha, CampoParte::Nome))) +
                    " (" + documento + text::from_utf8(
                        "): não há código novo para este cliente/fornecedor: o último código, " + std::to_string(ultimo) +
                        ", é o maior que o campo comporta; o cliente/fornecedor não foi cadastrado."));
                continue;
            }
            forcli.clear_record();
            f.Codigo = ++ultimo;
        }
        f.SeuCodigo = NumeroOuVazio<std::int32_t>(linha, CampoParte::Codigo, quem, r.avisos);
        f.Nome = Campo(linha, CampoParte::Nome);
        f.Endereco = Campo(linha, CampoParte::Endereco);
        f.Numero = NumeroOuVazio<std::uint32_t>(linha, CampoParte::Numero, quem, r.avisos);
        f.Complemento = Campo(linha, CampoParte::Complemento);
        f.Bairro = Campo(linha, CampoParte::Bairro);
        f.Cidade = Campo(linha, CampoParte::Cidade);
        f.Estado = Campo(linha, CampoParte::Uf);
        f.Cep = NumeroOuVazio<std::uint32_t>(linha, CampoParte::Cep, quem, r.avisos);
        f.DDD = NumeroOuVazio<std::uint16_t>(linha, CampoParte::Ddd, quem, r.avisos);
        f.Telefone = NumeroOuVazio<std::uint32_t>(linha, CampoParte::Telefone, quem, r.avisos);
        f.TipoInscricao = static_cast<std::uint8_t>(tipo);
        f.CGC = cnpj;
        f.CPF = cpf;
        f.InscricaoEstadual = ie;
        f.Clientes = 1;
        const std::string cidade(text::clip(f.Cidade.value()));
        const std::string uf(text::clip(f.Estado.value()));
        if (!cidade.empty() && !uf.empty()) {
            mun.clear_record();
            m.ESTADO = uf;
            m.NOME_DOS = text::upper(shell::RetiraAcentos(cidade));
            // The municipality's own spelling when registered; a failed read stops the step.
            switch (mun.get(keys::MUN_KEY_NOME_MAIUS)) {
                case data::Lookup::found: f.Cidade = std::string(text::clip(m.NOME.value())); break;
                case data::Lookup::absent: break;
                case data::Lookup::failed: Falhou(r, data::failed_read()); break;
            }
            if (!r.falha.ok()) break;
        }
        if (r.falha = existe ? forcli.put() : forcli.add(); !r.falha.ok()) break;
        if (!existe) ++r.novos;
    }
    return Encerra(r, tx, progresso, static_cast<long>(linhas.size()));
}

}  // namespace vorel::integration
