// Window "Unificacao" ("Unificação dos Aquivos"): the unification files the user chose, read group
// by group ("&Ler": the run's staging tables bound to them, opened only to be read) and merged into
// the working company ("&Grava", `UnificaGrupo`: the year's entries, exits, quantity, master,
// analytic and daily files of the working month's year, and the register of suppliers and
// customers the company uses; beside the items, the year's balances, the supplier-product links,
// the batches and the products' rate history). Before a merge of entries or exits it names the
// items already in the company, the parties it will add to the register (from the supplier file
// read, else the set's one beside the items, and whether it could be checked against the items beside
// it) and the invoices whose party is in no register, and asks ("&Não" preselected); before the suppliers' it shows how they will be matched; afterwards it
// lists the records the company's tables refused. A group not read, or holding records of another
// year than the working one, is refused before that, with nothing written; files read that hold no
// record say that nothing was merged. "&Ler" reads a group's files only when they prove one set
// (`GravacoesDiferentes`: every file of one generation, or none marked), and the merge proves them
// again.
// The files' folders are held while "&Ler" binds them and from "&Grava"'s examination to the end
// of its merge (`SeguraPastas`): a generation placing a set there refuses both.
#include "abas_unificacao_window.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/maintenance/gera_unificacao.h"
#include "vorel/maintenance/importa_unificacao.h"
#include "vorel/maintenance/procedures.h"
#include "vorel/shell/arquivo_do_usuario.h"
#include "vorel/ui/message_box.h"

namespace vorel::maintenance {

namespace {

using A = ArquivoUnificacao;

const TextosUnificacao kTextos{
    "Unificacao",
    "Unificação dos Aquivos",
    {{{"Arquivo das Entradas......", "Caminho/Nome do arquivo de entradas.", "Pesquida Caminho/Nome do Arquivo de Entradas"},
      {"Arquivo das Saídas..........", "Caminho/Nome do arquivo de saídas.", "Pesquida Caminho/Nome do Arquivo de Saídas"},
      {"Arquivo ECF Mestre.......", "Caminho/Nome do arquivo mestre.", "Pesquida Caminho/Nome do Arquivo Mestre"},
      {"Arquivo ECF Analítico....", "Caminho/Nome do arquivo analítico.", "Pesquida Caminho/Nome do Arquivo Analítico"},
      {"Arquivo ECF Diário.........", "Caminho/Nome do arquivo diário.", "Pesquida Caminho/Nome do Arquivo Diário"},
      {"Arquivo Fornecedores...", "Arquivo de clientes e fornecedores", "Pesquida Caminho/Nome do Arquivo Fornecedores"}}},
    false,
    "Endereco"};

// The refusal's text after the folder's name when "&Ler" finds the folder held by another run.
constexpr const char* kLeituraEmUso =
    " está em uso por outra gravação ou importação da unificação (nesta ou em outra estação): nada foi "
    "lido. Leia depois que ela terminar.";

bool ArquivoExiste(const std::string& caminho) {
    return !caminho.empty() && files::exists(caminho) && !files::is_folder(caminho);
}

std::string Nomeados(const std::vector<std::string>& nomes, long long total) {
    std::string s;
    for (const std::string& n : nomes) s += "|" + n;
    if (total > static_cast<long long>(nomes.size()))
        s += "|... e mais " + std::to_string(total - static_cast<long long>(nomes.size()));
    return s;
}

class Unificacao : public JanelaUnificacao {
public:
    explicit Unificacao(ui::ProcContext& ctx) : JanelaUnificacao(ctx, kTextos) {}

protected:
    // Where the file the clerk named lies: a drive letter is read where the generating window
    // wrote it (under the data root on a system without drive letters).
    std::string Lugar(Campo c) { return shell::LocalDoArquivo(Caminho(c)).caminho; }

    // The chosen file bound to its staging table; false (said) when it cannot be read, or lies in a
    // folder whose set was left half placed (not opened then).
    bool Liga(A a, const std::string& caminho) {
        if (const std::string metade = ConjuntoPelaMetade(caminho); !metade.empty()) {
            Aviso(metade + ".");
            (void)preparo().Esvazia(a);
            return false;
        }
        if (preparo().Liga(a, caminho).ok()) return true;
        Aviso("O arquivo " + text::to_utf8(files::to_display_path(caminho)) +
              " não pôde ser lido como arquivo de unificação (" + text::to_utf8(data::describe(data::last_error())) +
              "). Só os arquivos gerados por \"Gerar Unificação dos Arquivos\" podem ser lidos.");
        (void)preparo().Esvazia(a);
        return false;
    }
    // The group's files on disk (`arquivos`, in `ArquivosDoGrupo` order, "" for one not there) proven
    // one set before any is bound: a folder left half placed, or files of different generations, are
    // said, and the group's staging tables go back to their empty files.
    bool Prova(GrupoUnificacao g, const std::vector<std::string>& arquivos) {
        std::string recusa;
        for (const std::string& a : arquivos)
            if (recusa.empty() && !a.empty()) recusa = ConjuntoPelaMetade(a);
        if (recusa.empty()) recusa = GravacoesDiferentes(g, arquivos);
        if (recusa.empty()) return true;
        Aviso(recusa + ".");
        for (A a : ArquivosDoGrupo(g)) (void)preparo().Esvazia(a);
        return false;
    }
    // A missing file: said, its field chosen, its staging table back on its empty file.
    void Falta(Campo c, A a, const char* texto) {
        Aviso(texto);
        (void)preparo().Esvazia(a);
        window().Select(kCampo0 + static_cast<int>(c));
    }

    void Ler(GrupoUnificacao g) override {
        // The group's folders are held while its files are bound, so they are never taken from a
        // set a generation is placing there (here or at another workstation).
        std::vector<std::string> lidos;
        switch (g) {
            case GrupoUnificacao::Entradas: lidos = {Lugar(Campo::Entradas)}; break;
            case GrupoUnificacao::Saidas: lidos = {Lugar(Campo::Saidas)}; break;
            case GrupoUnificacao::ECF: lidos = {Lugar(Campo::Mestre), Lugar(Campo::Analitico), Lugar(Campo::Diario)}; break;
            case GrupoUnificacao::Fornecedores: lidos = {Lugar(Campo::Fornecedores)}; break;
        }
        const PastasEmUso uso = SeguraPastas(lidos, kLeituraEmUso);
        if (!uso.recusa.empty()) {
            Aviso(uso.recusa);
            return;
        }
        switch (g) {
            case GrupoUnificacao::Entradas:
                LeItens(Campo::Entradas, A::Entradas, A::EntQQel, "Caminho/Arquivo das Entradas não foi encontrado!!!",
                        "Leitura das entradas efetuada com sucesso!!!");
                break;
            case GrupoUnificacao::Saidas:
                LeItens(Campo::Saidas, A::Saidas, A::SaiQQel, "Caminho/Arquivo das Saídas não foi encontrado!!!",
                        "Leitura das saídas efetuada com sucesso!!!");
                break;
            case GrupoUnificacao::ECF: LeEcf(); break;
            case GrupoUnificacao::Fornecedores: {
                const std::string caminho = Lugar(Campo::Fornecedores);
                if (!ArquivoExiste(caminho)) {
                    Falta(Campo::Fornecedores, A::ForCli, "Caminho/Arquivo do arquivo  não foi encontrado!!!");
                    MostraGrupo(g);
                } else if (Liga(A::ForCli, caminho)) {
                    MostraGrupo(g);
                    Aviso("Leitura dos clientes e fornecedores efetuada com sucesso!!!");
                } else {
                    MostraGrupo(g);
                }
                break;
            }
        }
    }

    void LeItens(Campo c, A itens, A quantidades, const char* falta, const char* ok) {
        const std::string caminho = Lugar(c);
        const GrupoUnificacao g = c == Campo::Entradas ? GrupoUnificacao::Entradas : GrupoUnificacao::Saidas;
        if (!ArquivoExiste(caminho)) {
            Falta(c, itens, falta);
            (void)preparo().Esvazia(quantidades);
            MostraGrupo(g);
            return;
        }
        // The quantity file beside it, under its fixed name; none (or a path without a folder):
        // no quantity record is merged, and the items file must then carry no generation's mark.
        const std::string qua = ArquivoAoLado(caminho, quantidades);
        if (!Prova(g, {caminho, ArquivoExiste(qua) ? qua : std::string()}) || !Liga(itens, caminho)) {
            MostraGrupo(g);
            return;
        }
        if (ArquivoExiste(qua)) {
            if (!Liga(quantidades, qua)) {
                (void)preparo().Esvazia(itens);
                MostraGrupo(g);
                return;
            }
        } else {
            preparo().Solta(quantidades);
        }
        MostraGrupo(g);
        Aviso(ok);
        window().Select(kLista0 + static_cast<int>(c));
    }

    void LeEcf() {
        struct Um {
            Campo c;
            A a;
            const char* falta;
        };
        const Um arquivos[] = {
            {Campo::Mestre, A::Mestre, "Caminho/Arquivo do arquivo Mestre não foi encontrado!!!"},
            {Campo::Analitico, A::Analitico, "Caminho/Arquivo do arquivo Analítico não foi encontrado!!!"},
            {Campo::Diario, A::Diario, "Caminho/Arquivo do arquivo Diário não foi encontrado!!!"}};
        for (const Um& u : arquivos) {
            if (!ArquivoExiste(Lugar(u.c))) {
                Falta(u.c, u.a, u.falta);
                MostraGrupo(GrupoUnificacao::ECF);
                return;
            }
        }
        if (!Prova(GrupoUnificacao::ECF, {Lugar(Campo::Mestre), Lugar(Campo::Analitico), Lugar(Campo::Diario)})) {
            MostraGrupo(GrupoUnificacao::ECF);
            return;
        }
        for (const Um& u : arquivos) {
            if (!Liga(u.a, Lugar(u.c))) {
                for (const Um& v : arquivos) (void)preparo().Esvazia(v.a);
                MostraGrupo(GrupoUnificacao::ECF);
                return;
            }
        }
        MostraGrupo(GrupoUnificacao::ECF);
        Aviso("Leitura dos lançamento por EFC efetuada com sucesso!!!");
    }

    // What the merge is about to do, asked; false when the user says no.
    bool Confirma(GrupoUnificacao g) {
        if (g == GrupoUnificacao::Entradas || g == GrupoUnificacao::Saidas) {
            const ItensJaUnificados ja = ItensJaPresentes(preparo(), g, periodo());
            if (!ja.erro.empty()) {
                Aviso("A unificação não foi feita: " + ja.erro);
                return false;
            }
            const PartesDosItens partes = ExaminaPartes(preparo(), g, periodo());
            if (!partes.erro.empty()) {
                Aviso("A unificação não foi feita: " + partes.erro);
                return false;
            }
            if (ja.itens == 0 && partes.incluidas == 0 && partes.semCadastro == 0 && partes.ambiguos == 0 &&
                partes.discordantes == 0 &&
                partes.deixadoPelas.empty() && !partes.semConferencia)
                return true;
            const std::string quais = g == GrupoUnificacao::Entradas ? "entradas" : "saídas";
            const std::string pasta = "na pasta do arquivo das " + quais;
            std::string texto;
            auto Paragrafo = [&](const std::string& p) { texto += (texto.empty() ? "" : "||") + p; };
            if (ja.itens > 0)
                Paragrafo("Este arquivo já parece unificado: " + std::to_string(ja.itens) + " itens já constam nas " +
                          quais + " da empresa com a mesma data, número, série, produto e CFOP:" +
                          Nomeados(ja.listados, ja.itens) + "||Unificar novamente dobrará esses itens.");
            // The item's own document decides its party over the file's record of its code.
            if (partes.discordantes > 0) {
                Paragrafo(std::to_string(partes.discordantes) +
                          " notas têm um CNPJ/CPF diferente do que o arquivo de fornecedores dá ao seu código de "
                          "cliente/fornecedor e ficarão com o cliente/fornecedor do próprio documento:" +
                          Nomeados(partes.nomesDiscordantes, partes.discordantes));
                if (!partes.arquivoDeixado.empty())
                    texto += "|Por isso o arquivo " + partes.arquivoDeixado + ", " + pasta +
                             ", não será usado nesta unificação (para usá-lo, leia-o na aba Fornecedores).";
            }
            // Another items file beside the supplier file disagrees with it.
            if (!partes.deixadoPelas.empty())
                Paragrafo("O arquivo " + partes.arquivoDeixado + ", " + pasta +
                          ", não será usado nesta unificação: as " + partes.deixadoPelas + " de " +
                          partes.arquivoDiscordante +
                          ", na mesma pasta, têm notas com um CNPJ/CPF diferente do que ele dá ao seu código de "
                          "cliente/fornecedor (para usá-lo, leia-o na aba Fornecedores).");
            if (partes.incluidas > 0)
                Paragrafo(std::to_string(partes.incluidas) +
                          " clientes/fornecedores do arquivo de fornecedores não constam no cadastro da empresa e serão "
                          "incluídos com código novo:" +
                          Nomeados(partes.nomesIncluidas, partes.incluidas));
            // Without a supplier file, what was not read is said, not that the party is in neither.
            if (partes.semCadastro > 0 && partes.semArquivoDeFornecedores)
                Paragrafo(std::to_string(partes.semCadastro) +
                          " notas têm um cliente/fornecedor que não consta no cadastro da empresa e ficarão sem código "
                          "de cliente/fornecedor: " +
                          (partes.arquivoDeixado.empty()
                               ? "o arquivo de fornecedores não foi lido e não há " + std::string(NomeDoArquivo(A::ForCli)) +
                                     " " + pasta
                               : "o arquivo de fornecedores " + pasta + " não será usado") +
                          ":" + Nomeados(partes.nomesSemCadastro, partes.semCadastro));
            else if (partes.semCadastro > 0)
                Paragrafo(std::to_string(partes.semCadastro) +
                          " notas têm um documento que não consta no cadastro da empresa nem no arquivo de fornecedores "
                          "e ficarão sem código de cliente/fornecedor:" +
                          Nomeados(partes.nomesSemCadastro, partes.semCadastro));
            if (partes.ambiguos > 0)
                Paragrafo(std::to_string(partes.ambiguos) +
                          " notas têm um número que é o CNPJ de um cliente/fornecedor e o CPF de outro e ficarão sem "
                          "código de cliente/fornecedor:" +
                          Nomeados(partes.nomesAmbiguos, partes.ambiguos));
            if (partes.semConferencia)
                Paragrafo("Clientes/fornecedores tomados do arquivo " + partes.arquivoDeFornecedores + " (" + pasta +
                          ") sem conferência: nenhuma nota das entradas e saídas dessa pasta tem CNPJ/CPF com que "
                          "conferir que ele é deste conjunto. Se for de outra empresa, as notas ficarão com os "
                          "clientes/fornecedores dela (para usar outro arquivo, leia-o na aba Fornecedores).");
            else if (!partes.arquivoDeFornecedores.empty())
                Paragrafo("Clientes/fornecedores tomados do arquivo " + partes.arquivoDeFornecedores + " (" +
                          (partes.arquivoAoLado ? pasta : std::string("lido na aba Fornecedores")) + ").");
            return Pergunta(texto + "||Deseja unificar assim mesmo?");
        }
        if (g == GrupoUnificacao::Fornecedores) {
            const ResumoFornecedores s = ExaminaFornecedores(preparo(), periodo());
            if (!s.erro.empty()) {
                Aviso("A unificação não foi feita: " + s.erro);
                return false;
            }
            return Pergunta("Clientes e fornecedores do arquivo:|" + std::to_string(s.porCnpj) +
                            " encontrados pelo CNPJ, " + std::to_string(s.porCpf) + " pelo CPF e " +
                            std::to_string(s.porNome) + " pelo nome (sem CNPJ nem CPF) serão atualizados;|" +
                            std::to_string(s.novos) + " serão incluídos com código novo.||Confirma a unificação?");
        }
        return true;
    }

    void Grava(GrupoUnificacao g) override {
        // A group whose read was refused, or never done, merges nothing and says so.
        if (const std::string nada = GrupoNaoLido(preparo(), g); !nada.empty()) {
            Aviso(nada);
            return;
        }
        // The folders of the files bound (and of the supplier file the items take parties from) are
        // held from the examination to the end of the merge, which reads the files beside them too.
        std::vector<A> lidos = ArquivosDoGrupo(g);
        if (g == GrupoUnificacao::Entradas || g == GrupoUnificacao::Saidas) lidos.push_back(A::ForCli);
        std::vector<std::string> arquivos;
        for (A a : lidos)
            if (preparo().ligada(a)) arquivos.push_back(preparo().arquivo(a));
        const PastasEmUso uso = SeguraPastas(arquivos);
        if (!uso.recusa.empty()) {
            Aviso("A unificação não foi feita: " + uso.recusa);
            return;
        }
        // A set of another year than the one chosen is refused before any question.
        if (const std::string ano = RegistrosDeOutroAno(preparo(), g, periodo()); !ano.empty()) {
            Aviso("A unificação não foi feita: " + ano);
            return;
        }
        // Files read that hold nothing: no question, and no word of success.
        if (const std::string vazio = GrupoVazio(preparo(), g); !vazio.empty()) {
            Aviso(vazio);
            return;
        }
        if (!Confirma(g)) return;
        const ResultadoUnificacao r = UnificaGrupo(preparo(), g, periodo(), Andamento());
        if (r.cancelado) return;
        if (!r.ok()) {
            Aviso("A unificação falhou e nada foi gravado: " + r.erro);
            return;
        }
        std::string texto;
        switch (g) {
            case GrupoUnificacao::Entradas: texto = "Unificação das entradas efetuada com sucesso!!!"; break;
            case GrupoUnificacao::Saidas: texto = "Unificação das saídas efetuada com sucesso!!!"; break;
            case GrupoUnificacao::ECF: texto = "Unificação das saídas por ECF efetuada com sucesso!!!"; break;
            case GrupoUnificacao::Fornecedores: texto = "Cadastro de clientes e fornecedores efetuada com sucesso!!!"; break;
        }
        if (r.recusados > 0)
            texto += "||" + std::to_string(r.recusados) + " registros já existentes na empresa não foram incluídos:" +
                     Nomeados(r.listados, r.recusados);
        Aviso(texto);
    }

    void Busca(Campo c) override {
        ui::FileChooser dialogo("", "All Files | *.*");
        if (auto arquivo = dialogo.File({}, campo(c))) campo(c) = *arquivo;
        window().Display();
    }
};

}  // namespace

void RunUnificacao(ui::ProcContext& ctx) { Unificacao(ctx).Execute(); }

}  // namespace vorel::maintenance
