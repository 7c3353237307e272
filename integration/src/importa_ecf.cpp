// The cash-register import's mapping, checks and import phase.
#include "vorel/integration/importa_ecf.h"

#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/text_dates.h"
#include "vorel/integration/layout_catalogue.h"
#include "vorel/shell/codigo_produto.h"

namespace vorel::integration {

namespace {

namespace keys = dictionary::keys;
using dictionary::AnaliticoICMSRec;
using dictionary::LancICMSEletronicoRec;
using dictionary::MovMaqRegistradoraRec;

// Reads one month of cash-register records from three text files (master, analytic and daily) into
// staging files, checks each line, then writes the staged records into the target files.
// LeituraMestre reads master lines and checks each machine against the ICMSEletronica register.
// Two LeituraDetalhe runs, one analytic and one daily, check each of their lines against the
// master's staging file, so the master must be read first. ImportacaoECF opens, reads and closes
// the three runs in the order master, analytic, daily, and empties the files already read when a
// later one fails. Junta lets the master's TerminaImportacao copy the detail records inside the
// master's import. Grava writes one staged record, replacing any stored record with the same key.
constexpr int kCampos = 15;

// The message is built in UTF-8 and converted back with from_utf8 before it is recorded on the
// line.
void Lista(const LinhaImportada& l, const std::string& utf8) { l.Lista(text::from_utf8(utf8)); }

// Turns a stored text date into a day, then into display text.
std::string Data(std::string_view texto) { return TextoData(dictionary::DiaDoTexto(texto)); }

// The staged record into its target, by the target's unique key: replaced when the key is stored.
template <class Rec>
data::Result Grava(const Rec& preparado, const data::TableDesc& alvo, data::KeyName chave, int mesImpor) {
    data::FileManager& f = data::dictionary::file(alvo);
    auto& r = f.rec<Rec>();
    // The staged fields are copied in first, so the key fields are in the buffer when the look-up
    // runs.
    r = preparado;
    // A read that fails stops the import (never a second record beside one unread).
    bool achou = false;
    switch (f.get(chave)) {
        case data::Lookup::found: achou = true; break;
        case data::Lookup::absent: break;
        case data::Lookup::failed: return data::failed_read();
    }
    // A found look-up loads the stored record over the buffer, so the staged values are copied
    // again. The write then carries the staged record, not the stored one.
    r = preparado;
    // Set after the copy, so the staged record's own MesImpor cannot override the month being
    // imported.
    r.MesImpor = mesImpor;
    // An existing key is updated in place. A new key is added.
    return achou ? f.put() : f.add();
}

}  // namespace

// --- master ---

LeituraMestre::LeituraMestre()
    : ImportacaoTexto(kTipoMestre, kCampos,
                      {dictionary::LancICMSEletronico0(),
                       {&dictionary::ICMSEletronica()},
                       {&dictionary::LancICMSEletronico(), &dictionary::AnaliticoICMS(), &dictionary::MovMaqRegistradora(),
                        &dictionary::SaldosVorel()},
                       keys::LAN_KEY_CODIGO}) {}

// Fields 1 to 3 are day, month and year. Field 4 is the machine code, 5 and 6 are the first and
// last coupon, 7 is the reduction counter, and 8 and 9 are the totals, each with two decimals. The
// month read goes into mes_ and the selected month into mesTrabalho_, so DepoisDeAdicionar can
// compare them.
ImportacaoTexto::DadosLinha LeituraMestre::PreencheLinha(LinhaImportada& l, const OpcoesLeitura& o) {
    auto& m = staging().rec<LancICMSEletronicoRec>();
    int dia = 0, ano = 0;
    const date::Day data = l.Data(1, 2, 3, dia, mes_, ano);
    m.DataEmissao = dictionary::DataComoTexto(data);
    m.Codigo = l.Inteiro<std::int16_t>(4);
    m.InicialCupom = l.Inteiro<std::int32_t>(5);
    m.FinalCupom = l.Inteiro<std::int32_t>(6);
    m.ContReducao = l.Inteiro<std::int32_t>(7);
    l.Valor(m.GTInicio, 8, 2);
    l.Valor(m.GTFinal, 9, 2);
    mesTrabalho_ = o.mes;
    return {.mes = mes_, .numero = static_cast<std::uint32_t>(l.numero()), .data = data};
}

// Runs on a line already staged. The checks below only list a message, so a failed check leaves
// the line staged. Only a failed register read returns an error.
data::Result LeituraMestre::DepoisDeAdicionar(LinhaImportada& l) {
    const auto& m = staging().rec<LancICMSEletronicoRec>();
    const std::string n = "Mestre Linha " + std::to_string(l.numero());
    const std::string dia = " Lançamento Mestre do dia " + Data(m.DataEmissao.value());
    data::FileManager& icm = data::dictionary::file(dictionary::ICMSEletronica());
    // Cleared so that no field left from an earlier look-up becomes part of the key.
    icm.clear_record();
    icm.rec<dictionary::ICMSEletronicaRec>().Codigo = m.Codigo;
    switch (icm.get(keys::ICM_KEY_NUMERO)) {
        case data::Lookup::found: break;
        case data::Lookup::absent: Lista(l, n + dia + " possui o Código da Máquinas Registradora inválido."); break;
        case data::Lookup::failed: return data::failed_read();  // the read stops, the file named
    }
    // For example, a line dated in month 3 while month 4 is selected is listed.
    if (mes_ != mesTrabalho_)
        Lista(l, n + " O Arquivo Mestre possui lançamentos com data diferente do Mês selecionado.");
    if (m.InicialCupom > m.FinalCupom) Lista(l, n + dia + " possui Cupom Inicial Maior do que o Cupom Final.");
    // A coupon or total range that runs backwards is listed without changing the staged values.
    if (m.GTInicio.value() > m.GTFinal.value()) Lista(l, n + dia + " possui GT Inicial Maior do que o GT Final.");
    return data::kNoError;
}

data::Result LeituraMestre::ImportaRegistro(int mesImpor) {
    return Grava(staging().rec<LancICMSEletronicoRec>(), dictionary::LancICMSEletronico(), keys::LAN_KEY_CODIGO,
                 mesImpor);
}

// analitico_ and diario_ are set by Junta and skipped when null. Each detail run copies its staged
// records and then writes its marks. The loop stops on the first error, or as soon as the user
// interrupts; an interruption can return a result that is still ok.
data::Result LeituraMestre::TerminaImportacao(int mesImpor, const Progresso& progresso, long& feitos,
                                              bool& interrompida) {
    // The analytic and daily records go in the master's transaction: the month is all there or not.
    for (ImportacaoTexto* run : {analitico_, diario_}) {
        if (!run) continue;
        if (data::Result r = run->CopiaPreparados(mesImpor, progresso, feitos, interrompida); !r.ok() || interrompida)
            return r;
        if (data::Result r = run->GravaMarcas(); !r.ok()) return r;
    }
    return data::kNoError;
}

// --- analytic and daily ---

LeituraDetalhe::LeituraDetalhe(bool diario, data::FileManager& mestre)
    : ImportacaoTexto(diario ? kTipoDiario : kTipoAnalitico, kCampos,
                      {diario ? dictionary::MovMaqRegistradora0() : dictionary::AnaliticoICMS0(),
                       diario ? std::vector<const data::TableDesc*>{&dictionary::Produtos()}
                              : std::vector<const data::TableDesc*>{},
                       {diario ? &dictionary::MovMaqRegistradora() : &dictionary::AnaliticoICMS()},
                       diario ? keys::MMR_KEY_CODIGO : keys::ANA_KEY_ALICOTA}),
      diario_(diario),
      mestre_(mestre) {}

// Analytic lines: field 4 is the machine code, 5 the rate as text, 6 the total with two decimals.
// Daily lines: field 5 is the product text, 6 the quantity with three decimals, 7 the base, 8 the
// ICMS value and 9 the rate. Both kinds take the date from fields 1 to 3.
ImportacaoTexto::DadosLinha LeituraDetalhe::PreencheLinha(LinhaImportada& l, const OpcoesLeitura& o) {
    mesTrabalho_ = o.mes;
    int dia = 0, ano = 0;
    const date::Day data = l.Data(1, 2, 3, dia, mes_, ano);
    const DadosLinha d{.mes = mes_, .numero = static_cast<std::uint32_t>(l.numero()), .data = data};
    if (!diario_) {
        auto& a = staging().rec<AnaliticoICMSRec>();
        a.DataEmissao = dictionary::DataComoTexto(data);
        a.Codigo = l.Inteiro<std::int16_t>(4);
        a.Aliquota = l.Texto(5);
        l.Valor(a.Totalizador, 6, 2);
        return d;
    }
    auto& m = staging().rec<MovMaqRegistradoraRec>();
    m.DataEmissao = dictionary::DataComoTexto(data);
    m.Codigo = l.Inteiro<std::int16_t>(4);
    // The product by the code the text names, by the text as a nickname (blanks kept), by the code's
    // 20 digits; a text that names no code (a letter, a sign, an inner blank) is a nickname only.
    std::string texto = l.Texto(5);
    // A longer text keeps only its first 20 characters; for example, 25 characters become 20.
    if (texto.size() > 20) texto.resize(20);
    const std::optional<shell::CodigoProduto> codigo = shell::CodigoProduto::DoTexto(texto);
    // The value of the code, or 0 when the text names no code.
    const Decimal numero = codigo ? codigo->valor() : Decimal(0);
    Decimal produto;
    // A utiliza of 2 passes mode 2. Any other value passes mode 1.
    switch (produtos_.Busca(texto, Decimal(0), o.utiliza == 2 ? 2 : 1, produto)) {
        case data::Lookup::found:
            m.CodMercadoria = produto;
            // The first look-up of a product in a read finds it in the register's buffer.
            aliquotas_.try_emplace(produto,
                                   data::dictionary::file(dictionary::Produtos()).rec<dictionary::ProdutosRec>().Alicota);
            break;
        case data::Lookup::absent:
            // The line stays staged with the numeric code, which is 0 when the text named none,
            // and a message is listed.
            m.CodMercadoria = numero;
            // The code read, or the text as it stands when it names none.
            Lista(l, "Diario Linha " + std::to_string(l.numero()) + " O produtos " +
                         (codigo ? numero.to_fixed(0) : text::to_utf8(text::trim(texto))) +
                         " do Lançamento Diário do dia " + TextoData(data) + " não está cadastrado.");
            break;
        // The month is returned together with the failure, so the caller still receives mes_.
        case data::Lookup::failed: return {.mes = mes_, .falha = data::failed_read()};  // a register unread
    }
    l.Valor(m.Quantidade, 6, 3);
    l.Valor(m.BaseCalculo, 7, 2);
    l.Valor(m.ValorICMS, 8, 2);
    m.Aliquota = l.Texto(9);
    return d;
}

// Looks the code, closing number and date up in the master's staging file. That file holds the
// master lines read in this run, not the stored ones. clear_record blanks every field that is not
// part of this key.
data::Lookup LeituraDetalhe::TemMestre(std::int16_t codigo, std::uint8_t fechamento, const std::string& data) {
    auto& m = mestre_.rec<LancICMSEletronicoRec>();
    mestre_.clear_record();
    m.Codigo = codigo;
    m.Fechamento = fechamento;
    m.DataEmissao = data;
    return mestre_.get(dictionary::LancICMSEletronico().key_index(keys::LAN_KEY_CODIGO));
}

// Both branches only list missing masters and lines from another month. A failed look-up stops the
// read.
data::Result LeituraDetalhe::DepoisDeAdicionar(LinhaImportada& l) {
    const std::string n = std::to_string(l.numero());
    if (!diario_) {
        const auto& a = staging().rec<AnaliticoICMSRec>();
        switch (TemMestre(a.Codigo, a.Fechamento, std::string(a.DataEmissao.value()))) {
            case data::Lookup::found: break;
            case data::Lookup::absent:
                Lista(l, "Analitico Linha " + n + " Não existe Lançamento Mestre para o Lançamento Analítico do dia " +
                             Data(a.DataEmissao.value()) + ", ECF número " + std::to_string(a.Codigo) + " fechamento " +
                             std::to_string(a.Fechamento));
                break;
            case data::Lookup::failed: return data::failed_read();  // the read stops, the file named
        }
        if (mes_ != mesTrabalho_)
            Lista(l, "Analitico Linha " + n + " O arquivo Analítico possui lançamentos com data diferente a selecionada.");
        return data::kNoError;
    }
    const auto& m = staging().rec<MovMaqRegistradoraRec>();
    switch (TemMestre(m.Codigo, m.Fechamento, std::string(m.DataEmissao.value()))) {
        case data::Lookup::found: break;
        case data::Lookup::absent:
            Lista(l, "Diario Linha " + n + " Não existe Lançamento Mestre para o Lançamento Diário do dia " +
                         Data(m.DataEmissao.value()) + " ECF " + std::to_string(m.Codigo));
            break;
        case data::Lookup::failed: return data::failed_read();
    }
    if (mes_ != mesTrabalho_)
        Lista(l, "Diario Linha " + n + " O arquivo Diário possui lançamentos com data diferente a selecionada.");
    return data::kNoError;
}

// A daily record is written first, and its balance is marked only when that write succeeds. The
// rate comes from aliquotas_, or is 0 for a product that was not found during this read.
data::Result LeituraDetalhe::ImportaRegistro(int mesImpor) {
    if (diario_) {
        const auto& m = staging().rec<MovMaqRegistradoraRec>();
        if (data::Result r = Grava(m, dictionary::MovMaqRegistradora(), keys::MMR_KEY_CODIGO, mesImpor); !r.ok()) return r;
        // The product's balance row at its register's rate, as the daily cash-register form marks it.
        const auto aliquota = aliquotas_.find(m.CodMercadoria);
        MarcaSaldo(m.CodMercadoria, aliquota == aliquotas_.end() ? Decimal(0) : aliquota->second);
        return data::kNoError;
    }
    // Analytic records are keyed by ANA_KEY_ALICOTA and have no balance mark.
    return Grava(staging().rec<AnaliticoICMSRec>(), dictionary::AnaliticoICMS(), keys::ANA_KEY_ALICOTA, mesImpor);
}

// --- the three files together ---

ImportacaoECF::ImportacaoECF() : analitico_(false, mestre_.staging()), diario_(true, mestre_.staging()) {
    // Links the detail runs to the master, so that the master's TerminaImportacao writes their
    // records as well.
    mestre_.Junta(analitico_, diario_);
}

// Opens the runs in order. On the first error all three are closed, including any not yet opened,
// and the error text is returned. An empty result means all three opened.
std::string ImportacaoECF::Abre() {
    for (ImportacaoTexto* run : {static_cast<ImportacaoTexto*>(&mestre_), static_cast<ImportacaoTexto*>(&analitico_),
                                 static_cast<ImportacaoTexto*>(&diario_)}) {
        if (std::string erro = run->Abre(); !erro.empty()) {
            Fecha();
            return erro;
        }
    }
    return {};
}

void ImportacaoECF::Fecha() {
    mestre_.Fecha();
    analitico_.Fecha();
    diario_.Fecha();
}

// Each file gets its own name, layout and position. The product option, month, year and company
// are shared. The messages of every file read are gathered in r.erros.
ResultadoECF ImportacaoECF::Le(const OpcoesECF& o, const Progresso& progresso) {
    ResultadoECF r;
    const std::array<std::string, 3> arquivos{o.mestre, o.analitico, o.diario};
    const std::array<ImportacaoTexto*, 3> runs{&mestre_, &analitico_, &diario_};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        OpcoesLeitura ol{arquivos[i], o.layouts[i], o.utiliza, o.mes, o.ano, o.posicoes[i], o.empresa};
        r.arquivos[i] = runs[i]->Le(ol, progresso);
        r.erros.insert(r.erros.end(), r.arquivos[i].erros.begin(), r.arquivos[i].erros.end());
        // When file i fails or is interrupted, the files after it are never read. For example, a
        // failed analytic read empties the master and leaves the daily file unread.
        if (!r.arquivos[i].falha.ok() || r.arquivos[i].interrompida) {
            // Nothing is read: the files read before it are not left staged.
            for (std::size_t j = 0; j < i; ++j) {
                const data::Result esvaziado = runs[j]->EsvaziaPreparados();
                // An emptying error is recorded only on a file that had no failure of its own, and
                // its staged count drops to 0 either way.
                if (!esvaziado.ok() && r.arquivos[j].falha.ok()) r.arquivos[j].falha = esvaziado;
                r.arquivos[j].preparados = 0;
            }
            break;
        }
    }
    return r;
}

}  // namespace vorel::integration
