// The values each number kept in a settings file gives its field: the range or the choices of the
// window that shows the key (its radios, its check box, its entry's digits), and the values the
// program itself writes there; never the range of the C++ type that holds it. Every reader of such
// a number reads it against its field here (`ArquivoLido::Numero`, the office's read), so a value
// that is none of them is said with the key, the value, the file and these values, and reads its
// default. docs/architecture.md keeps the same list as one table, with each key's default and
// readers; a key its readers take only as "is it N" (`Temp` `Local`, `Buscou`) has no field here:
// `ArquivoLido::NumeroE` reads it.
//
//     const int casas = a.Numero<int>("Calculadora", "CasasDecimais", campos::CasasDecimais(), 2);
#pragma once

#include "vorel/core/settings_file.h"

namespace vorel::shell::campos {

using settings::FieldValues;

// Escrita.Ini [Calculadora] CasasDecimais: one digit, 0 to 9.
FieldValues CasasDecimais();
// Layout.ini [Layout] QelLayout: the layout types of the menu's layout items (9, 10, 16 to 23, 38)
// and the 5 to 8 its import items write; 0 (what a missing key reads) unnamed.
FieldValues QelLayout();
// Vorel.ini [ImportaSaidas], [ImportaEntradas], [ImportaECF], [ImportaEntradaVeiculos],
// [ImportaSaidaVeiculos], [ImportaSaldoAnterior] Utiliza: "Cliente Utiliza", 1 Código or 2 Apelido;
// 0 unnamed (it reads 1, as a missing key does).
FieldValues Utiliza();
// XML.ini [XMLSaida] IntProdutos ("Integrar Produtos por": 0 Código, 1 Apelido), IntegraICMS and
// IntegraIPI ("Integrar ICMS em", "Integrar IPI em": 0 Outras, 2 Conforme NF, 1 Isento); SobForCli
// and CriaConta are check boxes.
FieldValues IntegrarProdutos();
FieldValues IntegrarImposto();
// Vorel.ini [CFO] and [CompCFO] Caminho: the monthly sheet export's CFOP filter, as its entries
// take it ("@n4", "@n3").
FieldValues CodigoCfo();
FieldValues ComplementoCfo();
// Vorel.ini [Papel_Parede] Disposicao: 1 Ampliado, 2 Lado a Lado, 3 Centralizado, 4 none (as the
// frame reads it); 0 (no layout chosen, what the window writes then) unnamed.
FieldValues Disposicao();
// Vorel.ini [Impressora] Configuração: the printing mode's three radios; Impressora: the chosen
// printer's code, a byte as the printers' register numbers it.
FieldValues ModoImpressao();
FieldValues CodigoImpressora();
// Vorel.ini [DescSaldo] Caminho: the management sheets' "Saldo" option (0 Normal, 1 Apenas Saldo
// Anterior, 2 Apenas Saldo Atual); [SaldoNegativo] Caminho is a check box.
FieldValues DescSaldo();
// BComuns\Vorel.ini [Parametros] Numero and DDD, unsigned 16-bit as the parameters window's fields
// hold them (0 to 65535); CEP, Telefone and Fax, unsigned 32-bit.
FieldValues NumeroDoEscritorio();
FieldValues CepOuTelefoneDoEscritorio();
// BComuns\Vorel.ini [Parametros] TipoInscricao: 1 CNPJ, 2 CPF; 0 (never chosen, the frame's
// default) unnamed.
FieldValues TipoInscricao();
// A check box: 0 clear, 1 checked (TecladoPadraoBR, Internet, SalvaAcesso, the XML check boxes,
// SaldoNegativo, and the office's ImprimeData, ImprimeEscr, integracaoForCli, Endereco_Planilha,
// Lote, ResulPlanilha, AliquotaProdutos).
FieldValues CaixaDeMarcar();

}  // namespace vorel::shell::campos
