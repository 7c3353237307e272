// ConsultaCnpj: runs the CNPJ look-up program, holding its answer file, and reads what it left there.
#include "vorel/shell/cnpj_lookup.h"

#include <algorithm>
#include <limits>

#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/core/program.h"
#include "vorel/core/settings_file.h"
#include "vorel/core/text.h"
#include "vorel/data/open_table.h"
#include "vorel/data/dictionary.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/text_utils.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/use_var.h"

namespace vorel::shell {

namespace {

constexpr std::string_view kTitulo = "Consulta C.N.P.J";

// The city as the Municipios register writes it, for a state and the capitalised name.
std::string CidadeRegistrada(std::string_view uf, std::string_view municipio) {
    data::FileManager& mun = data::dictionary::file(dictionary::Municipios());
    auto& m = mun.rec<dictionary::MunicipiosRec>();
    mun.clear_record();
    m.ESTADO = uf;
    m.NOME_DOS = municipio;
    switch (mun.get(dictionary::keys::MUN_KEY_NOME_MAIUS)) {
        case data::Lookup::found: return std::string(m.NOME.clipped());
        case data::Lookup::absent: return {};
        case data::Lookup::failed: break;
    }
    data::AvisoDeLeituraQueFalhou(mun);  // the city stays as the look-up wrote it
    return {};
}

// The street number the look-up wrote: its leading digits, dots between them skipped ("123A" is
// 123, "1.234" is 1234); `semNumero` when it begins with none ("S/N", blank); no `valor` when it
// begins with a sign or holds more digits than any field (never cut to the digits a number holds).
struct NumeroDoEndereco {
    bool semNumero = false;
    std::optional<long long> valor;
};
NumeroDoEndereco LeNumeroDoEndereco(std::string_view texto) {
    texto = text::trim(texto);
    if (!texto.empty() && (texto.front() == '-' || texto.front() == '+'))
        return {texto.size() < 2 || texto[1] < '0' || texto[1] > '9', std::nullopt};
    std::string digitos;
    for (const char c : texto) {
        if (c == '.' && !digitos.empty()) continue;
        if (c < '0' || c > '9') break;
        digitos += c;
    }
    if (digitos.empty()) return {true, std::nullopt};
    digitos.erase(0, std::min(digitos.find_first_not_of('0'), digitos.size() - 1));
    if (digitos.size() > 18) return {};
    return {false, std::stoll(digitos)};
}

}  // namespace

RespostaDaConsulta ExecutaConsultaCnpj(std::string_view cnpj, std::chrono::milliseconds espera) {
    RespostaDaConsulta r;
    const std::string raiz(text::clip(PastaRaiz.Get()));
    r.programa = files::join(files::join(raiz, kPastaConsultaCnpj), "WebBrowser.exe");
    if (!files::exists(r.programa)) {
        r.situacao = RespostaDaConsulta::SemPrograma;
        return r;
    }
    // Every workstation's program writes the one file: it is this look-up's from the reset to the read.
    const ConsultaEmUso uso(raiz, espera);
    if (!uso.tomada()) {
        r.recusa = uso.recusa();
        return r;
    }
    // The file holds the answer of the last look-up, whichever CNPJ it was for: "Buscou" and every
    // other key of the answer are taken back before the program runs, the program's other keys and
    // sections kept, so that only what this run writes can answer it. A file that cannot be written
    // (nor read) lets no run answer.
    settings::SettingsFile ini(files::join(raiz, kArquivoConsultaCnpj));
    const std::error_code ec = ini.update([](settings::Content& c) {
        c.set(kSecaoConsultaCnpj, kBuscouConsultaCnpj, "0");
        for (const std::string_view chave : kChavesDaRespostaCnpj) c.remove(kSecaoConsultaCnpj, chave);
    });
    if (ec) {
        r.recusa = "O arquivo " + settings::shown_name(ini.path()) + " não pôde ser gravado: " + files::cause(ec) +
                   ". A consulta do C.N.P.J. não foi feita.";
        return r;
    }
    std::string argumento(cnpj);
    argumento.resize(14, ' ');
    // What the program's exit status says is not relied on: its answer is "Buscou".
    if (!program::run(r.programa, {"3", argumento}).started()) {
        r.situacao = RespostaDaConsulta::SemPrograma;
        return r;
    }
    std::error_code erro;
    switch (ini.load(r.conteudo, erro)) {
        case settings::Lookup::found:
        case settings::Lookup::absent: break;  // nothing found
        case settings::Lookup::failed:
            r.recusa = settings::failure_text(ini.path(), erro) + ": o cadastro não foi preenchido.";
            return r;
    }
    r.situacao = RespostaDaConsulta::Lida;
    r.arquivo = settings::shown_name(ini.path());
    return r;
}

std::optional<CadastroReceita> ConsultaCnpj(std::string_view cnpj, std::string_view avisoAusente,
                                            CamposReceita campos) {
    const RespostaDaConsulta resposta = ExecutaConsultaCnpj(cnpj);
    switch (resposta.situacao) {
        case RespostaDaConsulta::Lida: break;
        case RespostaDaConsulta::SemPrograma:
            ui::Message(std::string(avisoAusente) + text::to_utf8(resposta.programa), std::string(kTitulo),
                        ui::Icon::Exclamation);
            return std::nullopt;
        case RespostaDaConsulta::Recusada:
            ui::Message(resposta.recusa, std::string(kTitulo), ui::Icon::Exclamation);
            return std::nullopt;
    }
    const settings::Content& lido = resposta.conteudo;
    // Only the keys every run starts without are read: one this run did not write is empty.
    const auto le = [&](ChaveDaResposta chave) {
        return lido.find(kSecaoConsultaCnpj, kChavesDaRespostaCnpj[static_cast<std::size_t>(chave)])
            .value_or(std::string());
    };
    if (const std::optional<std::string> buscou = lido.find(kSecaoConsultaCnpj, kBuscouConsultaCnpj)) {
        const settings::FieldNumber n = settings::field_number(
            *buscou, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(),
            settings::key_place(kSecaoConsultaCnpj, kBuscouConsultaCnpj), resposta.arquivo);
        if (!n.value) {
            ui::Message(n.refusal + ": o cadastro não foi preenchido.", std::string(kTitulo), ui::Icon::Exclamation);
            return std::nullopt;
        }
        if (*n.value != 1) return std::nullopt;  // nothing found
    } else {
        return std::nullopt;  // the program took the key away: nothing found
    }
    if (ui::Ask("Deseja preencher o cadastro com os dados da Receita Federal?", std::string(kTitulo), ui::Icon::Question,
                "&Sim|&Não", 2) != "&Sim")
        return std::nullopt;
    CadastroReceita c;
    c.razaoSocial = le(ChaveDaResposta::RazaoSocial);
    c.uf = text::upper(le(ChaveDaResposta::UF));
    c.cidade = CidadeRegistrada(c.uf, le(ChaveDaResposta::Municipio));
    c.endereco = le(ChaveDaResposta::Endereco);
    // A value past its field is said and left out, never wrapped nor cut.
    const auto naoCabe = [&](const std::string& valor, const std::string& campo, long long maior) {
        ui::Message("O valor " + text::to_utf8(text::trim(valor)) + " do campo " + campo +
                        " encontrado pela consulta não cabe no campo do cadastro (números de 0 a " +
                        std::to_string(maior) + ") e não foi preenchido.",
                    std::string(kTitulo), ui::Icon::Exclamation);
    };
    // The street number: its leading digits ("123A" is 123, "1.234" is 1234); none ("S/N") is 0.
    const std::string numero = le(ChaveDaResposta::Numero);
    const NumeroDoEndereco n = LeNumeroDoEndereco(numero);
    if (n.semNumero) c.numero = 0;
    else if (!n.valor || *n.valor > campos.maiorNumero) naoCabe(numero, "Numero", campos.maiorNumero);
    else c.numero = *n.valor;
    const std::string cepLido = le(ChaveDaResposta::CEP);
    const std::string cep = text::digits(LimpaTexto(cepLido));
    constexpr long long kMaiorCep = 4294967295LL;
    if (cep.empty()) c.cep = 0;
    else if (cep.size() > 10 || std::stoll(cep) > kMaiorCep) naoCabe(cepLido, "CEP", kMaiorCep);
    else c.cep = static_cast<std::uint32_t>(std::stoll(cep));
    c.complemento = le(ChaveDaResposta::Complemento);
    c.bairro = le(ChaveDaResposta::Bairro);
    return c;
}

}  // namespace vorel::shell
