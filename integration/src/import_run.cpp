// The read and import steps shared by the text imports.
#include "vorel/integration/import_run.h"

#include <filesystem>
#include <optional>

#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/bulk_load.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_mode.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/fiscal/saldo_do_mes.h"
#include "vorel/integration/arquivo_utf8.h"
#include "vorel/shell/month_exclusion.h"
#include "vorel/shell/period.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::integration {

ImportacaoTexto::ImportacaoTexto(int tipo, int capacidade, const TabelasImportacao& tabelas)
    : tipo_(tipo),
      capacidade_(capacidade),
      preparacao_(tabelas.staging),
      leitura_(tabelas.leitura),
      importacao_(tabelas.importacao),
      chave_(tabelas.importacao.front()->key_index(tabelas.chave)) {}

ImportacaoTexto::~ImportacaoTexto() = default;

std::string ImportacaoTexto::Abre() { return preparacao_.Abre(); }

namespace {

// Opens the thread's objects of `tabelas` for one step until `abertas` goes: at the period's files,
// or at `caminhos[i]` when there and not empty (a file the window fixed); the first and the fixed
// ones with the import's page cache. The first failure.
data::Result AbreTabelas(shell::TabelasDoPeriodo& abertas, const std::vector<const data::TableDesc*>& tabelas,
                         std::vector<data::FileManager*>& todas, const std::vector<std::string>& caminhos = {}) {
    for (const data::TableDesc* t : tabelas) {
        data::FileManager& f = data::dictionary::file(*t);
        const std::size_t i = todas.size();
        shell::OpcoesDaTabela o;
        if (i < caminhos.size() && !caminhos[i].empty()) o.arquivo = caminhos[i];
        if (o.arquivo || i == 0) o.cacheKiB = kCacheImportacaoKiB;
        if (data::Result r = abertas.Abre(f, o); !r.ok()) return r;
        todas.push_back(&f);
    }
    return data::kNoError;
}

bool SemChaveUnica(const data::TableDesc& tabela) {
    for (const data::KeyDesc& k : tabela.keys)
        if (k.unique()) return false;
    return true;
}

}  // namespace

ResultadoLeitura ImportacaoTexto::Le(const OpcoesLeitura& opcoes, const Progresso& progresso) {
    ResultadoLeitura r;
    opcoes_ = opcoes;
    // A failure with its cause, taken before a close or the rollback clears the thread's last error.
    auto falhou = [&r](data::Result f) {
        r.falha = f;
        if (!f.ok()) r.causa = CausaDaFalha(f);
        return !f.ok();
    };
    // Only a plain file: a pipe would block the read for ever, a device never end.
    std::error_code ec;
    const auto estado = std::filesystem::status(files::resolve(opcoes.arquivo), ec);
    if (std::filesystem::exists(estado) && !std::filesystem::is_regular_file(estado)) {
        falhou(data::set_error(data::kInvalidFile, opcoes.arquivo, text::from_utf8("não é um arquivo comum")));
        return r;
    }
    // A file that begins with the UTF-8 mark is read from a Windows-1252 copy beside the staging
    // file, deleted when the read ends (refused before any table opens, so the reason stays the
    // thread's last error).
    std::string arquivo = opcoes.arquivo;
    struct Copia {
        std::string nome;
        ~Copia() {
            if (!nome.empty()) (void)files::remove_file(nome);
        }
    } copia;
    if (ComecaComMarcaUtf8(opcoes.arquivo)) {
        const std::string nome = preparacao_.nome() + "U";
        if (CopiaUtf8 c = CopiaEmWindows1252(opcoes.arquivo, nome); !c.erro.empty()) {
            falhou(data::set_error(data::kInvalidFile, opcoes.arquivo, c.erro));
            return r;
        }
        arquivo = copia.nome = nome;
    }

    NovaLeitura();
    ordem_.clear();
    shell::TabelasDoPeriodo registros({opcoes.empresa, opcoes.ano, opcoes.mes});
    std::vector<data::FileManager*> lidas;
    if (falhou(AbreTabelas(registros, leitura_, lidas))) return r;
    if (falhou(preparacao_.Esvazia())) return r;
    // A layout whose fields cannot be read reads no line: every field would be 0 (a partner named
    // "0", a product nicknamed "0", machine 0). A layout without fields is the layout's own choice.
    Posicoes posicoes = opcoes.posicoes;
    if (opcoes.posicoes.empty()) {
        switch (CarregaPosicoes(tipo_, opcoes.layout, capacidade_, posicoes)) {
            case data::Lookup::found:
            case data::Lookup::absent: break;
            case data::Lookup::failed: falhou(data::failed_read()); return r;
        }
    }

    // The user's file, read only: a cursor of the text-line table of this run.
    data::FileManager mat(dictionary::ImpMatricial());
    mat.set_create(false);
    if (falhou(mat.open_path(arquivo, data::open_mode::kReadOnly | data::open_mode::kDenyNone))) return r;
    auto& linha = mat.rec<dictionary::ImpMatricialRec>();

    data::FileManager& stg = staging();
    data::Transaction tx({&stg}, 1);
    if (falhou(tx.status())) {
        (void)mat.close();
        return r;
    }
    // A staging table without a unique key is loaded without its keys, which are built once it is
    // whole (each in one sorted pass instead of growing row by row).
    const bool semChaves = SemChaveUnica(stg.desc());
    if (semChaves) falhou(data::drop_keys(stg));
    if (r.falha.ok()) falhou(mat.set(0));
    // A line left out still counts, so that every line keeps its number in the file.
    auto segue = [&] {
        if (progresso && !progresso(r.linhas)) r.interrompida = true;
        return !r.interrompida;
    };
    // Movements are never stored without their date: a line whose date is not on the calendar is
    // left out (the NF-e items: a line without a date, which withholds the month); registers read
    // it with no date. Nor with a figure that is no number, or past its field, read as 0: such a
    // movement's line is left out; a register's field is left blank (text_import.h).
    const DataInvalida dataInvalida = !GravaMovimentos()     ? DataInvalida::LidaSemData
                                      : SemDataParaALeitura() ? DataInvalida::LinhaSemData
                                                              : DataInvalida::LinhaDeixadaDeFora;
    const NumeroInvalido numeroInvalido =
        GravaMovimentos() ? NumeroInvalido::LinhaDeixadaDeFora : NumeroInvalido::CampoEmBranco;
    long escritas = 0;  // lines that are not blank
    while (r.falha.ok()) {
        data::Result lido = mat.next();
        if (lido == data::kRecordNotAvailable) break;
        if (falhou(lido)) break;
        ++r.linhas;
        // A blank line (one between lines, or the line end after the last) is passed over.
        if (LinhaEmBranco(linha.LINHA.value())) {
            if (!segue()) break;
            continue;
        }
        ++escritas;
        if (const std::size_t tamanho = mat.line_length(); tamanho > kLinhaMaxima)
            AdicionaErro(r.erros, text::from_utf8("Linha " + std::to_string(r.linhas) + ": tem " +
                                                  std::to_string(tamanho) + " caracteres; lidos os primeiros " +
                                                  std::to_string(kLinhaMaxima) + ", o resto ficou de fora."));
        LinhaImportada l(linha.LINHA.value(), posicoes, r.linhas, tipo_, r.erros, numeroInvalido, dataInvalida,
                         NomeDaLinha(r.linhas));
        stg.clear_record();
        const DadosLinha d = PreencheLinha(l, opcoes);
        if (falhou(d.falha)) break;
        if (l.Descartada()) {
            if (!segue()) break;
            continue;
        }
        // A movement is never stored without its date: a line with none (its date blank or
        // 00/00/0000) is listed and left out, as one whose date is not on the calendar.
        if (d.data == 0 && GravaMovimentos() && !SemDataParaALeitura()) {
            AdicionaErro(r.erros, text::from_utf8(NomeDaLinha(r.linhas) + ": não tem data; a linha não foi importada."));
            if (!segue()) break;
            continue;
        }
        if (!ParaNoMesDiferente()) {  // the last line read, staged or not, decides
            r.mesDiferente = d.mes != opcoes.mes;
            r.notaMesDiferente = r.mesDiferente ? d.numero : 0;
        }
        const data::Result adicionado = stg.add();
        if (adicionado == data::kDuplicateKey && IgnoraRepetidas()) continue;
        if (falhou(adicionado)) break;
        ++r.preparados;
        ordem_.push_back(stg.position().id);
        if (falhou(DepoisDeAdicionar(l))) break;
        if (d.recusa) r.recusada = true;
        // A line the importer refused already says why (an opening balance of another year).
        if (d.data != 0 && !d.recusa && !shell::DataDoAno(d.data, opcoes.ano)) {
            AdicionaErro(r.erros, text::from_utf8(NomeDaLinha(r.linhas) + ": a data " + TextoData(d.data) +
                                                  " é de outro ano que o selecionado (" + std::to_string(opcoes.ano) +
                                                  ")."));
            r.recusada = true;
        }
        if (d.mes != opcoes.mes && ParaNoMesDiferente()) {
            r.mesDiferente = true;
            r.notaMesDiferente = d.numero;
            r.dataForaDoCalendario = l.ForaDoCalendario();
            break;
        }
        if (d.fatal) {
            r.linhaFatal = true;
            r.notaFatal = d.numero;
            break;
        }
        if (!segue()) break;
    }
    (void)mat.close();
    r.vazio = r.falha.ok() && escritas == 0;
    if (r.falha.ok() && !r.interrompida) {
        if (aviso_) aviso_(true);
        if (semChaves) falhou(stg.rebuild_keys());
        if (r.falha.ok()) falhou(tx.commit());
        if (aviso_) aviso_(false);
    }
    if (!r.falha.ok() || r.interrompida) {
        if (tx.active()) (void)tx.rollback();
        r.preparados = 0;
        ordem_.clear();
    }
    return r;
}

void ImportacaoTexto::ListaImportacao(std::string texto) {
    AdicionaErro(errosImportacao_, std::move(texto));
    ++naoContados_;
}

void ImportacaoTexto::AvisaImportacao(std::string texto) { AdicionaErro(errosImportacao_, std::string(kAviso) + texto); }

data::Result ImportacaoTexto::CopiaPreparados(int mesImpor, const Progresso& progresso, long& feitos,
                                              bool& interrompida) {
    marcas_.clear();
    data::FileManager& stg = staging();
    data::Result r = stg.set(chave_);
    while (r.ok()) {
        data::Result lido = stg.next();
        if (lido == data::kRecordNotAvailable) break;
        if (r = lido; !r.ok()) break;
        if (r = ImportaRegistro(mesImpor); !r.ok()) break;
        ++feitos;
        if (progresso && !progresso(feitos)) {
            interrompida = true;
            break;
        }
    }
    return r;
}

data::Result ImportacaoTexto::GravaMarcas() {
    if (marcas_.empty()) return data::kNoError;
    data::FileManager& saldos = data::dictionary::file(dictionary::SaldosVorel());
    const date::Day competencia = date::first_of_month(opcoes_.ano, opcoes_.mes);
    for (const auto& [produto, aliquota] : marcas_)
        if (data::Result r = fiscal::MarcaSaldoDoMes(saldos, produto, competencia, aliquota, false); !r.ok()) return r;
    return data::kNoError;
}

ResultadoImportacao ImportacaoTexto::Importa(int mesImpor, const Progresso& progresso) {
    ResultadoImportacao r;
    errosImportacao_.clear();
    naoContados_ = 0;
    std::optional<shell::MesEmUso> mes;
    if (GravaMovimentos() && opcoes_.mes >= 1 && opcoes_.mes <= 12) {
        mes.emplace(shell::MesEmUso::Gravacao, opcoes_.empresa, opcoes_.ano, opcoes_.mes);
        if (!mes->tomado()) {
            r.recusa = mes->recusa();
            return r;
        }
    }
    shell::TabelasDoPeriodo tabelas({opcoes_.empresa, opcoes_.ano, opcoes_.mes});
    std::vector<data::FileManager*> abertas;
    r.falha = AbreTabelas(tabelas, importacao_, abertas, alvos_);
    if (!r.falha.ok()) r.causa = CausaDaFalha(r.falha);
    if (r.falha.ok()) {
        data::Transaction tx(abertas, 1);
        r.falha = tx.status();
        long feitos = 0;
        if (r.falha.ok()) r.falha = ComecaImportacao();
        if (r.falha.ok()) r.falha = CopiaPreparados(mesImpor, progresso, feitos, r.interrompida);
        if (r.falha.ok() && !r.interrompida) r.falha = TerminaImportacao(mesImpor, progresso, feitos, r.interrompida);
        if (r.falha.ok() && !r.interrompida) r.falha = GravaMarcas();
        if (r.falha.ok() && !r.interrompida) {
            if (aviso_) aviso_(true);
            r.falha = tx.commit();
            if (aviso_) aviso_(false);
        }
        if (!r.falha.ok()) r.causa = CausaDaFalha(r.falha);  // before the rollback
        if (r.falha.ok() && !r.interrompida) {
            r.importados = feitos - naoContados_;
            r.erros = std::move(errosImportacao_);
        } else if (tx.active()) {
            (void)tx.rollback();
        }
    }
    return r;
}

}  // namespace vorel::integration
