// The register imports' runs: suppliers and customers into `ForCli` (layout type 9), products into
// `Produtos` with their first rate-history rows (type 10) and cash-register machines into
// `ICMSEletronica` (type 20). They share the read and import steps of import_run.h; each stages a
// code once and updates a registered record or adds a new one, stamped with the first day of the
// working month. The suppliers' read notes a line whose file code is another partner's, staged under
// a new code. The products' read lists a line whose code names no product (under "1-Código": not 1
// to 15 digits above zero; under "0-Apelido": a blank nickname, or one equal to a registered
// product's or an earlier line's only once cut to the register's 20 characters) and leaves it out;
// its import gives the rate-history row from 1900 only to a product with no history, and notes a
// product whose file rate differs from the history's on the working month's first day. The
// machines' read lists a line whose code is blank or no number from 0 to 32767 and leaves it out:
// it never registers a machine 0.
//
//     ImportacaoFornecedores run;
//     run.SobrescreveCadastrados(integracaoForCli == 1);
//     run.Abre(); run.Le({arquivo, layout, 1, mes, ano}); run.Importa(mes);
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "vorel/core/decimal.h"
#include "vorel/integration/import_run.h"

namespace vorel::integration {

// `ImportaFornecedores`' work.
class ImportacaoFornecedores : public ImportacaoTexto {
public:
    ImportacaoFornecedores();
    // With `integracaoForCli` = 1 a registered partner is overwritten by its line, also one found by
    // the line's code holding another CNPJ or CPF (the import names the document it replaces);
    // otherwise the import only adds new partners, and a line whose code is a registered partner's
    // is a new partner under the next code. Told before the read.
    void SobrescreveCadastrados(bool sim) { sobrescreve_ = sim; }

protected:
    void NovaLeitura() override;
    DadosLinha PreencheLinha(LinhaImportada& linha, const OpcoesLeitura& opcoes) override;
    data::Result ImportaRegistro(int mesImpor) override;
    bool IgnoraRepetidas() const override { return true; }
    bool GravaMovimentos() const override { return false; }

private:
    // The last code handed out + 1, past the codes staged in this read; none past the largest code
    // the field holds (never wrapped to 0).
    std::optional<std::uint32_t> NovoCodigo();

    bool sobrescreve_ = false;
    bool temUltimo_ = false;
    std::uint32_t ultimo_ = 0;                          // the last code handed out
    std::map<std::string, std::uint32_t> documentos_;   // CNPJ/CPF staged in this read, and their code
    std::set<std::uint32_t> codigos_;                   // codes staged in this read
    std::set<std::uint32_t> registrados_;               // those of registered partners at the read
};

// `ImportaProdutos`' work.
class ImportacaoProdutos : public ImportacaoTexto {
public:
    ImportacaoProdutos();
    // LOC:IMPCODIGO: false ("0-Apelido") code 1 of a line is the nickname, true ("1-Código") the code.
    void ImportaCodigo(bool sim) { porCodigo_ = sim; }

protected:
    void NovaLeitura() override;
    DadosLinha PreencheLinha(LinhaImportada& linha, const OpcoesLeitura& opcoes) override;
    data::Result ImportaRegistro(int mesImpor) override;
    bool IgnoraRepetidas() const override { return true; }
    bool GravaMovimentos() const override { return false; }
    data::Result ComecaImportacao() override;

private:
    bool porCodigo_ = false;
    bool temNovo_ = false;
    Decimal novo_;                               // the last new code of this read
    // Nicknames compared as the register's nickname key compares them: case folded.
    struct ApelidoMenor {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    struct NovoApelido {
        Decimal codigo;
        std::string inteiro;  // the line's nickname before the cut to the register's characters
        long linha;
    };
    std::map<std::string, NovoApelido, ApelidoMenor> apelidos_;  // nicknames given a new code in this read
    Decimal ultimaLinha_;                        // the last rate-history row code
};

// `ImportaMaquinaECF`'s work.
class ImportacaoMaquinas : public ImportacaoTexto {
public:
    ImportacaoMaquinas();

protected:
    DadosLinha PreencheLinha(LinhaImportada& linha, const OpcoesLeitura& opcoes) override;
    data::Result ImportaRegistro(int mesImpor) override;
    bool IgnoraRepetidas() const override { return true; }
    bool GravaMovimentos() const override { return false; }
};

// The stamp of the register imports: the first day of the working month.
std::int32_t MesImportacao(int mes, int ano);

}  // namespace vorel::integration
