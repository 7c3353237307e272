// Window "ArquivoMagnetico" through the headless driver: its defaults, the name following the final
// date, a run that computes the period and writes the file, the partner records of a partner
// registered by CPF, and runs over the working month or any other period that leave the month
// records as they were.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "calculo_window_fixture.h"
#include "reference_file.h"
#include "vorel/core/paths.h"
#include "vorel/data/field.h"

namespace vorel::computation::testing {
namespace {

using report::testing::matches_reference;

std::string LeArquivo(const std::string& programa) {
    std::ifstream f(files::resolve(programa), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class ArquivoMagneticoWindow : public CalculoWindowFixture {
protected:
    void Fecha(int w) {
        ui->Press(ui->ByText(w, "&Fecha"));
        ui->WaitUntil([&] { return !ui->HasWindow("Gera Arquivo Magnético"); }, "the window to close");
    }
};

TEST_F(ArquivoMagneticoWindow, DefaultsAndTheNameOfTheFinalDate) {
    ui->Start("ArquivoMagnetico");
    int w = ui->WindowByCaption("Gera Arquivo Magnético");
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "01 Inicial")), "01/03/2016");
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "02 Final")), "31/03/2016");
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "03 Local")), "C:\\00011603.TXT");
    EXPECT_EQ(ui->Value(ui->ByText(w, "2.3 Port.99/05")), "1");
    ui->Type(ui->ByPrompt(w, "01 Inicial"), "01/02/2016");
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "03 Local")), "C:\\00011603.TXT");
    ui->Type(ui->ByPrompt(w, "02 Final"), "30/04/2016");
    ui->Key(w, ui::key::Tab);
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "03 Local")), "C:\\00011604.TXT");
    Fecha(w);

    Ano(2002);
    shell::GLO_MES.Set(3);
    ui->Start("ArquivoMagnetico");
    w = ui->WindowByCaption("Gera Arquivo Magnético");
    EXPECT_EQ(ui->Value(ui->ByText(w, "2.1")), "1");
    Fecha(w);
}

TEST_F(ArquivoMagneticoWindow, ARunComputesThePeriodAndWritesTheFile) {
    Cfo(5102, kConsumidorFinal);
    Produto(1);
    Saldo({.produto = 1, .mes = Dia(2016, 1, 1), .qtd = "10", .unit = "1", .base = "10"});
    Saida(1, Dia(2016, 1, 20), 14, 5102, "1");
    Saldo({.produto = 1, .mes = Dia(2016, 2, 1), .qtd = "10", .unit = "1", .base = "10"});
    Saida(1, Dia(2016, 2, 10), 15, 5102, "2");
    const std::string saldos = ArquivoAno(2016, true);
    const std::string antes = LeArquivo(saldos);
    const std::string alvo = root + "ARQ.TXT";

    ui->Start("ArquivoMagnetico");
    const int w = ui->WindowByCaption("Gera Arquivo Magnético");
    ui->Type(ui->ByPrompt(w, "01 Inicial"), "01/02/2016");
    ui->Type(ui->ByPrompt(w, "02 Final"), "29/02/2016");
    ui->Type(ui->ByPrompt(w, "03 Local"), text::to_utf8(alvo));
    ui->Press(ui->ByText(w, "&Gerar Arquivo"));
    EXPECT_EQ(Responde(), std::vector<std::string>{});
    const std::string arquivo = LeArquivo(alvo);
    // 01, the opening balance, the exit, 04, 05 and five counts; the 06 total on the window.
    EXPECT_EQ(std::count(arquivo.begin(), arquivo.end(), '\n'), 10) << arquivo;
    EXPECT_NE(arquivo.find("0606" "00000000000010\r\n"), std::string::npos);
    EXPECT_EQ(ui->Text(ui->Control(w, 35)), "            10");
    // The month records of March, the working month, are untouched by a run over February.
    EXPECT_EQ(LeArquivo(saldos), antes);
    Fecha(w);
}

// A name longer than its 100 characters is refused as typed and nothing runs; a file that cannot be
// put in place (its name an existing folder) is not written, the window's step says so and its
// counters are back at 0.
TEST_F(ArquivoMagneticoWindow, ANameTooLongOrAFailedWriteWritesNothingAndSaysSo) {
    Cfo(5102, kConsumidorFinal);
    Produto(1);
    Saldo({.produto = 1, .mes = Dia(2016, 3, 1), .qtd = "10", .unit = "1", .base = "10"});
    ui->Start("ArquivoMagnetico");
    const int w = ui->WindowByCaption("Gera Arquivo Magnético");
    const std::string longo = "C:\\" + std::string(120, 'm') + ".TXT";  // 127 characters
    ui->Type(ui->ByPrompt(w, "03 Local"), longo);
    ui->Press(ui->ByText(w, "&Gerar Arquivo"));
    EXPECT_EQ(Responde(), std::vector<std::string>{
                              "Texto longo demais: o campo aceita até 100 caracteres e o texto digitado tem 127."});
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "03 Local")), longo);
    EXPECT_EQ(ui->Focus(w), ui->ByPrompt(w, "03 Local").feq);
    EXPECT_EQ(ui->Text(ui->Control(w, 36)), "");  // the run did not start
    EXPECT_FALSE(fs::exists(dir / "Unidades"));

    const fs::path pasta = dir / "Pasta";
    fs::create_directories(pasta / "Dentro");
    ui->Type(ui->ByPrompt(w, "03 Local"), text::to_utf8(root + "Pasta"));
    ui->Press(ui->ByText(w, "&Gerar Arquivo"));
    const std::vector<std::string> textos = Responde();
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_EQ(textos[0].rfind("O arquivo não foi gravado. Não foi possível substituir o arquivo", 0), 0u) << textos[0];
    EXPECT_EQ(ui->Text(ui->Control(w, 36)), "O arquivo não foi gravado");
    // No counter tells of records that are in no file ("Arquivo Tipo 02" to "Total de Registros").
    for (int contador = 21; contador <= 35; contador += 2)
        EXPECT_EQ(ui->Text(ui->Control(w, contador)), "             0") << contador;
    EXPECT_TRUE(fs::is_directory(pasta / "Dentro"));
    EXPECT_TRUE(files::list(root, ".Pasta.*").empty());
    Fecha(w);
}

// An exit whose CFOP the register lacks: the file is written, its record with bases 0, and the
// window names the CFOP once with its first item after the computation's own warning.
TEST_F(ArquivoMagneticoWindow, AFileWithAnUnregisteredCfopIsWrittenAndTheCfopNamedOnce) {
    Produto(1);
    Saldo({.produto = 1, .mes = Dia(2016, 2, 1), .qtd = "10", .unit = "1", .base = "10"});
    Saida(1, Dia(2016, 3, 10), 21, 5949, "1", "5");
    Saida(1, Dia(2016, 3, 12), 22, 5949, "1", "5");
    const std::string alvo = root + "ARQ.TXT";
    ui->Start("ArquivoMagnetico");
    const int w = ui->WindowByCaption("Gera Arquivo Magnético");
    ui->Type(ui->ByPrompt(w, "03 Local"), text::to_utf8(alvo));
    ui->Press(ui->ByText(w, "&Gerar Arquivo"));
    const std::vector<std::string> avisos = Responde();
    ASSERT_EQ(avisos.size(), 2u);  // the computation's rows, then the file's CFOPs
    EXPECT_EQ(avisos[1],
              "Atenção! O arquivo foi gravado sem as bases dos itens dos CFOs abaixo, que não existem na tabela de "
              "CFO. Cadastre-os na tabela de CFO e gere o arquivo novamente.\n"
              "CFO 5949 - 0: primeiro item em 10/03/2016, nota 21, produto 1");
    const std::string arquivo = LeArquivo(alvo);
    const std::size_t item = arquivo.find("20160310  000021594900");
    ASSERT_NE(item, std::string::npos) << arquivo;
    EXPECT_EQ(arquivo.substr(item + 22 + 13, 26), std::string(26, '0'));
    Fecha(w);
}

// The partner records of a month's invoice items with a partner registered by CPF alone: the items
// keep its CPF, which the partner rule finds, so both records 02 carry that partner's registration
// and state (its CPF zero-filled was looked up as a CNPJ: the exit was written "ISENTO" / "SP", the
// entry with blanks). A CPF nobody holds keeps "ISENTO" / "SP" on an exit.
TEST_F(ArquivoMagneticoWindow, APartnerRegisteredByCpfGivesItsRecordsItsRegistrationAndState) {
    Cfo(5102, kConsumidorFinal);
    Cfo(1102, kEntradas);
    Produto(1);
    Grava<dictionary::ForCliRec>(dictionary::ForCli(), [](auto& r) {
        r.Codigo = 7;
        r.CPF = "52998224725";
        r.TipoInscricao = 2;
        r.InscricaoEstadual = "123.456.789.110";
        r.Estado = "MG";
        r.Nome = "JOSE PRODUTOR";
    });
    Grava<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), [&](auto& r) {
        r.CodMercadoria = 1;
        r.DataEmissao = Dia(2016, 3, 2);
        r.Numero = 41;
        r.CFO = 1102;
        r.Quantidade = D("5");
        r.Cnpj = "52998224725";
    });
    for (const auto& [numero, cnpj] : {std::pair{51u, "52998224725"}, std::pair{52u, "11144477735"}})
        Grava<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), [&](auto& r) {
            r.CodMercadoria = 1;
            r.DataSaida = Dia(2016, 3, 10);
            r.Numero = numero;
            r.CFO = 5102;
            r.Quantidade = D("1");
            r.CNPJ = cnpj;
        });
    const std::string alvo = root + "ARQ.TXT";
    ui->Start("ArquivoMagnetico");
    const int w = ui->WindowByCaption("Gera Arquivo Magnético");
    ui->Type(ui->ByPrompt(w, "03 Local"), text::to_utf8(alvo));
    ui->Press(ui->ByText(w, "&Gerar Arquivo"));
    EXPECT_EQ(Responde(), std::vector<std::string>{});
    const std::string arquivo = LeArquivo(alvo);
    const std::string pessoa = "02" "00052998224725" "123456789110  " "MG";
    EXPECT_NE(arquivo.find(pessoa + "20160302"), std::string::npos) << arquivo;           // the entry
    EXPECT_NE(arquivo.find(pessoa + "20160310" "  000051"), std::string::npos) << arquivo;  // the exit
    EXPECT_NE(arquivo.find("02" "00011144477735" "ISENTO        " "SP" "20160310" "  000052"), std::string::npos)
        << arquivo;
    Fecha(w);
}

// Every row of the working year's balances, with its place in the file and every field's value.
std::vector<std::string> LinhasDosSaldos() {
    std::vector<std::string> out;
    std::thread([&] {
        data::FileManager fm(dictionary::SaldosVorel());
        ASSERT_TRUE(fm.open().ok());
        fm.clear_record();
        ASSERT_TRUE(fm.set(keys::SQEL_KEY_PRODDATAALIQUOTA).ok());
        while (fm.next().ok()) {
            std::string linha = "#" + std::to_string(fm.position().id);
            for (const data::FieldDesc& f : fm.desc().fields)
                for (int i = 0; i < f.elements; ++i) linha += " " + f.label + "=" + data::field_text(f, fm.buffer(), i);
            out.push_back(linha);
        }
        (void)fm.close();
    }).join();
    return out;
}

// The month computed from "Planilha Mensal" holds its cash-register sales ("F" items). The digital
// file computes its period without them and never stores what it computed: over exactly the working
// month, and over a period around it, every balance row stays as it was, and the March file is the
// one the program wrote before its run stopped storing the month.
TEST_F(ArquivoMagneticoWindow, TheFileLeavesTheStoredMonthAsTheMonthsComputationLeftIt) {
    Cfo(5102, kConsumidorFinal);
    Cfo(1102, kEntradas);
    Produto(1);
    Produto(2, "12");
    Saldo({.produto = 1, .mes = Dia(2016, 2, 1), .qtd = "10", .unit = "2", .base = "20"});
    Saida(1, Dia(2016, 2, 10), 15, 5102, "2");
    Saldo({.produto = 2, .mes = Dia(2016, 2, 1), .aliquota = "12", .qtd = "4", .unit = "1", .base = "4"});
    Entrada({.produto = 1, .data = Dia(2016, 3, 2), .numero = 41, .cfo = 1102, .qtd = "5", .base = "12.5"});
    Saida(1, Dia(2016, 3, 10), 16, 5102, "3.5", "7");
    Maquina(1, "SERIE-1");
    Caixa(1, Dia(2016, 3, 15), 1, "3", "6");
    Grava<dictionary::AnaliticoICMSRec>(dictionary::AnaliticoICMS(), [&](auto& a) {
        a.Codigo = 1;
        a.DataEmissao = std::to_string(Dia(2016, 3, 15));
        a.Aliquota = "F";
        a.Totalizador = D("6");
    });
    ASSERT_TRUE(CalculaTodos().ok());  // the month as "Planilha Mensal" stores it
    const std::vector<std::string> mes = LinhasDosSaldos();
    ASSERT_EQ(mes.size(), 4u);  // February and March of both products
    const std::string alvo = root + "ARQ.TXT";

    struct Caso {
        const char *inicial, *final;
    } casos[] = {{"01/03/2016", "31/03/2016"}, {"01/02/2016", "30/04/2016"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + " - " + c.final);
        ui->Start("ArquivoMagnetico");
        const int w = ui->WindowByCaption("Gera Arquivo Magnético");
        ui->Type(ui->ByPrompt(w, "01 Inicial"), c.inicial);
        ui->Type(ui->ByPrompt(w, "02 Final"), c.final);
        ui->Type(ui->ByPrompt(w, "03 Local"), text::to_utf8(alvo));
        ui->Press(ui->ByText(w, "&Gerar Arquivo"));
        EXPECT_EQ(Responde(), std::vector<std::string>{});
        EXPECT_EQ(LinhasDosSaldos(), mes);
        if (&c == &casos[0]) {
            EXPECT_TRUE(matches_reference(LeArquivo(alvo), "arquivo_magnetico_marco.txt"));
        }
        Fecha(w);
    }
}

}  // namespace
}  // namespace vorel::computation::testing
