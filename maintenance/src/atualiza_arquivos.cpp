// The one-time conversion of the rate history (vorel/maintenance/atualiza_arquivos.h).
#include "vorel/maintenance/atualiza_arquivos.h"

#include <set>
#include <utility>

#include "lote_passos.h"
#include "vorel/core/file_error.h"
#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
#include "vorel/core/text.h"
#include "vorel/data/cursor.h"
#include "vorel/data/lookup.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/folders.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"

namespace vorel::maintenance {

namespace {

namespace keys = dictionary::keys;
using dictionary::EmpresaRec;
using dictionary::ProdutosAliqRec;
using dictionary::ProdutosRec;
using lote::Checa;

// The years whose folders are made for each company, inclusive at both ends: 1999 through 2010
// gives twelve year folders per company.
constexpr int kPrimeiroAno = 1999;
constexpr int kUltimoAno = 2010;

// One company's fields, copied out of the register's record so the list stays valid after the
// register's FileManager goes out of scope.
struct Empresa {
    std::uint32_t codigo = 0;
    std::string nome;  // UTF-8, trailing blanks cut
    // Both types go to CaminhosArquivosEmpresa with the code. Two companies can therefore resolve
    // to the same products and history files, which AtualizaArquivos converts only once.
    int tipoNbm = 0, tipoFornecedor = 0;
};

// A product's code and current rate. All products are read into a list before any history row is
// written.
struct Produto {
    Decimal codigo, aliquota;
};

// Every company of the register, in code order; none when the register does not exist yet.
std::vector<Empresa> Empresas(std::string_view pastaRaiz) {
    // A missing register returns the empty list rather than failing. Any other open error goes to
    // Checa.
    std::vector<Empresa> out;
    data::FileManager emp(dictionary::Empresa());
    emp.set_create(false);
    const std::string arquivo = dictionary::CaminhosArquivosComuns(pastaRaiz).CaminhoEmpresa;
    if (const data::Result r = emp.open_path(arquivo); r == data::kFileNotFound) return out;
    else Checa(r, "Abrindo o cadastro de empresas");
    auto& e = emp.rec<EmpresaRec>();
    // The record is cleared and the cursor set on the code key, so next() walks every company in
    // code order until kRecordNotAvailable.
    emp.clear_record();
    Checa(emp.set(keys::EMP_KEY_CODIGO), "Lendo o cadastro de empresas");
    for (;;) {
        const data::Result r = emp.next();
        if (r == data::kRecordNotAvailable) break;
        Checa(r, "Lendo o cadastro de empresas");
        // The fixed-width name is clipped of trailing blanks before conversion, so the window text
        // ends at the name.
        out.push_back({e.Codigo, text::to_utf8(e.RAZAOSOCIAL.clipped()), e.TIPONBM, e.TIPOFORNECEDOR});
    }
    return out;
}

// The highest PALIQ:CODIGO of the file, 0 when it is empty.
Decimal MaiorSequencia(data::FileManager& aliq) {
    auto& a = aliq.rec<ProdutosAliqRec>();
    // Sets a code above any stored one and steps back once. previous() then yields the highest
    // code, or kRecordNotAvailable on an empty file, which gives 0 so the first new row gets 1.
    aliq.clear_record();
    a.CODIGO = Decimal::from_string("99999999999999");
    Checa(aliq.set_at(keys::PALIQ_Key_Codigo), "Lendo o histórico de alíquotas");
    const data::Result r = aliq.previous();
    if (r == data::kRecordNotAvailable) return Decimal(0);
    Checa(r, "Lendo o histórico de alíquotas");
    return a.CODIGO;
}

// The product's first row in the rate history: found when it has any, absent when it has none,
// failed when the history could not be read (the thread's last error names its file). A product
// with a history keeps it as it is (a row from 1900 would cover every date before its real rows and
// change every month already computed); only a product from before the history existed gets its
// first row.
data::Lookup TemHistorico(data::FileManager& aliq, const Decimal& produto) {
    auto& a = aliq.rec<ProdutosAliqRec>();
    aliq.clear_record();
    a.CODIGO_PRODUTO = produto;
    // Restricts the walk to this product's rows, so any row next() returns means the product has
    // history. A failed positioning counts as a failed lookup.
    if (!aliq.set_within(keys::PALIQ_KEY_CODIGOPRODUTO, 1).ok()) return data::Lookup::failed;
    const data::Result r = aliq.next();
    if (r == data::kRecordNotAvailable) return data::Lookup::absent;
    return r.ok() ? data::Lookup::found : data::Lookup::failed;
}

// One company's (or one shared pair's) conversion, in one transaction; the rows added.
long long ConverteProdutos(const dictionary::CaminhosEmpresa& c, AndamentoConversao& andamento,
                           const ProgressoConversao& progresso) {
    data::FileManager produtos(dictionary::Produtos());
    produtos.set_create(false);
    if (const data::Result r = produtos.open_path(c.CaminhoProdutos); r == data::kFileNotFound) return 0;
    else Checa(r, "Abrindo o cadastro de produtos");
    data::FileManager aliq(dictionary::ProdutosAliq());
    Checa(aliq.open_path(c.CaminhoProdutosAliq), "Abrindo o histórico de alíquotas");
    // Both files share one transaction, and the single commit at the end confirms every row added
    // for this pair together.
    data::Transaction t({&produtos, &aliq});
    Checa(t.status(), "Iniciando a transação");

    std::vector<Produto> lista;
    {
        // The cursor loads only the two fields copied into the list.
        Checa(data::Cursor::read_only(produtos, {"Codigo", "Alicota"}), "Lendo os produtos");
        auto& p = produtos.rec<ProdutosRec>();
        produtos.clear_record();
        Checa(produtos.set(keys::PRO_KEY_CODIGO), "Lendo os produtos");
        for (;;) {
            const data::Result r = produtos.next();
            if (r == data::kRecordNotAvailable) break;
            Checa(r, "Lendo os produtos");
            lista.push_back({p.Codigo, p.Alicota});
        }
    }
    // A negative count from records() is treated as a read failure.
    const std::int64_t historico = aliq.records();
    if (historico < 0) lote::Falha("Contando o histórico de alíquotas");
    andamento.produtos = true;
    andamento.produtosFeitos = 0;
    // The total is the products plus the rows already in the history. For example, 40 products and
    // 60 rows give 100.
    andamento.produtosTotal = static_cast<long long>(lista.size()) + historico;
    // A false from the callback throws Cancelou, which AtualizaArquivos turns into the end of the
    // whole run.
    if (progresso && !progresso(andamento)) throw lote::Cancelou{};

    // New rows continue from the highest existing code, one each. With a highest of 57, three new
    // rows get 58, 59 and 60.
    Decimal sequencia = MaiorSequencia(aliq);
    const date::Day inicio = date::make(1900, 1, 1);
    auto& a = aliq.rec<ProdutosAliqRec>();
    long long incluidos = 0;
    for (const Produto& p : lista) {
        // Only a product whose lookup is not found gets a new row. The message names the product
        // by its code with no decimals.
        if (!lote::Achou(TemHistorico(aliq, p.codigo), "Lendo o histórico do produto " + p.codigo.to_fixed(0))) {
            sequencia = sequencia + Decimal(1);
            // TemHistorico may have left a row in the record, so it is cleared before the new
            // row's fields are set.
            aliq.clear_record();
            a.CODIGO_PRODUTO = p.codigo;
            a.CODIGO = sequencia;
            a.ALIQUOTA = p.aliquota;
            a.DATA_INICIAL = inicio;
            Checa(aliq.add(), "Gravando o histórico do produto " + p.codigo.to_fixed(0));
            ++incluidos;
        }
        // Counted for every product, whether or not it got a row.
        ++andamento.produtosFeitos;
        if (progresso && !progresso(andamento)) throw lote::Cancelou{};
    }
    Checa(t.commit(), "Confirmando o histórico de alíquotas");
    // Only rows added are counted. A pair whose products all had history adds 0.
    return incluidos;
}

}  // namespace

// Goes through the companies in register order, collecting one failure text per company instead of
// stopping. Only a cancel ends early, returning the counts so far with cancelado set.
ResultadoConversao AtualizaArquivos(std::string_view pastaRaiz, const ProgressoConversao& progresso) {
    ResultadoConversao r;
    std::vector<Empresa> empresas;
    try {
        // When the company list itself cannot be read, that text is the only failure and no
        // company is touched.
        empresas = Empresas(pastaRaiz);
    } catch (const lote::Falhou& f) {
        r.falhas.push_back(f.texto);
        return r;
    }
    AndamentoConversao andamento;
    andamento.empresasTotal = static_cast<long long>(empresas.size());
    // Keyed by both paths, so a pair shared by several companies is converted for the first of
    // them only. The later ones still get their folders and are counted.
    std::set<std::pair<std::string, std::string>> convertidos;  // (products, history) files done
    for (const Empresa& e : empresas) {
        andamento.empresa = e.nome;
        andamento.produtos = false;
        // Reset for each company, so the window shows no product step until ConverteProdutos fills
        // these fields.
        andamento.produtosFeitos = andamento.produtosTotal = 0;
        const dictionary::CaminhosEmpresa c =
            dictionary::CaminhosArquivosEmpresa(pastaRaiz, e.codigo, e.tipoNbm, e.tipoFornecedor);
        const std::string qual = "Empresa " + std::to_string(e.codigo) + " (" + e.nome + ")";
        try {
            if (const std::error_code ec = dictionary::CriaPastas(c))
                throw lote::Falhou{"Criando a pasta da empresa: " + files::cause(ec)};
            // The callback is called before each year's folder is made, so a cancel can land
            // between years.
            for (int ano = kPrimeiroAno; ano <= kUltimoAno; ++ano) {
                andamento.ano = ano;
                if (progresso && !progresso(andamento)) throw lote::Cancelou{};
                if (const std::error_code ec = dictionary::CriaPastas(dictionary::CaminhosArquivosAno(pastaRaiz, e.codigo, ano)))
                    throw lote::Falhou{"Criando a pasta do ano " + std::to_string(ano) + ": " + files::cause(ec)};
            }
            // During the products step the window shows the first year.
            andamento.ano = kPrimeiroAno;
            // The insert's second is true only the first time a pair is seen.
            if (convertidos.insert({c.CaminhoProdutos, c.CaminhoProdutosAliq}).second)
                r.incluidos += ConverteProdutos(c, andamento, progresso);
        } catch (const lote::Falhou& f) {
            // The text is prefixed with the company, for example "Empresa 12 (name): ...", and the
            // loop moves on to the next company.
            r.falhas.push_back(qual + ": " + f.texto);
        } catch (const lote::Cancelou&) {
            r.cancelado = true;
            return r;
        }
        // Incremented after the catch, so companies that failed are counted as gone through as
        // well.
        ++r.empresas;
        andamento.empresasFeitas = r.empresas;
        if (progresso && !progresso(andamento)) {
            r.cancelado = true;
            return r;
        }
    }
    return r;
}

}  // namespace vorel::maintenance
