// The customer and supplier codes of a year's movements (vorel/maintenance/codigo_forcli.h).
#include "vorel/maintenance/codigo_forcli.h"

#include "passos_reparo.h"
#include "vorel/data/cursor.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/shell/documento_parceiro.h"

namespace vorel::maintenance {

namespace keys = dictionary::keys;
using namespace detail;

namespace {

// What differs between the exits and the entries: the table, its date key and four fields.
template <class Rec>
struct Lado {
    // Called inside Ajusta to get the table of this side.
    const data::TableDesc& (*tabela)();
    // The date key and date field bound the walk to the year. The member pointers let one Ajusta
    // body read and write either record type.
    data::KeyName chaveData;
    std::int32_t Rec::*data;
    String<14> Rec::*documento;
    std::uint32_t Rec::*codigo;
    std::uint32_t Rec::*numero;
    // The fields the read-only cursor loads: the four the callback reads.
    std::initializer_list<std::string_view> campos;
};

// Walks the year's movements in batches, looks each document up in ForCli without a type, and
// writes CodigoForCli only when the partner found has another code. The callback returns true only
// when it wrote the row.
template <class Rec>
ResultadoReparo Ajusta(const Lado<Rec>& lado, const shell::EmpresaPeriodo& ano,
                       const ProgressoReparo& progresso) {
    return Roda(
        [&](ResultadoReparo& r) {
            TabelaDoReparo movimentos(lado.tabela(), ano, "Abrindo os movimentos do ano");
            TabelaDoReparo forcli(dictionary::ForCli(), ano, "Abrindo o cadastro de fornecedores e clientes");
            data::FileManager& m = movimentos.fm;
            Checa(data::Cursor::read_only(m, lado.campos), "Lendo os movimentos do ano");
            PercorreAnoEmLotes(m, lado.chaveData, lado.data, ano.ano, progresso, r, [&](Rec& rec) {
                const shell::ParceiroDoDocumento p =
                    shell::ProcuraParceiro(forcli.fm, (rec.*lado.documento).clipped(), shell::CampoDocumento::SemTipo);
                Checa(p.erro, "Lendo o cadastro de fornecedores e clientes");
                // An ambiguous match adds a warning naming the movement's date and number. The
                // next test alone decides whether the row is still written.
                if (p.achado == shell::Achado::Ambiguo)
                    r.avisos.push_back(text::to_utf8(picture::format("@d06b", rec.*lado.data)) + ", nota " +
                                       std::to_string(rec.*lado.numero) + ": " + shell::MotivoAmbiguo(p) + ".");
                // A document with no partner, or one whose code already matches, leaves the row as
                // it is.
                if (!p.Encontrado() || p.codigo == rec.*lado.codigo) return false;
                rec.*lado.codigo = p.codigo;
                Checa(m.put(), "Gravando o código de um movimento");
                return true;
            });
        },
        Interrompido);
}

}  // namespace

// Only Saidas selects the exit table. Any other value of quais runs the entries.
ResultadoReparo AjustaCodigosForCli(MovimentosForCli quais, const shell::EmpresaPeriodo& ano,
                                    const ProgressoReparo& progresso) {
    using dictionary::EntradaVorelRec;
    using dictionary::SaidaVorelRec;
    if (quais == MovimentosForCli::Saidas)
        return Ajusta(Lado<SaidaVorelRec>{&dictionary::SaidaVorel,
                                          keys::SAI_KEY_DATA,
                                          &SaidaVorelRec::DataSaida,
                                          &SaidaVorelRec::CNPJ,
                                          &SaidaVorelRec::CodigoForCli,
                                          &SaidaVorelRec::Numero,
                                          {"SAI:DataSaida", "SAI:CNPJ", "SAI:CodigoForCli", "SAI:Numero"}},
                      ano, progresso);
    // Entries take their issue date as the date that places them in the year.
    return Ajusta(Lado<EntradaVorelRec>{&dictionary::EntradaVorel,
                                        keys::ENT_KEY_DATA,
                                        &EntradaVorelRec::DataEmissao,
                                        &EntradaVorelRec::Cnpj,
                                        &EntradaVorelRec::CodigoForCli,
                                        &EntradaVorelRec::Numero,
                                        {"ENT:DataEmissao", "ENT:Cnpj", "ENT:CodigoForCli", "ENT:Numero"}},
                  ano, progresso);
}

}  // namespace vorel::maintenance
