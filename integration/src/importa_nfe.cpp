// The NF-e items step: the month question over the reader's item file, the fixed NF-e layouts, and
// the imports that gather the items of one invoice, CFO and product and replace an item imported
// before.
#include "vorel/integration/importa_nfe.h"

#include <optional>
#include <set>
#include <system_error>

#include "vorel/core/date.h"
#include "vorel/core/decimal.h"

#include "vorel/core/file_error.h"
#include "vorel/core/new_file.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/error.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/run_leftovers.h"

namespace vorel::integration {

namespace keys = dictionary::keys;

namespace {

// A whole number of an item line's date field; nullopt when it holds anything but digits and blanks.
std::optional<int> ParteDaData(const std::string& linha, Posicao p) {
    const std::optional<Decimal> n = NumeroDoTexto(CortaCampo(linha, p), 0);
    if (!n || n->sign() < 0 || *n > Decimal(9999)) return std::nullopt;
    return static_cast<int>(n->to_integer());
}

// The calendar date of an item line's day, month and year; none when it is blank or off the calendar.
std::optional<date::Day> DataDaLinha(const std::string& linha) {
    const std::optional<int> dia = ParteDaData(linha, kLayoutItensEntrada[CampoItem::Dia]),
                             mes = ParteDaData(linha, kLayoutItensEntrada[CampoItem::Mes]),
                             ano = ParteDaData(linha, kLayoutItensEntrada[CampoItem::Ano]);
    if (!dia || !mes || !ano) return std::nullopt;
    return date::calendar(*ano, *mes, *dia);
}

}  // namespace

ItensPreparados PreparaItensNfe(SentidoNfe sentido, const std::string& origem, const std::string& destino, int mes,
                                int ano, const PerguntaMesNfe& pergunta, const PessoaNfe& pessoa) {
    const LayoutNfe<CampoItem>& layout = LayoutItens(sentido);
    constexpr Posicao kDia = kLayoutItensEntrada[CampoItem::Dia], kMes = kLayoutItensEntrada[CampoItem::Mes],
                      kAno = kLayoutItensEntrada[CampoItem::Ano], kParceiro = kLayoutItensEntrada[CampoItem::Parceiro];
    static_assert(kMes.inicio == kLayoutItensSaida[CampoItem::Mes].inicio &&
                  kParceiro.fim == kLayoutItensSaida[CampoItem::Parceiro].fim);
    ItensPreparados r;
    // The copy is made new (new_file.h): written beside its name, listed among the run's leftovers,
    // and put in place whole; until then the file at its name (the last import's copy) stays.
    const std::string nome = text::to_utf8(files::to_display_path(destino));
    files::NewFile out;
    if (std::error_code ec = out.open(files::resolve(destino), {.notes = shell::NotasDaExecucao()})) {
        r.falha = "não foi possível criar " + nome + ": " + files::cause(ec);
        return r;
    }
    const std::string primeiro = "01" + text::zero_fill(mes, 2) + text::zero_fill(ano, 4);
    const data::Result lido = LeLinhasNfe(origem, [&](std::string& linha) {
        if (out.stream().bad()) return false;
        ++r.linhas;
        // Only a calendar date of another month is asked about. A date off the calendar (31/02/2016,
        // 00/03/2016) dates nothing: it is never moved to a date it was not given, and the read
        // stops at it as at a line without a date.
        const std::optional<date::Day> diaDaLinha = DataDaLinha(linha);
        const int mesLinha = diaDaLinha ? date::month(*diaDaLinha) : 0;
        if (mesLinha != 0 && mesLinha != mes) {
            const std::string d1 = CortaCampo(linha, kDia) + "/" + CortaCampo(linha, kMes) + "/" + CortaCampo(linha, kAno);
            const std::string d2 = "01/" + text::zero_fill(mes, 2) + "/" + text::zero_fill(ano, 4);
            const std::string numero = std::to_string(std::atol(CortaCampo(linha, layout[CampoItem::Numero]).c_str()));
            if (!pergunta(text::from_utf8("Mês da NFe diferente(") + d1 +
                          text::from_utf8("). Deseja lançar no mês selecionado(") + d2 + text::from_utf8(") a NF de número ") +
                          numero + " ??")) {
                ++r.descartadas;
                return true;
            }
            linha.replace(kDia.inicio - 1, kAno.fim - kDia.inicio + 1, primeiro);
        }
        // A CPF sits in the last 11 columns of the partner's, behind zeros.
        const std::size_t largura = kParceiro.fim - kParceiro.inicio + 1;
        if (pessoa && linha.size() >= largura && linha.compare(0, largura - 11, std::string(largura - 11, '0')) == 0 &&
            pessoa(linha.substr(largura - 11, 11)))
            linha.replace(0, largura, text::pad("0", largura));
        out.stream() << linha << "\r\n";
        r.linhasDoArquivo.push_back(r.linhas);
        return true;
    });
    // A reader's file that is there and cannot be read is no file without notes: the copy of what
    // was read before the failure is not put in place.
    if (!lido.ok()) {
        r.falha = "não foi possível ler o arquivo das notas: " + text::to_utf8(data::describe(data::last_error()));
        return r;
    }
    // Nothing is read from a copy that was not written whole.
    if (std::error_code ec = out.commit()) r.falha = "falha ao gravar " + nome + ": " + files::cause(ec);
    return r;
}

std::string AvisoItemSemData(const ItensPreparados& q, const ResultadoLeitura& r, const std::string& arquivo) {
    // The read stops at the line it names (its count); the copy lacks the lines the user dropped.
    const long copia = r.linhas;
    const long linha = copia >= 1 && static_cast<std::size_t>(copia) <= q.linhasDoArquivo.size()
                           ? q.linhasDoArquivo[static_cast<std::size_t>(copia - 1)]
                           : copia;
    const std::string porque = r.dataForaDoCalendario.empty()
                                   ? " não tem data"
                                   : " tem a data " + text::to_utf8(r.dataForaDoCalendario) +
                                         ", que não é uma data do calendário";
    return "Não será possivel importar a nota de número " + TextoNumero(r.notaMesDiferente) +
           " possui a Data com mês diferente ao selecionado!!! A linha " + std::to_string(linha) + " de " + arquivo +
           porque + ": nenhuma nota do mês foi importada.";
}

PessoasRegistradas::PessoasRegistradas(const shell::EmpresaPeriodo& periodo)
    : tabelas_(std::make_unique<shell::TabelasDoPeriodo>(periodo)), forcli_(tabelas_->Abre(dictionary::ForCli())) {
    if (!forcli_.aberta.ok()) falha_ = "Abrindo os clientes/fornecedores: " + text::to_utf8(data::describe(data::last_error()));
}

PessoasRegistradas::~PessoasRegistradas() = default;

bool PessoasRegistradas::operator()(const std::string& cpf) {
    if (!falha_.empty()) return false;
    auto& f = forcli_.f.rec<dictionary::ForCliRec>();
    forcli_.f.clear_record();
    f.CPF = cpf;
    f.Inativo = 0;
    switch (forcli_.f.get(keys::FOR_KEY_CPF)) {
        case data::Lookup::found: return f.TipoInscricao == 2;
        case data::Lookup::absent: return false;
        case data::Lookup::failed:
            falha_ = "Lendo os clientes/fornecedores: " + text::to_utf8(data::describe(data::last_error()));
            return false;
    }
    return false;
}

namespace {

// The target's cursor at the items of the staged record's date, number, series, CFO and product.
template <class Rec, class Chave>
data::Result NaChave(data::FileManager& f, data::KeyName chave, const Rec& novo, Chave copia) {
    f.clear_record();
    copia(f.rec<Rec>(), novo);
    return f.set_within(chave, 5);
}

// The item this import wrote of the staged record's invoice, CFO and product, into the target's
// buffer (the current record): found; absent when the target holds none, or only items of an
// earlier import or typed ones; failed, the file named.
template <class Rec, class Chave>
data::Lookup ItemDestaImportacao(data::FileManager& f, data::KeyName chave, const Rec& novo, Chave copia,
                                 const std::set<std::int64_t>& gravados) {
    if (!NaChave(f, chave, novo, copia).ok()) return data::Lookup::failed;
    data::ReadOn lendo(f);
    while (lendo.next())
        if (gravados.count(f.position().id)) return data::Lookup::found;
    if (!lendo.failed()) return data::Lookup::absent;
    (void)lendo.failure();  // the thread's last error names the file again
    return data::Lookup::failed;
}

// Removes the target's item of the staged record's date, number, series, CFO and product, if any.
template <class Rec, class Chave>
data::Result RemoveAnterior(const data::TableDesc& tabela, data::KeyName chave, const Rec& novo, Chave copia) {
    data::FileManager& f = data::dictionary::file(tabela);
    auto& rec = f.rec<Rec>();
    f.clear_record();
    copia(rec, novo);
    switch (f.get(chave)) {
        case data::Lookup::found: return f.remove();
        case data::Lookup::absent: return data::kNoError;
        case data::Lookup::failed: return data::failed_read();  // the import stops, the file named
    }
    return data::failed_read();
}

// `campo` + `mais` into `campo` when the sum fits it; false (the field as it was) when it does not.
template <int D, int P>
bool Soma(DecimalField<D, P>& campo, const Decimal& mais) {
    const Decimal soma = static_cast<const Decimal&>(campo) + mais;
    if (!soma.fits(D, P)) return false;
    campo = soma;
    return true;
}

// The ICMS rule on an item gathered: an ICMS above 0 that is not base x rate becomes base x rate.
template <int D, int P>
void RegraIcms(DecimalField<D, P>& icms, const Decimal& base, const Decimal& aliquota) {
    const Decimal calculado = base * aliquota / Decimal(100);
    const Decimal& lido = icms;
    if (lido > Decimal(0) && calculado != lido && calculado.fits(D, P)) icms = calculado;
}

// What the list says of an item added to the one of its invoice, CFO and product: the item's product
// and CFO in the invoice ("Nota Fiscal de número 77, produto 1235, CFO 1910").
std::string ItemDaNota(std::uint32_t numero, const Decimal& produto, int cfo) {
    return "Nota Fiscal de número " + TextoNumero(numero) + ", produto " + produto.to_fixed(0) + ", CFO " +
           std::to_string(cfo);
}

// A sum past its field: the import stops, the field and the value named (UTF-8 `oque`).
data::Result NaoCabe(const data::FileManager& f, const std::string& oque, std::string_view campo, const Decimal& a,
                     const Decimal& b, int casas) {
    return data::set_error(data::kBadValue, f.file_name(),
                           text::from_utf8(oque + ": a soma dos itens, " + (a + b).to_fixed(casas, ',') +
                                           ", não cabe no campo " + std::string(campo) +
                                           "; nenhuma nota foi importada."));
}

// The note of an item added to another of its invoice, CFO and product whose rate or batch (clipped,
// Windows-1252) differs: the first one's kept (UTF-8; empty when both are the same).
std::string Diferencas(const std::string& oque, const Decimal& aliquota, const Decimal& outraAliquota,
                       std::string_view lote, std::string_view outroLote) {
    std::string nota;
    if (aliquota != outraAliquota)
        nota = oque + ": itens de alíquota " + aliquota.to_fixed(3, ',') + " e " + outraAliquota.to_fixed(3, ',') +
               " somados num lançamento com a alíquota do primeiro.";
    if (lote != outroLote)
        nota += (nota.empty() ? oque + ": itens" : " Itens") + std::string(" de lote \"") + text::to_utf8(lote) +
                "\" e \"" + text::to_utf8(outroLote) + "\" somados num lançamento com o lote do primeiro.";
    return nota;
}

void ChaveEntrada(dictionary::EntradaVorelRec& e, const dictionary::EntradaVorelRec& s) {
    e.DataEmissao = s.DataEmissao;
    e.Numero = s.Numero;
    e.Serie = s.Serie;
    e.CFO = s.CFO;
    e.CodMercadoria = s.CodMercadoria;
}

void ChaveSaida(dictionary::SaidaVorelRec& e, const dictionary::SaidaVorelRec& s) {
    e.DataSaida = s.DataSaida;
    e.Numero = s.Numero;
    e.Serie = s.Serie;
    e.CFO = s.CFO;
    e.CodMercadoria = s.CodMercadoria;
}

}  // namespace

data::Result ImportacaoNfeEntradas::ComecaImportacao() {
    gravados_.clear();
    return ImportacaoEntradas::ComecaImportacao();
}

data::Result ImportacaoNfeEntradas::ImportaRegistro(int mesImpor) {
    using Rec = dictionary::EntradaVorelRec;
    data::FileManager& ent = data::dictionary::file(dictionary::EntradaVorel());
    const Rec& s = staging().rec<Rec>();
    switch (ItemDestaImportacao(ent, keys::ENT_KEY_DATANUMSERIECFOPROD, s, ChaveEntrada, gravados_)) {
        case data::Lookup::found: {
            // The item written of this invoice, CFO and product takes this one in (its links, batch
            // and rate history are the first one's).
            Rec& e = ent.rec<Rec>();
            const std::string oque = ItemDaNota(s.Numero, s.CodMercadoria, s.CFO);
            if (!Soma(e.Quantidade, s.Quantidade))
                return NaoCabe(ent, oque, "Quantidade", e.Quantidade, s.Quantidade, 3);
            if (!Soma(e.BaseICMS, s.BaseICMS)) return NaoCabe(ent, oque, "Base ICMS", e.BaseICMS, s.BaseICMS, 2);
            if (!Soma(e.ValorICMS, s.ValorICMS)) return NaoCabe(ent, oque, "Valor ICMS", e.ValorICMS, s.ValorICMS, 2);
            if (!Soma(e.BaseICMSPropria, s.BaseICMSPropria))
                return NaoCabe(ent, oque, "Base ICMS Própria", e.BaseICMSPropria, s.BaseICMSPropria, 2);
            RegraIcms(e.ValorICMS, e.BaseICMS, e.Aliquota);
            if (const std::string nota = Diferencas(oque, e.Aliquota, s.Aliquota, e.Lote.clipped(), s.Lote.clipped());
                !nota.empty())
                AvisaImportacao(text::from_utf8(nota));
            NaoContaImportacao();  // one entry, counted once
            return ent.put();
        }
        case data::Lookup::absent: break;
        case data::Lookup::failed: return data::failed_read();
    }
    // The first item of its invoice, CFO and product replaces the one an earlier import wrote.
    if (data::Result r = RemoveAnterior(dictionary::EntradaVorel(), keys::ENT_KEY_DATANUMSERIECFOPROD, s, ChaveEntrada);
        !r.ok())
        return r;
    if (data::Result r = ImportacaoEntradas::ImportaRegistro(mesImpor); !r.ok()) return r;
    gravados_.insert(ent.position().id);  // the entry just added
    return data::kNoError;
}

data::Result ImportacaoNfeSaidas::ComecaImportacao() {
    gravados_.clear();
    return ImportacaoSaidas::ComecaImportacao();
}

data::Result ImportacaoNfeSaidas::ImportaRegistro(int mesImpor) {
    using Rec = dictionary::SaidaVorelRec;
    data::FileManager& sai = data::dictionary::file(dictionary::SaidaVorel());
    const Rec& s = staging().rec<Rec>();
    switch (ItemDestaImportacao(sai, keys::SAI_KEY_DATANUMSERIECFOPROD, s, ChaveSaida, gravados_)) {
        case data::Lookup::found: {
            Rec& e = sai.rec<Rec>();
            const std::string oque = ItemDaNota(s.Numero, s.CodMercadoria, s.CFO);
            if (!Soma(e.Quantidade, s.Quantidade))
                return NaoCabe(sai, oque, "Quantidade", e.Quantidade, s.Quantidade, 3);
            if (!Soma(e.BaseCalculo, s.BaseCalculo))
                return NaoCabe(sai, oque, "Base Cálculo", e.BaseCalculo, s.BaseCalculo, 2);
            if (!Soma(e.ICMS, s.ICMS)) return NaoCabe(sai, oque, "ICMS", e.ICMS, s.ICMS, 2);
            if (!Soma(e.BaseAntReducao, s.BaseAntReducao))
                return NaoCabe(sai, oque, "Base Antes da Redução", e.BaseAntReducao, s.BaseAntReducao, 2);
            RegraIcms(e.ICMS, e.BaseCalculo, e.Alicota);
            if (const std::string nota = Diferencas(oque, e.Alicota, s.Alicota, e.Lote.clipped(), s.Lote.clipped());
                !nota.empty())
                AvisaImportacao(text::from_utf8(nota));
            NaoContaImportacao();
            return sai.put();
        }
        case data::Lookup::absent: break;
        case data::Lookup::failed: return data::failed_read();
    }
    if (data::Result r = RemoveAnterior(dictionary::SaidaVorel(), keys::SAI_KEY_DATANUMSERIECFOPROD, s, ChaveSaida);
        !r.ok())
        return r;
    if (data::Result r = ImportacaoSaidas::ImportaRegistro(mesImpor); !r.ok()) return r;
    gravados_.insert(sai.position().id);  // the exit just added
    return data::kNoError;
}

}  // namespace vorel::integration
