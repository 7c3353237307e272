// Windows "ImportaNfe_Ent" ("Importa NF-e Entrada") and "ImportaNfe_Sai" ("Importa NF-e Saída"): one
// press of "&Ler/Importar XML" runs our NF-e reader on the chosen company's NF-e folder, checks its
// "CNPJ.txt" against the working company, imports the products, the partners and the month's items,
// shows the problem list through `Rel_Erro_ECF_W`, and closes the window. The working month is held
// for writing (`shell::MesEmUso`) from the products step to the end of the items' import, and the
// NF-e folder (`shell::PastaEmUso`) from the removal of the previous output to the same end.
// The products, the partners and the items commit one after the other: a step that fails says
// which of them stand written, with the cause the step took before its rollback.
//
// The company entry (or its look-up button, the company browse in select mode) chooses the folder
// and the document the reader is given; the tables written are those of the working company and
// month in use when the window opened (whatever the clerk chooses meanwhile), so another company's
// folder fails the check. The exits show the wait window "!!! Aguarde !!!" while their
// staging and their import commit.
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "import_window.h"
#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/shell/program_settings.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/error.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/dictionary/folders.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/integration/cadastros_nfe.h"
#include "vorel/integration/importa_nfe.h"
#include "vorel/integration/linhas_nfe.h"
#include "vorel/integration/procedures.h"
#include "vorel/integration/text_import.h"
#include "vorel/shell/dados_empresa.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/error_report.h"
#include "vorel/shell/folder_exclusion.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/month_exclusion.h"
#include "vorel/shell/other_year.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/aviso_abertura.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/window_controller.h"

namespace vorel::integration {

namespace {

using ui::Level;
namespace keys = dictionary::keys;


enum : int {
    kPromptEmpresa = 1, kEmpresa, kBuscaEmpresa, kDescEmp, kSobForCli, kCriaConta, kGrupoProdutos, kPorCodigo, kPorApelido,
    kGrupoIcms, kIcmsOutras, kIcmsConforme, kIcmsIsento, kGrupoIpi, kIpiOutras, kIpiConforme, kIpiIsento,
    kImporta, kFecha, kGrupoStatus, kStatus, kContador, kProgresso
};

class ImportaNfe : public ui::WindowController {
public:
    ImportaNfe(ui::ProcContext& ctx, SentidoNfe sentido)
        : ui::WindowController(ctx, sentido == SentidoNfe::Entrada ? "ImportaNfe_Ent" : "ImportaNfe_Sai",
                               sentido == SentidoNfe::Entrada ? "Importa NF-e Entrada" : "Importa NF-e Saída"),
          sentido_(sentido) {}

protected:
    Level Setup() override {
        if (!shell::GaranteEmpresa(context())) return Level::Cancel;
        Level l = ui::WindowController::Setup();
        if (l != Level::Benign) return l;
        periodo_ = shell::PeriodoDeTrabalho();
        empresaTrabalho_ = static_cast<int>(periodo_.empresa);
        if (data::Result r = data::dictionary::file(dictionary::Empresa()).open(); !r.ok()) return Level::Cancel;
        // The items go to the year file of the window's company and year.
        if (!shell::ArquivoNoPeriodo(sentido_ == SentidoNfe::Entrada ? dictionary::EntradaVorel() : dictionary::SaidaVorel(),
                                     periodo_, alvo_)
                 .ok())
            return Level::Cancel;  // a year's file: only the folders are named, nothing is read

        ui::Window& w = window();
        w.Prompt(kPromptEmpresa, "Empresa:");
        w.Entry(kEmpresa, ui::Use(empresa_), "@n6");
        w.Button(kBuscaEmpresa, "").Icon("Find.ico").Tip("Pesquisa Empresas").Skip();
        w.String(kDescEmp, "");
        w.Check(kSobForCli, "Sobrescrever Clientes/Fornecedores", ui::Use(opcoes_.sobForCli));
        w.Check(kCriaConta, "Criar Automaticamente Conta Contábil do Cliente/Fornecedor", ui::Use(opcoes_.criaConta));
        Opcoes(kGrupoProdutos, "Integrar Produtos por", opcoes_.intProdutos, {{kPorCodigo, "Código", 0}, {kPorApelido, "Apelido", 1}});
        Opcoes(kGrupoIcms, "Integrar ICMS em", opcoes_.integraIcms,
               {{kIcmsOutras, "Outras", 0}, {kIcmsConforme, "Conforme NF", 2}, {kIcmsIsento, "Isento", 1}});
        Opcoes(kGrupoIpi, "Integrar IPI em", opcoes_.integraIpi,
               {{kIpiOutras, "Outras", 0}, {kIpiConforme, "Conforme NF", 2}, {kIpiIsento, "Isento", 1}});
        w.Button(kImporta, "&Ler/Importar XML");
        w.Button(kFecha, "&Fechar");
        w.Add(kGrupoStatus, ui::ControlType::Group, "");
        w.String(kStatus, "").Parent(kGrupoStatus);
        w.String(kContador, "0").Parent(kGrupoStatus);
        w.Progress(kProgresso).Parent(kGrupoStatus);
        SetCancelButton(kFecha);
        return Level::Benign;
    }

    Level OnWindowOpened() override {
        Level l = ui::WindowController::OnWindowOpened();
        // The options are only kept for the next opening: a file that cannot be read is said, its
        // defaults show, and nothing is written over it.
        const shell::Lido<shell::OpcoesXml> opcoes = shell::LeOpcoesXml();
        opcoes_ = opcoes.valor;
        gravaOpcoes_ = opcoes.falha.empty();
        if (!gravaOpcoes_)
            ui::Message(opcoes.falha + ". As opções da importação não serão guardadas.", "Atenção", ui::Icon::Exclamation);
        shell::AvisaNumeros(opcoes.avisos);  // each shows its default, which the window keeps
        empresa_ = empresaTrabalho_;
        MostraEmpresa();
        PastaDaEmpresa();
        window().Display();
        return l;
    }

    Level OnAccepted(int feq) override {
        Level l = ui::WindowController::OnAccepted(feq);
        switch (feq) {
            case kEmpresa:
                window().Update();
                AceitaEmpresa();
                break;
            case kBuscaEmpresa:
                window().Update();
                BuscaEmpresa();
                break;
            case kImporta:
                window().Update();
                if (empresa_ == 0) {
                    ui::Message("Escolha uma empresa", "", ui::Icon::Information);
                    break;
                }
                Importa();
                CloseWith(ui::Response::Completed);
                break;
            case kFecha:
                CloseWith(ui::Response::Completed);
                break;
            default:
                break;
        }
        return l;
    }

    // Closing: the five options are kept for the next window of either direction.
    Level Teardown() override {
        if (gravaOpcoes_) (void)shell::GravaOpcoesXml(opcoes_);  // only a convenience for the next opening
        (void)data::dictionary::file(dictionary::Empresa()).close();
        return ui::WindowController::Teardown();
    }

private:
    struct Opcao {
        int feq;
        const char* texto;
        int valor;
    };
    void Opcoes(int grupo, const char* titulo, int& alvo, std::initializer_list<Opcao> opcoes) {
        ui::Window& w = window();
        w.Add(grupo, ui::ControlType::Group, titulo);
        for (const Opcao& o : opcoes)
            w.Radio(o.feq, o.texto,
                    ui::UseFn([&alvo, v = o.valor] { return std::string(alvo == v ? "1" : "0"); },
                              [&alvo, v = o.valor](const std::string& s) {
                                  if (s == "1") alvo = v;
                                  return true;
                              }))
                .Parent(grupo);
    }

    // The company of the code entry: its name, and its document for the reader; false when the
    // register has no such company.
    bool MostraEmpresa() {
        const shell::DadosEmpresa e =
            empresa_ > 0 && empresa_ <= 0xFFFF ? shell::LeEmpresa(empresa_) : shell::DadosEmpresa{};
        empresaIlegivel_ = e.ilegivel;
        if (e.ilegivel) data::last_error() = e.erro;
        if (e.lida) {
            window()[kDescEmp].Text(text::to_utf8(text::clip(e.razao)));
            documento_ = e.documento;
        } else {
            window()[kDescEmp].Text("");
            documento_.clear();
        }
        return e.lida;
    }

    // A code typed: an unknown one opens the company browse; either way the reader's folder is the
    // code's company folder.
    void AceitaEmpresa() {
        if (!MostraEmpresa()) {
            // A register that cannot be read is told, naming its file, and opens no browse.
            if (empresaIlegivel_)
                ui::AvisaFalhaDeAbertura(data::last_error().file);
            else
                BuscaEmpresa();
            return;
        }
        PastaDaEmpresa();
        window().Display();
    }

    // The company browse in select mode; a company chosen there is taken as if typed. Leaving the
    // browse without a choice keeps the code as it stands.
    void BuscaEmpresa() {
        const bool escolhida = context().Call("Empresa", ui::Request::Select) == ui::Response::Completed;
        const auto& e = data::dictionary::file(dictionary::Empresa()).rec<dictionary::EmpresaRec>();
        if (escolhida && e.Codigo != 0) empresa_ = e.Codigo;
        MostraEmpresa();
        PastaDaEmpresa();
        window().Display();
        window().Select(kEmpresa);
    }

    void PastaDaEmpresa() {
        pasta_ = files::join(dictionary::CaminhosArquivosEmpresa(shell::PastaRaiz.Get(),
                                                                 static_cast<std::uint32_t>(empresa_), 0, 0)
                                 .PastaEmpresa,
                             "NFe");
        (void)files::make_folder(pasta_);
    }

    void Status(const std::string& texto) { window()[kStatus].Text(texto); }

    void Importa() {
        LeEImporta();
        MostraErros();
    }

    // The reader on the folder and the import of its output, the folder held throughout (the problem
    // list is shown after it is let go).
    void LeEImporta() {
        const int mes = periodo_.mes, ano = periodo_.ano;
        const bool entrada = sentido_ == SentidoNfe::Entrada;
        const std::string& pasta = pasta_;
        // The folder is read and its output imported by one run at a time, here and at every other
        // workstation: another run's removal or reader would otherwise trample this run's files.
        shell::PastaEmUso leitura(pasta);
        if (!leitura.tomada()) {
            ui::Message(leitura.recusa(), "Atenção!!!", ui::Icon::Exclamation);
            return;
        }
        // The previous output, the check file included: a stale one never passes the check.
        std::vector<std::string> saidas = {"CNPJ.txt", ArquivoNfeDoMes("Produtos", mes, ano),
                                           ArquivoNfeDoMes("Fornecedores", mes, ano)};
        for (const char* b : entrada ? std::vector<const char*>{"NFEntrada", "NFEntrada_Itens", "NFEntrada_Dup"}
                                     : std::vector<const char*>{"NFSaida", "NFSaida_Itens"})
            saidas.push_back(ArquivoNfeDoMes(b, mes, ano));
        for (const std::string& s : saidas)
            if (files::exists(files::join(pasta, s))) (void)files::remove_file(files::join(pasta, s));

        Status("Lendo XML...");
        ResultadoLeitor lido = LeitorXML({pasta, mes, ano, sentido_, documento_});
        erros_ = std::move(lido.problemas);
        if (!lido.ok()) {
            ui::Message("A leitura dos XML falhou: " + lido.falha, "Atenção!!!", ui::Icon::Exclamation);
            return;
        }
        if (ConfereCnpj(files::join(pasta, "CNPJ.txt"))) {
            // The month is held from the products to the items' commit, so a month being computed
            // refuses the import before anything is written, and no computation starts halfway.
            shell::MesEmUso uso(shell::MesEmUso::Gravacao, static_cast<std::uint32_t>(empresaTrabalho_), ano, mes);
            if (!uso.tomado())
                ui::Message(uso.recusa(), "Atenção!!!", ui::Icon::Exclamation);
            else if (ImportaCadastros(pasta, mes, ano))
                ImportaItens(pasta, mes, ano);
        }
    }

    // Every document of the check file must be the working company's; the first that is not is
    // named in the message. A check file that cannot be read is told, named, and imports nothing;
    // an empty one too (no document found, the folder named).
    bool ConfereCnpj(const std::string& arquivo) {
        const shell::DadosEmpresa nossa = shell::LeEmpresa(empresaTrabalho_);
        if (nossa.ilegivel) {  // no document to compare with: told, naming the register, nothing imported
            data::last_error() = nossa.erro;
            ui::AvisaFalhaDeAbertura(nossa.erro.file);
            return false;
        }
        const std::string nosso = nossa.documento;
        data::FileManager& emp = data::dictionary::file(dictionary::Empresa());
        auto& e = emp.rec<dictionary::EmpresaRec>();
        long linhas = 0;
        std::string quem;  // the first document not the company's
        const data::Result lido = LeLinhasNfe(arquivo, [&](std::string& l) {
            const std::string doc(text::trim(CortaCampo(l, kLayoutCnpj[CampoCnpj::Documento])));
            if (text::blank(doc)) return true;
            ++linhas;
            // The company's document by the partner rule, not as written: a CNPJ its CNPJ, a CPF its CPF.
            if (!nosso.empty() && shell::MesmoDocumento(shell::LeGuardado(doc), shell::LeGuardado(nosso))) return true;
            quem = doc;
            return false;
        });
        if (!lido.ok()) {
            ui::Message("A conferência do CNPJ das notas não pôde ser lida e nada foi importado: " +
                            text::to_utf8(data::describe(data::last_error())),
                        "Atenção!!!", ui::Icon::Exclamation);
            return false;
        }
        if (!quem.empty()) {
            emp.clear_record();
            e.CGC = quem;
            // The company's name beside the document when registered; a read that fails is warned
            // (the file named) and the document shown alone: the import is refused either way.
            switch (emp.get(keys::EMP_Key_CNPJ)) {
                case data::Lookup::found: quem = text::to_utf8(e.RAZAOSOCIAL.clipped()) + " (" + quem + ")"; break;
                case data::Lookup::absent: break;
                case data::Lookup::failed: data::AvisoDeLeituraQueFalhou(emp); break;
            }
            ui::Message("O CNPJ da nota está diferente do cadastro da empresa! Não é possível concluir a importação. "
                        "Notas de: " + quem,
                        "Alerta", ui::Icon::Information);
            return false;
        }
        // No document of the company in the month (its documents lie elsewhere, or there are none):
        // said, naming the folder the reader looked in, and nothing is imported.
        if (linhas == 0) {
            ui::Message("Nenhuma NF-e da empresa de " + text::zero_fill(periodo_.mes, 2) + "/" +
                            text::zero_fill(periodo_.ano, 4) + " foi encontrada na pasta " +
                            text::to_utf8(files::to_display_path(pasta_)) +
                            " (o leitor lê os arquivos .xml dessa pasta): nada foi importado.",
                        "Atenção!!!", ui::Icon::Information);
            return false;
        }
        return true;
    }

    // The products and the partners, the counter shown as they go (the products also on the
    // progress bar); false when either step failed or was stopped, or left a product or a partner
    // unregistered, and the items are not read.
    bool ImportaCadastros(const std::string& pasta, int mes, int ano) {
        ui::Window& w = window();
        // Shown every hundred lines and at the last, so a long file does not flood the window.
        auto andamento = [&](bool barra) {
            return [&w, barra, this](long feitos, long total) {
                if (feitos % 100 == 0 || feitos == total) {
                    if (barra) w[kProgresso].Range(0, static_cast<int>(total)).Progress(static_cast<int>(feitos));
                    w[kContador].Text(std::to_string(feitos));
                }
                return !context().StopRequested();
            };
        };
        Status("Analizando/Importando Produtos...");
        w[kContador].Text("0");
        w[kProgresso].Range(0, 0).Progress(0);
        const shell::EmpresaPeriodo periodo{static_cast<std::uint32_t>(empresaTrabalho_), ano, mes};
        ResultadoCadastro r = ImportaProdutosNfe(periodo, files::join(pasta, ArquivoNfeDoMes("Produtos", mes, ano)),
                                                 opcoes_.intProdutos, sentido_ == SentidoNfe::Entrada, andamento(true));
        if (!r.falha.ok()) {
            Falha("A gravação dos produtos falhou e nada foi importado: " + text::to_utf8(r.causa));
            return false;
        }
        if (!r.ok()) return false;
        erros_.insert(erros_.end(), r.avisos.begin(), r.avisos.end());
        // A product left unregistered: the items naming it would name a product the register lacks.
        if (!r.recusados.empty()) {
            erros_.insert(erros_.end(), r.recusados.begin(), r.recusados.end());
            Falha("Os demais produtos das notas estão gravados no cadastro, mas há produto que não foi cadastrado "
                  "(veja a lista) e nem os clientes/fornecedores nem as notas foram importados.");
            return false;
        }
        Status("Analizando/Importando Fornecedores...");
        w[kContador].Text("0");
        r = ImportaFornecedoresNfe(periodo, files::join(pasta, ArquivoNfeDoMes("Fornecedores", mes, ano)),
                                   opcoes_.sobForCli == 1, andamento(false));
        if (!r.falha.ok())
            Falha("Os produtos das notas estão gravados no cadastro, mas a gravação dos clientes/fornecedores "
                  "falhou e nem eles nem as notas foram importados: " + text::to_utf8(r.causa));
        if (!r.ok()) return false;
        erros_.insert(erros_.end(), r.avisos.begin(), r.avisos.end());
        // A partner left unregistered: its documents' items would name a partner the register
        // lacks, so no item is imported.
        if (!r.recusados.empty()) {
            erros_.insert(erros_.end(), r.recusados.begin(), r.recusados.end());
            Falha("Os produtos e os demais clientes/fornecedores das notas estão gravados nos cadastros, mas há "
                  "cliente/fornecedor sem código novo no cadastro (veja a lista) e as notas não foram importadas.");
            return false;
        }
        return true;
    }

    void Falha(const std::string& texto) { ui::Message(texto, "Atenção!!!", ui::Icon::Exclamation); }

    // A failure of the items step: the registers' steps have committed by then.
    void FalhaDasNotas(const std::string& texto) {
        Falha("Os produtos e os clientes/fornecedores das notas estão gravados nos cadastros, mas " + texto);
    }

    void ImportaItens(const std::string& pasta, int mes, int ano) {
        const bool entrada = sentido_ == SentidoNfe::Entrada;
        Status(entrada ? "Analizando NF Entrada..." : "Analizando NF Saida...");
        const std::string origem = files::join(pasta, ArquivoNfeDoMes(entrada ? "NFEntrada" : "NFSaida", mes, ano));
        const std::string copia = files::join(pasta, ArquivoNfeDoMes(entrada ? "NFEntrada_Lida" : "NFSaida_Lida", mes, ano));
        // The copy goes whichever way the step ends.
        struct RemoveCopia {
            const std::string& nome;
            ~RemoveCopia() { (void)files::remove_file(nome); }
        } removeCopia{copia};
        PessoasRegistradas pessoas({static_cast<std::uint32_t>(empresaTrabalho_), ano, mes});
        if (!entrada && !pessoas.Falha().empty()) {
            FalhaDasNotas("as notas não foram importadas: " + pessoas.Falha());
            return;
        }
        ItensPreparados q = PreparaItensNfe(
            sentido_, origem, copia, mes, ano,
            [](const std::string& pergunta) {
                return ui::Ask(text::to_utf8(pergunta), "Atenção!!!", ui::Icon::Exclamation, "&Sim|&Não") == "&Sim";
            },
            entrada ? PessoaNfe() : PessoaNfe(std::ref(pessoas)));
        if (q.falha.empty() && !entrada) q.falha = pessoas.Falha();
        if (!q.falha.empty()) {
            FalhaDasNotas("as notas não foram importadas: " + q.falha);
            return;
        }
        ImportacaoNfeEntradas runEntradas;
        ImportacaoNfeSaidas runSaidas;
        ImportacaoTexto& run = entrada ? static_cast<ImportacaoTexto&>(runEntradas) : runSaidas;
        run.FixaAlvo(alvo_);
        std::unique_ptr<ui::Window> aguarde;
        if (!entrada) AguardeAoGravar(run, context(), aguarde);
        if (std::string erro = run.Abre(); !erro.empty()) {
            FalhaDasNotas("as notas não foram importadas: " + erro);
            return;
        }
        ui::Window& w = window();
        ResultadoLeitura r = run.Le({copia, 0, opcoes_.intProdutos == 0 ? 1 : 2, mes, ano, PosicoesItensNfe(sentido_),
                                     periodo_.empresa},
                                    [&](long n) {
                                        w[kContador].Text(std::to_string(n));
                                        return !context().StopRequested();
                                    });
        erros_.insert(erros_.end(), r.erros.begin(), r.erros.end());
        if (!r.falha.ok()) {
            FalhaDasNotas("a leitura das notas falhou e nenhuma nota foi importada: " + text::to_utf8(r.causa));
            return;
        }
        if (r.mesDiferente) {
            const std::string arquivo = ArquivoNfeDoMes(entrada ? "NFEntrada" : "NFSaida", mes, ano);
            ui::Message(AvisoItemSemData(q, r, text::to_utf8(arquivo)), "Atenção!!!", ui::Icon::Question);
            return;
        }
        if (r.recusada) {  // items dated in another year, listed
            ui::Message(kLancamentosDeOutroAno, "Erro Fatal", ui::Icon::Exclamation);
            return;
        }
        if (!r.PodeImportar()) return;
        Status(entrada ? "Importando NF Entrada..." : "Analizando/Importando NF Saida...");
        w[kProgresso].Range(0, static_cast<int>(r.preparados)).Progress(0);
        ResultadoImportacao i = run.Importa(mes, [&](long n) {
            w[kProgresso].Progress(static_cast<int>(n));
            return !context().StopRequested();
        });
        // What the import did that the clerk must know of (items of one product summed with
        // different rates), in the list with the read's.
        erros_.insert(erros_.end(), i.erros.begin(), i.erros.end());
        if (!i.recusa.empty())
            ui::Message(i.recusa, "Atenção!!!", ui::Icon::Exclamation);
        else if (!i.ok() && !i.interrompida)
            FalhaDasNotas("a importação das notas falhou e nenhuma nota foi gravada: " + text::to_utf8(i.causa));
    }

    // The problem list goes to the error report whenever it holds anything.
    void MostraErros() {
        if (erros_.empty()) return;
        if (auto ec = shell::PedeImpressaoErros()) {
            ui::Message("Não foi possível gravar o pedido de impressão: " + files::cause(ec), "Atenção!!!",
                        ui::Icon::Exclamation);
            return;
        }
        (void)shell::Rel_Erro_ECF_W(context(), erros_);
    }

    SentidoNfe sentido_;
    shell::EmpresaPeriodo periodo_;  // the working company and month when the window opened
    int empresa_ = 0;
    bool empresaIlegivel_ = false;  // the code entry's company could not be read from the register
    int empresaTrabalho_ = 0;
    std::string documento_;
    std::string pasta_;  // the chosen company's NF-e folder
    std::string alvo_;
    shell::OpcoesXml opcoes_;
    bool gravaOpcoes_ = true;  // false: XML.ini could not be read, and is never written
    std::vector<std::string> erros_;
};

}  // namespace

void RunImportaNfeEnt(ui::ProcContext& ctx) { ImportaNfe(ctx, SentidoNfe::Entrada).Execute(); }
void RunImportaNfeSai(ui::ProcContext& ctx) { ImportaNfe(ctx, SentidoNfe::Saida).Execute(); }

}  // namespace vorel::integration
