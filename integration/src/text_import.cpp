// The text-import engine: cutting, conversions, the problem list and the run's staging file.
#include "vorel/integration/text_import.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/integration/layout_catalogue.h"
#include "vorel/shell/check_digits.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/text_report.h"

namespace vorel::integration {

namespace {

std::string_view Apara(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

bool LinhaEmBranco(std::string_view linha) {
    for (char c : linha)
        if (c != ' ' && c != '\t' && c != '\x1A' && c != '\0') return false;
    return true;
}

std::string CortaCampo(std::string_view linha, Posicao p) {
    if (p.inicio < 1 || p.fim < p.inicio) return {};
    const std::size_t inicio = static_cast<std::size_t>(p.inicio);
    const std::size_t fim = std::min(static_cast<std::size_t>(p.fim), kLinhaMaxima);
    if (inicio > fim) return {};
    std::string out(fim - inicio + 1, ' ');
    if (inicio <= linha.size()) {
        const std::size_t n = std::min(linha.size() - (inicio - 1), out.size());
        out.replace(0, n, linha.substr(inicio - 1, n));
    }
    return out;
}

std::optional<Decimal> NumeroDoTexto(std::string_view texto, int casas) {
    if (text::blank(texto)) return Decimal(0);  // a field of tabs reads as a blank one
    std::string_view t = Apara(texto);
    bool negativo = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negativo = t.front() == '-';
        t.remove_prefix(1);
    }
    while (t.size() > 1 && t.front() == '0') t.remove_prefix(1);
    if (t.empty()) return Decimal(0);
    for (char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    if (t.size() > static_cast<std::size_t>(Decimal::kMaxDigits)) return std::nullopt;
    std::string digitos(t);
    if (casas > 0) {
        if (digitos.size() <= static_cast<std::size_t>(casas))
            digitos.insert(0, static_cast<std::size_t>(casas) + 1 - digitos.size(), '0');
        digitos.insert(digitos.size() - static_cast<std::size_t>(casas), 1, '.');
    }
    if (negativo) digitos.insert(0, 1, '-');
    return Decimal::parse(digitos);
}

bool LinhaImportada::Definido(int codigo) const {
    return codigo > 0 && static_cast<std::size_t>(codigo) < posicoes_.size() && posicoes_[codigo].inicio > 0;
}

std::string LinhaImportada::Texto(int codigo) const {
    if (!Definido(codigo)) return "0";
    return CortaCampo(linha_, posicoes_[codigo]);
}

std::string LinhaImportada::Aparado(int codigo) const { return std::string(Apara(Texto(codigo))); }

namespace {

// A CPF standing where a CNPJ goes: its eleven digits right, zero-filled on the left or written in
// the first eleven columns with zeros after.
bool UmCpf(const std::string& digitos) {
    const std::size_t primeiro = std::min(digitos.find_first_not_of('0'), digitos.size());
    if (digitos.size() - primeiro <= 11) return shell::VerificaCPF(digitos).correto;
    return digitos.size() == 14 && digitos.compare(11, 3, "000") == 0 && shell::VerificaCPF(digitos.substr(0, 11)).correto;
}

}  // namespace

std::string LinhaImportada::Cnpj(int codigo) const {
    const std::string t = Texto(codigo);
    std::string limpo = shell::LimpaCnpj(t);
    if (shell::CnpjVazio(limpo)) return limpo;
    const shell::DigitosVerificados v = shell::VerificaCGC(limpo);
    if (shell::CnpjComLetra(limpo)) {
        const std::optional<std::string> c = shell::Cnpj14(limpo);
        if (!c) {
            Problema(codigo, t, shell::MensagemDigitoIncorreto(v) + "; lido como 0.");
            return std::string(14, '0');
        }
        if (!v.correto) Problema(codigo, t, shell::MensagemDigitoIncorreto(v) + ".");
        return *c;
    }
    if (!v.correto && !UmCpf(limpo)) Problema(codigo, t, shell::MensagemDigitoIncorreto(v) + ".");
    // A number whose check digits hold and that can be no CPF (more than eleven digits): the CNPJ
    // with its leading zeros back. A shorter number may be either and stays as written.
    if (v.correto) return shell::LeDocumento(limpo, shell::CampoDocumento::SemTipo).Guardado();
    return limpo;
}

void LinhaImportada::Lista(std::string texto) const { AdicionaErro(erros_, std::move(texto)); }

void LinhaImportada::Problema(int codigo, std::string_view texto, std::string_view motivo,
                              std::string_view prefixo) const {
    std::string campo = RotuloCampo(tipo_, codigo, Onde::Escolha);
    if (campo.empty()) campo = std::to_string(codigo);
    Lista(std::string(prefixo) + text::from_utf8(nome_ + ", campo " + campo + ": \"") +
          std::string(Apara(texto)) + text::from_utf8("\" " + std::string(motivo)));
}

void LinhaImportada::Avisa(int codigo, std::string_view motivo) const { Problema(codigo, Texto(codigo), motivo, kAviso); }

void LinhaImportada::DeixaDeFora(int codigo, std::string_view motivo) {
    Problema(codigo, Texto(codigo), motivo);
    descartada_ = true;
}

void LinhaImportada::FiguraInvalida(int codigo, std::string_view texto, const std::string& motivo,
                                    NumeroInvalido seInvalido) {
    switch (seInvalido) {
        case NumeroInvalido::LinhaDeixadaDeFora:
            Problema(codigo, texto, motivo + "; a linha não foi importada.");
            descartada_ = true;
            break;
        case NumeroInvalido::CampoEmBranco: Problema(codigo, texto, motivo + "; o campo fica em branco."); break;
    }
}

namespace {

// Why a field's text is no number: with implied decimals the clerk is told the form the field takes.
std::string NaoENumero(int casas) {
    if (casas <= 0) return "não é um número";
    return "não é um número de algarismos com " + std::to_string(casas) +
           " casas decimais implícitas (sem vírgula nem ponto)";
}

constexpr const char* kForaDoLimite = "está fora do limite do campo";

}  // namespace

long long LinhaImportada::Inteiro(int codigo, long long min, long long max) {
    if (!Definido(codigo)) return 0;
    const std::string t = Texto(codigo);
    std::optional<vorel::Decimal> v = NumeroDoTexto(t, 0);
    if (!v) {
        FiguraInvalida(codigo, t, NaoENumero(0), numeroInvalido_);
        return 0;
    }
    if (*v < vorel::Decimal(min) || *v > vorel::Decimal(max)) {
        FiguraInvalida(codigo, t, kForaDoLimite, numeroInvalido_);
        return 0;
    }
    return v->to_integer();
}

Decimal LinhaImportada::Implicito(int codigo, int casas, int digitos, int lugares) {
    return Implicito(codigo, casas, digitos, lugares, numeroInvalido_);
}

Decimal LinhaImportada::Implicito(int codigo, int casas, int digitos, int lugares, NumeroInvalido seInvalido) {
    if (!Definido(codigo)) return vorel::Decimal(0);
    const std::string t = Texto(codigo);
    std::optional<vorel::Decimal> v = NumeroDoTexto(t, casas);
    if (!v) {
        FiguraInvalida(codigo, t, NaoENumero(casas), seInvalido);
        return vorel::Decimal(0);
    }
    if (!v->fits(digitos, lugares)) {
        FiguraInvalida(codigo, t, kForaDoLimite, seInvalido);
        return vorel::Decimal(0);
    }
    return *v;
}

date::Day LinhaImportada::Data(int codigoDia, int codigoMes, int codigoAno, int& dia, int& mes, int& ano) {
    // Each part a number of its field (a day or month up to 255, a year up to 65535), written back
    // zero-filled; a part that is no number, or past its field, stays as written and makes the date
    // one that is not on the calendar, said once as the date, never a part read as 0.
    bool partes = true;
    std::string escrita;
    const auto parte = [&](int codigo, long long maximo, int largura) {
        if (!escrita.empty()) escrita += '/';
        long long n = 0;
        if (Definido(codigo)) {
            const std::string t = Texto(codigo);
            const std::optional<vorel::Decimal> v = NumeroDoTexto(t, 0);
            if (!v || v->sign() < 0 || *v > vorel::Decimal(maximo)) {
                partes = false;
                escrita += Apara(t);
                return 0;
            }
            n = v->to_integer();
        }
        escrita += text::zero_fill(n, largura);
        return static_cast<int>(n);
    };
    dia = parte(codigoDia, 255, 2);
    mes = parte(codigoMes, 255, 2);
    ano = parte(codigoAno, 65535, 4);
    if (partes && dia == 0 && mes == 0 && ano == 0) return 0;
    const std::optional<date::Day> data = partes ? date::calendar(ano, mes, dia) : std::nullopt;
    if (!data) {
        switch (dataInvalida_) {
            case DataInvalida::LinhaDeixadaDeFora:
                Problema(codigoDia, escrita, "não é uma data do calendário; a linha não foi importada.");
                descartada_ = true;
                break;
            case DataInvalida::LinhaSemData:
                // No part of it dates the line: its month is never compared. The run's box says it,
                // naming the line of the file it was read from.
                foraDoCalendario_ = escrita;
                dia = mes = ano = 0;
                break;
            case DataInvalida::LidaSemData:
                Problema(codigoDia, escrita, "não é uma data do calendário; lida sem data.");
                break;
        }
        return 0;
    }
    return *data;
}

void AdicionaErro(std::vector<std::string>& erros, std::string texto) {
    if (texto.size() > kErroMaximo) texto.resize(kErroMaximo);
    erros.push_back(std::move(texto));
}

bool EAviso(std::string_view texto) { return texto.starts_with(kAviso); }

long ContaErros(const std::vector<std::string>& erros) {
    return static_cast<long>(std::count_if(erros.begin(), erros.end(), [](const std::string& e) { return !EAviso(e); }));
}

std::string CausaDaFalha(data::Result r, std::string_view jaNomeado) {
    data::LastError e = data::last_error();
    if (e.code != r.code()) return std::string(data::error_text(r));
    if (!jaNomeado.empty() && e.file == jaNomeado) e.file.clear();
    return data::describe(e);
}

std::string TextoNumero(std::uint32_t numero) { return std::to_string(numero); }

std::string TextoData(date::Day dia) {
    if (dia <= 0) return "";
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", date::day(dia), date::month(dia), date::year(dia));
    return texto;
}

Preparacao::Preparacao(const data::TableDesc& staging) : staging_(std::make_unique<data::FileManager>(staging)) {}

Preparacao::~Preparacao() { Fecha(); }

std::string Preparacao::Abre() {
    Fecha();
    shell::NomeTemporario t = shell::NomeArqTemp();
    if (!t.ok()) return t.erro;
    reserva_ = t.nome;
    nome_ = t.nome + "T";  // the reserved name stays taken until the run ends
    if (data::Result r = AbreVazio(); !r.ok()) {
        // The cause without the file, which the message names already.
        const std::string causa = CausaDaFalha(r, nome_);
        std::string erro = "Não foi possível abrir o arquivo temporário " +
                           text::to_utf8(files::to_display_path(nome_)) + ": " + text::to_utf8(causa);
        Fecha();
        return erro;
    }
    return {};
}

data::Result Preparacao::AbreVazio() {
    staging_->set_create(true);
    data::Result r = staging_->open_path(nome_);
    aberto_ = r.ok();
    if (aberto_) {
        (void)staging_->send(kCacheImportacao);
        (void)staging_->send("Scratch=1");  // the run's own file
    }
    return r;
}

data::Result Preparacao::Esvazia() {
    if (nome_.empty()) return data::kFileNotOpen;
    if (aberto_) (void)staging_->close();
    aberto_ = false;
    Apaga();
    return AbreVazio();
}

void Preparacao::Apaga() {
    for (const char* fim : {"", "-lock", "-journal"}) (void)files::remove_file(nome_ + fim);
}

void Preparacao::Fecha() {
    if (aberto_) (void)staging_->close();
    aberto_ = false;
    if (!reserva_.empty()) shell::LiberaTemporario(reserva_);  // the staging file beside it goes with it
    nome_.clear();
    reserva_.clear();
}

}  // namespace vorel::integration
