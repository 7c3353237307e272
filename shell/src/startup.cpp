// The data root, the fixed folders and the folder globals of the start-up.
#include "vorel/shell/startup.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "vorel/core/file_error.h"
#include "vorel/core/new_file_set.h"
#include "vorel/core/paths.h"
#include "vorel/core/settings_file.h"
#include "vorel/core/text.h"
#include "vorel/data/data_root.h"
#include "vorel/data/error.h"
#include "vorel/data/generation_mark.h"
#include "vorel/shell/arquivos_de_unificacao.h"
#include "vorel/shell/run_leftovers.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/procedures.h"
#include "vorel/shell/program_settings.h"

namespace vorel::shell {

namespace {

std::string WithBackslash(std::string_view folder) {
    std::string s(text::clip(folder));
    if (s.empty() || (s.back() != '\\' && s.back() != '/')) s += '\\';
    return s;
}

}  // namespace

std::string PastaTrabalho() {
    std::error_code ec;
    auto here = std::filesystem::current_path(ec);
    if (ec) return ".";
    return files::to_program_path(here);
}

std::string PastaDoExecutavel() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.has_parent_path()) return ".";
    return files::to_program_path(exe.parent_path());
}

PastaRaizLida DeterminaPastaRaiz(std::string_view pastaTrabalho) {
    std::string trabalho = WithBackslash(pastaTrabalho);
    if (text::upper(trabalho).find("TRABALHO") != std::string::npos) return {trabalho, {}};
    CaminhoLido netPath = CaminhoServidor(trabalho);
    if (!netPath.falha.empty()) return {{}, netPath.falha};
    // A blank value names no folder: the working folder is the root. A value without its closing
    // backslash gets one, so the fixed folders lie inside the root and not beside it.
    if (text::clip(netPath.caminho).empty()) return {trabalho, {}};
    return {WithBackslash(netPath.caminho), {}};
}

std::vector<std::string> PastasFixas(std::string_view pastaRaiz) {
    std::string root(text::clip(pastaRaiz));
    std::string base = WithBackslash(root);
    return {base, base + "BComuns", base + "BEscrita", base + "BCTB", base + "BVOREL", base + "Excel",
            base + "Temp"};
}

std::vector<std::string> CriaPastas(std::string_view pastaRaiz) {
    std::vector<std::string> falhas;
    for (const std::string& folder : PastasFixas(pastaRaiz)) {
        if (auto ec = files::make_folder(folder)) falhas.push_back(folder + ": " + files::cause(ec));
    }
    return falhas;
}

std::string ConfereRaiz(std::string_view pastaRaiz) {
    if (files::is_folder(pastaRaiz)) return {};
    return "A pasta de dados " + text::to_utf8(pastaRaiz) +
           " não foi encontrada. Verifique se a pasta da rede está conectada e o NetPath da seção "
           "Servidor_Vorel de Marvex.ini.";
}

namespace {

// A file's name, without its folder.
std::string_view NomeSemPasta(std::string_view arquivo) { return arquivo.substr(arquivo.find_last_of("\\/") + 1); }

// The group of unification files a set is, by the name of one of its files; none for another name.
std::optional<GrupoUnificacao> GrupoDoConjunto(const ConjuntoGuardado& c) {
    return GrupoDoNome(NomeSemPasta(c.alvo.empty() ? c.arquivo : c.alvo));
}

// The group as the start's words name it: " das entradas", ...; empty for another name.
std::string GrupoDoArquivo(const ConjuntoGuardado& c) {
    const std::optional<GrupoUnificacao> g = GrupoDoConjunto(c);
    return g ? std::string(" ") + DoGrupo(*g) : std::string();
}

// The files of the group a kept set is, where the unification finds them: each of its fixed names
// where the dead run was placing it, else in the record's folder.
std::vector<std::string> ArquivosDoGrupo(const ConjuntoGuardado& c) {
    std::vector<std::string> arquivos;
    const std::optional<GrupoUnificacao> g = GrupoDoConjunto(c);
    if (!g) return arquivos;
    for (ArquivoUnificacao a : shell::ArquivosDoGrupo(*g)) {
        const std::string nome = text::upper(NomeDoArquivo(a));
        std::string onde = files::join(c.pasta, NomeDoArquivo(a));
        for (const std::string& alvo : c.alvos)
            if (text::upper(std::string(NomeSemPasta(alvo))) == nome) onde = alvo;
        arquivos.push_back(std::move(onde));
    }
    return arquivos;
}

// Whether a file of `arquivos` lies in a folder where a set's record or an earlier file lies: the
// unification reads none of that folder.
bool AlgumaPastaPelaMetade(const std::vector<std::string>& arquivos) {
    for (const std::string& a : arquivos)
        if (files::set_in_placing(files::resolve(a).parent_path())) return true;
    return false;
}

// "a, b e c".
std::string Lista(const std::vector<std::string>& nomes) {
    std::string s;
    for (std::size_t i = 0; i < nomes.size(); ++i)
        s += (i == 0 ? "" : i + 1 == nomes.size() ? " e " : ", ") + nomes[i];
    return s;
}

}  // namespace

std::string AvisoConjuntoGuardado(const ConjuntoGuardado& g) {
    const std::string pasta = text::to_utf8(files::to_display_path(g.pasta));
    const std::string grupo = GrupoDoArquivo(g);
    const std::string um = " guarda um conjunto de arquivos de unificação" + grupo +
                           " deixado pela metade por um \"Gerar Unificação dos Arquivos\" interrompido, ";
    const std::string comoEstava = ". A pasta ficou como estava e não será lida pela unificação: ";
    const std::string geraDeNovo = "gere os arquivos" + grupo + " novamente nela.";
    std::string aviso;
    switch (g.motivo) {
        case ConjuntoGuardado::MesmaHora:
            aviso = "A pasta " + pasta + " guarda dois conjuntos de arquivos de unificação" + grupo +
                    " deixados pela metade por \"Gerar Unificação dos Arquivos\" interrompidos, gravados em horas "
                    "que não se distinguem: nenhum foi completado" + comoEstava + geraDeNovo;
            break;
        case ConjuntoGuardado::SomenteLeitura:
            aviso = "A pasta " + pasta + um + "que não foi completado: o arquivo " + g.arquivo +
                    " é somente leitura e não foi substituído" + comoEstava +
                    "permita a gravação dele e abra o programa de novo, ou " + geraDeNovo;
            break;
        case ConjuntoGuardado::RegistroDanificado:
            aviso = "A pasta " + pasta + um + "que não foi completado: o registro que ele deixou (" + g.arquivo +
                    ") está danificado" + comoEstava + geraDeNovo;
            break;
        case ConjuntoGuardado::RegistroAusente: {
            // What the unification does with the folder now: an earlier file still aside keeps it
            // from being read; else the generation marks of the group's files decide, as they do
            // for the merge.
            const std::vector<std::string> arquivos = ArquivosDoGrupo(g);
            if (arquivos.empty() || AlgumaPastaPelaMetade(arquivos)) {
                aviso = "A pasta " + pasta + um + "que não foi completado: o registro que ele deixou (" + g.arquivo +
                        ") foi apagado, e os arquivos anteriores dele ainda estão na pasta. Nada do conjunto foi "
                        "apagado" + comoEstava + geraDeNovo;
                break;
            }
            const data::Generation geracao = data::generation_of(arquivos);
            if (geracao.readable()) {
                aviso = "A pasta " + pasta + " guardava um conjunto de arquivos de unificação" + grupo +
                        " deixado pela metade por um \"Gerar Unificação dos Arquivos\" interrompido, e o registro "
                        "que ele deixou (" + g.arquivo + ") foi apagado: os arquivos anteriores voltaram aos seus "
                        "nomes, e a pasta será lida pela unificação com eles, como antes da gravação interrompida. "
                        "Para unificar os arquivos que ela gravaria, " + geraDeNovo;
                break;
            }
            aviso = "A pasta " + pasta + um + "que não foi completado: o registro que ele deixou (" + g.arquivo +
                    ") foi apagado, e " +
                    (geracao.kind == data::Generation::failed
                         ? "a gravação dos arquivos" + grupo + " nela não pôde ser conferida (" +
                               text::to_utf8(data::describe(data::last_error())) + ")"
                         : "os arquivos" + grupo + " nela não são de uma mesma gravação") +
                    ". A pasta não será lida pela unificação: " + geraDeNovo;
            break;
        }
        case ConjuntoGuardado::FalhaAoCompletar:
            aviso = "A pasta " + pasta + um + "que não pôde ser completado (" + g.arquivo + ": " + g.causa +
                    "). A pasta não será lida pela unificação até que o programa o complete, ao ser aberto de "
                    "novo, ou que os arquivos" + grupo + " sejam gerados novamente nela.";
            break;
        case ConjuntoGuardado::Alterado:
            aviso = "A pasta " + pasta + um + "que não foi completado: o arquivo " + g.arquivo +
                    " foi alterado depois" + comoEstava + geraDeNovo;
            break;
    }
    // A name left empty beside two or more earlier files of it: which was its file cannot be known.
    for (const ConjuntoGuardado::NomeVazio& v : g.vazios)
        aviso += " O arquivo " + v.arquivo + " não está na pasta, e há nela " + std::to_string(v.anteriores.size()) +
                 " cópias anteriores dele (" + Lista(v.anteriores) +
                 "): nenhuma voltou ao nome dele, pois não se sabe qual delas era o arquivo.";
    return aviso;
}

std::string ParametrosImpedemInicio(const LeituraEscritorio& l) {
    if (!l.falha.empty()) return l.falha + ". O programa não foi iniciado.";
    for (const NumeroRecusado& f : l.recusados)
        if (f.chave == "AliquotaProdutos")
            return f.palavras + ": ela escolhe a alíquota que o cálculo usa, e o programa não foi iniciado.";
    return {};
}

Inicio IniciaPrograma(std::string_view pastaTrabalho, std::string_view pastaPrograma) {
    RegisterShellGlobals();
    Inicio r;
    // A "Marvex.ini" that cannot be read names no root: the working folder would be taken for it.
    PastaRaizLida raiz = DeterminaPastaRaiz(pastaTrabalho);
    if (!raiz.falha.empty()) {
        r.erro = raiz.falha + ". O programa não foi iniciado.";
        return r;
    }
    r.pastaRaiz = raiz.pasta;
    // A root that is not there (an unmounted share) is never made: the program would start on an
    // empty data root. Only the folders under an existing root are created.
    r.erro = ConfereRaiz(r.pastaRaiz);
    if (!r.erro.empty()) return r;
    // The office parameters: an unreadable file, or a rate option that is no number of its byte,
    // stops here, before anything is made; another refused number is said and reads its default.
    const LeituraEscritorio escritorio = LeEscritorio(r.pastaRaiz);
    r.erro = ParametrosImpedemInicio(escritorio);
    if (!r.erro.empty()) return r;
    for (const NumeroRecusado& f : escritorio.recusados) r.avisos.push_back(AvisoNumeroRecusado(f));
    GLO_PARAMETROS.Set(escritorio.parametros);
    GLO_USAALIQPRODUTO.Set(escritorio.opcoes.aliquotaProdutos);
    PastaRaiz.Set(r.pastaRaiz);
    PastaTemp.Set(r.pastaRaiz + "Temp\\");
    PastaPrograma.Set(WithBackslash(pastaPrograma));
    r.falhas = CriaPastas(r.pastaRaiz);
    // The table engine keeps its journals' names relative to the root, for every workstation.
    data::set_data_root(files::resolve(r.pastaRaiz));
    // What killed runs left: their temporary files (work tables, staging files, the half-made file of
    // a new table, a digital file or an export being written) and the super-journals of their
    // commits. From here on this program's new table files, and the temporaries of its settings
    // files' writes, are listed while they are made.
    AcompanhaTabelasNovas();
    settings::set_temporary_notes(NotasDaExecucao());
    for (const ConjuntoGuardado& g : RemoveSobras().guardados) r.avisos.push_back(AvisoConjuntoGuardado(g));
    (void)data::remove_stale_super_journals(std::chrono::minutes(10));
    return r;
}

Inicio ProgramaPrincipal() {
    RegisterShellProcedures();
    Inicio r = IniciaPrograma(PastaTrabalho(), PastaDoExecutavel());
    if (!r.erro.empty()) std::fprintf(stderr, "vorel: %s\n", r.erro.c_str());
    for (const std::string& f : r.falhas) std::fprintf(stderr, "vorel: folder not created: %s\n", f.c_str());
    for (const std::string& a : r.avisos) std::fprintf(stderr, "vorel: %s\n", a.c_str());
    return r;
}

}  // namespace vorel::shell
