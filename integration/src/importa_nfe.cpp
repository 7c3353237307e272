// The NF-e items step: the month question over the reader's item file, the fixed NF-e layouts, and
// the imports that replace an item imported before.
#include "vorel/integration/importa_nfe.h"

#include <optional>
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

}  // namespace

data::Result ImportacaoNfeEntradas::ImportaRegistro(int mesImpor) {
    using Rec = dictionary::EntradaVorelRec;
    data::Result r = RemoveAnterior(dictionary::EntradaVorel(), keys::ENT_KEY_DATANUMSERIECFOPROD,
                                    staging().rec<Rec>(), [](Rec& e, const Rec& s) {
                                        e.DataEmissao = s.DataEmissao;
                                        e.Numero = s.Numero;
                                        e.Serie = s.Serie;
                                        e.CFO = s.CFO;
                                        e.CodMercadoria = s.CodMercadoria;
                                    });
    return r.ok() ? ImportacaoEntradas::ImportaRegistro(mesImpor) : r;
}

data::Result ImportacaoNfeSaidas::ImportaRegistro(int mesImpor) {
    using Rec = dictionary::SaidaVorelRec;
    data::Result r = RemoveAnterior(dictionary::SaidaVorel(), keys::SAI_KEY_DATANUMSERIECFOPROD,
                                    staging().rec<Rec>(), [](Rec& e, const Rec& s) {
                                        e.DataSaida = s.DataSaida;
                                        e.Numero = s.Numero;
                                        e.Serie = s.Serie;
                                        e.CFO = s.CFO;
                                        e.CodMercadoria = s.CodMercadoria;
                                    });
    return r.ok() ? ImportacaoSaidas::ImportaRegistro(mesImpor) : r;
}

}  // namespace vorel::integration
