// The register imports' mappings and import phases (suppliers and customers, products, machines).
#include "vorel/integration/importa_cadastros.h"

#include <limits>
#include <optional>
#include <utility>

#include "vorel/core/date.h"
#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/integration/historico_no_dia.h"
#include "vorel/integration/layout_catalogue.h"
#include "vorel/integration/text_import.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/codigo_produto.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/globals.h"

namespace vorel::integration {

namespace {

namespace keys = dictionary::keys;
using dictionary::ForCliRec;
using dictionary::ICMSEletronicaRec;
using dictionary::ProdutosAliqRec;
using dictionary::ProdutosRec;

constexpr int kCamposCadastro = 30;
constexpr int kCamposMaquina = 4;

data::FileManager& Tabela(const data::TableDesc& t) { return data::dictionary::file(t); }

// A CNPJ or CPF as the user reads it; "(em branco)" for none (blank or all zeros).
std::string DocumentoMostrado(std::string_view documento, bool cpf) {
    if (shell::CnpjVazio(documento)) return "(em branco)";
    if (!cpf) return shell::MascaraCnpj(documento);
    const bool digitos = documento.size() == 11 && documento.find_first_not_of("0123456789") == std::string_view::npos;
    return digitos ? picture::format("@p###.###.###-##p", documento) : std::string(documento);
}

// The CNPJ and CPF of `antes` that `depois` changes, each "CNPJ alterado de ... para ...", joined by
// "; "; empty when neither changes (a blank and an all-zero document are the same none).
std::string DocumentosSubstituidos(const ForCliRec& antes, const ForCliRec& depois) {
    std::string trocas;
    auto compara = [&](const char* nome, std::string_view velho, std::string_view novo, bool cpf) {
        const bool iguais = shell::CnpjVazio(velho) ? shell::CnpjVazio(novo) : velho == novo;
        if (iguais) return;
        if (!trocas.empty()) trocas += "; ";
        trocas += std::string(nome) + " alterado de " + DocumentoMostrado(velho, cpf) + " para " +
                  DocumentoMostrado(novo, cpf);
    };
    compara("CNPJ", antes.CGC.clipped(), depois.CGC.clipped(), false);
    compara("CPF", antes.CPF.clipped(), depois.CPF.clipped(), true);
    return trocas;
}

// A product's code as a line gives it (the product rule, vorel/shell/codigo_produto.h): 1 to 15
// digits, above zero; nothing for any other text.
std::optional<Decimal> CodigoDeProduto(const std::string& texto) {
    const std::optional<shell::CodigoProduto> codigo = shell::CodigoProduto::DoTexto(texto);
    if (!codigo || codigo->Zero()) return std::nullopt;
    return codigo->valor();
}

// The characters of a product's nickname in the register.
constexpr std::size_t kApelido = 20;

// A line whose nickname and `outro`'s (Windows-1252; `qual` "do produto 5", "da linha 3") are equal
// only cut to the register's characters: listed, naming both, and left out.
void SoIguaisCortados(LinhaImportada& l, const std::string& qual, std::string_view outro) {
    l.DeixaDeFora(1, "e o apelido " + qual + ", \"" + text::to_utf8(std::string(outro)) +
                         "\", só são iguais cortados nos " + std::to_string(kApelido) +
                         " caracteres do cadastro; a linha não foi importada.");
}

}  // namespace

std::int32_t MesImportacao(int mes, int ano) { return date::make(ano, mes, 1); }

// --- suppliers and customers ---

ImportacaoFornecedores::ImportacaoFornecedores()
    : ImportacaoTexto(kTipoFornecedores, kCamposCadastro,
                      {dictionary::ForCli0(), {&dictionary::ForCli()}, {&dictionary::ForCli()}, keys::FOR_KEY_CODIGO1}) {}

void ImportacaoFornecedores::NovaLeitura() {
    temUltimo_ = false;
    documentos_.clear();
    codigos_.clear();
    registrados_.clear();
}

std::optional<std::uint32_t> ImportacaoFornecedores::NovoCodigo() {
    while (ultimo_ < std::numeric_limits<std::uint32_t>::max())
        if (codigos_.count(++ultimo_) == 0) return ultimo_;
    return std::nullopt;
}

ImportacaoTexto::DadosLinha ImportacaoFornecedores::PreencheLinha(LinhaImportada& l, const OpcoesLeitura& o) {
    data::FileManager& forcli = Tabela(dictionary::ForCli());
    auto& f = forcli.rec<ForCliRec>();
    if (!temUltimo_) {  // the last code handed out: the register's highest
        forcli.clear_record();
        f.Codigo = 4294967295u;
        f.Inativo = 255;
        ultimo_ = 0;
        if (data::Result r = forcli.set_at(keys::FOR_KEY_CODIGO); !r.ok()) return {.mes = o.mes, .falha = r};
        const data::Result maior = forcli.previous();
        if (data::step(maior) == data::Step::failed) return {.mes = o.mes, .falha = maior};
        if (maior.ok()) ultimo_ = f.Codigo;
        temUltimo_ = true;
    }
    auto& s = staging().rec<ForCliRec>();
    s.TipoInscricao = l.Inteiro<std::uint8_t>(14);
    // A document field that is not blank and is no document by the partner rule (a cut CNPJ with
    // letters, "12.ABC.345/01D"; more digits than a CNPJ has) names no partner, and the line is no
    // partner to register: it is listed and left out, never stored with that document as zeros.
    for (auto [codigo, campo] : {std::pair{15, shell::CampoDocumento::Cnpj}, {16, shell::CampoDocumento::Cpf}}) {
        const std::string lido = l.Texto(codigo);
        if (!shell::SemDocumento(lido) && shell::LeDocumento(lido, campo).Vazio()) {
            l.DeixaDeFora(codigo, "não é um CNPJ nem um CPF; a linha não foi importada.");
            return {o.mes, 0};
        }
    }
    // Each document zero-filled to its field's length by the partner rule ("191" is the CNPJ
    // 00000000000191); the CNPJ's check digits are looked at as every import's are.
    const std::string cnpjLido = l.Cnpj(15), cpfLido = l.Texto(16);
    s.CGC = shell::LeDocumento(cnpjLido, shell::CampoDocumento::Cnpj).Guardado();
    s.CPF = shell::LeDocumento(cpfLido, shell::CampoDocumento::Cpf).Guardado();
    // The line is known by the document its type names (2 the CPF, else the CNPJ), or by the other
    // one when that is blank and the other is not: a layout without the type, or 1 typed for a
    // person, still names the partner by the CPF it holds.
    bool cpf = s.TipoInscricao == 2;
    if (shell::CnpjVazio(cpf ? s.CPF.clipped() : s.CGC.clipped()) && !shell::CnpjVazio(cpf ? s.CGC.clipped() : s.CPF.clipped()))
        cpf = !cpf;
    // The registered partner of the line's document as written, found by the partner rule as its
    // field's type: the CPF of 11 digits in the CNPJ field, or a CNPJ in the CPF field, finds the
    // partner of that document, and the line then carries it in that document's field and type.
    const shell::ParceiroDoDocumento achado = shell::ProcuraParceiro(
        forcli, cpf ? cpfLido : cnpjLido, cpf ? shell::CampoDocumento::Cpf : shell::CampoDocumento::Cnpj);
    // A register that could not be read is no partner missing: the read stops, the file named.
    if (!achado.erro.ok()) return {.mes = o.mes, .falha = achado.erro};
    if (achado.achado == shell::Achado::PeloCpf && !cpf) {
        s.CPF = achado.Registrado();
        s.CGC = "";
        s.TipoInscricao = 2;
        cpf = true;
    } else if (achado.achado == shell::Achado::PeloCnpj && cpf) {
        s.CGC = achado.Registrado();
        s.CPF = "";
        s.TipoInscricao = 1;
        cpf = false;
    }
    // A registered active partner keeps its code; a new one takes the line's code, or the next one
    // (the last handed out + 1) when the line has none. A blank or all-zero CNPJ or CPF (the
    // catalogue's "no document") identifies nobody: such a line is always a new partner of its own,
    // never the registered partner nor an earlier line holding that value. A line never takes a code
    // that names another partner: a code staged in this read for another line, or a registered
    // active partner's (whose document, when the line has one, is another), gives the next code,
    // except that with `integracaoForCli` = 1 a line with a document takes over the registered code
    // (the file is the partners' master; the import names the document replaced). The next code
    // skips the codes staged in this read, so no line meets an earlier one's code and is lost.
    const std::string documento = cpf ? std::string(s.CPF.clipped()) : std::string(s.CGC.clipped());
    const bool identifica = !shell::CnpjVazio(documento);
    std::optional<std::uint32_t> codigo;
    std::uint32_t doArquivo = 0;  // the line's own code, when the line is not a known partner
    if (auto it = documentos_.find(documento); identifica && it != documentos_.end()) {
        codigo = it->second;  // a second line of a partner of this read: not staged again
    } else if (identifica && achado.Encontrado()) {
        codigo = achado.codigo;
        if (codigos_.count(*codigo) != 0)
            codigo = NovoCodigo();  // an earlier line took its code over
        else
            registrados_.insert(*codigo);
    } else {
        doArquivo = l.Inteiro<std::uint32_t>(1);
        codigo = doArquivo;
        bool registrado = false;
        if (doArquivo != 0) {
            switch (fiscal::LeFornecedorAtivoPorCodigo(forcli, doArquivo)) {
                case data::Lookup::found: registrado = true; break;
                case data::Lookup::absent: break;
                case data::Lookup::failed: return {.mes = o.mes, .falha = data::failed_read()};
            }
        }
        if (doArquivo == 0 || codigos_.count(doArquivo) != 0 || (registrado && (!sobrescreve_ || !identifica)))
            codigo = NovoCodigo();
        else if (registrado)
            registrados_.insert(doArquivo);  // written over, the key at 1
    }
    // No code past the largest the field holds: the line is listed and left out.
    if (!codigo) {
        l.DeixaDeFora(1, "não há código novo para este cliente/fornecedor: o último código, " +
                             std::to_string(ultimo_) + ", é o maior que o campo comporta; a linha não foi importada.");
        return {o.mes, 0};
    }
    // The file's code is another partner's: the line is staged under the new one, and told.
    if (doArquivo != 0 && *codigo != doArquivo)
        l.Avisa(1, "o código " + std::to_string(doArquivo) + " do arquivo é de outro cliente/fornecedor; incluído com o código " +
                       std::to_string(*codigo) + ".");
    s.Codigo = *codigo;
    if (identifica) documentos_.emplace(documento, *codigo);
    codigos_.insert(*codigo);
    s.Nome = l.Texto(2);
    s.Endereco = l.Texto(3);
    s.Numero = l.Inteiro<std::uint32_t>(4);
    s.Complemento = l.Texto(5);
    s.Bairro = l.Texto(6);
    s.Cidade = l.Texto(7);
    s.Estado = l.Texto(8);
    s.Cep = l.Inteiro<std::uint32_t>(9);
    s.DDD = l.Inteiro<std::uint16_t>(10);
    s.Telefone = l.Inteiro<std::uint32_t>(11);
    s.Ramal = l.Inteiro<std::uint16_t>(12);
    s.Fax = l.Inteiro<std::uint32_t>(13);
    s.InscricaoEstadual = l.Texto(17);
    s.TipoProdutos = l.Inteiro<std::uint8_t>(18);
    s.Clientes = l.Inteiro<std::uint8_t>(19);
    s.Fornecedor = l.Inteiro<std::uint8_t>(20);
    s.ProdutorRural = l.Inteiro<std::uint8_t>(21);
    s.ContaFornecedor = l.Texto(22);
    s.ContaCliente = l.Texto(23);
    return {o.mes, 0};
}

data::Result ImportacaoFornecedores::ImportaRegistro(int mesImpor) {
    data::FileManager& forcli = Tabela(dictionary::ForCli());
    auto& f = forcli.rec<ForCliRec>();
    const ForCliRec& s = staging().rec<ForCliRec>();
    bool achou = false;
    switch (fiscal::LeFornecedorAtivoPorCodigo(forcli, s.Codigo)) {
        case data::Lookup::found: achou = true; break;
        case data::Lookup::absent: break;
        case data::Lookup::failed: return data::failed_read();  // the import stops, the file named
    }
    // A code the read gave a new partner, registered since (at another workstation): not this one's.
    if (achou && registrados_.count(s.Codigo) == 0) {
        ListaImportacao(text::from_utf8("Cliente/Fornecedor de código " + std::to_string(s.Codigo) +
                                        " não importado: o código foi cadastrado depois da leitura do arquivo; leia o "
                                        "arquivo novamente para lhe dar um código novo."));
        return data::kNoError;
    }
    if (achou && !sobrescreve_) {  // registered partners stay as they are
        NaoContaImportacao();
        return data::kNoError;
    }
    if (!achou) {
        // The code may belong to an inactive partner: the line cannot take it.
        switch (fiscal::LeFornecedorPorCodigo(forcli, s.Codigo)) {
            case data::Lookup::found:
                ListaImportacao(text::from_utf8("Cliente/Fornecedor de código " + std::to_string(s.Codigo) +
                                                " não importado: o código pertence a um cadastro inativo."));
                return data::kNoError;
            case data::Lookup::absent: break;
            case data::Lookup::failed: return data::failed_read();
        }
    }
    if (achou) {
        if (const std::string trocas = DocumentosSubstituidos(f, s); !trocas.empty())
            AvisaImportacao(text::from_utf8("Cliente/Fornecedor de código " + std::to_string(s.Codigo) +
                                            " sobrescrito pelo arquivo: " + trocas + "."));
    }
    f = s;
    f.MesImport = MesImportacao(mesImpor, Opcoes().ano);
    return achou ? forcli.put() : forcli.add();
}

// --- products ---

ImportacaoProdutos::ImportacaoProdutos()
    : ImportacaoTexto(kTipoProdutos, kCamposCadastro,
                      {dictionary::Produtos0(),
                       {&dictionary::Produtos()},
                       {&dictionary::Produtos(), &dictionary::ProdutosAliq()},
                       keys::PRO_KEY_CODIGO}) {}

bool ImportacaoProdutos::ApelidoMenor::operator()(const std::string& a, const std::string& b) const {
    return text::compare_nocase(a, b) < 0;
}

void ImportacaoProdutos::NovaLeitura() {
    temNovo_ = false;
    apelidos_.clear();
}

ImportacaoTexto::DadosLinha ImportacaoProdutos::PreencheLinha(LinhaImportada& l, const OpcoesLeitura& o) {
    auto& s = staging().rec<ProdutosRec>();
    // A rate that is no number (a comma, a point: the decimals are implied) is no rate the product
    // could be registered at: the line is listed and left out, before it takes a new code. Another
    // figure that is no number is left blank, listed.
    l.Valor(s.Alicota, 5, 3, NumeroInvalido::LinhaDeixadaDeFora);
    if (l.Descartada()) return {o.mes, 0};
    if (porCodigo_) {
        // Only a product's code: any other text is listed, never read as a product 0.
        const std::optional<Decimal> codigo = CodigoDeProduto(l.Aparado(1));
        if (!codigo) {
            l.DeixaDeFora(1, "não é um código de produto (de 1 a 15 algarismos, acima de zero); a linha não foi importada.");
            return {o.mes, 0};
        }
        s.Codigo = *codigo;
    } else {
        const std::string inteiro = l.Aparado(1);
        const std::string apelido = inteiro.substr(0, kApelido);
        // A blank nickname (spaces or tabs) names no product (it would find one registered by code,
        // all of whose nicknames are blank, and write over it).
        if (text::blank(apelido)) {
            l.DeixaDeFora(1, "não traz o apelido do produto; a linha não foi importada.");
            return {o.mes, 0};
        }
        // A nickname equal to another only once cut to the register's characters is not that
        // product: the line is listed, naming both, and left out.
        s.Apelido = apelido;
        data::FileManager& pro = Tabela(dictionary::Produtos());
        auto& p = pro.rec<ProdutosRec>();
        // Never a product 0 registered under the nickname (shell::LeProdutoPorApelido).
        const data::Lookup registrado = shell::LeProdutoPorApelido(pro, apelido);
        if (registrado == data::Lookup::failed) return {.mes = o.mes, .falha = data::failed_read()};
        if (registrado == data::Lookup::found) {
            if (inteiro.size() > kApelido) {  // the register holds no nickname this long
                SoIguaisCortados(l, "do produto " + p.Codigo.value().to_fixed(0), p.Apelido.clipped());
                return {o.mes, 0};
            }
            s.Codigo = p.Codigo;
        } else if (auto it = apelidos_.find(apelido); it != apelidos_.end()) {
            if (text::compare_nocase(it->second.inteiro, inteiro) != 0) {
                SoIguaisCortados(l, "da linha " + std::to_string(it->second.linha), it->second.inteiro);
                return {o.mes, 0};
            }
            s.Codigo = it->second.codigo;  // a second line of a product new in this read: not staged again
        } else {
            if (!temNovo_) {  // the register's highest code at or below 14 digits
                pro.clear_record();
                p.Codigo = Decimal(99999999999999LL);
                novo_ = Decimal(0);
                if (data::Result r = pro.set_at(keys::PRO_KEY_CODIGO); !r.ok()) return {.mes = o.mes, .falha = r};
                const data::Result maior = pro.previous();
                if (data::step(maior) == data::Step::failed) return {.mes = o.mes, .falha = maior};
                if (maior.ok()) novo_ = Decimal(p.Codigo);
                temNovo_ = true;
            }
            novo_ = novo_ + Decimal(1);
            s.Codigo = novo_;
            apelidos_.emplace(apelido, NovoApelido{novo_, inteiro, l.numero()});
        }
    }
    s.NBM = l.Texto(2);
    s.Grupo = l.Inteiro<std::uint16_t>(3);
    s.Produtos = l.Texto(4);
    s.Medida = l.Texto(6);
    int dia = 0, mes = 0, ano = 0;
    s.DataInicio = l.Data(7, 8, 9, dia, mes, ano);
    s.DataFinal = l.Data(10, 11, 12, dia, mes, ano);
    return {o.mes, 0};
}

data::Result ImportacaoProdutos::ComecaImportacao() {
    data::FileManager& aliq = Tabela(dictionary::ProdutosAliq());
    auto& a = aliq.rec<ProdutosAliqRec>();
    aliq.clear_record();
    a.CODIGO = Decimal(99999999999999LL);
    ultimaLinha_ = Decimal(0);
    if (data::Result r = aliq.set_at(keys::PALIQ_Key_Codigo); !r.ok()) return r;
    const data::Result maior = aliq.previous();
    if (data::step(maior) == data::Step::failed) return maior;
    if (maior.ok()) ultimaLinha_ = Decimal(a.CODIGO);
    return data::kNoError;
}

data::Result ImportacaoProdutos::ImportaRegistro(int mesImpor) {
    data::FileManager& pro = Tabela(dictionary::Produtos());
    auto& p = pro.rec<ProdutosRec>();
    const ProdutosRec& s = staging().rec<ProdutosRec>();
    // A product whose read fails is never added beside itself: the import stops, the file named. By
    // nickname, the product the read found (never a product 0).
    bool achou = false;
    switch (porCodigo_ ? shell::LeProdutoPorCodigo(pro, s.Codigo)
                       : shell::LeProdutoPorApelido(pro, s.Apelido.clipped())) {
        case data::Lookup::found: achou = true; break;
        case data::Lookup::absent: pro.clear_record(); break;
        case data::Lookup::failed: return data::failed_read();
    }
    p.Codigo = s.Codigo;
    if (!porCodigo_) p.Apelido = s.Apelido;
    p.Produtos = s.Produtos;
    p.Alicota = s.Alicota;
    p.Medida = s.Medida;
    p.DataInicio = s.DataInicio;
    p.DataFinal = s.DataFinal;
    p.NBM = s.NBM;
    p.Grupo = s.Grupo;
    p.MesImport = MesImportacao(mesImpor, Opcoes().ano);
    if (data::Result r = achou ? pro.put() : pro.add(); !r.ok()) return r;

    // The first rate-history row goes only to a product with no history: a row from 1900 would come
    // before the product's own rows and give every month computed again the file's rate. A file
    // rate that differs from the history's on the working month's first day is named, so the clerk
    // can add the change with its date.
    const Decimal codigo = s.Codigo;
    const Decimal aliquota = s.Alicota;
    if (codigo <= Decimal(0) || aliquota <= Decimal(0)) return data::kNoError;
    const date::Day inicioDoMes = MesImportacao(mesImpor, Opcoes().ano);
    HistoricoNoDia h;
    if (data::Result r = LeHistoricoNoDia(Tabela(dictionary::ProdutosAliq()), codigo, inicioDoMes, h); !r.ok()) return r;
    if (h.temLinha) {
        if (shell::GLO_USAALIQPRODUTO.Get() != 1 && h.cobre && !h.aliquota.is_zero() && h.aliquota != aliquota) {
            std::string produto = "Produto " + codigo.to_fixed(0);
            if (!porCodigo_) produto += " (" + text::to_utf8(text::clip(s.Apelido.value())) + ")";
            AvisaImportacao(text::from_utf8(produto + ": a alíquota do arquivo, " + aliquota.to_fixed(3, ',') +
                                            ", difere da do histórico de alíquotas em " + TextoData(inicioDoMes) +
                                            ", " + h.aliquota.to_fixed(3, ',') +
                                            "; o histórico ficou como estava (inclua a mudança com a sua data na "
                                            "aba Alíquotas do produto)."));
        }
        return data::kNoError;
    }
    data::FileManager& aliq = Tabela(dictionary::ProdutosAliq());
    auto& a = aliq.rec<ProdutosAliqRec>();
    ultimaLinha_ = ultimaLinha_ + Decimal(1);
    aliq.clear_record();
    a.CODIGO = ultimaLinha_;
    a.CODIGO_PRODUTO = codigo;
    a.ALIQUOTA = aliquota;
    a.DATA_INICIAL = date::make(1900, 1, 1);
    return aliq.add();
}

// --- cash-register machines ---

ImportacaoMaquinas::ImportacaoMaquinas()
    : ImportacaoTexto(kTipoMaquinas, kCamposMaquina,
                      {dictionary::ICMSEletronica0(), {}, {&dictionary::ICMSEletronica()}, keys::ICM_KEY_NUMERO}) {}

ImportacaoTexto::DadosLinha ImportacaoMaquinas::PreencheLinha(LinhaImportada& l, const OpcoesLeitura& o) {
    auto& s = staging().rec<ICMSEletronicaRec>();
    // Only a machine's number: a blank code (spaces or tabs) or one that is no number is listed and
    // the line left out, never registered as machine 0 over the one registered under it. A layout
    // without the code reads 0, as every field it lacks.
    if (l.Definido(1)) {
        const std::string codigo = l.Texto(1);
        if (text::blank(codigo)) {
            l.DeixaDeFora(1, "não traz o código da máquina; a linha não foi importada.");
            return {o.mes, 0};
        }
        const std::optional<Decimal> numero = NumeroDoTexto(codigo, 0);
        if (!numero || *numero < Decimal(0) || *numero > Decimal(std::numeric_limits<std::int16_t>::max())) {
            l.DeixaDeFora(1, "não é um código de máquina (um número de 0 a 32767); a linha não foi importada.");
            return {o.mes, 0};
        }
    }
    s.Codigo = l.Inteiro<std::int16_t>(1);
    s.Nome = l.Texto(2);
    s.Serie = l.Texto(3);
    s.CumpomFiscal = l.Texto(4);
    return {o.mes, 0};
}

data::Result ImportacaoMaquinas::ImportaRegistro(int mesImpor) {
    data::FileManager& icm = Tabela(dictionary::ICMSEletronica());
    auto& m = icm.rec<ICMSEletronicaRec>();
    const ICMSEletronicaRec& s = staging().rec<ICMSEletronicaRec>();
    icm.clear_record();
    m.Codigo = s.Codigo;
    bool achou = false;
    switch (icm.get(keys::ICM_KEY_NUMERO)) {
        case data::Lookup::found: achou = true; break;
        case data::Lookup::absent: break;
        case data::Lookup::failed: return data::failed_read();  // the import stops, the file named
    }
    m = s;
    m.MesImpor = MesImportacao(mesImpor, Opcoes().ano);
    return achou ? icm.put() : icm.add();
}

}  // namespace vorel::integration
