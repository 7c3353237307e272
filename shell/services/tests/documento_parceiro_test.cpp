// The partner rule: a field's document read by its type and looked up in a register of suppliers
// and customers on a temporary file.
#include <gtest/gtest.h>

#include "table_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/documento_parceiro.h"

namespace vorel::shell {
namespace {

using C = CampoDocumento;

TEST(DocumentoParceiro, ReadByTheFieldsType) {
    struct Caso {
        const char* texto;
        C campo;
        const char* cnpj;  // the CNPJ it may be ("" none)
        const char* cpf;   // the CPF it may be ("" none)
        const char* guardado;
    } casos[] = {
        {"191", C::Cnpj, "00000000000191", "", "00000000000191"},
        {"00.000.000/0001-91", C::Cnpj, "00000000000191", "", "00000000000191"},
        {"191", C::Cpf, "", "00000000191", "00000000191"},
        {"191", C::SemTipo, "00000000000191", "00000000191", "191"},
        // The 11 digits of a CPF typed in a CNPJ field may be that CPF; fewer digits may not.
        {"52998224725", C::Cnpj, "00052998224725", "52998224725", "00052998224725"},
        {"529.982.247-25", C::Cnpj, "00052998224725", "52998224725", "00052998224725"},
        {"2998224725", C::Cnpj, "00002998224725", "", "00002998224725"},
        // More digits than a CPF has, in a CPF field: a CNPJ.
        {"11222333000181", C::Cpf, "11222333000181", "", "11222333000181"},
        {"1222333000181", C::Cpf, "01222333000181", "", "1222333000181"},
        {"00052998224725", C::Cpf, "00052998224725", "52998224725", "52998224725"},
        {"11222333000181", C::SemTipo, "11222333000181", "", "11222333000181"},
        // A CNPJ with letters is never a CPF; a letter in a short text is no document.
        {"12.abc.345/01de-35", C::Cpf, "12ABC34501DE35", "", "12ABC34501DE35"},
        {"0A", C::SemTipo, "", "", "0A"},
        {"112223330001810", C::Cnpj, "", "", "112223330001810"},
        {"00000000000000", C::Cnpj, "", "", "00000000000000"},
        {"  ", C::SemTipo, "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " campo " + std::to_string(static_cast<int>(c.campo)));
        const DocumentoLido d = LeDocumento(c.texto, c.campo);
        EXPECT_EQ(d.cnpj, c.cnpj);
        EXPECT_EQ(d.cpf, c.cpf);
        EXPECT_EQ(d.Guardado(), c.guardado);
    }
}

// Two documents, each read by its own field's rule, are one only as a CNPJ to a CNPJ or a CPF to a
// CPF: a person's CPF 042.949.673-74 and the stored 10 digits "4294967374" (the same number without
// its leading zero) are not; a text that is no document matches nothing, not even itself.
TEST(DocumentoParceiro, TwoDocumentsAreOneByTypeNeverByTheirDigitsAlone) {
    const auto cadastroCnpj = [](const char* t) { return LeCadastrado(t, C::Cnpj); };
    const auto cadastroCpf = [](const char* t) { return LeCadastrado(t, C::Cpf); };
    const auto guardado = [](const char* t) { return LeGuardado(t); };
    const auto semTipo = [](const char* t) { return LeDocumento(t, C::SemTipo); };
    struct Caso {
        const char* nome;
        DocumentoLido a, b;
        bool mesmo;
    } casos[] = {
        {"a person's CPF and the 10-digit number", cadastroCpf("04294967374"), guardado("4294967374"), false},
        {"a person's CPF and its stored CPF", cadastroCpf("04294967374"), guardado("04294967374"), true},
        {"a person's CPF and its stored CPF masked", cadastroCpf("04294967374"), guardado("042.949.673-74"), true},
        {"a CNPJ of those digits and the 10-digit number", cadastroCnpj("00004294967374"), guardado("4294967374"), true},
        {"a CPF zero-filled in a 14-wide field", semTipo("00052998224725"), guardado("52998224725"), true},
        {"a CPF masked in a CNPJ field", LeDocumento("529.982.247-25", C::Cnpj), guardado("00052998224725"), true},
        {"a CNPJ and a short number", cadastroCnpj("00000000000191"), guardado("191"), true},
        {"a CPF and a short number stored", cadastroCpf("00000000191"), guardado("191"), false},
        {"a CNPJ with letters", guardado("0a.345.678/0001-92"), guardado("0A345678000192"), true},
        {"two numbers", guardado("191"), guardado("1910"), false},
        {"a number and zero", guardado("191"), guardado("0"), false},
        {"blank and blank", guardado(""), guardado("  "), false},
        {"the same text that is no document", guardado("0A"), guardado("0A"), false},
        {"the same number past 14 digits", guardado("112223330001810"), guardado("112223330001810"), false},
        {"a register's CPF field holding a CNPJ", cadastroCpf("11222333000181"), guardado("11222333000181"), false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(MesmoDocumento(c.a, c.b), c.mesmo) << c.nome;
        EXPECT_EQ(MesmoDocumento(c.b, c.a), c.mesmo) << c.nome << " (the other way)";
    }
}

// A movement's partner field: its document, a register code that its field holds, or no one. The
// 11 digits of a CPF are never a code (04294967374 would wrap to 78 in 32 bits), nor is a number
// past the code's field; blank and code 0 name no one.
TEST(DocumentoParceiro, APartnerFieldNamesADocumentACodeOrNoOne) {
    using T = ParteDoCampo::Tipo;
    struct Caso {
        const char* texto;
        T tipo;
        std::uint32_t codigo;
        C campo;  // CampoGuardado
    } casos[] = {
        {"", T::Nenhuma, 0, C::Cnpj},
        {"0", T::Nenhuma, 0, C::Cnpj},
        {"00000", T::Nenhuma, 0, C::Cnpj},
        {"00000000000", T::Nenhuma, 0, C::Cpf},
        {"78", T::Codigo, 78, C::Cnpj},
        {" 00078 ", T::Codigo, 78, C::Cnpj},
        {"4294967295", T::Codigo, 4294967295u, C::Cnpj},
        {"4294967296", T::Nenhuma, 0, C::Cnpj},     // past 32 bits: never code 0
        {"123456789012", T::Nenhuma, 0, C::Cnpj},   // 12 digits: no CPF, no CNPJ, no code
        {"04294967374", T::Documento, 0, C::Cpf},   // a CPF, never code 78
        {"042.949.673-74", T::Documento, 0, C::Cnpj},
        {"99888777000155", T::Documento, 0, C::Cnpj},
        {"12ABC34501DE35", T::Documento, 0, C::Cnpj},
        {"12-3", T::Nenhuma, 0, C::Cnpj},
        {"A7", T::Nenhuma, 0, C::Cnpj},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("\"") + c.texto + "\"");
        const ParteDoCampo p = LeParteDoCampo(c.texto);
        EXPECT_EQ(p.tipo, c.tipo);
        EXPECT_EQ(p.codigo, c.codigo);
        EXPECT_EQ(CampoGuardado(c.texto), c.campo);
    }
    // The document a partner is registered under, masked.
    EXPECT_EQ(MascaraDocumentoRegistrado("99888777000155", ""), "99.888.777/0001-55");
    EXPECT_EQ(MascaraDocumentoRegistrado("", "04294967374"), "042.949.673-74");
    EXPECT_EQ(DocumentoRegistrado("", "04294967374"), "04294967374");
    EXPECT_EQ(DocumentoRegistrado("00000000000000", ""), "00000000000000");
}

class PartnerRegister : public shell_test::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        ASSERT_EQ(forcli_.create_path(files::to_program_path(dir_ / "ForCli.tps")), data::kNoError);
        ASSERT_EQ(forcli_.open_path(files::to_program_path(dir_ / "ForCli.tps")), data::kNoError);
    }
    void TearDown() override {
        ASSERT_EQ(forcli_.close(), data::kNoError);
        TableTest::TearDown();
    }
    void Parceiro(std::uint32_t codigo, const char* cgc, const char* cpf, std::uint8_t inativo = 0) {
        auto& f = forcli_.rec<dictionary::ForCliRec>();
        forcli_.clear_record();
        f.Codigo = codigo;
        f.CGC = cgc;
        f.CPF = cpf;
        f.TipoInscricao = *cgc ? 1 : 2;
        f.Inativo = inativo;
        ASSERT_EQ(forcli_.add(), data::kNoError);
    }
    data::FileManager forcli_{dictionary::ForCli()};
};

TEST_F(PartnerRegister, EachFieldFindsThePartnerOfItsDocument) {
    Parceiro(1, "00000000000191", "");
    Parceiro(2, "", "52998224725");
    Parceiro(3, "11222333000181", "");
    Parceiro(4, "12ABC34501DE35", "");
    Parceiro(5, "", "00000000191");
    Parceiro(6, "", "11144477735", 1);  // inactive
    struct Caso {
        const char* texto;
        C campo;
        Achado achado;
        std::uint32_t codigo;
    } casos[] = {
        {"191", C::Cnpj, Achado::PeloCnpj, 1},
        {"00.000.000/0001-91", C::Cnpj, Achado::PeloCnpj, 1},
        {"191", C::Cpf, Achado::PeloCpf, 5},
        {"191", C::SemTipo, Achado::Ambiguo, 1},  // 00.000.000/0001-91 and 000.000.001-91
        {"52998224725", C::Cnpj, Achado::PeloCpf, 2},
        {"529.982.247-25", C::SemTipo, Achado::PeloCpf, 2},
        {"529.982.247-25", C::Cpf, Achado::PeloCpf, 2},
        {"11222333000181", C::Cpf, Achado::PeloCnpj, 3},
        {"11.222.333/0001-81", C::SemTipo, Achado::PeloCnpj, 3},
        {"12.abc.345/01de-35", C::Cnpj, Achado::PeloCnpj, 4},
        {"12abc34501de35", C::Cpf, Achado::PeloCnpj, 4},
        {"11144477735", C::Cpf, Achado::Nenhum, 0},
        {"1234", C::SemTipo, Achado::Nenhum, 0},
        {"000", C::SemTipo, Achado::SemDocumento, 0},
        {"", C::Cnpj, Achado::SemDocumento, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " campo " + std::to_string(static_cast<int>(c.campo)));
        const ParceiroDoDocumento p = ProcuraParceiro(forcli_, c.texto, c.campo);
        ASSERT_EQ(p.erro, data::kNoError);
        EXPECT_EQ(p.achado, c.achado);
        EXPECT_EQ(p.codigo, c.codigo);
        if (p.Encontrado()) {
            EXPECT_EQ(forcli_.rec<dictionary::ForCliRec>().Codigo, c.codigo);  // the buffer holds it
        }
    }
    const ParceiroDoDocumento ambiguo = ProcuraParceiro(forcli_, "191", C::SemTipo);
    EXPECT_EQ(ambiguo.codigoCpf, 5u);
    EXPECT_EQ(MotivoAmbiguo(ambiguo),
              "o número 191 é o CNPJ 00.000.000/0001-91 do cliente/fornecedor de código 1 e o CPF 000.000.001-91 do "
              "de código 5; nenhum dos dois foi escolhido");
}

TEST_F(PartnerRegister, APartnerUnderBothDocumentsIsNoDoubt) {
    Parceiro(7, "00000000000191", "00000000191");
    const ParceiroDoDocumento p = ProcuraParceiro(forcli_, "191", C::SemTipo);
    EXPECT_EQ(p.achado, Achado::PeloCnpj);
    EXPECT_EQ(p.codigo, 7u);
}

}  // namespace
}  // namespace vorel::shell
