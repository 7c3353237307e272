// Merging unification files into a company (vorel/maintenance/importa_unificacao.h).
#include "vorel/maintenance/importa_unificacao.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <unordered_map>

#include "passos_reparo.h"
#include "vorel/core/date.h"
#include "vorel/core/new_file_set.h"
#include "vorel/core/paths.h"
#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/generation_mark.h"
#include "vorel/data/open_mode.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/text_dates.h"
#include "vorel/fiscal/cadastros_do_item.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/fiscal/saldo_do_mes.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/period.h"

namespace vorel::maintenance {

namespace {

namespace keys = dictionary::keys;
using A = ArquivoUnificacao;
using detail::Proximo;
using dictionary::ForCliRec;
using dictionary::QuantidadeVorelRec;
using lote::Checa;
using lote::Falha;
using Tabela = detail::TabelaDoReparo;

std::string DataTexto(date::Day d) { return text::to_utf8(picture::format("@d06b", d)); }

// A document neither blank nor numerically zero.
bool TemDocumento(std::string_view documento) { return !shell::SemDocumento(documento); }

// A file to merge that is one the merge writes (the receiving company's own table chosen as the
// file to merge) is refused before anything is written: walked while its own records are added to
// it, it would never end.
void RecusaOProprioArquivo(const PreparoUnificacao& p, std::initializer_list<A> lidos,
                           const std::vector<data::FileManager*>& gravados) {
    for (A a : lidos) {
        if (!p.ligada(a)) continue;
        const std::filesystem::path lido = files::resolve(p.arquivo(a));
        for (const data::FileManager* g : gravados) {
            std::error_code ec;
            if (std::filesystem::equivalent(lido, files::resolve(g->file_name()), ec))
                throw lote::Falhou{"O arquivo " + text::to_utf8(files::to_display_path(p.arquivo(a))) +
                                   " é o próprio arquivo da empresa que recebe a unificação; nada foi unificado."};
        }
    }
}

void Lista(ResultadoUnificacao& r, std::string texto) {
    ++r.recusados;
    if (r.listados.size() < kListados) r.listados.push_back(std::move(texto));
}

// ---- matching a party in the receiving register ----

enum class Casamento { Cnpj, Cpf, Nome, Novo };

// The receiving record the incoming one matches, read into `forcli`'s buffer: the partner of its
// CNPJ field, else of its CPF field, each read by the partner rule as its field's type.
Casamento Procura(data::FileManager& forcli, const ForCliRec& in) {
    auto& f = forcli.rec<ForCliRec>();
    const std::pair<std::string_view, shell::CampoDocumento> campos[] = {
        {in.CGC.clipped(), shell::CampoDocumento::Cnpj}, {in.CPF.clipped(), shell::CampoDocumento::Cpf}};
    for (const auto& [documento, campo] : campos) {
        const shell::ParceiroDoDocumento p = shell::ProcuraParceiro(forcli, documento, campo);
        Checa(p.erro, "Lendo o cadastro de fornecedores e clientes");
        if (p.achado == shell::Achado::PeloCnpj) return Casamento::Cnpj;
        if (p.achado == shell::Achado::PeloCpf) return Casamento::Cpf;
    }
    if (TemDocumento(in.CGC.clipped()) || TemDocumento(in.CPF.clipped()) || in.Nome.empty()) return Casamento::Novo;
    forcli.clear_record();
    f.Nome = in.Nome;
    Checa(forcli.set_within(keys::FOR_KEY_NOME, 1), "Lendo o cadastro de fornecedores e clientes");
    while (Proximo(forcli, "Lendo o cadastro de fornecedores e clientes"))
        if (f.Inativo == 0 && !TemDocumento(f.CGC.clipped()) && !TemDocumento(f.CPF.clipped())) return Casamento::Nome;
    return Casamento::Novo;
}

// The incoming fields a match (`c`, the record found in `f`) or a new record takes. The CNPJ and CPF
// are kept as the partner rule zero-fills them by their field's type ("191" is 00000000000191), so
// the register's look-ups find them again; a match by the other type's document (the 11 digits of
// a CPF in the CNPJ field found the person) carries it in that document's field and type.
void Copia(ForCliRec& f, const ForCliRec& in, Casamento c = Casamento::Novo) {
    const shell::DocumentoLido cnpj = shell::LeDocumento(in.CGC.clipped(), shell::CampoDocumento::Cnpj);
    const shell::DocumentoLido cpf = shell::LeDocumento(in.CPF.clipped(), shell::CampoDocumento::Cpf);
    const std::string cgcRegistrado(f.CGC.clipped()), cpfRegistrado(f.CPF.clipped());
    f.TipoProdutos = in.TipoProdutos;
    f.TipoInscricao = in.TipoInscricao;
    f.CGC = cnpj.Guardado();
    f.CPF = cpf.Guardado();
    if (c == Casamento::Cpf && cpf.Vazio() && !cnpj.cpf.empty() && cnpj.cpf == cpfRegistrado) {
        f.CGC = "";
        f.CPF = cnpj.cpf;
        f.TipoInscricao = 2;
    } else if (c == Casamento::Cnpj && cnpj.Vazio() && !cpf.cnpj.empty() && cpf.cnpj == cgcRegistrado) {
        f.CGC = cpf.cnpj;
        f.CPF = "";
        f.TipoInscricao = 1;
    }
    f.InscricaoEstadual = in.InscricaoEstadual;
    f.Nome = in.Nome;
    f.Endereco = in.Endereco;
    f.Numero = in.Numero;
    f.Complemento = in.Complemento;
    f.Bairro = in.Bairro;
    f.Cidade = in.Cidade;
    f.Estado = in.Estado;
    f.DDD = in.DDD;
    f.Telefone = in.Telefone;
    f.Ramal = in.Ramal;
    f.Fax = in.Fax;
    f.Cep = in.Cep;
    f.ContaFornecedor = in.ContaFornecedor;
    f.ContaCliente = in.ContaCliente;
    f.Clientes = in.Clientes;
    f.Fornecedor = in.Fornecedor;
    f.ProdutorRural = in.ProdutorRural;
    f.MesImport = in.MesImport;
    f.InscSUFRAMA = in.InscSUFRAMA;
    f.CCM = in.CCM;
    f.Usuario = in.Usuario;
    f.DataExclusao = in.DataExclusao;
    f.HoraExclusao = in.HoraExclusao;
}

// The highest code up to 99999 in the register; 0 when there is none.
std::uint32_t MaiorCodigo(data::FileManager& forcli) {
    auto& f = forcli.rec<ForCliRec>();
    forcli.clear_record();
    f.Codigo = 99999;
    Checa(forcli.set_at(keys::FOR_KEY_CODIGO1), "Lendo os códigos de fornecedores");
    const data::Result r = forcli.previous();
    if (r == data::kRecordNotAvailable) return 0;
    Checa(r, "Lendo os códigos de fornecedores");
    return f.Codigo;
}

// ---- parties of the incoming entries and exits ----

std::string NomeDoParceiro(const ForCliRec& f) {
    const std::string nome = text::to_utf8(std::string(f.Nome.clipped()));
    if (TemDocumento(f.CGC.clipped())) return nome + ", CNPJ " + text::to_utf8(std::string(f.CGC.clipped()));
    return nome + ", CPF " + text::to_utf8(std::string(f.CPF.clipped()));
}

struct Parte {
    std::string documento;  // the CNPJ or CPF digits the item carries from now on ("" keeps its own)
    std::uint32_t codigo = 0;
    // What names the party found nowhere, UTF-8 ("documento d", or "código c" when no supplier
    // file was there to tell the code's document); "" for none.
    std::string semCadastro;
    // Why the item's own document chose no party: it is one partner's CNPJ and another's CPF
    // (shell::MotivoAmbiguo); "" for none.
    std::string ambiguo;
};

// The number an item's document field holds as a document of its own: neither blank nor zero, nor
// the item's own code written in that field (older items keep the party's code there, as the
// listings read it); "" for none.
std::string DocumentoProprio(std::string_view campo, std::uint32_t codigo) {
    const std::string numero = shell::LeDocumento(campo, shell::CampoDocumento::SemTipo).numero;
    if (numero.empty() || numero == std::to_string(codigo)) return {};
    return numero;
}

// How the supplier file's record `f` of an item's code disagrees with the item's own document
// (`campo`, its document field): the record has a CNPJ or CPF and neither is the item's document,
// however either is written, each read by the partner rule as the merge reads its field (the
// record's CNPJ a CNPJ, its CPF a CPF, the item's own as a document of no type, as its party is
// looked up below) and compared by type. UTF-8 ("documento d, código c no arquivo de fornecedores: NAME, CNPJ n"); "" when
// they agree, or when either side has no document (the record then tells the party, or tells
// nothing).
std::string Discordancia(const ForCliRec& f, std::string_view campo, std::uint32_t codigo) {
    if (DocumentoProprio(campo, codigo).empty() || (!TemDocumento(f.CGC.clipped()) && !TemDocumento(f.CPF.clipped())))
        return {};
    const shell::DocumentoLido proprio = shell::LeDocumento(campo, shell::CampoDocumento::SemTipo);
    if (shell::MesmoDocumento(shell::LeCadastrado(f.CGC.clipped(), shell::CampoDocumento::Cnpj), proprio) ||
        shell::MesmoDocumento(shell::LeCadastrado(f.CPF.clipped(), shell::CampoDocumento::Cpf), proprio))
        return {};
    return "documento " + text::to_utf8(std::string(campo)) + ", código " + std::to_string(codigo) +
           " no arquivo de fornecedores: " + NomeDoParceiro(f);
}

// What a walk over the items meets besides the codes it finds: the supplier file's parties the
// receiving register lacks (added, or only counted when the walk writes nothing), and the invoices
// whose document is in neither register.
struct PartesNovas {
    bool doArquivo = false;  // some item takes its party from the supplier file's record of its code
    long long incluidas = 0;
    std::vector<std::string> nomesIncluidas;
    long long semCadastro = 0;
    std::vector<std::string> nomesSemCadastro;
    long long ambiguos = 0;
    std::vector<std::string> nomesAmbiguos;
};

void Nomeia(long long& conta, std::vector<std::string>& nomes, std::string nome) {
    ++conta;
    if (nomes.size() < kListados) nomes.push_back(std::move(nome));
}

// The party of an item: the incoming supplier file's record of its code when there is that file and
// the record has a document that does not contradict the item's own (`Discordancia`), else its own
// document; the receiving code found by that document.
// When the receiving register lacks it and the supplier file holds it (by the item's code, or by
// the document), the party is added to the register as the suppliers' merge adds it: matched by
// CNPJ, then CPF, else under the highest code up to 99999 plus one, with the incoming fields. A
// document found in neither stays with code 0 and is named; no document (blank or zero) keeps
// code 0, named by its code when there was no supplier file to tell it. Remembered by code and
// document.
class Partes {
public:
    // `grava` false: nothing is written; the parties to add are only counted and named.
    Partes(data::FileManager* entrada, data::FileManager& forcli, bool grava)
        : entrada_(entrada), forcli_(forcli), grava_(grava) {}

    // `item` names the item's invoice for the list of documents found nowhere.
    const Parte& De(std::uint32_t codigo, std::string_view proprio, const std::function<std::string()>& item) {
        const Parte& p = Procurada(codigo, proprio);
        if (!p.semCadastro.empty()) {
            std::string nome = item() + ", " + p.semCadastro;
            if (semCadastro_.insert(nome).second) Nomeia(novas_.semCadastro, novas_.nomesSemCadastro, std::move(nome));
        }
        if (!p.ambiguo.empty()) {
            std::string nome = item() + ": " + p.ambiguo;
            if (semCadastro_.insert(nome).second) Nomeia(novas_.ambiguos, novas_.nomesAmbiguos, std::move(nome));
        }
        return p;
    }

    const PartesNovas& novas() const { return novas_; }

private:
    const Parte& Procurada(std::uint32_t codigo, std::string_view proprio) {
        std::string chave = std::to_string(codigo) + "|" + std::string(proprio);
        auto it = cache_.find(chave);
        if (it != cache_.end()) return it->second;
        Parte p;
        std::string documento(proprio);
        bool doArquivo = false;  // the supplier file's record of the party is in its buffer
        // The type of `documento`: the file's record's CNPJ or CPF field; none for the item's own.
        shell::CampoDocumento campo = shell::CampoDocumento::SemTipo;
        if (entrada_) {
            auto& f = entrada_->rec<ForCliRec>();
            entrada_->clear_record();
            f.Codigo = codigo;
            if (lote::Achou(entrada_->get(keys::FOR0_KEY_CODIGO1), "Lendo o arquivo de fornecedores")) {
                // A record that names another party than the item's own document does not decide it.
                if (Discordancia(f, proprio, codigo).empty()) {
                    if (TemDocumento(f.CGC.clipped())) {
                        p.documento = f.CGC.clipped();
                        campo = shell::CampoDocumento::Cnpj;
                    } else if (TemDocumento(f.CPF.clipped())) {
                        p.documento = f.CPF.clipped();
                        campo = shell::CampoDocumento::Cpf;
                    }
                }
                if (!p.documento.empty()) {
                    documento = p.documento;
                    doArquivo = true;
                    novas_.doArquivo = true;
                }
            }
        }
        if (TemDocumento(documento)) {
            // The document is looked up by the partner rule however written (punctuated, without
            // its leading zeros, in lower case): the file's record's as its field's type, the
            // item's own as a document of no type.
            const shell::ParceiroDoDocumento achado = shell::ProcuraParceiro(forcli_, documento, campo);
            Checa(achado.erro, "Lendo o cadastro de fornecedores e clientes");
            if (achado.Encontrado()) {
                p.codigo = achado.codigo;
                if (!doArquivo) {  // the party found by it: the item carries its digits from now on
                    const ForCliRec& f = forcli_.rec<ForCliRec>();
                    p.documento = TemDocumento(f.CGC.clipped()) ? f.CGC.clipped() : f.CPF.clipped();
                }
            } else if (achado.achado == shell::Achado::Ambiguo) {
                p.ambiguo = shell::MotivoAmbiguo(achado);
                return cache_.emplace(std::move(chave), std::move(p)).first->second;
            }
            if (p.codigo == 0 && entrada_ && !doArquivo) doArquivo = NoArquivo(documento);
            if (p.codigo == 0 && doArquivo) {
                p.codigo = Inclui(entrada_->rec<ForCliRec>(), documento);
            } else if (p.codigo == 0) {
                p.semCadastro = "documento " + text::to_utf8(documento);
            }
        } else if (!entrada_ && codigo != 0) {
            p.semCadastro = "código " + std::to_string(codigo);
        }
        return cache_.emplace(std::move(chave), std::move(p)).first->second;
    }
    // The supplier file's first record whose CNPJ, else CPF, is `documento` zero-filled by the
    // partner rule, into its buffer.
    bool NoArquivo(const std::string& documento) {
        auto& f = entrada_->rec<ForCliRec>();
        const shell::DocumentoLido lido = shell::LeDocumento(documento, shell::CampoDocumento::SemTipo);
        for (bool cnpj : {true, false}) {
            if ((cnpj ? lido.cnpj : lido.cpf).empty()) continue;
            entrada_->clear_record();
            if (cnpj)
                f.CGC = lido.cnpj;
            else
                f.CPF = lido.cpf;
            Checa(entrada_->set_within(cnpj ? keys::FOR0_KEY_CGC : keys::FOR0_KEY_CPF, 1),
                  "Lendo o arquivo de fornecedores");
            if (Proximo(*entrada_, "Lendo o arquivo de fornecedores")) return true;
        }
        return false;
    }
    // The receiving code of the supplier file's record `in` of `documento`, added when the
    // register lacks it.
    std::uint32_t Inclui(const ForCliRec& in, const std::string& documento) {
        const Casamento c = Procura(forcli_, in);
        if (c == Casamento::Cnpj || c == Casamento::Cpf) return forcli_.rec<ForCliRec>().Codigo;
        if (!incluidas_.insert(documento).second) return 0;  // counted already (nothing written)
        Nomeia(novas_.incluidas, novas_.nomesIncluidas, NomeDoParceiro(in));
        if (!grava_) return 0;
        if (!temUltimo_) {
            ultimo_ = MaiorCodigo(forcli_);
            temUltimo_ = true;
        }
        auto& f = forcli_.rec<ForCliRec>();
        forcli_.clear_record();
        f.Codigo = ++ultimo_;
        Copia(f, in);
        Checa(forcli_.add(), "Incluindo o fornecedor " + std::to_string(f.Codigo));
        return f.Codigo;
    }

    data::FileManager* entrada_;
    data::FileManager& forcli_;
    bool grava_;
    std::unordered_map<std::string, Parte> cache_;
    PartesNovas novas_;
    std::set<std::string> incluidas_;   // the documents of the parties added
    std::set<std::string> semCadastro_;  // invoice and document named
    std::uint32_t ultimo_ = 0;
    bool temUltimo_ = false;
};

bool ArquivoExiste(const std::string& caminho) {
    return !caminho.empty() && files::exists(caminho) && !files::is_folder(caminho);
}

bool MesmoArquivo(const std::string& a, const std::string& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(files::resolve(a), files::resolve(b), ec);
}

std::string Mostrado(const std::string& caminho) { return text::to_utf8(files::to_display_path(caminho)); }

// Refuses the group when a file of it that is bound (and, for items, the supplier file they take
// parties from, and the files beside them) lies in a folder whose set was left half placed, and when
// the group's files read are not of one generation (`GravacoesDiferentes`): a quantity file not
// bound beside the items counts as missing, for the merge reads none then.
void RecusaConjuntoPelaMetade(const PreparoUnificacao& p, GrupoUnificacao g) {
    std::vector<A> lidos = ArquivosDoGrupo(g);
    if (g == GrupoUnificacao::Entradas || g == GrupoUnificacao::Saidas) lidos.push_back(A::ForCli);
    for (const A a : lidos) {
        if (!p.ligada(a)) continue;
        if (std::string texto = ConjuntoPelaMetade(p.arquivo(a)); !texto.empty()) throw lote::Falhou{std::move(texto)};
    }
    const std::vector<A> grupo = ArquivosDoGrupo(g);
    if (!p.ligada(grupo.front())) return;  // nothing read: the merge says so
    std::vector<std::string> arquivos;
    for (const A a : grupo) arquivos.push_back(p.ligada(a) ? p.arquivo(a) : std::string());
    if (std::string texto = GravacoesDiferentes(g, arquivos); !texto.empty()) throw lote::Falhou{std::move(texto)};
}

// A unification file of the set lying beside the files chosen, opened here to be read (`a`'s
// layout) and closed with this owner; a file that cannot be read fails the step, named.
class ArquivoDoConjunto {
public:
    ArquivoDoConjunto(A a, const std::string& caminho, const std::string& oQue) : fm(LayoutDoArquivo(a)) {
        fm.set_upgrade(false);  // a file of another kind under this name is refused, never rewritten
        Checa(fm.open_path(caminho, data::open_mode::kReadOnly | data::open_mode::kDenyNone),
              "Abrindo o arquivo " + oQue + " " + Mostrado(caminho));
    }
    ~ArquivoDoConjunto() { (void)fm.close(); }
    ArquivoDoConjunto(const ArquivoDoConjunto&) = delete;
    ArquivoDoConjunto& operator=(const ArquivoDoConjunto&) = delete;
    data::FileManager fm;
};

// The supplier file the items take their parties from: the one read on its tab, else the set's
// "ForCli.Tps" beside the items' file (found as their quantity file is), opened here to be read;
// none when neither is there. A file beside them that cannot be read fails the step.
class FornecedoresDosItens {
public:
    FornecedoresDosItens(PreparoUnificacao& p, A itens) {
        if (p.ligada(A::ForCli)) {
            fm_ = &p.tabela(A::ForCli);
            lugar_ = p.arquivo(A::ForCli);
            return;
        }
        if (!p.ligada(itens)) return;
        const std::string caminho = ArquivoAoLado(p.arquivo(itens), A::ForCli);
        if (!ArquivoExiste(caminho)) return;
        proprio_ = std::make_unique<ArquivoDoConjunto>(A::ForCli, caminho, "de fornecedores");
        fm_ = &proprio_->fm;
        lugar_ = caminho;
    }
    FornecedoresDosItens(const FornecedoresDosItens&) = delete;
    FornecedoresDosItens& operator=(const FornecedoresDosItens&) = delete;
    data::FileManager* fm() const { return fm_; }
    // Found beside the items, not read on its tab.
    bool aoLado() const { return proprio_ != nullptr; }
    // The file's place, as the window shows it (UTF-8); "" for none.
    std::string lugar() const { return lugar_.empty() ? std::string() : Mostrado(lugar_); }
    // The file beside the items left aside: the items take their parties as with no file.
    void Descarta() { fm_ = nullptr; }
    // The file's program path; "" for none.
    const std::string& caminho() const { return lugar_; }

private:
    std::unique_ptr<ArquivoDoConjunto> proprio_;
    data::FileManager* fm_ = nullptr;
    std::string lugar_;
};

// What differs between the entries and the exits.
template <class Rec>
struct Lado {
    const data::TableDesc& (*tabela)();
    A itens, quantidades;
    data::KeyName chaveItens;        // the staged items by date
    data::KeyName chaveRelacao;      // the staged items by date, number, series and document
    data::KeyName chaveQuantidades;  // the staged quantity records
    data::KeyName chaveJa;           // the receiving items by date, number, series, CFOP and product
    std::int32_t Rec::*data;
    String<14> Rec::*documento;
    DecimalField<7, 3> Rec::*aliquota;
    const char* grupo;  // "entradas", "saídas"
};

const Lado<dictionary::EntradaVorelRec> kEntradas{
    &dictionary::EntradaVorel,          A::Entradas,
    A::EntQQel,                         keys::ESPENT_KEY_DATA,
    keys::ESPENT_KEY_RELACIONAMENTO,    keys::QUA0_KEY_SERIENUMERODATA,
    keys::ENT_KEY_DATANUMSERIECFOPROD,  &dictionary::EntradaVorelRec::DataEmissao,
    &dictionary::EntradaVorelRec::Cnpj, &dictionary::EntradaVorelRec::Aliquota,
    "entradas"};
const Lado<dictionary::SaidaVorelRec> kSaidas{
    &dictionary::SaidaVorel,           A::Saidas,
    A::SaiQQel,                        keys::SAI0_KEY_DATA,
    keys::SAI0_KEY_RELACIONAMENTO,     keys::QUA1_KEY_SERIENUMERODATA,
    keys::SAI_KEY_DATANUMSERIECFOPROD, &dictionary::SaidaVorelRec::DataSaida,
    &dictionary::SaidaVorelRec::CNPJ,  &dictionary::SaidaVorelRec::Alicota,
    "saídas"};

template <class Rec>
std::string NomeDaNota(const Rec& r, std::int32_t Rec::*data) {
    return "Nota " + std::to_string(r.Numero) + " série " + text::to_utf8(std::string(r.Serie.clipped())) + " de " +
           DataTexto(r.*data);
}

template <class Rec>
std::string NomeDoItem(const Rec& r, std::int32_t Rec::*data) {
    return NomeDaNota(r, data) + ", produto " + r.CodMercadoria.value().to_fixed(0) + ", CFOP " + std::to_string(r.CFO);
}

// The party of the staged item in `in`'s buffer (Partes::De).
template <class Rec>
const Parte& ParteDoItem(Partes& partes, const Rec& in, const Lado<Rec>& lado) {
    return partes.De(in.CodigoForCli, (in.*lado.documento).clipped(), [&] { return NomeDaNota(in, lado.data); });
}

// The invoices whose items carry a document of their own that the supplier file's record of their
// code does not hold (`Discordancia`), each named once.
struct Discordantes {
    long long notas = 0;
    std::vector<std::string> nomes;
    bool comDocumento = false;  // some item's own document was compared with the file's record of its code
};

// The staged items walked against the supplier file. When any disagrees with a file found beside
// them (not read on its tab) that file is another set's, or its parties' documents changed since the
// items were typed: it is left aside, and the group's items take their parties as with no supplier
// file, so none is stored under a party the file gives its code.
template <class Rec>
Discordantes ConfereArquivo(FornecedoresDosItens& fornecedores, data::FileManager& entrada, const Lado<Rec>& lado) {
    Discordantes d;
    data::FileManager* arquivo = fornecedores.fm();
    if (!arquivo) return d;
    auto& f = arquivo->rec<ForCliRec>();
    const auto& in = entrada.rec<Rec>();
    std::unordered_map<std::string, std::string> vistos;  // code|document: the disagreement ("" none)
    std::set<std::string> nomeados;
    entrada.clear_record();
    Checa(entrada.set(lado.chaveItens), "Lendo o arquivo das " + std::string(lado.grupo));
    while (Proximo(entrada, "Lendo o arquivo das movimentos")) {
        const std::string_view campo = (in.*lado.documento).clipped();
        if (DocumentoProprio(campo, in.CodigoForCli).empty()) continue;
        const auto [it, novo] = vistos.try_emplace(std::to_string(in.CodigoForCli) + "|" + std::string(campo));
        if (novo) {
            arquivo->clear_record();
            f.Codigo = in.CodigoForCli;
            // Only a record of the code with a document of its own checks the file by the item's.
            if (lote::Achou(arquivo->get(keys::FOR0_KEY_CODIGO1), "Lendo o arquivo de fornecedores") &&
                (TemDocumento(f.CGC.clipped()) || TemDocumento(f.CPF.clipped()))) {
                d.comDocumento = true;
                it->second = Discordancia(f, campo, in.CodigoForCli);
            }
        }
        if (it->second.empty()) continue;
        std::string nome = NomeDaNota(in, lado.data) + ", " + it->second;
        if (nomeados.insert(nome).second) Nomeia(d.notas, d.nomes, std::move(nome));
    }
    if (d.notas > 0 && fornecedores.aoLado()) fornecedores.Descarta();
    return d;
}

// What the check of the supplier file against the items tells.
struct Conferencia {
    Discordantes proprias;            // the group's own items that disagree with the file
    std::string deixadoPelas;         // "entradas", "saídas": another items file beside it disagrees
    std::string arquivoDiscordante;   // that items file's place, as shown
    bool conferido = false;           // some item's own document was compared with the file
};

// The supplier file checked against the group's items (`ConfereArquivo`) and, when it was found
// beside them, against every other items file beside it: the other group's read on its tab from
// the same folder, and the set's "Entradas.Tps" and "Saidas.Tps" lying there, read or not, so that
// whichever group is merged, in whichever opening of the window, a file that any of them shows to
// be another set's is left aside and items without a document are never stored under its parties.
// The first items file that disagrees leaves it aside and is named.
template <class Rec>
Conferencia ConfereAoLado(PreparoUnificacao& p, FornecedoresDosItens& fornecedores, data::FileManager& entrada,
                          const Lado<Rec>& lado) {
    Conferencia c;
    c.proprias = ConfereArquivo(fornecedores, entrada, lado);
    c.conferido = c.proprias.comDocumento;
    if (!fornecedores.fm() || !fornecedores.aoLado()) return c;
    std::vector<std::string> vistos{p.arquivo(lado.itens)};
    auto Novo = [&](const std::string& caminho) {
        for (const std::string& v : vistos)
            if (MesmoArquivo(v, caminho)) return false;
        vistos.push_back(caminho);
        return true;
    };
    auto Confere = [&](const auto& outro, data::FileManager& itens, const std::string& caminho) {
        const Discordantes d = ConfereArquivo(fornecedores, itens, outro);
        c.conferido = c.conferido || d.comDocumento;
        if (d.notas == 0) return;
        c.deixadoPelas = outro.grupo;
        c.arquivoDiscordante = Mostrado(caminho);
    };
    auto Lido = [&](const auto& outro) {
        if (!fornecedores.fm() || !p.ligada(outro.itens) || !p.aberta(outro.itens)) return;
        const std::string& caminho = p.arquivo(outro.itens);
        if (MesmoArquivo(ArquivoAoLado(caminho, A::ForCli), fornecedores.caminho()) && Novo(caminho))
            Confere(outro, p.tabela(outro.itens), caminho);
    };
    auto DoConjunto = [&](const auto& outro) {
        const std::string caminho = ArquivoAoLado(fornecedores.caminho(), outro.itens);
        if (!fornecedores.fm() || !ArquivoExiste(caminho) || !Novo(caminho)) return;
        ArquivoDoConjunto itens(outro.itens, caminho, "das " + std::string(outro.grupo));
        Confere(outro, itens.fm, caminho);
    };
    if (lado.itens == A::Entradas) Lido(kSaidas);
    else Lido(kEntradas);
    DoConjunto(kEntradas);
    DoConjunto(kSaidas);
    return c;
}

// The parties the merge of the staged items would add to the register, and the invoices whose
// document is in neither register; nothing is written.
template <class Rec>
PartesDosItens ExaminaPartesDe(PreparoUnificacao& p, const Lado<Rec>& lado, const shell::EmpresaPeriodo& periodo) {
    PartesDosItens r;
    try {
        if (!p.aberta(lado.itens)) return r;
        RecusaConjuntoPelaMetade(p, lado.itens == A::Entradas ? GrupoUnificacao::Entradas : GrupoUnificacao::Saidas);
        Tabela forcli(dictionary::ForCli(), periodo, "Abrindo o cadastro de fornecedores e clientes");
        FornecedoresDosItens fornecedores(p, lado.itens);
        data::FileManager& entrada = p.tabela(lado.itens);
        const Conferencia c = ConfereAoLado(p, fornecedores, entrada, lado);
        r.discordantes = c.proprias.notas;
        r.nomesDiscordantes = c.proprias.nomes;
        r.deixadoPelas = c.deixadoPelas;
        r.arquivoDiscordante = c.arquivoDiscordante;
        (fornecedores.fm() ? r.arquivoDeFornecedores : r.arquivoDeixado) = fornecedores.lugar();
        r.arquivoAoLado = fornecedores.aoLado();
        r.semArquivoDeFornecedores = fornecedores.fm() == nullptr;
        Partes partes(fornecedores.fm(), forcli.fm, false);
        const auto& in = entrada.rec<Rec>();
        entrada.clear_record();
        Checa(entrada.set(lado.chaveItens), "Lendo o arquivo das " + std::string(lado.grupo));
        while (Proximo(entrada, "Lendo o arquivo das movimentos")) ParteDoItem(partes, in, lado);
        const PartesNovas& n = partes.novas();
        r.semConferencia = fornecedores.fm() && fornecedores.aoLado() && !c.conferido && n.doArquivo;
        r.incluidas = n.incluidas;
        r.nomesIncluidas = n.nomesIncluidas;
        r.semCadastro = n.semCadastro;
        r.nomesSemCadastro = n.nomesSemCadastro;
        r.ambiguos = n.ambiguos;
        r.nomesAmbiguos = n.nomesAmbiguos;
    } catch (const lote::Falhou& f) {
        r.erro = f.texto;
    }
    return r;
}

template <class Rec>
ItensJaUnificados JaPresentes(PreparoUnificacao& p, const Lado<Rec>& lado, const shell::EmpresaPeriodo& periodo) {
    ItensJaUnificados j;
    try {
        if (!p.aberta(lado.itens)) return j;
        RecusaConjuntoPelaMetade(p, lado.itens == A::Entradas ? GrupoUnificacao::Entradas : GrupoUnificacao::Saidas);
        Tabela receptora(lado.tabela(), periodo, "Abrindo os movimentos do ano");
        data::FileManager& entrada = p.tabela(lado.itens);
        auto& in = entrada.rec<Rec>();
        auto& aqui = receptora.fm.rec<Rec>();
        entrada.clear_record();
        Checa(entrada.set(lado.chaveItens), "Lendo o arquivo das " + std::string(lado.grupo));
        while (Proximo(entrada, "Lendo o arquivo")) {
            receptora.fm.clear_record();
            aqui.*lado.data = in.*lado.data;
            aqui.Numero = in.Numero;
            aqui.Serie = in.Serie;
            aqui.CFO = in.CFO;
            aqui.CodMercadoria = in.CodMercadoria;
            if (!lote::Achou(receptora.fm.get(lado.chaveJa), "Lendo os movimentos do ano")) continue;
            ++j.itens;
            if (j.listados.size() < kListados) j.listados.push_back(NomeDoItem(in, lado.data));
        }
    } catch (const lote::Falhou& f) {
        j.erro = f.texto;
    }
    return j;
}

// What every item's write keeps beside it, as the forms and the imports keep it: the product's
// balance row of the working month marked to be computed again (`fiscal::MarcaSaldoDoMes`) and, for
// an entry, its supplier-product link, its batch and the product's rate history
// (`fiscal::RegistraCadastrosDaEntrada`), item by item as the imports keep them. A product and rate
// are marked once.
template <class Rec>
class CadastrosDosItens {
public:
    CadastrosDosItens(const shell::EmpresaPeriodo& periodo, const Lado<Rec>& lado)
        : periodo_(periodo),
          lado_(lado),
          saldos_(dictionary::SaldosVorel(), periodo, "Abrindo os saldos do ano"),
          vinculos_(dictionary::ForCliQel(), periodo, "Abrindo os fornecedores dos produtos"),
          lotes_(dictionary::LoteVorel(), periodo, "Abrindo os lotes dos produtos"),
          tabelas_(periodo),
          // The rate history is written through the thread's own cursors, held open here.
          produtos_(data::dictionary::file(dictionary::Produtos())),
          aliquotas_(data::dictionary::file(dictionary::ProdutosAliq())) {
        Checa(tabelas_.Abre(produtos_, {.cacheKiB = 1024}), "Abrindo os produtos");
        Checa(tabelas_.Abre(aliquotas_, {.cacheKiB = 1024}), "Abrindo as alíquotas dos produtos");
    }

    std::vector<data::FileManager*> Tabelas() {
        return {&saldos_.fm, &vinculos_.fm, &lotes_.fm, &produtos_, &aliquotas_};
    }

    void Registra(const Rec& item) {
        const Decimal produto = item.CodMercadoria.value(), aliquota = (item.*lado_.aliquota).value();
        if (marcados_.emplace(produto.to_fixed(0), aliquota.to_string()).second)
            Checa(fiscal::MarcaSaldoDoMes(saldos_.fm, produto, periodo_.Inicio(), aliquota, false),
                  "Marcando o saldo do mês do produto " + produto.to_fixed(0));
        if constexpr (std::is_same_v<Rec, dictionary::EntradaVorelRec>)
            Checa(fiscal::RegistraCadastrosDaEntrada(periodo_, vinculos_.fm, lotes_.fm, item, item.CodigoForCli),
                  "Registrando o fornecedor, o lote e a alíquota do produto " + produto.to_fixed(0));
    }

private:
    const shell::EmpresaPeriodo& periodo_;
    const Lado<Rec>& lado_;
    Tabela saldos_, vinculos_, lotes_;
    shell::TabelasDoPeriodo tabelas_;
    data::FileManager& produtos_;
    data::FileManager& aliquotas_;
    std::set<std::pair<std::string, std::string>> marcados_;  // product, rate
};

template <class Rec>
void UneItens(PreparoUnificacao& p, const Lado<Rec>& lado, const shell::EmpresaPeriodo& periodo,
              const ProgressoReparo& progresso, ResultadoUnificacao& r) {
    if (!p.aberta(lado.itens)) return;
    Tabela itens(lado.tabela(), periodo, "Abrindo os movimentos do ano");
    Tabela qua(dictionary::QuantidadeVorel(), periodo, "Abrindo as quantidades do ano");
    Tabela forcli(dictionary::ForCli(), periodo, "Abrindo o cadastro de fornecedores e clientes");
    data::FileManager& entrada = p.tabela(lado.itens);
    data::FileManager* entradaQua = p.aberta(lado.quantidades) ? &p.tabela(lado.quantidades) : nullptr;
    FornecedoresDosItens fornecedores(p, lado.itens);
    if (fornecedores.aoLado()) (void)ConfereAoLado(p, fornecedores, entrada, lado);
    Partes partes(fornecedores.fm(), forcli.fm, true);
    CadastrosDosItens<Rec> cadastros(periodo, lado);
    const long long total = entrada.records() + (entradaQua ? entradaQua->records() : 0);

    // The parties the register lacks, and what the items keep beside them, are written in the
    // items' transaction.
    std::vector<data::FileManager*> tabelas{&itens.fm, &qua.fm, &forcli.fm};
    for (data::FileManager* f : cadastros.Tabelas()) tabelas.push_back(f);
    RecusaOProprioArquivo(p, {lado.itens, lado.quantidades, A::ForCli}, tabelas);
    data::Transaction t(tabelas);
    Checa(t.status(), "Iniciando a gravação das " + std::string(lado.grupo));
    auto& in = entrada.rec<Rec>();
    auto& out = itens.fm.rec<Rec>();
    entrada.clear_record();
    Checa(entrada.set(lado.chaveItens), "Lendo o arquivo das " + std::string(lado.grupo));
    while (Proximo(entrada, "Lendo o arquivo das movimentos")) {
        const Parte& parte = ParteDoItem(partes, in, lado);
        itens.fm.clear_record();
        out = in;
        out.CodigoForCli = parte.codigo;
        if (!parte.documento.empty()) out.*lado.documento = parte.documento;
        cadastros.Registra(out);
        Checa(itens.fm.add(), "Gravando as " + std::string(lado.grupo));
        lote::Avanca(progresso, ++r.registros, total);
    }
    if (entradaQua) {
        // Each quantity record follows its invoice's item: the document it carries from now on.
        auto& q = entradaQua->rec<QuantidadeVorelRec>();
        auto& qOut = qua.fm.rec<QuantidadeVorelRec>();
        entradaQua->clear_record();
        Checa(entradaQua->set(lado.chaveQuantidades), "Lendo o arquivo das quantidades");
        while (Proximo(*entradaQua, "Lendo o arquivo das quantidades")) {
            qua.fm.clear_record();
            qOut = q;
            entrada.clear_record();
            in.*lado.data = q.DataEmissao;
            in.Numero = q.Numero;
            in.Serie = q.Serie;
            in.*lado.documento = q.Cnpj;
            if (lote::Achou(entrada.get(lado.chaveRelacao), "Lendo o arquivo das " + std::string(lado.grupo))) {
                const Parte& parte = ParteDoItem(partes, in, lado);
                if (!parte.documento.empty()) qOut.Cnpj = parte.documento;
            }
            Checa(qua.fm.add(), "Gravando as quantidades");
            lote::Avanca(progresso, ++r.registros, total);
        }
    }
    Checa(t.commit(), "Confirmando a unificação das " + std::string(lado.grupo));
}

// ---- cash-register records ----

std::string NomeEcf(const char* tabela, std::string_view data, std::uint32_t maquina, std::uint32_t fechamento) {
    return std::string(tabela) + ": máquina " + std::to_string(maquina) + ", data " +
           DataTexto(dictionary::DiaDoTexto(data)) + ", fechamento " + std::to_string(fechamento);
}

// The products of the daily records merged, each marked once in the working month's balances at
// its register's rate (0 when the register lacks it), as the daily cash-register form and the
// cash-register import mark them, so the month's computation takes them.
class MarcasDoDiario {
public:
    explicit MarcasDoDiario(const shell::EmpresaPeriodo& periodo)
        : periodo_(periodo),
          saldos_(dictionary::SaldosVorel(), periodo, "Abrindo os saldos do ano"),
          tabelas_(periodo),
          produtos_(data::dictionary::file(dictionary::Produtos())) {
        Checa(tabelas_.Abre(produtos_, {.cacheKiB = 1024}), "Abrindo os produtos");
    }
    data::FileManager& Saldos() { return saldos_.fm; }
    void Marca(const dictionary::MovMaqRegistradoraRec& d) {
        const Decimal produto = d.CodMercadoria.value();
        if (!marcados_.insert(produto.to_fixed(0)).second) return;
        // A product missing from the register is marked at rate 0; a read that fails stops the merge
        // (the file named) before anything is written.
        Decimal aliquota(0);
        switch (fiscal::LeProdutoPorCodigo(produtos_, produto)) {
            case data::Lookup::found: aliquota = produtos_.rec<dictionary::ProdutosRec>().Alicota.value(); break;
            case data::Lookup::absent: break;
            case data::Lookup::failed: Falha("Lendo o produto " + produto.to_fixed(0));
        }
        Checa(fiscal::MarcaSaldoDoMes(saldos_.fm, produto, periodo_.Inicio(), aliquota, false),
              "Marcando o saldo do mês do produto " + produto.to_fixed(0));
    }

private:
    const shell::EmpresaPeriodo& periodo_;
    Tabela saldos_;
    shell::TabelasDoPeriodo tabelas_;
    data::FileManager& produtos_;
    std::set<std::string> marcados_;
};

// Adds every record of `origem` to `destino`; a refused one (its unique key there) is listed, each
// one added is given to `depois` (when there is one).
template <class Rec>
void UneTabela(data::FileManager& origem, data::KeyName chave, data::FileManager& destino, const char* nome,
               const std::function<std::string(const Rec&)>& descreve, const ProgressoReparo& progresso,
               long long total, ResultadoUnificacao& r, const std::function<void(const Rec&)>& depois = {}) {
    auto& in = origem.rec<Rec>();
    origem.clear_record();
    Checa(origem.set(chave), std::string("Lendo o arquivo ") + nome);
    while (Proximo(origem, "Lendo o arquivo do ECF")) {
        destino.clear_record();
        destino.rec<Rec>() = in;
        const data::Result a = destino.add();
        if (a == data::kDuplicateKey) {
            Lista(r, descreve(in));
        } else {
            Checa(a, std::string("Gravando os lançamentos ") + nome);
            if (depois) depois(in);
        }
        lote::Avanca(progresso, ++r.registros, total);
    }
}

void UneEcf(PreparoUnificacao& p, const shell::EmpresaPeriodo& periodo, const ProgressoReparo& progresso,
            ResultadoUnificacao& r) {
    using namespace dictionary;
    Tabela mestre(LancICMSEletronico(), periodo, "Abrindo os lançamentos mestre");
    Tabela analitico(AnaliticoICMS(), periodo, "Abrindo os lançamentos analíticos");
    Tabela diario(MovMaqRegistradora(), periodo, "Abrindo os lançamentos diários");
    long long total = 0;
    for (A a : {A::Mestre, A::Analitico, A::Diario})
        if (p.aberta(a)) total += p.tabela(a).records();
    MarcasDoDiario marcas(periodo);
    RecusaOProprioArquivo(p, {A::Mestre, A::Analitico, A::Diario}, {&mestre.fm, &analitico.fm, &diario.fm, &marcas.Saldos()});
    data::Transaction t({&mestre.fm, &analitico.fm, &diario.fm, &marcas.Saldos()});
    Checa(t.status(), "Iniciando a gravação dos lançamentos do ECF");
    if (p.aberta(A::Mestre))
        UneTabela<LancICMSEletronicoRec>(
            p.tabela(A::Mestre), keys::LAN0_KEY_CODIGO, mestre.fm, "mestre",
            [](const LancICMSEletronicoRec& m) { return NomeEcf("Mestre", m.DataEmissao.clipped(), m.Codigo, m.Fechamento); },
            progresso, total, r);
    if (p.aberta(A::Analitico))
        UneTabela<AnaliticoICMSRec>(
            p.tabela(A::Analitico), keys::ANA0_KEY_ALICOTA, analitico.fm, "analítico",
            [](const AnaliticoICMSRec& a) {
                return NomeEcf("Analítico", a.DataEmissao.clipped(), a.Codigo, a.Fechamento) + ", alíquota " +
                       text::to_utf8(std::string(a.Aliquota.clipped()));
            },
            progresso, total, r);
    if (p.aberta(A::Diario))
        UneTabela<MovMaqRegistradoraRec>(
            p.tabela(A::Diario), keys::MOV0_KEY_CODIGO, diario.fm, "diário",
            [](const MovMaqRegistradoraRec& d) {
                return NomeEcf("Diário", d.DataEmissao.clipped(), d.Codigo, d.Fechamento) + ", alíquota " +
                       text::to_utf8(std::string(d.Aliquota.clipped())) + ", produto " +
                       d.CodMercadoria.value().to_fixed(0);
            },
            progresso, total, r, [&](const MovMaqRegistradoraRec& d) { marcas.Marca(d); });
    Checa(t.commit(), "Confirmando a unificação dos lançamentos do ECF");
}

// ---- suppliers and customers ----

// Walks the incoming register in code order: `passo(in, casamento)` with `forcli` on the match.
template <class Passo>
void PercorreFornecedores(PreparoUnificacao& p, data::FileManager& forcli, Passo passo) {
    data::FileManager& entrada = p.tabela(A::ForCli);
    if (!p.aberta(A::ForCli)) return;
    auto& in = entrada.rec<ForCliRec>();
    entrada.clear_record();
    Checa(entrada.set(keys::FOR0_KEY_CODIGO1), "Lendo o arquivo de fornecedores");
    while (Proximo(entrada, "Lendo o arquivo de fornecedores")) passo(in, Procura(forcli, in));
}

void UneFornecedores(PreparoUnificacao& p, const shell::EmpresaPeriodo& periodo, const ProgressoReparo& progresso,
                     ResultadoUnificacao& r) {
    Tabela forcli(dictionary::ForCli(), periodo, "Abrindo o cadastro de fornecedores e clientes");
    const long long total = p.aberta(A::ForCli) ? p.tabela(A::ForCli).records() : 0;
    RecusaOProprioArquivo(p, {A::ForCli}, {&forcli.fm});
    data::Transaction t({&forcli.fm});
    Checa(t.status(), "Iniciando a gravação dos fornecedores");
    std::uint32_t ultimo = MaiorCodigo(forcli.fm);
    auto& f = forcli.fm.rec<ForCliRec>();
    PercorreFornecedores(p, forcli.fm, [&](const ForCliRec& in, Casamento c) {
        if (c == Casamento::Novo) {
            forcli.fm.clear_record();
            f.Codigo = ++ultimo;
            Copia(f, in);
            Checa(forcli.fm.add(), "Incluindo o fornecedor " + std::to_string(f.Codigo));
        } else {
            Copia(f, in, c);
            Checa(forcli.fm.put(), "Gravando o fornecedor " + std::to_string(f.Codigo));
        }
        lote::Avanca(progresso, ++r.registros, total);
    });
    Checa(t.commit(), "Confirmando a unificação dos fornecedores");
}

// ---- the working year ----

// What a group's records read say of the group in messages: "As entradas lidas", ...
const char* OsLidos(GrupoUnificacao g) {
    switch (g) {
        case GrupoUnificacao::Entradas: return "As entradas lidas";
        case GrupoUnificacao::Saidas: return "As saídas lidas";
        case GrupoUnificacao::ECF: return "Os lançamentos por ECF lidos";
        case GrupoUnificacao::Fornecedores: break;
    }
    return "Os registros lidos";
}

// The records of file `a` (when read) counted by the year of their date (`dia(rec)`), those dated
// in `ano` (shell::DataDoAno) left out.
template <class Rec, class Dia>
void ContaOutrosAnos(PreparoUnificacao& p, A a, data::KeyName chave, Dia dia, int ano, std::map<int, long long>& anos) {
    if (!p.ligada(a) || !p.aberta(a)) return;
    data::FileManager& f = p.tabela(a);
    const std::string oque = "Lendo o arquivo " + Mostrado(p.arquivo(a));
    const auto& rec = f.rec<Rec>();
    f.clear_record();
    Checa(f.set(chave), oque);
    while (Proximo(f, oque.c_str()))
        if (const date::Day d = dia(rec); !shell::DataDoAno(d, ano)) ++anos[date::year(d)];
}

// A group whose records read (items with their quantity records, the three cash-register files) are
// dated in another year than the period's is refused whole before anything is opened to be written:
// merged, they would stand in the working year's files, where no computation of their year reads
// them. A set holds one month, so it is merged with that month's year chosen.
void RecusaOutroAno(PreparoUnificacao& p, GrupoUnificacao g, const shell::EmpresaPeriodo& periodo) {
    using namespace dictionary;
    std::map<int, long long> anos;
    switch (g) {
        case GrupoUnificacao::Entradas:
            ContaOutrosAnos<EntradaVorelRec>(p, A::Entradas, kEntradas.chaveItens,
                                             [](const EntradaVorelRec& e) { return e.DataEmissao; }, periodo.ano, anos);
            ContaOutrosAnos<QuantidadeVorelRec>(p, A::EntQQel, kEntradas.chaveQuantidades,
                                                [](const QuantidadeVorelRec& q) { return q.DataEmissao; }, periodo.ano, anos);
            break;
        case GrupoUnificacao::Saidas:
            ContaOutrosAnos<SaidaVorelRec>(p, A::Saidas, kSaidas.chaveItens,
                                           [](const SaidaVorelRec& s) { return s.DataSaida; }, periodo.ano, anos);
            ContaOutrosAnos<QuantidadeVorelRec>(p, A::SaiQQel, kSaidas.chaveQuantidades,
                                                [](const QuantidadeVorelRec& q) { return q.DataEmissao; }, periodo.ano, anos);
            break;
        case GrupoUnificacao::ECF:
            ContaOutrosAnos<LancICMSEletronicoRec>(
                p, A::Mestre, keys::LAN0_KEY_CODIGO,
                [](const LancICMSEletronicoRec& m) { return DiaDoTexto(m.DataEmissao.clipped()); }, periodo.ano, anos);
            ContaOutrosAnos<AnaliticoICMSRec>(
                p, A::Analitico, keys::ANA0_KEY_ALICOTA,
                [](const AnaliticoICMSRec& a) { return DiaDoTexto(a.DataEmissao.clipped()); }, periodo.ano, anos);
            ContaOutrosAnos<MovMaqRegistradoraRec>(
                p, A::Diario, keys::MOV0_KEY_CODIGO,
                [](const MovMaqRegistradoraRec& d) { return DiaDoTexto(d.DataEmissao.clipped()); }, periodo.ano, anos);
            break;
        case GrupoUnificacao::Fornecedores: return;
    }
    if (anos.empty()) return;
    // "3 registros de 2015" (" e 1 de 2017"), and the years to choose: "2015" (" ou 2017").
    std::string quantos, quais;
    for (const auto& [ano, n] : anos) {
        if (quantos.empty()) {
            quantos = std::to_string(n) + (n == 1 ? " registro de " : " registros de ") + std::to_string(ano);
            quais = std::to_string(ano);
        } else {
            quantos += " e " + std::to_string(n) + " de " + std::to_string(ano);
            quais += " ou " + std::to_string(ano);
        }
    }
    throw lote::Falhou{std::string(OsLidos(g)) + " têm " + quantos + ", outro ano que o selecionado (" +
                       std::to_string(periodo.ano) + "): nada foi unificado. Escolha um período de " + quais +
                       " (F3), abra a unificação novamente e grave."};
}

}  // namespace

std::string GrupoNaoLido(const PreparoUnificacao& p, GrupoUnificacao g) {
    for (const A a : ArquivosDoGrupo(g))
        if (p.ligada(a)) return {};
    switch (g) {
        case GrupoUnificacao::Entradas: return "Nenhum arquivo das entradas foi lido: nada foi unificado.";
        case GrupoUnificacao::Saidas: return "Nenhum arquivo das saídas foi lido: nada foi unificado.";
        case GrupoUnificacao::ECF: return "Nenhum arquivo do ECF foi lido: nada foi unificado.";
        case GrupoUnificacao::Fornecedores:
            return "Nenhum arquivo de clientes e fornecedores foi lido: nada foi unificado.";
    }
    return {};
}

std::string GrupoVazio(PreparoUnificacao& p, GrupoUnificacao g) {
    for (const A a : ArquivosDoGrupo(g))
        if (p.ligada(a) && p.aberta(a) && p.tabela(a).records() != 0) return {};
    switch (g) {
        case GrupoUnificacao::Entradas: return "O arquivo das entradas lido não tem nenhum item: nada foi unificado.";
        case GrupoUnificacao::Saidas: return "O arquivo das saídas lido não tem nenhum item: nada foi unificado.";
        case GrupoUnificacao::ECF: return "Os arquivos do ECF lidos não têm nenhum registro: nada foi unificado.";
        case GrupoUnificacao::Fornecedores:
            return "O arquivo de clientes e fornecedores lido não tem nenhum registro: nada foi unificado.";
    }
    return {};
}

std::string RegistrosDeOutroAno(PreparoUnificacao& p, GrupoUnificacao g, const shell::EmpresaPeriodo& periodo) {
    try {
        RecusaConjuntoPelaMetade(p, g);
        RecusaOutroAno(p, g, periodo);
    } catch (const lote::Falhou& f) {
        return f.texto;
    }
    return {};
}

std::string ConjuntoPelaMetade(const std::string& arquivo) {
    if (arquivo.empty()) return {};
    const std::filesystem::path lugar = files::resolve(arquivo).parent_path();
    if (!files::set_in_placing(lugar)) return {};
    const std::size_t barra = arquivo.find_last_of("\\/");
    const std::string pasta = barra == std::string::npos ? arquivo : arquivo.substr(0, barra + 1);
    // The groups whose sets lie half placed there, by the first file each record stands for, or the
    // file an earlier one lying aside stands for: " das entradas" (" e dos lançamentos por ECF").
    std::vector<GrupoUnificacao> grupos;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(lugar, ec), end; !ec && it != end; it.increment(ec)) {
        if (!files::is_set_record(it->path()) && !files::is_set_earlier(it->path())) continue;
        const std::string nome = text::upper(files::to_program_path(files::set_target_of(it->path()).filename()));
        for (const GrupoUnificacao g : {GrupoUnificacao::Entradas, GrupoUnificacao::Saidas, GrupoUnificacao::ECF,
                                        GrupoUnificacao::Fornecedores})
            for (const A a : ArquivosDoGrupo(g))
                if (text::upper(NomeDoArquivo(a)) == nome && std::find(grupos.begin(), grupos.end(), g) == grupos.end())
                    grupos.push_back(g);
    }
    std::sort(grupos.begin(), grupos.end());
    std::string quais;
    for (std::size_t i = 0; i < grupos.size(); ++i) quais += (i == 0 ? " " : " e ") + std::string(DoGrupo(grupos[i]));
    // No start completes a set kept as it lies: only the group written whole there again frees it.
    return "A pasta " + Mostrado(pasta) + " guarda um conjunto de arquivos de unificação" + quais +
           " deixado pela metade por um \"Gerar Unificação dos Arquivos\" interrompido, e não foi lido: gere os "
           "arquivos" + quais + " novamente nela, na empresa de origem";
}

std::string GravacoesDiferentes(GrupoUnificacao g, const std::vector<std::string>& arquivos) {
    const data::Generation geracao = data::generation_of(arquivos);
    if (geracao.readable()) return {};
    const std::vector<A> grupo = ArquivosDoGrupo(g);
    const std::string quais = DoGrupo(g);
    // The files by their names when they lie in one folder (the folder named once), else whole.
    std::string pasta;
    bool umaPasta = true;
    for (const std::string& a : arquivos) {
        if (a.empty()) continue;
        const std::string dela = a.substr(0, a.find_last_of("\\/") + 1);
        if (pasta.empty()) pasta = dela;
        umaPasta = umaPasta && files::resolve(dela) == files::resolve(pasta);
    }
    const auto Nome = [&](std::size_t i) {
        const std::string& a = arquivos[i];
        if (a.empty()) return std::string(NomeDoArquivo(grupo[i]));
        return umaPasta ? text::to_utf8(a.substr(a.find_last_of("\\/") + 1)) : Mostrado(a);
    };
    if (geracao.kind == data::Generation::failed)
        return "A gravação dos arquivos de unificação " + quais + " não pôde ser conferida e eles não foram lidos: " +
               text::to_utf8(data::describe(data::last_error()));
    std::string porque;
    for (const data::Generation::Damaged& d : geracao.damaged)
        porque += (porque.empty() ? "" : "; ") + Nome(d.file) + ": " + d.cause;
    for (const std::size_t i : geracao.other)
        porque += (porque.empty() ? "" : "; ") + Nome(i) + " é de outra gravação que " + Nome(geracao.first);
    for (const std::size_t i : geracao.missing)
        porque += (porque.empty() ? "" : "; ") + Nome(i) + (umaPasta ? " não está na pasta" : " não foi encontrado");
    const std::string gravacao = " não são de uma mesma gravação de \"Gerar Unificação dos Arquivos\" (" + porque + ")";
    if (umaPasta)
        return "A pasta " + Mostrado(pasta) + " guarda arquivos de unificação " + quais + " que" + gravacao +
               ", e não foram lidos: gere os arquivos " + quais + " novamente nela, na empresa de origem";
    return "Os arquivos de unificação " + quais + " escolhidos" + gravacao + ", e não foram lidos: gere os arquivos " +
           quais + " novamente, na empresa de origem";
}

ItensJaUnificados ItensJaPresentes(PreparoUnificacao& p, GrupoUnificacao g, const shell::EmpresaPeriodo& periodo) {
    if (g == GrupoUnificacao::Entradas) return JaPresentes(p, kEntradas, periodo);
    if (g == GrupoUnificacao::Saidas) return JaPresentes(p, kSaidas, periodo);
    return {};
}

PartesDosItens ExaminaPartes(PreparoUnificacao& p, GrupoUnificacao g, const shell::EmpresaPeriodo& periodo) {
    if (g == GrupoUnificacao::Entradas) return ExaminaPartesDe(p, kEntradas, periodo);
    if (g == GrupoUnificacao::Saidas) return ExaminaPartesDe(p, kSaidas, periodo);
    return {};
}

ResumoFornecedores ExaminaFornecedores(PreparoUnificacao& p, const shell::EmpresaPeriodo& periodo) {
    ResumoFornecedores s;
    try {
        RecusaConjuntoPelaMetade(p, GrupoUnificacao::Fornecedores);
        Tabela forcli(dictionary::ForCli(), periodo, "Abrindo o cadastro de fornecedores e clientes");
        PercorreFornecedores(p, forcli.fm, [&](const ForCliRec&, Casamento c) {
            switch (c) {
                case Casamento::Cnpj: ++s.porCnpj; break;
                case Casamento::Cpf: ++s.porCpf; break;
                case Casamento::Nome: ++s.porNome; break;
                case Casamento::Novo: ++s.novos; break;
            }
        });
    } catch (const lote::Falhou& f) {
        s.erro = f.texto;
    }
    return s;
}

ResultadoUnificacao UnificaGrupo(PreparoUnificacao& p, GrupoUnificacao g, const shell::EmpresaPeriodo& periodo,
                                 const ProgressoReparo& progresso) {
    ResultadoUnificacao r;
    try {
        RecusaConjuntoPelaMetade(p, g);
        if (std::string nada = GrupoNaoLido(p, g); !nada.empty()) throw lote::Falhou{std::move(nada)};
        RecusaOutroAno(p, g, periodo);
        switch (g) {
            case GrupoUnificacao::Entradas: UneItens(p, kEntradas, periodo, progresso, r); break;
            case GrupoUnificacao::Saidas: UneItens(p, kSaidas, periodo, progresso, r); break;
            case GrupoUnificacao::ECF: UneEcf(p, periodo, progresso, r); break;
            case GrupoUnificacao::Fornecedores: UneFornecedores(p, periodo, progresso, r); break;
        }
    } catch (const lote::Falhou& f) {
        r.erro = f.texto;
    } catch (const lote::Cancelou&) {
        r.cancelado = true;
    }
    if (!r.ok()) {
        r.registros = r.recusados = 0;
        r.listados.clear();
    }
    return r;
}

}  // namespace vorel::maintenance
