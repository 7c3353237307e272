// Listing windows opened on company 1 at March 2016, the clerk choosing company 2 and February
// meanwhile: the entries listing's "&Imprimir" (its text form, which the text viewer shows) lists
// company 1's March entries, the products listing's "&Gerar Excel" names company 1 and lists its
// products (the office's register), the monthly products sheet's "&Imprimir" (its text form)
// names company 1 and March and gathers its entry, and "Exclui Saldo Zero"'s "&Imprimir" previews
// the page of company 1's March balances of rate 0; none shows anything of company 2, whose folders
// keep every byte.
#include "aplicacao_qt.h"
#include "dados_do_mes.h"
#include <QImage>

#include "vorel/computation/rel_exclui_saldo_zero.h"
#include "vorel/report/previewer.h"
#include "vorel/report/renderer.h"
#include "vorel/shell/printer_codes.h"

namespace vorel::janela_propria {
namespace {

class Relatorios : public DadosDoMes {
protected:
    void SetUp() override {
        aplicacao.Garante();  // the page reports' fonts
        DadosDoMes::SetUp();
        Produto(kEmpresa1, 1);
        Produto(kEmpresa2, 2);
        Entrada(kEmpresa1, 1, Dia(2016, 3, 10), 4711, "2", "5");
        Entrada({1, 2016, 2}, 1, Dia(2016, 2, 10), 4722, "2", "5");
        Entrada(kEmpresa2, 1, Dia(2016, 3, 11), 5811, "2", "5");
        Entrada({2, 2016, 2}, 1, Dia(2016, 2, 11), 5822, "2", "5");
        Grava<dictionary::CFORec>({}, dictionary::CFO(), [](auto& r) {
            r.CODIGO = 1102;
            r.COLUNA = 1;
        });
        // The text form, whose lines the text viewer shows from a file in the temporary folder.
        shell::ModoImpressao.Set(shell::kModoDos);
        shell::GLO_CODIMPRESSORA.Set(1);
        shell::CodigosImpressoraRec c;
        c.NLINHAS = 66;
        c.ACENTOS = 1;
        shell::CodigosImpressora.Set(c);
    }
    void TearDown() override {
        shell::ModoImpressao.Set(1);
        shell::GLO_CODIMPRESSORA.Set(0);
        shell::CodigosImpressora.Set({});
        DadosDoMes::TearDown();
        aplicacao.Solta();
    }
    AplicacaoQt aplicacao;

public:
    static std::string Conteudo(const fs::path& arquivo) {
        std::ifstream in(arquivo, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The text the viewer shows (the one file in the temporary folder), the viewer closed after.
    std::string TextoDoVisualizador() {
        const std::string visualizador = "Visualização Impressão Matricial";
        ui->WaitUntil([&] { return ui->HasWindow(visualizador) || ui->HasMessageBox(); }, "the text viewer");
        if (ui->HasMessageBox()) return "message: " + ui->PendingMessageBox().text;
        std::string texto;
        for (const auto& f : fs::directory_iterator(fs::path(dir) / "Temp"))
            if (f.is_regular_file()) texto += Conteudo(f.path());
        ui->Press(ui->ByText(ui->WindowByCaption(visualizador), "&Fechar"));
        ui->WaitUntil([&] { return !ui->HasWindow(visualizador); }, "the viewer to close");
        return texto;
    }
    // The export's file once "Arquivo gerado com sucesso!" was answered.
    std::string Exportado() {
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the end of the export");
        const std::vector<std::string> avisos = Responde();
        if (avisos != std::vector<std::string>{"Arquivo gerado com sucesso!"}) return ::testing::PrintToString(avisos);
        return Conteudo(fs::path(dir) / "Excel" / "Relacao_Produtos.csv");
    }
};

struct Listagem {
    const char* nome;
    const char* procedimento;
    const char* janela;
    const char* marca;                    // an option ticked first ("" none)
    const char* botao;
    std::string (Relatorios::*saida)();   // what the action wrote, read
    std::vector<const char*> esperados;   // company 1's March
    std::vector<const char*> estranhos;   // company 1's February, company 2's anything
};

const Listagem kListagens[] = {
    {"Entradas", "RelatorioEntradas", "Relatório de Entradas", "", "&Imprimir", &Relatorios::TextoDoVisualizador,
     {"4,711", "10/03/2016"}, {"4,722", "5,811", "5,822", "/02/2016"}},
    {"ProdutosExcel", "JRelProdutos", "Relação de Produtos", "", "&Gerar Excel", &Relatorios::Exportado,
     {"Empresa: ;COMERCIAL UM;CNPJ: 50817264000100", "1;PRODUTO 1;"}, {"INDIVIDUAL DOIS", "PRODUTO 2"}},
    {"PlanilhaMensal", "PlanilhaProdutos_Aux", "Planilha Mensal de Produtos/Gestão", " Imprimir todos os Produtos",
     "&Imprimir", &Relatorios::TextoDoVisualizador, {"COMERCIAL UM", "03/2016", "4711"}, {"INDIVIDUAL DOIS", "5811"}},
};

void PrintTo(const Listagem& c, std::ostream* os) { *os << c.nome; }

class ListagemDaJanela : public Relatorios, public ::testing::WithParamInterface<Listagem> {};

TEST_P(ListagemDaJanela, ListsTheWindowsCompanyAndMonthAfterF2AndF3) {
    const Listagem& c = GetParam();
    fs::create_directories(fs::path(dir) / "Excel");
    ui->Start(c.procedimento);
    const int w = ui->WindowByCaption(c.janela);
    MudaEmpresa(2);
    MudaPeriodo(2016, 2);
    const Arquivos antes = Retrato(2);

    if (*c.marca) ui->Check(ui->ByText(w, c.marca), true);
    ui->Press(ui->ByText(w, c.botao));
    const std::string texto = (this->*c.saida)();
    for (const char* esperado : c.esperados)
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << " not in\n" << texto;
    for (const char* estranho : c.estranhos)
        EXPECT_EQ(texto.find(estranho), std::string::npos) << estranho << " in\n" << texto;
    EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
}

INSTANTIATE_TEST_SUITE_P(Janelas, ListagemDaJanela, ::testing::ValuesIn(kListagens),
                         [](const auto& info) { return std::string(info.param.nome); });

// The report of rate-0 balances is a page report, previewed whatever the printing mode: the page
// the preview shows is drawn from company 1's March (71), never from its February (92) nor from
// company 2's March (83).
TEST_F(Relatorios, ZeroBalancesReportPreviewsTheWindowsCompanyAndMonth) {
    Saldo(kEmpresa1, 1, Dia(2016, 3, 1), "0", "71");
    Saldo({1, 2016, 2}, 1, Dia(2016, 2, 1), "0", "92");
    Saldo(kEmpresa2, 2, Dia(2016, 3, 1), "0", "83");
    ui->Start("ExcluirSaldoZero");
    const int w = ui->WindowByCaption("Exclui Saldo Zero");
    MudaEmpresa(2);
    MudaPeriodo(2016, 2);
    const Arquivos antes = Retrato(2);

    ui->Press(ui->ByText(w, "&Imprimir"));
    const std::string caption = "Visualização - RelExcluiSaldoZero";
    ui->WaitUntil([&] { return ui->HasWindow(caption) || ui->HasMessageBox(); }, "the preview");
    ASSERT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
    const int previa = ui->WindowByCaption(caption);
    const QImage mostrada(QString::fromStdString(ui->Text(ui->Control(previa, report::preview::kPage))));
    const double dpi = 96.0 * std::stoi(ui->Value(ui->Control(previa, report::preview::kZoom))) / 100.0;
    ui->Press(ui->ByText(previa, "&Fechar"));
    ui->WaitUntil([&] { return !ui->HasWindow(caption); }, "the preview to close");

    // The page of `p` as the preview draws it, and the document's text.
    auto pagina = [&](const shell::EmpresaPeriodo& p, std::string& texto) {
        QImage imagem;
        std::thread([&] {
            dictionary::InitDictionary();
            const report::Document d = computation::DocumentoRelExcluiSaldoZero(p);
            texto = report::to_text(d);
            if (!d.pages.empty()) imagem = report::page_image(d.pages.front(), dpi);
            dictionary::TeardownDictionary();
        }).join();
        return imagem.convertToFormat(QImage::Format_ARGB32);
    };
    std::string texto;
    const QImage marco = pagina(kEmpresa1, texto);
    for (const char* esperado : {"COMERCIAL UM", "- 03/2016", "1 - PRODUTO 1", "71,000"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << " not in\n" << texto;
    ASSERT_FALSE(mostrada.isNull());
    EXPECT_TRUE(mostrada.convertToFormat(QImage::Format_ARGB32) == marco) << "the preview is not company 1's March";
    EXPECT_FALSE(marco == pagina({1, 2016, 2}, texto));
    EXPECT_FALSE(marco == pagina(kEmpresa2, texto));
    EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
}

}  // namespace
}  // namespace vorel::janela_propria
