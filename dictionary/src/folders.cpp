// Company and year folders and the file names of their tables.
#include "vorel/dictionary/folders.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "vorel/core/text.h"
#include "vorel/data/data_root.h"

namespace vorel::dictionary {
namespace {

// Decimal digits with leading zeros to `width` (wider numbers keep every digit).
std::string digits(std::uint32_t value, std::size_t width) {
    // std::to_string gives the bare digits and only a shorter result is padded on the left:
    // digits(12, 8) is "00000012", digits(2016, 4) stays "2016", and a 9-digit code keeps all nine
    // digits.
    std::string s = std::to_string(value);
    return s.size() < width ? std::string(width - s.size(), '0') + s : s;
}

// Folder names are appended straight to this string with no separator added, so the root must end
// in a backslash; an empty root makes every name relative to the data root.
std::string root_of(std::string_view pastaRaiz) { return std::string(text::clip(pastaRaiz)); }

std::string pasta_empresa(std::string_view pastaRaiz, std::uint32_t empresa) {
    // CaminhosArquivosAno builds the company folder through this same helper, so both name sets
    // agree on it: root & "00000012" for company 12.
    return root_of(pastaRaiz) + digits(empresa, 8);
}

}  // namespace

CaminhosEmpresa CaminhosArquivosEmpresa(std::string_view pastaRaiz, std::uint32_t empresa,
                                        int tipoNbm, int tipoFornecedor) {
    // The shared products and suppliers files sit under the root's BComuns folder, so the bare
    // root is kept beside `pe`.
    const std::string root = root_of(pastaRaiz);
    CaminhosEmpresa c;
    c.PastaEmpresa = pasta_empresa(pastaRaiz, empresa);
    const std::string& pe = c.PastaEmpresa;
    c.CaminhoFuncionarios = pe + "\\Funciona.Tps";
    c.CaminhoACFuncionarios = pe + "\\ACFunc.Tps";
    c.CaminhoDepSuspSF = pe + "\\DepSupSF.Tps";
    c.CaminhoDepVacinacao = pe + "\\DepVacina.Tps";
    c.CaminhoDependentes = pe + "\\Dependent.Tps";
    c.CaminhoMovFuncionarios = pe + "\\MovFunci.Tps";
    c.CaminhoRefTotalMedia = pe + "\\RefTotMe.Tps";
    c.CaminhoRefMedCta = pe + "\\RefMedCT.Tps";
    c.CaminhoRefVlrMensais = pe + "\\RefVlMen.Tps";
    c.PastaEmpresaVorel = pe + "\\Vorel";
    c.PastaEscrita = pe + "\\Escrita";
    // tipoNbm 2 gives PastaEmpresa & "\Produtos.Tps"; 0, 1 or any other value gives root &
    // "BComuns\Produtos.Tps", one file for every company.
    if (tipoNbm == 2) {
        c.CaminhoProdutos = pe + "\\Produtos.Tps";
        c.CaminhoProdutosAliq = pe + "\\ProdAliq.Tps";
    } else {
        c.CaminhoProdutos = root + "BComuns\\Produtos.Tps";
        c.CaminhoProdutosAliq = root + "BComuns\\ProdAliq.Tps";
    }
    // Reads PastaEscrita, so the Escrita folder must be named before this step; the archive of
    // deleted entries always goes to the same folder as the live file.
    if (tipoFornecedor == 2) {
        c.CaminhoForCli = c.PastaEscrita + "\\ForCli.Tps";
        c.ArquivoForCliMorto = c.PastaEscrita + "\\ForCliMo.Tps";
    } else {
        c.CaminhoForCli = root + "BComuns\\ForCli.Tps";
        c.ArquivoForCliMorto = root + "BComuns\\ForCliMo.Tps";
    }
    static constexpr const char* integracao[8] = {"\\IntTipo1.Tps", "\\IntTipo2.Tps", "\\IntTip3M.Tps",
                                                  "\\IntTip3A.Tps", "\\IntTip3P.Tps", "\\IntTipo4.Tps",
                                                  "\\IntTipo5.Tps", "\\IntTipo6.Tps"};
    // The integration names hang off PastaEmpresaVorel, which must already be set.
    for (int i = 0; i < 8; ++i) c.CaminhosIntegracao[i] = c.PastaEmpresaVorel + integracao[i];
    c.CaminhoTabValorIndProduto = c.PastaEmpresaVorel + "\\ProdUnit.Tps";
    c.CaminhoTabelaValorProdutoSaida = c.PastaEmpresaVorel + "\\ProdUniS.Tps";
    return c;
}

CaminhosAno CaminhosArquivosAno(std::string_view pastaRaiz, std::uint32_t empresa, int ano) {
    // The Vorel folder is rebuilt from root and code rather than taken from a CaminhosEmpresa, so
    // both routines must spell "\Vorel" the same for the year's files to land inside the company's
    // folder.
    const std::string pastaEmpresaVorel = pasta_empresa(pastaRaiz, empresa) + "\\Vorel";
    CaminhosAno c;
    // Company 12, year 2016 gives root & "00000012\Vorel\2016"; a short year is padded, 5 giving
    // "0005".
    c.PastaAno = pastaEmpresaVorel + "\\" + digits(static_cast<std::uint32_t>(ano), 4);
    const std::string& pa = c.PastaAno;
    c.CaminhoEntradaVorel = pa + "\\Entradas.Tps";
    c.CaminhoSaidaVorel = pa + "\\Saidas.Tps";
    c.CaminhoMovMaqRegistradora = pa + "\\CaLanCup.Tps";
    c.CaminhoEntradaVeiculo = pa + "\\EntVeic.Tps";
    c.CaminhoSaidaVeiculo = pa + "\\SaiVeic.Tps";
    c.CaminhoLancICMSEletronico = pa + "\\CaLanMes.Tps";
    c.CaminhoAnaliticoICMS = pa + "\\CaLanAna.Tps";
    c.CaminhosOutros = {pa + "\\RegEntrada.Tps", pa + "\\DipiEntrada.Tps", pa + "\\Parcelas.Tps"};
    c.CaminhoSaldosVorel = pa + "\\SaldoPro.Tps";
    c.CaminhoQuantidadeVorel = pa + "\\QuantQel.Tps";
    // Named from the company's Vorel folder, not PastaAno, so all years of a company share one
    // machine file.
    c.CaminhoICMSEletronica = pastaEmpresaVorel + "\\MaqICMS.Tps";
    return c;
}

CaminhosComuns CaminhosArquivosComuns(std::string_view pastaRaiz) {
    const std::string r = root_of(pastaRaiz);
    CaminhosComuns c;
    c.CaminhoEmpresa = r + "BComuns\\Empresas.Tps";
    c.CaminhoAltContratuais = r + "BComuns\\AltContr.Tps";
    c.CaminhoLayArquivos = r + "BComuns\\LayArqui.Tps";
    c.CaminhoLayCampArquivos = r + "BComuns\\LACampos.Tps";
    c.CaminhoMunicipios = r + "BComuns\\Municipi.Tps";
    c.CaminhoCNAE = r + "BComuns\\CNAE.Tps";
    c.CaminhoEstados = r + "BComuns\\Estados.Tps";
    c.CaminhoImpressora = r + "BComuns\\Impresso.Tps";
    c.CaminhoRevendas = r + "BComuns\\Revendas.Tps";
    c.CaminhoContas_Integracao_Contabil = r + "BComuns\\CIntegra.Ini";
    c.CaminhoCFO = r + "BEscrita\\CfoVorel.Tps";
    c.CaminhoCodCFOComplementar = r + "BEscrita\\ComplCFO.Tps";
    c.CaminhoFiliais = r + "BComuns\\Filiais.Tps";
    c.CaminhoSenhas = r + "BVorel\\Senha.Tps";
    c.CaminhoFechamentoEscrita = r + "BVorel\\Fechamen.Tps";
    c.CaminhoLogEscrita = r + "BVorel\\LogEscri.Tps";
    c.CaminhoForCliQel = r + "\\BComuns\\ForCli17.Tps";
    c.CaminhoLoteVorel = r + "\\BComuns\\LotVorel.Tps";
    return c;
}

namespace {

// True when the string has at least `minimo` characters and all are ASCII digits: for 4, "2016"
// and "20160" pass, "201" and "20a6" fail.
bool so_digitos(std::string_view s, std::size_t minimo) {
    return s.size() >= minimo && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A path's components in capitals, a company folder's code made "00000000" and a year folder's
// "0000", so that one name stands for the same file of every company and year.
std::string forma_comum(std::string_view caminho) {
    // Splits on either separator; looping while i equals the size keeps the last component, a
    // missing separator reading as the end. Empty and "." components are dropped, so doubled or
    // leading separators change nothing.
    std::vector<std::string> partes;
    std::size_t i = 0;
    while (i <= caminho.size()) {
        const std::size_t fim = std::min(caminho.find_first_of("\\/", i), caminho.size());
        const std::string_view parte = caminho.substr(i, fim - i);
        if (!parte.empty() && parte != ".") partes.push_back(text::upper(parte));
        i = fim + 1;
    }
    // A company folder is recognised only as the first component with something after it, a year
    // only as the third under "VOREL" with a file after it: "00000012/Vorel/2016/saidas.tps"
    // becomes "00000000\VOREL\0000\SAIDAS.TPS".
    if (partes.size() >= 2 && NomeDePastaDeEmpresa(partes[0])) {
        partes[0] = "00000000";
        if (partes.size() >= 4 && partes[1] == "VOREL" && NomeDePastaDeAno(partes[2])) partes[2] = "0000";
    }
    std::string s;
    for (const std::string& p : partes) s += (s.empty() ? "" : "\\") + p;
    return s;
}

const std::set<std::string>& arquivos_de_tabela() {
    // A function-local static, initialised once even across threads, built from the name routines
    // themselves so the set follows any change to a file name there.
    static const std::set<std::string> nomes = [] {
        std::set<std::string> n;
        const auto poe = [&n](std::initializer_list<const std::string*> caminhos) {
            for (const std::string* c : caminhos) n.insert(forma_comum(*c));
        };
        const CaminhosComuns c = CaminhosArquivosComuns("");
        poe({&c.CaminhoEmpresa, &c.CaminhoFiliais, &c.CaminhoContas_Integracao_Contabil, &c.CaminhoAltContratuais,
             &c.CaminhoRevendas, &c.CaminhoCFO, &c.CaminhoCodCFOComplementar, &c.CaminhoCNAE, &c.CaminhoEstados,
             &c.CaminhoMunicipios, &c.CaminhoForCliQel, &c.CaminhoLoteVorel, &c.CaminhoSenhas,
             &c.CaminhoFechamentoEscrita, &c.CaminhoLogEscrita, &c.CaminhoImpressora, &c.CaminhoLayArquivos,
             &c.CaminhoLayCampArquivos});
        // Both plans are entered, so products and suppliers files count in the company folders and
        // in BComuns alike; company 0 and year 0 yield the same "00000000" and "0000" that
        // forma_comum writes.
        for (int plano : {1, 2}) {
            const CaminhosEmpresa e = CaminhosArquivosEmpresa("", 0, plano, plano);
            poe({&e.CaminhoFuncionarios, &e.CaminhoACFuncionarios, &e.CaminhoDepSuspSF, &e.CaminhoDepVacinacao,
                 &e.CaminhoDependentes, &e.CaminhoMovFuncionarios, &e.CaminhoRefTotalMedia, &e.CaminhoRefMedCta,
                 &e.CaminhoRefVlrMensais, &e.CaminhoProdutos, &e.CaminhoProdutosAliq, &e.CaminhoForCli,
                 &e.ArquivoForCliMorto, &e.CaminhoTabValorIndProduto, &e.CaminhoTabelaValorProdutoSaida});
        }
        const CaminhosAno a = CaminhosArquivosAno("", 0, 0);
        poe({&a.CaminhoEntradaVorel, &a.CaminhoSaidaVorel, &a.CaminhoMovMaqRegistradora, &a.CaminhoEntradaVeiculo,
             &a.CaminhoSaidaVeiculo, &a.CaminhoLancICMSEletronico, &a.CaminhoAnaliticoICMS, &a.CaminhoSaldosVorel,
             &a.CaminhoQuantidadeVorel, &a.CaminhoICMSEletronica});
        return n;
    }();
    return nomes;
}

bool so_digitos_de(std::string_view s, std::size_t n) { return s.size() == n && so_digitos(s, n); }

// `nome` without the end a copy beside a table's file takes ("-new-<hex>", ".novo",
// ".AAAAMMDD-HHMMSS[-n]"); `nome` itself when it has none.
std::string_view SemCopiaAoLado(std::string_view nome) {
    const std::size_t barra = nome.find_last_of("\\/");
    const std::size_t inicio = barra == std::string_view::npos ? 0 : barra + 1;
    // The suffix must start after the last separator with some name before it and end in one or
    // more hex digits: "Saidas.Tps-new-1f" gives "Saidas.Tps", while "Saidas.Tps-new-" is left
    // whole.
    if (const std::size_t novo = nome.rfind("-new-"); novo != std::string_view::npos && novo > inicio) {
        const std::string_view hex = nome.substr(novo + 5);
        if (!hex.empty() && std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            return nome.substr(0, novo);
    }
    if (nome.size() > 5 && text::equal_nocase(nome.substr(nome.size() - 5), ".novo")) return nome.substr(0, nome.size() - 5);
    // ".AAAAMMDD-HHMMSS" with an optional "-<n>"
    std::string_view resto = nome;
    // A trailing dash with digits is the counter of a taken name, unless it has exactly six
    // digits, which are the stamp's HHMMSS: "X.AAAAMMDD-HHMMSS-2" loses "-2", while
    // "X.AAAAMMDD-HHMMSS" is kept whole for the check below.
    if (const std::size_t traco = resto.find_last_of('-'); traco != std::string_view::npos && traco > inicio &&
                                                          so_digitos(resto.substr(traco + 1), 1) &&
                                                          resto.size() - traco - 1 != 6)
        resto = resto.substr(0, traco);
    // The last 16 characters must be '.', 8 digits, '-' and 6 digits, with some name before the
    // dot; the digits are not checked as a real date or time.
    if (resto.size() > 16 && resto[resto.size() - 16] == '.' && resto[resto.size() - 7] == '-' &&
        so_digitos_de(resto.substr(resto.size() - 15, 8), 8) && so_digitos_de(resto.substr(resto.size() - 6), 6) &&
        resto.size() - 16 > inicio)
        return resto.substr(0, resto.size() - 16);
    return nome;
}

}  // namespace

// Minimum widths only: a 9-digit company or a 5-digit year folder still counts, matching digits,
// which never cuts a wider number.
bool NomeDePastaDeEmpresa(std::string_view nome) { return so_digitos(nome, 8); }
bool NomeDePastaDeAno(std::string_view nome) { return so_digitos(nome, 4); }

bool ArquivoDeTabela(std::string_view relativo) {
    // The engine's own folder: the connections' main databases, the super-journals of commits over
    // several tables and the lists of the runs' temporary files that the next start acts upon.
    const std::string comum = forma_comum(relativo);
    const std::string diario = text::upper(std::string_view(data::kJournalFolder));
    // The journal folder itself does not count: a backslash and at least one more character must
    // follow its name.
    if (comum.size() > diario.size() && comum.compare(0, diario.size(), diario) == 0 && comum[diario.size()] == '\\')
        return true;
    // The engine's files beside a file (its journal, its sharing lock), then what is made beside a
    // table: a new table's half-made file ("-new-<hex>"), the copy a repair or the supplier copy
    // writes (".novo"), a damaged original kept (".AAAAMMDD-HHMMSS", "-2" ... when taken).
    for (std::string_view sufixo : {"-journal", "-lock"}) {
        // At most one suffix is removed, and only with something before it; removing it first lets
        // "X.novo-journal" reduce to "X.novo" here and to "X" below.
        if (relativo.size() > sufixo.size() &&
            text::equal_nocase(relativo.substr(relativo.size() - sufixo.size()), sufixo)) {
            relativo.remove_suffix(sufixo.size());
            break;
        }
    }
    // The path is tried as it stands, then without a copy's end, so a table whose own file name
    // looks like a copy still matches.
    return arquivos_de_tabela().count(forma_comum(relativo)) != 0 ||
           arquivos_de_tabela().count(forma_comum(SemCopiaAoLado(relativo))) != 0;
}

}  // namespace vorel::dictionary
