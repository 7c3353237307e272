// Windows "ImportaFornecedores", "ImportaProdutos" and "ImportaMaquinaECF": the register imports
// (suppliers and customers, products, cash-register machines) on the text imports' window, their
// staged records listed in the order of the read.
#include "import_window.h"
#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/integration/importa_cadastros.h"
#include "vorel/integration/procedures.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/office_settings.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/pictured_use.h"

namespace vorel::integration {

namespace {

// Three register import windows (suppliers and customers, products, cash-register machines) built
// on the common import window. Each window builds its texts with Cadastro, hands them and its run
// to JanelaImportacao, and binds r_ to the record buffer of the run's staging file. Its list
// columns read that buffer, so each cell shows whatever staged record the list has just fetched.
// AntesDeLer passes the window's own choices to the run before a read. Each Run function creates
// the run before the window, so the run outlives the window that refers to it.
std::string Data(date::Day d) { return d == 0 ? std::string() : ui::FormatNumber("@d06b", d); }
// Converts a clipped CP1252 field of a staged record to UTF-8 for a list cell.
std::string Texto(std::string_view cp1252) { return text::to_utf8(std::string(cp1252)); }

// The register imports' common texts: no option, no wait window; the read's and the import's
// words where they are the register's own (null: the common ones).
TextosImportacao Cadastro(TextosImportacao t, const char* promptLayout, const char* pedeLayout,
                          const char* leituraOk = nullptr, const char* importacaoOk = nullptr) {
    // The two layout texts are always replaced. The read and import messages are replaced only
    // when given, so a null argument keeps the base's text.
    t.promptLayout = promptLayout;
    t.pedeLayout = pedeLayout;
    if (leituraOk) t.leituraOk = leituraOk;
    if (importacaoOk) t.importacaoOk = importacaoOk;
    t.opcaoUtiliza = false;
    return t;
}

// Window for the supplier and customer register. It keeps a reference to its run so that
// AntesDeLer can set the overwrite option before the read.
class ImportaFornecedores : public JanelaImportacao {
public:
    ImportaFornecedores(ui::ProcContext& ctx, ImportacaoFornecedores& run)
        : JanelaImportacao(ctx,
                           Cadastro({"ImportaFornecedores", "Importação do Cadastro de Clientes/Fornecedores",
                                     "Arquivo texto de fornecedores...............",
                                     "Arquivo Importação de Clientes/Fornecedores", "", "Clientes / Fornecedores",
                                     &dictionary::ForCli},
                                    "Layout do arquivo de fornecedores.......",
                                    "Selecione o Layout para o Arquivo de Fornecedores!!!"),
                           run),
          run_(run),
          r_(run.staging().rec<dictionary::ForCliRec>()) {}

protected:
    int ChaveLista() const override { return kOrdemDaLeitura; }
    bool AntesDeLer() override {
        // Whether the file writes over the registered partners: an office file that cannot be read
        // leaves no answer, and nothing is read.
        const shell::LeituraEscritorio escritorio = shell::LeEscritorio(shell::PastaRaiz.Get());
        // A non-empty falha means the office settings could not be read. The message adds that
        // nothing was read, and returning false stops the read before any line is staged.
        if (!escritorio.falha.empty()) {
            ui::Message(escritorio.falha + ". Nada foi lido.", "Atenção!!!", ui::Icon::Exclamation);
            return false;
        }
        // Only an integracaoForCli of exactly 1 passes true. Any other value, such as 0 or 2,
        // passes false.
        run_.SobrescreveCadastrados(escritorio.opcoes.integracaoForCli == 1);
        return true;
    }
    void Colunas(ui::BrowseManager& l) override {
        // n writes numeric fields as plain decimal text. Text fields go through clipped() and
        // Texto instead.
        auto n = [](auto v) { return std::to_string(v); };
        // Each lambda captures this and reads r_ when the cell is drawn, not when the column is
        // added.
        l.AddColumn({"Código", 40, 'R', [this, n] { return n(r_.Codigo); }});
        l.AddColumn({"Nome", 120, 'L', [this] { return Texto(r_.Nome.clipped()); }});
        l.AddColumn({"Endereço", 100, 'L', [this] { return Texto(r_.Endereco.clipped()); }});
        l.AddColumn({"Número", 30, 'R', [this, n] { return n(r_.Numero); }});
        l.AddColumn({"Complemento", 60, 'L', [this] { return Texto(r_.Complemento.clipped()); }});
        l.AddColumn({"Bairro", 60, 'L', [this] { return Texto(r_.Bairro.clipped()); }});
        l.AddColumn({"Cidade", 60, 'L', [this] { return Texto(r_.Cidade.clipped()); }});
        l.AddColumn({"UF", 15, 'L', [this] { return Texto(r_.Estado.clipped()); }});
        l.AddColumn({"Cep", 40, 'R', [this, n] { return n(r_.Cep); }});
        l.AddColumn({"DDD", 20, 'R', [this, n] { return n(r_.DDD); }});
        l.AddColumn({"Telefone", 40, 'R', [this, n] { return n(r_.Telefone); }});
        l.AddColumn({"Ramal", 25, 'R', [this, n] { return n(r_.Ramal); }});
        l.AddColumn({"Fax", 40, 'R', [this, n] { return n(r_.Fax); }});
        l.AddColumn({"Tipo Inscrição", 20, 'R', [this, n] { return n(r_.TipoInscricao); }});
        l.AddColumn({"CNPJ", 70, 'L', [this] { return Texto(r_.CGC.clipped()); }});
        l.AddColumn({"CPF", 55, 'L', [this] { return Texto(r_.CPF.clipped()); }});
        l.AddColumn({"Inscrição Estadual", 70, 'L', [this] { return Texto(r_.InscricaoEstadual.clipped()); }});
        l.AddColumn({"Tipo Produtos", 20, 'R', [this, n] { return n(r_.TipoProdutos); }});
        l.AddColumn({"Clientes", 20, 'R', [this, n] { return n(r_.Clientes); }});
        l.AddColumn({"Fornecedor", 20, 'R', [this, n] { return n(r_.Fornecedor); }});
        l.AddColumn({"Prod Rural/Transportadora", 20, 'R', [this, n] { return n(r_.ProdutorRural); }});
        l.AddColumn({"Conta Fornecedor", 60, 'L', [this] { return Texto(r_.ContaFornecedor.clipped()); }});
        l.AddColumn({"Conta Cliente", 60, 'L', [this] { return Texto(r_.ContaCliente.clipped()); }});
    }

private:
    // The run whose overwrite option AntesDeLer sets.
    ImportacaoFornecedores& run_;
    // Alias of the run's staging record buffer, bound once in the constructor.
    dictionary::ForCliRec& r_;
};

// Window for the product register. It adds one drop list that chooses which product field receives
// the imported code.
class ImportaProdutos : public JanelaImportacao {
public:
    ImportaProdutos(ui::ProcContext& ctx, ImportacaoProdutos& run)
        : JanelaImportacao(ctx,
                           Cadastro({"ImportaProdutos", "Importação do Cadastro de Produtos",
                                     "Arquivo texto de produtos......................",
                                     "Arquivo Importação de Cadastro de Produtos", "", "Produtos",
                                     &dictionary::Produtos},
                                    "Layout do arquivon de produtos:",
                                    "Selecione o Layout para o Arquivo de Produtos!!!", nullptr,
                                    "Termino do processo de importação"),
                           run),
          run_(run),
          r_(run.staging().rec<dictionary::ProdutosRec>()) {}

    // The own control ids start at kProprios, so they follow the ids the base window uses. kCampo
    // is kProprios + 1.
    enum : int { kPromptCampo = kProprios, kCampo };

protected:
    int ChaveLista() const override { return kOrdemDaLeitura; }
    void ControlesProprios(ui::Window& w) override {
        w.Prompt(kPromptCampo, "Importar Código Produto para campo:").Parent(kTabGeral);
        // The drop list is bound to impCodigo_ and stores "0" or "1", the value shown after each
        // label.
        w.DropList(kCampo, ui::Use(impCodigo_), {"0-Apelido", "1-Código"}, {"0", "1"})
            .Tip("Importar Campo codigo do produto para Apelido ou Código")
            .Parent(kTabGeral);
    }
    bool AntesDeLer() override {
        // Only "1" sends true. "0", the value the window starts with, sends false.
        run_.ImportaCodigo(impCodigo_ == "1");
        return true;
    }
    void Colunas(ui::BrowseManager& l) override {
        // The code is a decimal shown with no fraction. The rate below is shown with three
        // decimals and a comma, so 18 is displayed as "18,000".
        l.AddColumn({"Código", 60, 'R', [this] { return r_.Codigo.value().to_fixed(0); }});
        l.AddColumn({"Código Usuário", 60, 'L', [this] { return Texto(r_.Apelido.clipped()); }});
        l.AddColumn({"Código do NBM/SH", 50, 'L', [this] { return Texto(r_.NBM.clipped()); }});
        l.AddColumn({"Grupo", 25, 'R', [this] { return std::to_string(r_.Grupo); }});
        l.AddColumn({"Produtos", 120, 'L', [this] { return Texto(r_.Produtos.clipped()); }});
        l.AddColumn({"Alíquota", 35, 'R', [this] { return r_.Alicota.value().to_fixed(3, ','); }});
        l.AddColumn({"Medida", 25, 'L', [this] { return Texto(r_.Medida.clipped()); }});
        // Data gives an empty cell for day 0, so a record with no start or end date shows a blank.
        l.AddColumn({"Data Inicio", 45, 'C', [this] { return Data(r_.DataInicio); }});
        l.AddColumn({"Data Final", 45, 'C', [this] { return Data(r_.DataFinal); }});
    }

private:
    ImportacaoProdutos& run_;
    dictionary::ProdutosRec& r_;
    std::string impCodigo_ = "0";  // LOC:IMPCODIGO, 0 each time the window opens
};

// Window for cash-register machines. It has no own controls and no AntesDeLer, so the read starts
// with the base's checks only.
class ImportaMaquinaECF : public JanelaImportacao {
public:
    ImportaMaquinaECF(ui::ProcContext& ctx, ImportacaoMaquinas& run)
        : JanelaImportacao(ctx,
                           Cadastro({"ImportaMaquinaECF", "Importação do Cadastro de ECF",
                                     "Arquivo texto de cadastro ECF..............",
                                     "Arquivo Importação de Cadastro de ECF", "", "Cadastro de Máquina Registradora",
                                     &dictionary::ICMSEletronica},
                                    "Layout do arquivo de ECF........................",
                                    "Selecione o Layout para o Arquivo de Maquinas ECF!!!",
                                    "Leitura efetuada com sucesso !!!", "Importação realizada com sucesso !!!"),
                           run),
          r_(run.staging().rec<dictionary::ICMSEletronicaRec>()) {
    }

protected:
    int ChaveLista() const override { return kOrdemDaLeitura; }
    void Colunas(ui::BrowseManager& l) override {
        l.AddColumn({"Código", 30, 'R', [this] { return std::to_string(r_.Codigo); }});
        l.AddColumn({"Nome", 120, 'L', [this] { return Texto(r_.Nome.clipped()); }});
        l.AddColumn({"Série", 60, 'L', [this] { return Texto(r_.Serie.clipped()); }});
        l.AddColumn({"Cumpom Fiscal", 20, 'L', [this] { return Texto(r_.CumpomFiscal.clipped()); }});
    }

private:
    // Alias of the run's staging ICMSEletronicaRec buffer.
    dictionary::ICMSEletronicaRec& r_;
};

}  // namespace

// The run is a local object declared before the window. The temporary window is destroyed at the
// end of the statement, while the run it refers to still exists.
void RunImportaFornecedores(ui::ProcContext& ctx) {
    ImportacaoFornecedores run;
    ImportaFornecedores(ctx, run).Execute();
}

void RunImportaProdutos(ui::ProcContext& ctx) {
    ImportacaoProdutos run;
    ImportaProdutos(ctx, run).Execute();
}

void RunImportaMaquinaECF(ui::ProcContext& ctx) {
    ImportacaoMaquinas run;
    ImportaMaquinaECF(ctx, run).Execute();
}

}  // namespace vorel::integration
