// The customer and supplier codes of a year's movements (vorel/maintenance/codigo_forcli.h).
#include "vorel/maintenance/codigo_forcli.h"

#include "passos_reparo.h"
#include "vorel/data/cursor.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/shell/cnpj.h"

namespace vorel::maintenance {

namespace keys = dictionary::keys;
using namespace detail;

std::optional<std::string> DocumentoLido(std::string_view documento) {
    const std::string texto = shell::LimpaCnpj(documento);
    if (texto.empty()) return std::nullopt;
    if (shell::CnpjComLetra(texto)) return texto;
    const std::size_t zeros = texto.find_first_not_of('0');
    if (zeros == std::string::npos) return std::nullopt;  // zeros only: no document
    return texto.substr(zeros);
}

namespace {

std::string ComZeros(const std::string& numero, std::size_t largura) {
    return std::string(largura - numero.size(), '0') + numero;
}

}  // namespace

std::optional<std::uint32_t> CodigoDoDocumentoLido(data::FileManager& forcli, const std::string& lido) {
    auto& f = forcli.rec<dictionary::ForCliRec>();
    if (shell::CnpjComLetra(lido))
        return fiscal::LeFornecedorPorCnpj(forcli, lido) ? std::optional<std::uint32_t>(f.Codigo) : std::nullopt;
    if (lido.size() <= 14 && fiscal::LeFornecedorPorCnpj(forcli, ComZeros(lido, 14))) return f.Codigo;
    if (lido.size() <= 11 && fiscal::LeFornecedorPorCpf(forcli, ComZeros(lido, 11))) return f.Codigo;
    return std::nullopt;
}

namespace {

// What differs between the exits and the entries: the table, its date key and three fields.
template <class Rec>
struct Lado {
    const data::TableDesc& (*tabela)();
    data::KeyName chaveData;
    std::int32_t Rec::*data;
    String<14> Rec::*documento;
    std::uint32_t Rec::*codigo;
    std::initializer_list<std::string_view> campos;
};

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
                const auto lido = DocumentoLido((rec.*lado.documento).clipped());
                const auto codigo = lido ? CodigoDoDocumentoLido(forcli.fm, *lido) : std::nullopt;
                if (!codigo || *codigo == rec.*lado.codigo) return false;
                rec.*lado.codigo = *codigo;
                Checa(m.put(), "Gravando o código de um movimento");
                return true;
            });
        },
        Interrompido);
}

}  // namespace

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
                                          {"SAI:DataSaida", "SAI:CNPJ", "SAI:CodigoForCli"}},
                      ano, progresso);
    return Ajusta(Lado<EntradaVorelRec>{&dictionary::EntradaVorel,
                                        keys::ENT_KEY_DATA,
                                        &EntradaVorelRec::DataEmissao,
                                        &EntradaVorelRec::Cnpj,
                                        &EntradaVorelRec::CodigoForCli,
                                        {"ENT:DataEmissao", "ENT:Cnpj", "ENT:CodigoForCli"}},
                  ano, progresso);
}

}  // namespace vorel::maintenance
