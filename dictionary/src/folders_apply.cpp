// Applying the company, year and shared names to the name variables, and creating the folders.
#include "vorel/core/paths.h"
#include "vorel/dictionary/folders.h"
#include "vorel/dictionary/name_variables.h"
#include "vorel/dictionary/variaveis_da_empresa.h"

#include <utility>

#include "vorel/data/table_desc.h"

namespace vorel::dictionary {

// Copies each of the fifteen company-level paths in c into the name variable of the same name. The
// same fifteen variables, in the same order, open the list VariaveisDaEmpresaEDoAno returns and
// fill the table CaminhoNaEmpresa scans, so a path added here has to be added in both places too.
void AplicaCaminhos(const CaminhosEmpresa& c) {
    CaminhoFuncionarios.set(c.CaminhoFuncionarios);
    CaminhoACFuncionarios.set(c.CaminhoACFuncionarios);
    CaminhoDepSuspSF.set(c.CaminhoDepSuspSF);
    CaminhoDepVacinacao.set(c.CaminhoDepVacinacao);
    CaminhoDependentes.set(c.CaminhoDependentes);
    CaminhoMovFuncionarios.set(c.CaminhoMovFuncionarios);
    CaminhoRefTotalMedia.set(c.CaminhoRefTotalMedia);
    CaminhoRefMedCta.set(c.CaminhoRefMedCta);
    CaminhoRefVlrMensais.set(c.CaminhoRefVlrMensais);
    CaminhoProdutos.set(c.CaminhoProdutos);
    CaminhoProdutosAliq.set(c.CaminhoProdutosAliq);
    CaminhoForCli.set(c.CaminhoForCli);
    ArquivoForCliMorto.set(c.ArquivoForCliMorto);
    CaminhoTabValorIndProduto.set(c.CaminhoTabValorIndProduto);
    CaminhoTabelaValorProdutoSaida.set(c.CaminhoTabelaValorProdutoSaida);
}

// Does the same for the ten year-level paths. These ten close VariaveisDaEmpresaEDoAno's list and
// make up CaminhoNoAno's table, so the three places must stay in step.
void AplicaCaminhos(const CaminhosAno& c) {
    CaminhoEntradaVorel.set(c.CaminhoEntradaVorel);
    CaminhoSaidaVorel.set(c.CaminhoSaidaVorel);
    CaminhoMovMaqRegistradora.set(c.CaminhoMovMaqRegistradora);
    CaminhoEntradaVeiculo.set(c.CaminhoEntradaVeiculo);
    CaminhoSaidaVeiculo.set(c.CaminhoSaidaVeiculo);
    CaminhoLancICMSEletronico.set(c.CaminhoLancICMSEletronico);
    CaminhoAnaliticoICMS.set(c.CaminhoAnaliticoICMS);
    CaminhoSaldosVorel.set(c.CaminhoSaldosVorel);
    CaminhoQuantidadeVorel.set(c.CaminhoQuantidadeVorel);
    CaminhoICMSEletronica.set(c.CaminhoICMSEletronica);
}

// Finds the year-level path of c that belongs to table by matching the table's layout name against
// the address of each name variable. For example, a table whose layout name is &CaminhoSaldosVorel
// gets c.CaminhoSaldosVorel. A table whose name is none of the ten, company and shared ones
// included, yields an empty string, which a caller cannot tell apart from a member that is itself
// empty.
std::string CaminhoNoAno(const CaminhosAno& c, const data::TableDesc& table) {
    // Each entry pairs a variable's address with a pointer to the CaminhosAno member that feeds
    // it, so one loop can read any member through c.*caminho.
    const std::pair<const data::NameVariable*, const std::string CaminhosAno::*> anuais[] = {
        {&CaminhoEntradaVorel, &CaminhosAno::CaminhoEntradaVorel},
        {&CaminhoSaidaVorel, &CaminhosAno::CaminhoSaidaVorel},
        {&CaminhoMovMaqRegistradora, &CaminhosAno::CaminhoMovMaqRegistradora},
        {&CaminhoEntradaVeiculo, &CaminhosAno::CaminhoEntradaVeiculo},
        {&CaminhoSaidaVeiculo, &CaminhosAno::CaminhoSaidaVeiculo},
        {&CaminhoLancICMSEletronico, &CaminhosAno::CaminhoLancICMSEletronico},
        {&CaminhoAnaliticoICMS, &CaminhosAno::CaminhoAnaliticoICMS},
        {&CaminhoSaldosVorel, &CaminhosAno::CaminhoSaldosVorel},
        {&CaminhoQuantidadeVorel, &CaminhosAno::CaminhoQuantidadeVorel},
        {&CaminhoICMSEletronica, &CaminhosAno::CaminhoICMSEletronica},  // the company's, whatever the year
    };
    // Matching is by which variable it is, not by its current value, and the first entry that
    // matches wins.
    for (const auto& [variavel, caminho] : anuais)
        if (table.layout().name == variavel) return c.*caminho;
    return {};
}

// Company-level counterpart of CaminhoNoAno. It matches by variable address over the fifteen
// company paths and returns an empty string when the table's layout name is not among them.
std::string CaminhoNaEmpresa(const CaminhosEmpresa& c, const data::TableDesc& table) {
    const std::pair<const data::NameVariable*, const std::string CaminhosEmpresa::*> daEmpresa[] = {
        {&CaminhoFuncionarios, &CaminhosEmpresa::CaminhoFuncionarios},
        {&CaminhoACFuncionarios, &CaminhosEmpresa::CaminhoACFuncionarios},
        {&CaminhoDepSuspSF, &CaminhosEmpresa::CaminhoDepSuspSF},
        {&CaminhoDepVacinacao, &CaminhosEmpresa::CaminhoDepVacinacao},
        {&CaminhoDependentes, &CaminhosEmpresa::CaminhoDependentes},
        {&CaminhoMovFuncionarios, &CaminhosEmpresa::CaminhoMovFuncionarios},
        {&CaminhoRefTotalMedia, &CaminhosEmpresa::CaminhoRefTotalMedia},
        {&CaminhoRefMedCta, &CaminhosEmpresa::CaminhoRefMedCta},
        {&CaminhoRefVlrMensais, &CaminhosEmpresa::CaminhoRefVlrMensais},
        {&CaminhoProdutos, &CaminhosEmpresa::CaminhoProdutos},
        {&CaminhoProdutosAliq, &CaminhosEmpresa::CaminhoProdutosAliq},
        {&CaminhoForCli, &CaminhosEmpresa::CaminhoForCli},
        {&ArquivoForCliMorto, &CaminhosEmpresa::ArquivoForCliMorto},
        {&CaminhoTabValorIndProduto, &CaminhosEmpresa::CaminhoTabValorIndProduto},
        {&CaminhoTabelaValorProdutoSaida, &CaminhosEmpresa::CaminhoTabelaValorProdutoSaida},
    };
    for (const auto& [variavel, caminho] : daEmpresa)
        if (table.layout().name == variavel) return c.*caminho;
    return {};
}

// Lists every variable that the first two AplicaCaminhos overloads set, 25 in all, with the
// company ones first and the year ones after. The shared variables of CaminhosComuns are not in
// it.
std::span<data::NameVariable* const> VariaveisDaEmpresaEDoAno() {
    // The array is static, so it is built only on the first call and the returned span points at
    // storage that lasts as long as the program.
    static data::NameVariable* const variaveis[] = {
        &CaminhoFuncionarios, &CaminhoACFuncionarios, &CaminhoDepSuspSF, &CaminhoDepVacinacao,
        &CaminhoDependentes, &CaminhoMovFuncionarios, &CaminhoRefTotalMedia, &CaminhoRefMedCta,
        &CaminhoRefVlrMensais, &CaminhoProdutos, &CaminhoProdutosAliq, &CaminhoForCli,
        &ArquivoForCliMorto, &CaminhoTabValorIndProduto, &CaminhoTabelaValorProdutoSaida,
        &CaminhoEntradaVorel, &CaminhoSaidaVorel, &CaminhoMovMaqRegistradora, &CaminhoEntradaVeiculo,
        &CaminhoSaidaVeiculo, &CaminhoLancICMSEletronico, &CaminhoAnaliticoICMS, &CaminhoSaldosVorel,
        &CaminhoQuantidadeVorel, &CaminhoICMSEletronica,
    };
    return variaveis;
}

// Sets the eighteen shared name variables from c. None of them appears in VariaveisDaEmpresaEDoAno
// or in either lookup table above.
void AplicaCaminhos(const CaminhosComuns& c) {
    CaminhoEmpresa.set(c.CaminhoEmpresa);
    CaminhoFiliais.set(c.CaminhoFiliais);
    CaminhoContas_Integracao_Contabil.set(c.CaminhoContas_Integracao_Contabil);
    CaminhoAltContratuais.set(c.CaminhoAltContratuais);
    CaminhoRevendas.set(c.CaminhoRevendas);
    CaminhoCFO.set(c.CaminhoCFO);
    CaminhoCodCFOComplementar.set(c.CaminhoCodCFOComplementar);
    CaminhoCNAE.set(c.CaminhoCNAE);
    CaminhoEstados.set(c.CaminhoEstados);
    CaminhoMunicipios.set(c.CaminhoMunicipios);
    CaminhoForCliQel.set(c.CaminhoForCliQel);
    CaminhoLoteVorel.set(c.CaminhoLoteVorel);
    CaminhoSenhas.set(c.CaminhoSenhas);
    CaminhoFechamentoEscrita.set(c.CaminhoFechamentoEscrita);
    CaminhoLogEscrita.set(c.CaminhoLogEscrita);
    CaminhoImpressora.set(c.CaminhoImpressora);
    CaminhoLayArquivos.set(c.CaminhoLayArquivos);
    CaminhoLayCampArquivos.set(c.CaminhoLayCampArquivos);
}

// Creates the company's three folders in the order listed and stops at the first failure. It
// returns that error code and leaves the remaining folders untried. An empty error code means all
// three calls succeeded.
std::error_code CriaPastas(const CaminhosEmpresa& c) {
    for (const std::string* folder : {&c.PastaEmpresa, &c.PastaEmpresaVorel, &c.PastaEscrita})
        if (std::error_code ec = files::make_folder(*folder)) return ec;
    return {};
}

// The year has a single folder, so make_folder's result is passed back unchanged.
std::error_code CriaPastas(const CaminhosAno& c) { return files::make_folder(c.PastaAno); }

}  // namespace vorel::dictionary
