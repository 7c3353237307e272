// ConsultaCnpj: runs the CNPJ look-up program and reads what it left in its settings file.
#include "vorel/shell/cnpj_lookup.h"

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

}  // namespace

std::optional<CadastroReceita> ConsultaCnpj(std::string_view cnpj, std::string_view avisoAusente,
                                            CamposReceita campos) {
    const std::string pasta = files::join(std::string(text::clip(PastaRaiz.Get())), kPastaConsultaCnpj);
    const std::string programa = files::join(pasta, "WebBrowser.exe");
    std::string argumento(cnpj);
    argumento.resize(14, ' ');
    if (!program::run(programa, {"3", argumento}).started()) {
        ui::Message(std::string(avisoAusente) + text::to_utf8(programa), std::string(kTitulo), ui::Icon::Exclamation);
        return std::nullopt;
    }
    const settings::SettingsFile ini(files::join(std::string(text::clip(PastaRaiz.Get())), kArquivoConsultaCnpj));
    settings::Content lido;
    std::error_code erro;
    switch (ini.load(lido, erro)) {
        case settings::Lookup::found:
        case settings::Lookup::absent: break;  // nothing found
        case settings::Lookup::failed:
            ui::Message(settings::failure_text(ini.path(), erro) + ": o cadastro não foi preenchido.",
                        std::string(kTitulo), ui::Icon::Exclamation);
            return std::nullopt;
    }
    constexpr std::string_view kSecao = "WebBrowser";
    auto le = [&](std::string_view chave) { return lido.find(kSecao, chave).value_or(std::string()); };
    const settings::WholeNumber buscou = settings::whole_number(le("Buscou"));
    if (buscou.kind != settings::WholeNumber::number || buscou.value != 1) return std::nullopt;
    if (ui::Ask("Deseja preencher o cadastro com os dados da Receita Federal?", std::string(kTitulo), ui::Icon::Question,
                "&Sim|&Não", 2) != "&Sim")
        return std::nullopt;
    CadastroReceita c;
    c.razaoSocial = le("RazaoSocial");
    c.uf = text::upper(le("UF"));
    c.cidade = CidadeRegistrada(c.uf, le("Municipio"));
    c.endereco = le("Endereco");
    // A value past its field is said and left out, never wrapped nor cut.
    const auto naoCabe = [&](const std::string& valor, const std::string& campo, long long maior) {
        ui::Message("O valor " + text::to_utf8(text::trim(valor)) + " do campo " + campo +
                        " encontrado pela consulta não cabe no campo do cadastro (números de 0 a " +
                        std::to_string(maior) + ") e não foi preenchido.",
                    std::string(kTitulo), ui::Icon::Exclamation);
    };
    const std::string numero = le("Numero");
    long long n = 0;
    if (!ui::ParseLeadingInteger(numero, n)) c.numero = 0;  // no number ("S/N"): none
    else if (n < 0 || n > campos.maiorNumero) naoCabe(numero, "Numero", campos.maiorNumero);
    else c.numero = n;
    const std::string cepLido = le("CEP");
    const std::string cep = text::digits(LimpaTexto(cepLido));
    constexpr long long kMaiorCep = 4294967295LL;
    if (cep.empty()) c.cep = 0;
    else if (cep.size() > 10 || std::stoll(cep) > kMaiorCep) naoCabe(cepLido, "CEP", kMaiorCep);
    else c.cep = static_cast<std::uint32_t>(std::stoll(cep));
    c.complemento = le("Complemento");
    c.bairro = le("Bairro");
    return c;
}

}  // namespace vorel::shell
