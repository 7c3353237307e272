// Record 01 of the digital file: the company (Empresa by its code) and the person in charge of its
// books (Funcionarios). Its CNPJ, registration and state stay for the opening balances' records.
#include <algorithm>

#include "arquivo_magnetico_gravacao.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/payroll_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/text_utils.h"

namespace vorel::computation::magnetico {

namespace keys = dictionary::keys;

void Cabecalho(Gravacao& g) {
    g.c.mensagem = "Gerando Arquivo do Tipo 01";
    data::FileManager& empresa = g.tabelas.empresa;
    auto& e = empresa.rec<dictionary::EmpresaRec>();
    // The buffer is cleared before the code is set, so the key read sees only the code.
    empresa.clear_record();
    e.Codigo = static_cast<std::uint16_t>(g.pedido.empresa);
    // If no company has the code, the buffer is cleared again, so record 01 is written with blank
    // fields and not with what the read left.
    if (!Achado(empresa.get(keys::EMP_KEY_CODIGO), "Lendo a empresa")) empresa.clear_record();
    DadosCabecalho d;
    d.cgc = e.CGC.value();
    d.inscricaoEstadual = e.INSCESTADUAL.value();
    d.cnae = e.CNAE;
    d.razaoSocial = e.RAZAOSOCIAL.value();
    d.cidade = e.CIDADE.value();
    d.uf = e.UF.value();
    d.inicio = g.pedido.inicio;
    d.fim = g.pedido.fim;
    d.endereco = e.ENDERECO.value();
    d.numero = e.NUMERO;
    d.complemento = e.COMPLEMENTO.value();
    d.bairro = e.BAIRRO.value();
    d.cep = e.CEP;
    d.fax = e.FAX;
    d.fone = e.FONE;
    d.email = e.EMAIL.value();
    d.paginaWeb = e.PAGINAWEB.value();
    data::FileManager& funcionarios = g.tabelas.funcionarios;
    auto& f = funcionarios.rec<dictionary::FuncionariosRec>();
    funcionarios.clear_record();
    // The person in charge is looked up only for a positive code. Otherwise, or when that person
    // is absent, `responsavel` keeps its default.
    f.CODIGO = static_cast<std::uint32_t>(e.CODRESPESCR);
    if (e.CODRESPESCR > 0 && Achado(funcionarios.get(keys::FUN_Key_Codigo), "Lendo o responsável pela escrita"))
        d.responsavel = f.Nome.value();
    g.empresaCnpj = e.CGC.value();
    // The company's registration has its masks removed and is cut to 14 characters, for example 16
    // characters keep the first 14. Unlike the partners' Inscricao, it is not upper-cased and "ME"
    // is not removed.
    g.empresaIe = std::string(shell::LimpaTexto(text::clip(e.INSCESTADUAL.value())));
    g.empresaIe = g.empresaIe.substr(0, std::min<std::size_t>(g.empresaIe.size(), 14));
    g.empresaUf = e.UF.value();
    // A null counter means record 01 counts only in the step's registrosPasso, and refused values
    // go to g.recusas.
    g.Escreve(RegistroCabecalho(d, g.pedido.versao, g.recusas), nullptr);
}

}  // namespace vorel::computation::magnetico
