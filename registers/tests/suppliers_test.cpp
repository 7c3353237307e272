// The supplier and customer register driven headless: the CNPJ zero-filled and checked when its
// entry is left, a second active record with the CNPJ questioned (an inactive one is not), the
// state-registration check and the blank CNPJ on OK, and the archive copy of a deleted record
// written through a cursor on the archive file, in the delete's transaction.
#include "company_fixture.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "estacao.h"
#include "pagina_danificada.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/core/settings_file.h"
#include "vorel/dictionary/name_variables.h"
#include "vorel/shell/cnpj_lookup_exclusion.h"
#include "vorel/shell/globals.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/key_names.h"

namespace vorel::registers::testing {
namespace {

using dictionary::EstadosRec;
using dictionary::ForCliRec;
using ui::Request;
using ui::Response;

constexpr const char* kBrowse = "Janela de Fornecedores e Clientes Cadastrados";
constexpr const char* kInsert = "Inclui Novo Cadastro de Fornecedor";
constexpr const char* kDuplicate = "Atenção!!! Já existe outro cadastro com o CNPJ informado!!! Deseja continuar???";
constexpr const char* kInvalidIe = "Atenção!!! Inscrição estadual inválida!!! Deseja continuar assim mesmo???";
constexpr int kList = 11, kQuant = 13;

struct SupplierTest : CompanyFixture {
    void SetUp() override {
        CompanyFixture::SetUp();
        Seed<EstadosRec>(dictionary::Estados(), 2, [](EstadosRec& r, int i) {
            r.UF = i == 0 ? "SP" : "RJ";
            r.DESC = i == 0 ? "Sao Paulo" : "Rio de Janeiro";
        });
    }
    struct Supplier {
        std::uint32_t code;
        const char* cnpj;
        std::uint8_t inactive;
        const char* name;
        const char* ie = "ISENTO";
    };
    void SeedSuppliers(std::vector<Supplier> rows) {
        Seed<ForCliRec>(dictionary::ForCli(), static_cast<int>(rows.size()), [&](ForCliRec& r, int i) {
            const Supplier& s = rows[static_cast<std::size_t>(i)];
            r.Codigo = s.code;
            r.CGC = s.cnpj;
            r.Inativo = s.inactive;
            r.Nome = s.name;
            r.InscricaoEstadual = s.ie;
            r.Estado = "SP";
            r.TipoInscricao = 1;
        });
    }
    std::vector<std::string> Stored() {
        return Read<ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO1, [](const ForCliRec& r) {
            return std::to_string(r.Codigo) + " " + std::string(r.CGC.clipped()) + " " + std::string(r.Nome.clipped()) +
                   " " + std::string(r.InscricaoEstadual.clipped());
        });
    }
    // The archive file, read through a cursor of its own on the archive's path.
    std::vector<ForCliRec> Archive() {
        std::vector<ForCliRec> out;
        std::thread([&] {
            data::FileManager fm(dictionary::ForCliMorto());
            ASSERT_EQ(fm.open_path(dictionary::ArquivoForCliMorto.get()), data::kNoError);
            fm.clear_record();
            (void)fm.set(fm.desc().key_index(dictionary::keys::ForCliMorto_KEY_CODIGO));
            while (fm.next().ok()) out.push_back(fm.rec<ForCliRec>());
            (void)fm.close();
        }).join();
        return out;
    }
    int OpenForm(const char* button, const char* caption, int row = 0) {
        int b = ui->HasWindow(kBrowse) ? ui->WindowByCaption(kBrowse) : (ui->Start("Fornecedores"), ui->WindowByCaption(kBrowse));
        if (row) ui->PickRow(ui->Control(b, kList), row);
        ui->Press(ui->ByText(b, button));
        return ui->WindowByCaption(caption);
    }
    void TypeAndLeave(int f, const char* prompt, const std::string& text) {
        ui->Type(ui->ByPrompt(f, prompt), text);
        ui->Key(f, ui::key::Tab);
        ui->WaitIdle();
    }
};

TEST_F(SupplierTest, CnpjIsZeroFilledAndCheckedWhenTheEntryIsLeft) {
    int f = OpenForm("&Inclui Novo Cadastro", kInsert);
    // 00.000.000/0001-91 has right check digits: no message.
    TypeAndLeave(f, "02 CNPJ", "191");
    EXPECT_FALSE(ui->HasMessageBox());
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "02 CNPJ")), "00.000.000/0001-91");

    // 1234 becomes 00000000001234, whose check digits are wrong: the message, and back to the entry.
    TypeAndLeave(f, "02 CNPJ", "1234");
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_NE(ui->PendingMessageBox().text.find("Digito incorreto"), std::string::npos);
    ui->Answer(1);
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "02 CNPJ")), "00.000.000/0012-34");
    EXPECT_EQ(ui->Focus(f), ui->ByPrompt(f, "02 CNPJ").feq);
    ui->Press(ui->ByText(f, "&Cancela"));
}

// A CNPJ with letters: typed in lower case with its mask, checked (the right digits named for wrong
// ones, a text of another form refused outright), stored whole and found as a duplicate.
TEST_F(SupplierTest, ACnpjWithLettersIsCheckedStoredWholeAndFoundAgain) {
    int f = OpenForm("&Inclui Novo Cadastro", kInsert);
    TypeAndLeave(f, "02 CNPJ", "12.abc.345/01de-53");
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Digito incorreto, o digito provavel é 35");
    ui->Answer(1);
    EXPECT_EQ(ui->Focus(f), ui->ByPrompt(f, "02 CNPJ").feq);
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "02 CNPJ")), "12.ABC.345/01DE-53");

    TypeAndLeave(f, "02 CNPJ", "12abc");  // a letter, but not twelve places and two digits
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "C.N.P.J. incorreto: 12 letras ou números seguidos de 2 dígitos");
    ui->Answer(1);
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "02 CNPJ")), "12ABC");

    TypeAndLeave(f, "02 CNPJ", "12.abc.345/01de-35");
    EXPECT_FALSE(ui->HasMessageBox());
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "02 CNPJ")), "12.ABC.345/01DE-35");
    TypeAndLeave(f, "03 Insc. Est", "110042490114");
    TypeAndLeave(f, "04 Nome", "Alfa Numerica");
    TypeAndLeave(f, "10 Estado", "SP");
    ui->Press(ui->ByText(f, "&OK"));
    EXPECT_FALSE(ui->HasMessageBox());
    EXPECT_EQ(Stored(), (std::vector<std::string>{"1 12ABC34501DE35 Alfa Numerica 110042490114"}));

    f = OpenForm("&Inclui Novo Cadastro", kInsert);
    TypeAndLeave(f, "02 CNPJ", "12ABC34501DE35");
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, kDuplicate);
    ui->Answer("&Não");
    ui->Press(ui->ByText(f, "&Cancela"));
}

TEST_F(SupplierTest, SecondActiveRecordWithTheCnpjIsQuestionedAnInactiveOneIsNot) {
    SeedSuppliers({{1, "11222333000181", 0, "Ativo"}, {2, "00000000000191", 1, "Inativo"}});
    int f = OpenForm("&Inclui Novo Cadastro", kInsert);
    TypeAndLeave(f, "02 CNPJ", "11.222.333/0001-81");
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, kDuplicate);
    EXPECT_EQ(ui->PendingMessageBox().title, "Atenção!!!");
    ui->Answer("&Não");
    EXPECT_EQ(ui->Focus(f), ui->ByPrompt(f, "02 CNPJ").feq);

    TypeAndLeave(f, "02 CNPJ", "191");  // only an inactive record has it
    EXPECT_FALSE(ui->HasMessageBox());
    ui->Press(ui->ByText(f, "&Cancela"));

    // The record's own CNPJ is no duplicate of itself.
    f = OpenForm("&Altera Cadastro", "Altera Cadastro de Fornecedor", 1);
    TypeAndLeave(f, "02 CNPJ", "11222333000181");
    EXPECT_FALSE(ui->HasMessageBox());
    ui->Press(ui->ByText(f, "&Cancela"));
}

// The CNPJ 00.nnn.nnn/0001-dd of `n` with its right check digits.
std::string CnpjDe(int n) {
    char base[16];
    std::snprintf(base, sizeof base, "%08d0001", n);
    std::string cnpj(base);
    for (const int primeiro : {5, 6}) {
        int soma = 0, peso = primeiro;
        for (char c : cnpj) {
            soma += (c - '0') * peso;
            peso = peso == 2 ? 9 : peso - 1;
        }
        cnpj += static_cast<char>('0' + (soma % 11 < 2 ? 0 : 11 - soma % 11));
    }
    return cnpj;
}

// The question about another record with the CNPJ cannot be asked over a damaged page of the
// register: the box names the file, the CNPJ keeps the focus, and OK saves nothing.
TEST_F(SupplierTest, TheDuplicateQuestionOverADamagedPageStopsTheSaveNamingTheFile) {
    ASSERT_EQ(CnpjDe(11222333), "11222333000181");
    const int ilegivel = SeedWithADamagedMiddlePage<ForCliRec>(
        dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO1, 600, [](ForCliRec& r, int i) {
            r.Codigo = static_cast<std::uint32_t>(i + 1);
            r.CGC = CnpjDe(1000 + i);
            r.Nome = "Fornecedor " + std::string(40, static_cast<char>('A' + i % 26));
            r.InscricaoEstadual = "ISENTO";
            r.Estado = "SP";
            r.TipoInscricao = 1;
        });
    ASSERT_GE(ilegivel, 0);
    const std::string forcli = FileShown(dictionary::ForCli());
    ui->Start("Fornecedores");
    AnswerAll();  // the count of the list meets the damaged page and says so itself
    const int f = OpenForm("&Inclui Novo Cadastro", kInsert);
    TypeAndLeave(f, "02 CNPJ", CnpjDe(1000 + ilegivel));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().title, "Record Retrieval Error");
    EXPECT_NE(ui->PendingMessageBox().text.find(forcli), std::string::npos) << ui->PendingMessageBox().text;
    ui->Answer(1);
    EXPECT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
    EXPECT_EQ(ui->Focus(f), ui->ByPrompt(f, "02 CNPJ").feq);
    // OK (the blank registration taken as it stands) reads the CNPJ again and stops on it.
    ui->Press(ui->ByText(f, "&OK"));
    int avisos = 0;
    while (ui->HasMessageBox()) {
        const std::string text = ui->PendingMessageBox().text;
        if (text == kInvalidIe) {
            ui->Answer("&Sim");
            continue;
        }
        ++avisos;
        EXPECT_NE(text.find(forcli), std::string::npos) << text;
        ui->Answer(1);
    }
    EXPECT_GT(avisos, 0);
    EXPECT_TRUE(ui->HasWindow(kInsert));
    // The new record holds only its primed number: no CNPJ, no name.
    std::thread([&] {
        data::FileManager fm(dictionary::ForCli());
        ASSERT_EQ(fm.open(), data::kNoError);
        fm.clear_record();
        fm.rec<ForCliRec>().Codigo = 601;
        ASSERT_EQ(fm.get(dictionary::keys::FOR_KEY_CODIGO1), data::Lookup::found);
        EXPECT_EQ(fm.rec<ForCliRec>().CGC.clipped(), "");
        EXPECT_EQ(fm.rec<ForCliRec>().Nome.clipped(), "");
        (void)fm.close();
    }).join();
    ui->Press(ui->ByText(f, "&Cancela"));
    AnswerAll();
}

TEST_F(SupplierTest, OkChecksTheStateRegistrationAndRefusesABlankCnpj) {
    int f = OpenForm("&Inclui Novo Cadastro", kInsert);
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "02 CNPJ")), "");
    ui->Press(ui->ByText(f, "&OK"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Campo de CNPJ deve ser Informado!!!");
    ui->Answer(1);

    TypeAndLeave(f, "02 CNPJ", "11222333000181");
    TypeAndLeave(f, "03 Insc. Est", "110.042.490.115");  // a wrong check digit for SP
    TypeAndLeave(f, "04 Nome", "Distribuidora Norte");
    TypeAndLeave(f, "10 Estado", "sp");
    ui->Press(ui->ByText(f, "&OK"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, kInvalidIe);
    EXPECT_EQ(ui->PendingMessageBox().icon, ui::Icon::Question);
    ui->Answer("&Não");
    EXPECT_EQ(ui->Focus(f), ui->ByPrompt(f, "03 Insc. Est").feq);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"1   "}));  // only the new record's primed number

    // Accepted as it stands with "&Sim".
    ui->Press(ui->ByText(f, "&OK"));
    ui->Answer("&Sim");
    EXPECT_FALSE(ui->HasWindow(kInsert));
    EXPECT_EQ(Stored(), (std::vector<std::string>{"1 11222333000181 Distribuidora Norte 110.042.490.115"}));

    const int b = ui->WindowByCaption(kBrowse);
    EXPECT_EQ(ui->Text(ui->Control(b, kQuant)), "1") << "the count follows an insert";

    // A valid registration passes without a word.
    f = OpenForm("&Inclui Novo Cadastro", kInsert);
    TypeAndLeave(f, "02 CNPJ", "191");
    TypeAndLeave(f, "03 Insc. Est", "110042490114");
    TypeAndLeave(f, "10 Estado", "SP");
    ui->Press(ui->ByText(f, "&OK"));
    EXPECT_FALSE(ui->HasMessageBox());
    EXPECT_EQ(Stored().size(), 2u);
    EXPECT_EQ(ui->Text(ui->Control(b, kQuant)), "2");
}

TEST_F(SupplierTest, AMobileNumberOfNineDigitsIsRefusedWithTheReason) {
    int f = OpenForm("&Inclui Novo Cadastro", kInsert);
    for (const char* campo : {"13 Telefone", "15 Fax"}) {
        SCOPED_TRACE(campo);
        TypeAndLeave(f, campo, "987654321");
        ASSERT_TRUE(ui->HasMessageBox());
        EXPECT_EQ(ui->PendingMessageBox().title, "Atenção");
        EXPECT_NE(ui->PendingMessageBox().text.find("no máximo 8 dígitos"), std::string::npos)
            << ui->PendingMessageBox().text;
        ui->Answer(1);
        EXPECT_EQ(ui->Focus(f), ui->ByPrompt(f, campo).feq) << "the entry keeps the focus";
        EXPECT_EQ(ui->Value(ui->ByPrompt(f, campo)), "987654321") << "and what was typed";
        TypeAndLeave(f, campo, "98765432");
        EXPECT_FALSE(ui->HasMessageBox());
        EXPECT_EQ(ui->Value(ui->ByPrompt(f, campo)), "9876-5432");
    }
}

TEST_F(SupplierTest, DeleteCopiesTheRecordIntoTheArchiveInItsTransaction) {
    SeedSuppliers({{7, "11222333000181", 0, "Atacado Sul"}, {8, "00000000000191", 0, "Mercearia"}});
    const std::string sharedName = dictionary::CaminhoForCli.get();

    // Refusing the engine's deletion question deletes nothing and archives nothing.
    int f = OpenForm("&Exclui Cadastro", "Exclui Cadastro de Forncedor", 1);
    EXPECT_EQ(ui->Text(ui->ByText(f, "&Exclui")), "&Exclui");
    EXPECT_FALSE(ui->Enabled(ui->ByPrompt(f, "02 CNPJ")));
    ui->Press(ui->ByText(f, "&Exclui"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().title, "Confirma exclusão do fornecedor/cliente");
    ui->Answer("&Sim");
    ASSERT_TRUE(ui->HasMessageBox());  // the engine's own question
    ui->Answer("&Não");
    EXPECT_EQ(Stored().size(), 2u);
    EXPECT_TRUE(Archive().empty());

    ui->Press(ui->ByText(f, "&Exclui"));
    ui->Answer("&Sim");
    ui->Answer("&Sim");
    EXPECT_FALSE(ui->HasWindow("Exclui Cadastro de Forncedor"));
    EXPECT_EQ(Stored(), (std::vector<std::string>{"8 00000000000191 Mercearia ISENTO"}));
    EXPECT_EQ(ui->Text(ui->Control(ui->WindowByCaption(kBrowse), kQuant)), "1") << "the count follows a delete";
    std::vector<ForCliRec> archive = Archive();
    ASSERT_EQ(archive.size(), 1u);
    EXPECT_EQ(archive[0].Codigo, 7u);
    EXPECT_EQ(archive[0].Nome, "Atacado Sul");
    EXPECT_EQ(archive[0].Usuario, "SUPERVISORA-");  // its first 12 characters
    EXPECT_EQ(archive[0].DataExclusao, date::today());
    EXPECT_GT(archive[0].HoraExclusao, 0);
    EXPECT_EQ(dictionary::CaminhoForCli.get(), sharedName);

    // A code already standing in the archive: the copy takes the archive's highest code plus 1.
    ui->CloseWindow(ui->WindowByCaption(kBrowse));
    ui->WaitIdle();
    SeedSuppliers({{7, "33000167000101", 0, "Outro Sete"}});
    f = OpenForm("&Exclui Cadastro", "Exclui Cadastro de Forncedor", 1);
    ui->Press(ui->ByText(f, "&Exclui"));
    ui->Answer("&Sim");
    ui->Answer("&Sim");
    archive = Archive();
    ASSERT_EQ(archive.size(), 2u);
    EXPECT_EQ(archive[1].Codigo, 8u);
    EXPECT_EQ(archive[1].Nome, "Outro Sete");
    EXPECT_EQ(Stored(), (std::vector<std::string>{"8 00000000000191 Mercearia ISENTO"}));
}

TEST_F(SupplierTest, CnpjLookUpProgramFillsTheFormOrIsSaidToBeMissing) {
    Seed<dictionary::MunicipiosRec>(dictionary::Municipios(), 1, [](dictionary::MunicipiosRec& r, int) {
        r.CODIGO = 1;
        r.ESTADO = "SP";
        r.NOME = "Campinas";
        r.NOME_DOS = "CAMPINAS";
    });
    constexpr int kLookUp = 5;
    int f = OpenForm("&Inclui Novo Cadastro", kInsert);
    ui->Press(ui->Control(f, kLookUp));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_NE(ui->PendingMessageBox().text.find("WebBrowser.exe"), std::string::npos);
    ui->Answer(1);

    // A stand-in for the program: it leaves what it found in its settings file.
    fs::create_directories(dir / "WebBrowser");
    const fs::path program = dir / "WebBrowser" / "WebBrowser.exe";
    std::ofstream(program) << "#!/bin/sh\n"
                              "[ \"$1\" = 3 ] || exit 1\n"
                              "printf '[WebBrowser]\\nBuscou=1\\nRazaoSocial=Comercial %s\\nUF=sp\\nMunicipio=CAMPINAS\\n"
                              "Endereco=Rua Um\\nNumero=45\\nCEP=01.234-567\\nComplemento=Sala 2\\nBairro=Centro\\n' \"$2\" "
                              "> \"$(dirname \"$0\")/WebBrowser.ini\"\n";
    ::chmod(program.c_str(), 0755);
    TypeAndLeave(f, "02 CNPJ", "11222333000181");
    ui->Press(ui->Control(f, kLookUp));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Deseja preencher o cadastro com os dados da Receita Federal?");
    ui->Answer("&Sim");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "04 Nome")), "Comercial 11222333000181");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "10 Estado")), "SP");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "09 Cidade")), "Campinas");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "06 Número")), "45");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "08 Bairro")), "Centro");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "11 C.E.P")), "01.234-567");
    TypeAndLeave(f, "03 Insc. Est", "ISENTO");
    ui->Press(ui->ByText(f, "&OK"));
    EXPECT_FALSE(ui->HasMessageBox());
    EXPECT_EQ(Stored(), (std::vector<std::string>{"1 11222333000181 Comercial 11222333000181 ISENTO"}));
}

// A look-up program may write its answer key by key into the file as it stands. Before it runs,
// "Buscou" is set to 0 and every other key of the last answer is taken away (the program's other keys
// and sections, and comments, stay as they stand), so a key this run does not write fills nothing
// of the earlier firm: the new firm has no state, city, number, complement, district nor CEP, and
// the form shows none.
TEST_F(SupplierTest, AProgramWritingKeyByKeyFillsNothingOfTheEarlierAnswer) {
    const fs::path pasta = dir / "WebBrowser";
    fs::create_directories(pasta);
    std::ofstream(pasta / "WebBrowser.ini", std::ios::binary)
        << "; consulta anterior\n[WebBrowser]\nBuscou=1\nRazaoSocial=FIRMA ANTIGA\nUF=RJ\nMunicipio=CAMPINAS\n"
           "Endereco=RUA ANTIGA\nNumero=99\nCEP=01.234-567\nComplemento=SALA ANTIGA\nBairro=BAIRRO ANTIGO\n"
           "Sessao=abc\n[Navegador]\nNumero=5\nBairro=proprio\n";
    const fs::path program = pasta / "WebBrowser.exe";
    std::ofstream(program) << "#!/bin/sh\n"
                              "f=\"$(dirname \"$0\")/WebBrowser.ini\"\n"
                              "cp \"$f\" \"$f.visto\"\n"
                              "grava() {\n"
                              "  if grep -q \"^$1=\" \"$f\"; then sed -i \"s/^$1=.*/$1=$2/\" \"$f\";\n"
                              "  else sed -i \"/^\\[WebBrowser\\]/a $1=$2\" \"$f\"; fi\n"
                              "}\n"
                              "grava Buscou 1\n"
                              "grava RazaoSocial 'FIRMA NOVA'\n"
                              "grava Endereco 'RUA NOVA'\n";
    ::chmod(program.c_str(), 0755);
    int f = OpenForm("&Inclui Novo Cadastro", kInsert);
    TypeAndLeave(f, "02 CNPJ", "11222333000181");
    const char* vazios[] = {"06 Número", "07 Complemento", "08 Bairro", "09 Cidade", "10 Estado", "11 C.E.P"};
    std::vector<std::string> antes;
    for (const char* prompt : vazios) antes.push_back(ui->Value(ui->ByPrompt(f, prompt)));
    ui->Press(ui->Control(f, 5));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Deseja preencher o cadastro com os dados da Receita Federal?");
    ui->Answer("&Sim");
    EXPECT_FALSE(ui->HasMessageBox());
    std::ifstream visto(pasta / "WebBrowser.ini.visto", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(visto), std::istreambuf_iterator<char>()),
              "; consulta anterior\n[WebBrowser]\nBuscou=0\nSessao=abc\n[Navegador]\nNumero=5\nBairro=proprio\n");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "04 Nome")), "FIRMA NOVA");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "05 Endereço")), "RUA NOVA");
    for (std::size_t i = 0; i < std::size(vazios); ++i)
        EXPECT_EQ(ui->Value(ui->ByPrompt(f, vazios[i])), antes[i]) << vazios[i] << ": nothing of the earlier firm";
    ui->Press(ui->ByText(f, "&Cancela"));
}

// While another workstation looks a CNPJ up, the supplier form's look-up waits its few seconds and
// is told so: it runs nothing and fills nothing. Once the other one is done, it runs.
TEST_F(SupplierTest, ALookUpWhileAnotherWorkstationLooksUpIsToldAndFillsNothing) {
    const fs::path pasta = dir / "WebBrowser";
    fs::create_directories(pasta);
    vorel::testing::Estacao outra(dir, 2, [](const vorel::testing::Estacao::Passo& passo) {
        const shell::ConsultaEmUso uso(shell::PastaRaiz.Get());
        if (!uso.tomada()) return 3;
        passo();
        passo();  // held until let go
        return 0;
    });
    ASSERT_TRUE(outra.Chegou());
    const fs::path program = pasta / "WebBrowser.exe";
    std::ofstream(program) << "#!/bin/sh\n"
                              "touch \"$(dirname \"$0\")/rodou\"\n"
                              "printf '[WebBrowser]\\nBuscou=1\\nRazaoSocial=Comercial %s\\n' \"$2\" "
                              "> \"$(dirname \"$0\")/WebBrowser.ini\"\n";
    ::chmod(program.c_str(), 0755);
    int f = OpenForm("&Inclui Novo Cadastro", kInsert);
    TypeAndLeave(f, "02 CNPJ", "11222333000181");
    ui->Press(ui->Control(f, 5));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text,
              "Outra estação (ou outra janela desta) está consultando um C.N.P.J.: a consulta não foi feita e o "
              "cadastro não foi preenchido. Consulte depois que ela terminar.");
    ui->Answer(1);
    EXPECT_FALSE(fs::exists(pasta / "rodou"));
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "04 Nome")), "");

    EXPECT_EQ(outra.Termina(), 0);
    ui->Press(ui->Control(f, 5));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Deseja preencher o cadastro com os dados da Receita Federal?");
    ui->Answer("&Sim");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "04 Nome")), "Comercial 11222333000181");
    ui->Press(ui->ByText(f, "&Cancela"));
}

TEST_F(SupplierTest, NewRecordStartsWithTheCnpjTheEntryFormHandsOver) {
    settings::SettingsFile ini("Vorel.ini");
    ASSERT_FALSE(ini.write_text("Temp", "CNPJ", "00000000000191"));
    ASSERT_FALSE(ini.write_number("Temp", "Local", 4));
    int f = OpenForm("&Inclui Novo Cadastro", kInsert);
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "02 CNPJ")), "00.000.000/0001-91");
    ui->Press(ui->ByText(f, "&Cancela"));

    ASSERT_FALSE(ini.write_number("Temp", "Local", 0));  // the entry form has closed
    f = OpenForm("&Inclui Novo Cadastro", kInsert);
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "02 CNPJ")), "");
    ui->Press(ui->ByText(f, "&Cancela"));
}

TEST_F(SupplierTest, BrowseCountsInactiveRecordsAndListsByEachTab) {
    SeedSuppliers({{3, "33000167000101", 0, "Beta"}, {1, "00000000000191", 1, "Alfa"}, {2, "11222333000181", 0, "Gama"}});
    ui->Start("Fornecedores");
    int b = ui->WindowByCaption(kBrowse);
    EXPECT_EQ(ui->Text(ui->Control(b, kQuant)), "3");
    auto list = ui->Control(b, kList);
    EXPECT_EQ(ui->Rows(list)[0][0], "1");
    EXPECT_EQ(ui->Rows(list)[0][4], "00.000.000/0001-91");
    ui->PickTab(ui->Control(b, 1), "Pesquisa por &Nome");
    EXPECT_EQ(ui->Rows(list)[1][1], "Beta");
    ui->PickTab(ui->Control(b, 1), "Pesquisa por &CNPJ");
    EXPECT_EQ(ui->Rows(list)[1][1], "Gama");
    ui->Type(ui->ByPrompt(b, "Pesquisa por C.N.P.J"), "3");
    EXPECT_EQ(ui->Rows(list)[static_cast<std::size_t>(ui->State(list).selected - 1)][1], "Beta");
}

TEST_F(SupplierTest, PagingOntoADamagedPageWarnsOnceNamingTheFile) {
    std::vector<Supplier> many;
    std::vector<std::string> names(600);
    for (int i = 0; i < 600; ++i) {
        names[static_cast<std::size_t>(i)] = "Fornecedor " + std::string(40, static_cast<char>('A' + i % 26));
        many.push_back({static_cast<std::uint32_t>(i + 1), "00000000000191", 0, names[static_cast<std::size_t>(i)].c_str()});
    }
    SeedSuppliers(many);
    std::string arquivo;
    std::thread([&] { arquivo = data::FileManager(dictionary::ForCli()).file_name(); }).join();
    ASSERT_GT(vorel::testing::DanificaPaginaDoMeio(files::resolve(arquivo)), 0);
    const std::string nome = text::to_utf8(files::to_display_path(arquivo));

    ui->Start("Fornecedores");
    const int b = ui->WindowByCaption(kBrowse);
    auto list = ui->Control(b, kList);
    ui->PickRow(list, 1);
    // Page down until the list meets the damaged page: a read that fails is told, not taken for
    // the end of the suppliers.
    for (int i = 0; i < 200 && !ui->HasMessageBox(); ++i) ui->Key(b, ui::key::PageDown);
    ASSERT_TRUE(ui->HasMessageBox()) << "the list ended without a word at " << ui->Rows(list).back()[0];
    EXPECT_EQ(ui->PendingMessageBox().title, "Record Retrieval Error");
    EXPECT_NE(ui->PendingMessageBox().text.find(nome), std::string::npos) << ui->PendingMessageBox().text;
    ui->Answer(1);
    const std::size_t told = ui->MessageBoxes().size();
    // Paging on over the same failure says nothing more.
    for (int i = 0; i < 3; ++i) ui->Key(b, ui::key::PageDown);
    EXPECT_FALSE(ui->HasMessageBox());
    EXPECT_EQ(ui->MessageBoxes().size(), told);
}

}  // namespace
}  // namespace vorel::registers::testing
