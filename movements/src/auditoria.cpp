// The audit's tests of an item against the registers, and one pass's file of faulty items.
#include "vorel/movements/auditoria.h"

#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/lookup.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/cfop.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/movements/entry_items.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/text_report.h"

namespace vorel::movements {

namespace keys = dictionary::keys;

namespace {

data::FileManager& Thread(const data::TableDesc& t) { return data::dictionary::file(t); }

std::string W(std::string_view utf8) { return text::from_utf8(utf8); }

// A document the partner rule reads as one: not blank, not zeros only ("00000000000", "0"), masks
// allowed ("529.982.247-25"); a CNPJ with letters is informed.
bool Informado(const std::string& cnpj) { return !shell::SemDocumento(cnpj); }

// The customer or supplier of the item: by its register code, else by its document through the
// partner rule (a CPF's 11 digits find the partner registered by that CPF).
data::Lookup ForCliCadastrado(CadastrosAuditoria& cad, const ItemAuditado& item) {
    if (item.codigoForCli > 0) return fiscal::LeFornecedorPorCodigo(cad.forcli, item.codigoForCli);
    return fiscal::LeParceiroGuardado(cad.forcli, item.cnpj);
}

// The product by its code, else by its user's code as plain digits, else as 20 digits.
data::Lookup ProdutoCadastrado(CadastrosAuditoria& cad, const Decimal& codigo) {
    return fiscal::LeProdutoPorCodigoOuApelido(cad.produtos, codigo, codigo.to_fixed(0));
}

// A row of the product's rate history with that rate, whatever its dates; failed when the history
// could not be read (the thread's last error names the file).
data::Lookup AliquotaNaTabela(CadastrosAuditoria& cad, const Decimal& produto, const Decimal& aliquota) {
    auto& a = cad.aliquotas.rec<dictionary::ProdutosAliqRec>();
    cad.aliquotas.clear_record();
    a.CODIGO_PRODUTO = produto;
    a.ALIQUOTA = aliquota;
    const int chave = cad.aliquotas.key_number(keys::PALIQ_KEY_PRODUTOALIQ);
    data::Result r = cad.aliquotas.set_at(chave, 2);
    if (r.ok()) r = cad.aliquotas.next();
    if (data::step(r) == data::Step::failed) return data::Lookup::failed;
    const bool achou = r.ok() && a.CODIGO_PRODUTO.value() == produto && a.ALIQUOTA.value() == aliquota;
    return achou ? data::Lookup::found : data::Lookup::absent;
}

// The item's tests stop on a register that could not be read: the pass ends naming its file.
ItemTestado Interrompido() { return {{}, data::failed_read()}; }

}  // namespace

ItemAuditado DaEntrada(const dictionary::EntradaVorelRec& r) {
    return {std::string(r.Cnpj.value()), r.CodigoForCli, r.DataEmissao, r.Numero, r.CFO, r.Complemento,
            r.CFOComplementar, r.CodMercadoria, r.Aliquota, std::string(r.Estado.value())};
}

ItemAuditado DaSaida(const dictionary::SaidaVorelRec& r) {
    // A text that is no code ("1.5") names none: -1, which no register row holds.
    const int complementar = fiscal::CfoComplementarDoTexto(r.CFOComplementar.value()).value_or(-1);
    return {std::string(r.CNPJ.value()), r.CodigoForCli, r.DataSaida, r.Numero, r.CFO, r.Complemento,
            complementar, r.CodMercadoria, r.Alicota, std::string(r.Estado.value())};
}

CadastrosAuditoria::CadastrosAuditoria()
    : forcli(Thread(dictionary::ForCli())),
      produtos(Thread(dictionary::Produtos())),
      aliquotas(Thread(dictionary::ProdutosAliq())),
      estados(Thread(dictionary::Estados())),
      cfo(Thread(dictionary::CFO())),
      complementares(Thread(dictionary::CodCFOComplementar())) {}

CadastrosAuditoria::~CadastrosAuditoria() = default;

data::Result CadastrosAuditoria::Abre(const shell::EmpresaPeriodo& periodo) {
    tabelas_ = std::make_unique<shell::TabelasDoPeriodo>(periodo);
    for (data::FileManager* f : {&forcli, &produtos, &aliquotas, &estados, &cfo, &complementares})
        if (data::Result r = tabelas_->Abre(*f); !r.ok()) return r;
    return data::kNoError;
}

ItemTestado TestaItem(const ItemAuditado& item, Movimento tipo, CadastrosAuditoria& cad, int ano) {
    ItemTestado testado;
    std::vector<std::string>& linhas = testado.linhas;
    const std::string nota = W("Nota Fiscal de número ") + std::to_string(item.numero);
    const bool entrada = tipo == Movimento::Entrada;

    // 1-2: the customer or supplier.
    if (!Informado(item.cnpj)) {
        linhas.push_back(nota + W(entrada ? " Fornecedor deve ser informado." : " Cliente deve ser informado."));
    } else {
        switch (ForCliCadastrado(cad, item)) {
            case data::Lookup::found: break;
            case data::Lookup::absent:
                linhas.push_back(nota + W(entrada ? " Fornecedor não cadastrado." : " Cliente não cadastrado."));
                break;
            case data::Lookup::failed: return Interrompido();
        }
    }

    // 3-5: the product, its rate and the rate in its history.
    const data::Lookup produto = ProdutoCadastrado(cad, item.produto);
    if (produto == data::Lookup::failed) return Interrompido();
    if (produto == data::Lookup::absent) {
        linhas.push_back(nota + W(" Produto não cadastrado."));
    } else {
        const auto& p = cad.produtos.rec<dictionary::ProdutosRec>();
        const Decimal codigo = p.Codigo, aliquota = p.Alicota;
        const std::string cadastro = "Cadastro Produto " + codigo.to_fixed(0);
        if (aliquota.is_zero()) {
            linhas.push_back(cadastro + W(" Aliquota está zerada."));
        } else if (aliquota.sign() > 0 && codigo.sign() > 0) {
            const data::Lookup na = AliquotaNaTabela(cad, codigo, aliquota);
            if (na == data::Lookup::failed) return Interrompido();
            if (na == data::Lookup::absent) linhas.push_back(cadastro + W(" Aliquota não cadastrada na Tabela."));
        }
    }

    // 6-7: the state.
    if (text::clip(item.estado).empty()) {
        linhas.push_back(nota + W(" Estado em branco."));
    } else {
        cad.estados.clear_record();
        cad.estados.rec<dictionary::EstadosRec>().UF = text::upper(item.estado);
        const data::Lookup r = cad.estados.get(keys::EST_KEY_SIGLA);
        if (r == data::Lookup::failed) return Interrompido();
        if (r == data::Lookup::absent) linhas.push_back(nota + W(" Estado não encontrado na Tabela."));
    }

    // 8-9: the item's rate.
    if (item.aliquota.is_zero()) {
        linhas.push_back(nota + W(" Aliquota está zerada."));
    } else if (item.aliquota.sign() > 0 && item.produto.sign() > 0) {
        const data::Lookup na = AliquotaNaTabela(cad, item.produto, item.aliquota);
        if (na == data::Lookup::failed) return Interrompido();
        if (na == data::Lookup::absent)
            linhas.push_back("Cadastro Produto " + item.produto.to_fixed(0) + W(" Aliquota não cadastrada na Tabela."));
    }

    // 10: the code's numbering and the working year.
    if (!fiscal::CfoDoPeriodo(item.cfo, ano))
        linhas.push_back("Nota fiscal no dia " + picture::format("@D06b", item.data) +
                         W(" o CFO selecionado não pode ser utilizado no período em questão!!!"));

    // 11-12: the code of the operation.
    if (item.cfo == 0) {
        linhas.push_back(nota + W(" sem Código Fiscal de Operação (CFO)."));
    } else {
        auto& c = cad.cfo.rec<dictionary::CFORec>();
        cad.cfo.clear_record();
        c.CODIGO = static_cast<std::int16_t>(item.cfo);
        c.COMPLEMENTO = static_cast<std::int16_t>(item.complemento);
        const data::Lookup r = cad.cfo.get(keys::CFO_KEY_CFO);
        if (r == data::Lookup::failed) return Interrompido();
        if (r == data::Lookup::absent)
            linhas.push_back(nota + W(" Código Fiscal de Operação (CFO) não cadastrado."));
    }

    // 13: the complementary code, also when it is 0.
    cad.complementares.clear_record();
    cad.complementares.rec<dictionary::CodCFOComplementarRec>().CODIGO = static_cast<std::uint8_t>(item.cfoComplementar);
    const bool cabe = item.cfoComplementar >= 0 && item.cfoComplementar <= 255;
    const data::Lookup complementar = cabe ? cad.complementares.get(keys::CCF_KEY_CODIGO) : data::Lookup::absent;
    if (complementar == data::Lookup::failed) return Interrompido();
    if (complementar == data::Lookup::absent)
        linhas.push_back(nota + W(" Código Fiscal de Operação Complementar não cadastrado."));
    return testado;
}

const data::TableDesc& TabelaDeErros(Movimento tipo) {
    return tipo == Movimento::Entrada ? dictionary::EntradaVorel0() : dictionary::SaidaVorel0();
}

ArquivoErros::ArquivoErros(Movimento tipo)
    : tipo_(tipo), tabela_(std::make_unique<data::FileManager>(TabelaDeErros(tipo))) {}

ArquivoErros::~ArquivoErros() {
    if (tabela_->is_open()) (void)tabela_->close();
    if (!reserva_.empty()) shell::LiberaTemporario(reserva_);  // the table beside it goes with it
}

data::Result ArquivoErros::Cria() {
    shell::NomeTemporario t = shell::NomeArqTemp();
    if (!t.ok()) {
        erro_ = t.erro;
        return data::kFileNotFound;
    }
    reserva_ = t.nome;     // stays taken while the pass's file lives
    nome_ = t.nome + "E";  // the table file beside it (a file of 0 bytes is no table)
    tabela_->set_create(true);
    data::Result r = tabela_->open_path(nome_);
    if (!r.ok()) erro_ = text::to_utf8(std::string(data::error_text(r)));
    return r;
}

}  // namespace vorel::movements
