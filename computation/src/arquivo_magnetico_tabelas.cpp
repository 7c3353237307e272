// The digital file's tables, opened together (arquivo_magnetico_tabelas.h).
#include "arquivo_magnetico_tabelas.h"

#include <string>
#include <vector>

#include "arquivo_magnetico_gravacao.h"
#include "vorel/data/cursor.h"
#include "vorel/data/error.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/payroll_tables.h"
#include "vorel/dictionary/shared_registers.h"

namespace vorel::computation::magnetico {

namespace {

// The page cache (KiB) of every table the run reads: each page is read once.
constexpr int kCacheKiB = 1024;

shell::EmpresaPeriodo PeriodoDoInicio(const PedidoArquivo& p) {
    const date::Ymd i = date::split(p.inicio);
    return {static_cast<std::uint32_t>(p.empresa), i.year, i.month};
}

void AbreParaLer(shell::TabelasDoPeriodo& tabelas, data::FileManager& fm) {
    Checa(tabelas.Abre(fm, {.cacheKiB = kCacheKiB}), "Abrindo " + fm.desc().label);
}

}  // namespace

TabelasArquivo::TabelasArquivo(const PedidoArquivo& pedido)
    : trabalho(dictionary::EntradaSaidaVorel()), empresa(dictionary::Empresa()), funcionarios(dictionary::Funcionarios()),
      cfo(dictionary::CFO()), forcli(dictionary::ForCli()), produtos(dictionary::Produtos()),
      entVeic(dictionary::EntradaVeiculo()), saiVeic(dictionary::SaidaVeiculo()), lanc(dictionary::LancICMSEletronico()),
      analitico(dictionary::AnaliticoICMS()), caixa(dictionary::MovMaqRegistradora()), maquinas(dictionary::ICMSEletronica()),
      pedido_(pedido), periodo_(PeriodoDoInicio(pedido)), cabecalho_(periodo_), tabelas_(periodo_) {}

void TabelasArquivo::Abre() {
    // The work table is the computation's own file: never created here, and a run without one
    // opens nothing (a name given empty is no file).
    trabalho.set_create(false);
    Checa(tabelas_.Abre(trabalho, {.cacheKiB = kCacheKiB, .arquivo = pedido_.trabalho}), "Abrindo a tabela de trabalho");
    // The company's registers (suppliers and customers, products, employees) are the asked
    // company's files, whatever company the windows work on; the vehicle tables are the files of
    // the period's year, whatever year the windows work on.
    AbreParaLer(cabecalho_, empresa);
    AbreParaLer(cabecalho_, funcionarios);
    for (data::FileManager* fm : {&cfo, &forcli, &produtos, &entVeic, &saiVeic}) AbreParaLer(tabelas_, *fm);
    aliquotas_.emplace(periodo_);
    Checa(aliquotas_->aberta(), "Abrindo " + aliquotas_->tabela());
    // The rate cursors are the thread's, opened by AliquotasAbertas: their page cache is asked here.
    for (data::FileManager* fm : aliquotas_->tabelas()) (void)fm->send("CacheKiB=" + std::to_string(kCacheKiB));
    // The walks fill only the fields the records take.
    Checa(data::Cursor::read_only(trabalho, {"DATA", "ENTSAI", "NUMERO", "SERIE", "CFO", "COMPLEMENTO", "CFOCOMPL",
                                             "ALIQUOTA", "CODMERCADORIA", "QUANTIDADE", "BASEICMS", "SAICONSFINAL",
                                             "SAINREALIZADO", "SAIISENTA", "SAIOUTORUF", "SAISUBSEQUENTE",
                                             "CONFUSUFINAL", "CONFENTRADASDEMHIP", "CNPJFORPROD", "CODIGOFORCLI"}),
          "EntradaSaidaVorel");
    Checa(data::Cursor::read_only(produtos, {"Codigo", "Alicota", "Produtos", "Medida"}), "Produtos");
    Checa(tabelas_.Le(aliquotas_->tabelas()), "Lendo as tabelas");
}

void TabelasArquivo::AbreCaixa() {
    for (data::FileManager* fm : {&lanc, &analitico, &caixa, &maquinas}) AbreParaLer(tabelas_, *fm);
}

}  // namespace vorel::computation::magnetico
