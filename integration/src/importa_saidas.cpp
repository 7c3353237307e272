// The exit-invoice import's mapping, checks and import phase.
#include "vorel/integration/importa_saidas.h"

#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/cadastros_do_item.h"
#include "vorel/fiscal/cfop.h"
#include "vorel/integration/layout_catalogue.h"
#include "vorel/shell/cnpj.h"

namespace vorel::integration {

namespace {

using dictionary::SaidaVorelRec;
namespace keys = dictionary::keys;

// Field count handed to the ImportacaoTexto base.
constexpr int kCampos = 20;

// Opens every message listed against a line, so all of one invoice's messages share it; number 123
// gives "Nota Fiscal de número " followed by TextoNumero(123).
std::string Prefixo(std::uint32_t numero) { return "Nota Fiscal de número " + TextoNumero(numero); }

}  // namespace

// The base gets the staging table SaidaVorel0, the registers the line checks consult (ForCli
// through clientes_, Produtos through produtos_, CFO through cfos_), the tables the import phase
// works on (SaidaVorel, LoteVorel, SaldosVorel) and the number key the staged lines are listed by.
ImportacaoSaidas::ImportacaoSaidas()
    : ImportacaoTexto(kTipoSaidas, kCampos,
                      {dictionary::SaidaVorel0(),
                       {&dictionary::ForCli(), &dictionary::Produtos(), &dictionary::CFO()},
                       {&dictionary::SaidaVorel(), &dictionary::LoteVorel(), &dictionary::SaldosVorel()},
                       keys::SAI_KEY_NUMERO}) {}

// A new read starts with clientes_ and produtos_ emptied, so nothing an earlier read found in them
// is reused.
void ImportacaoSaidas::NovaLeitura() {
    clientes_.Esvazia();
    produtos_.Esvazia();
}

// Fills the staged SaidaVorel record one field at a time and returns the line's own month, number
// and date. A partner, product or CFO problem is only listed on the line. Only a register that
// cannot be read ends the line early, with falha set and the month taken from the read options.
ImportacaoTexto::DadosLinha ImportacaoSaidas::PreencheLinha(LinhaImportada& l, const OpcoesLeitura& o) {
    auto& s = staging().rec<SaidaVorelRec>();
    auto lista = [&](const std::string& utf8) { l.Lista(text::from_utf8(utf8)); };
    // Read first because every message below opens with the prefix built from it.
    s.Numero = l.Inteiro<std::uint32_t>(kCampoNotaNumero);
    const std::string prefixo = Prefixo(s.Numero);

    // Customer (and its state; field 14 when none comes from the register).
    s.CNPJ = l.Cnpj(kCampoNotaParceiro);
    const std::string cnpj(s.CNPJ.clipped());
    // An empty CNPJ skips the partner lookup and lists nothing here.
    if (!shell::CnpjVazio(cnpj)) {
        const BuscaParceiro::Parceiro* c = nullptr;
        // Four outcomes: a failed read ends the line; a partner with a refusal text is listed with
        // that text; a found partner fills document, state and partner code; a null partner is
        // listed as not registered.
        if (clientes_.Busca(cnpj, false, c) == data::Lookup::failed) {
            return {.mes = o.mes, .falha = data::failed_read()};  // no customer is not a register unread
        } else if (c && !c->recusa.empty()) {
            lista(prefixo + " Fornecedor não escolhido: " + c->recusa + ".");
        } else if (c) {
            // The line carries the document the partner is registered under ("191" is 00000000000191).
            s.CNPJ = c->documento;
            s.Estado = c->estado;
            s.CodigoForCli = c->codigo;
        } else {
            lista(prefixo + " Fornecedor não cadastrado.");
        }
    }
    l.Valor(s.Quantidade, kCampoNotaQuantidade, 3);
    // Estado keeps the partner's state when the lookup gave one; with an empty CNPJ, a refused
    // partner or no partner, it comes from the line.
    if (s.Estado.empty()) s.Estado = l.Texto(kCampoSaidaEstado);
    s.Serie = l.Texto(kCampoNotaSerie);
    int dia = 0, mes = 0, ano = 0;
    s.DataSaida = l.Data(kCampoNotaDia, kCampoNotaMes, kCampoNotaAno, dia, mes, ano);

    // Product, by its text and the line's rate.
    const std::string produto = l.Aparado(kCampoNotaProduto).substr(0, 20);
    // The product text is trimmed and cut to its first 20 characters, and it serves both here and
    // in the lookup. The code is set before the lookup so that when no product is found the record
    // keeps what CodigoDaLinha gives for that text.
    s.CodMercadoria = CodigoDaLinha(produto);
    l.Valor(s.Alicota, kCampoNotaAliquota, 3);
    Decimal codigo;
    // The rate read just above goes into the lookup together with the text, which is why Alicota
    // is read before it.
    switch (produtos_.Busca(produto, s.Alicota, o.utiliza, codigo)) {
        case data::Lookup::found: s.CodMercadoria = codigo; break;
        case data::Lookup::absent: lista(prefixo + " Produto não cadastrado."); break;
        case data::Lookup::failed: return {.mes = o.mes, .falha = data::failed_read()};  // a register unread
    }

    s.CFO = l.Inteiro<std::uint16_t>(kCampoNotaCfo);
    // A line left out (a figure that is no number) is not checked further.
    if (!l.Descartada() && !fiscal::CfoDoPeriodo(s.CFO, o.ano))
        lista("Nota fiscal no dia " + TextoData(s.DataSaida) +
              " o CFO selecionado não pode ser utilizado no período em questão!!!");
    s.CFOComplementar = l.Texto(kCampoNotaCfoComplementar);
    l.Valor(s.BaseCalculo, kCampoNotaBase, 2);
    l.Valor(s.ICMS, kCampoNotaValor, 2);
    // The ICMS read is replaced by base x rate when it differs (an ICMS of 0 stays).
    const Decimal calculado = static_cast<const Decimal&>(s.BaseCalculo) * s.Alicota / Decimal(100);
    const Decimal& lido = s.ICMS;
    // Worked: base 100.00 at rate 18.000 gives 18.00; a read 17.50 becomes 18.00, a read 0 stays
    // 0, and a result that does not fit 13 digits with 2 decimals leaves the read value.
    if (lido > Decimal(0) && calculado != lido && calculado.fits(13, 2)) s.ICMS = calculado;
    l.Valor(s.BaseAntReducao, kCampoSaidaBaseAntesReducao, 2);
    s.Lote = l.Texto(kCampoSaidaLote);
    s.Complemento = l.Inteiro<std::int16_t>(kCampoSaidaComplemento);
    // Here the month comes from the line's date fields, not from the read options as in the
    // failure returns above.
    return {.mes = mes, .numero = s.Numero, .data = s.DataSaida};
}

// Runs the checks that need the whole staged record. Every finding is only listed and kNoError
// returned, except a CFO register that cannot be read.
data::Result ImportacaoSaidas::DepoisDeAdicionar(LinhaImportada& l) {
    const auto& s = staging().rec<SaidaVorelRec>();
    auto lista = [&](const std::string& utf8) { l.Lista(text::from_utf8(utf8)); };
    const std::string prefixo = Prefixo(s.Numero);
    if (s.Numero == 0) lista("Nota fiscal no dia " + TextoData(s.DataSaida) + " sem número de nota.");
    if (s.DataSaida == 0) lista(prefixo + " sem Data de Emissão.");
    // The code is 0 when neither the product lookup nor CodigoDaLinha gave one.
    if (static_cast<const Decimal&>(s.CodMercadoria) == Decimal(0)) lista(prefixo + " deve ser informado código do produto.");
    // A nonzero CFO is looked up in cfos_ together with the line's own complement.
    if (s.CFO == 0)
        lista(prefixo + " sem Código Fiscal de Operação (CFO).");
    else
        switch (CfoCadastrado(s.CFO, s.Complemento, cfos_)) {
            case data::Lookup::found: break;
            case data::Lookup::absent: lista(CfoNaoCadastrado(prefixo, s.CFO, s.Complemento)); break;
            case data::Lookup::failed: return data::failed_read();  // the read stops, the file named
        }
    return data::kNoError;
}

// Copies the staged record into SaidaVorel's buffer, stamps the import month and adds it. It then
// marks the product's balance and registers the batch for CFOs starting with 1 or 2. A failed add
// returns before either of those steps.
data::Result ImportacaoSaidas::ImportaRegistro(int mesImpor) {
    data::FileManager& sai = data::dictionary::file(dictionary::SaidaVorel());
    data::FileManager& lote = data::dictionary::file(dictionary::LoteVorel());
    auto& s = sai.rec<SaidaVorelRec>();
    s = staging().rec<SaidaVorelRec>();
    // The month is narrowed to std::uint8_t before it is stored.
    s.MesImpor = static_cast<std::uint8_t>(mesImpor);
    if (data::Result r = sai.add(); !r.ok()) return r;
    MarcaSaldo(s.CodMercadoria, s.Alicota);
    // An entry CFO used on an exit: the batch of the product is kept.
    const std::string cfo = std::to_string(s.CFO);
    // Worked: CFO 1403 gives "1403" and its batch is registered; 5102 gives "5102" and returns;
    // CFO 0 gives "0" and returns.
    if (cfo[0] != '1' && cfo[0] != '2') return data::kNoError;
    // The batch text is clipped before it is handed to RegistraLote with kLoteAtual.
    return fiscal::RegistraLote(lote, s.Lote.clipped(), s.CodMercadoria, fiscal::kLoteAtual);
}

}  // namespace vorel::integration
