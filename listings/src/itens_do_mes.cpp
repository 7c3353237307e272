// The movement listings' shared pieces (itens_do_mes.h).
#include "itens_do_mes.h"

#include <algorithm>
#include <limits>

#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/cursor.h"
#include "vorel/data/error_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/colunas_csv.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/other_year.h"
#include "vorel/shell/report_step.h"
#include "vorel/shell/text_report.h"
#include "vorel/shell/text_viewer.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/window.h"

namespace vorel::listings {

// Without a filter every item is listed. A party registered with a CNPJ is matched by document
// alone, its code never compared; otherwise the item's code, or the party's CPF when it has one,
// must match.
bool ParteEscolhida::Aceita(std::string_view cnpjItem, std::uint32_t codigoItem) const {
    if (!Filtra()) return true;
    // The item's field as the listing reads it (shell::LeParteDoCampo): only a document is compared,
    // by type, with the one the party is registered under ("529.982.247-25" is the CPF 52998224725;
    // "4294967374", a number past a code's field, names no one, never the CPF 042.949.673-74).
    const shell::DocumentoLido item = shell::LeParteDoCampo(cnpjItem).tipo == shell::ParteDoCampo::Tipo::Documento
                                          ? shell::LeGuardado(cnpjItem)
                                          : shell::DocumentoLido{};
    if (!cgc.empty()) return shell::MesmoDocumento(shell::LeCadastrado(cgc, shell::CampoDocumento::Cnpj), item);
    return codigoItem == codigo ||
           (!cpf.empty() && shell::MesmoDocumento(shell::LeCadastrado(cpf, shell::CampoDocumento::Cpf), item));
}

namespace itens {

// Digits only after trimming, at most 19 so the value never overflows 64 bits: " 042 " gives 42,
// "4a" and a 20-digit text give no number, a blank text gives 0.
std::optional<std::uint64_t> NumeroDoTexto(std::string_view texto) {
    const std::string_view t = text::trim(texto);
    if (t.size() > 19) return std::nullopt;
    std::uint64_t n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return n;
}

// Leading blanks skipped, then digits up to the first other character: "  12a" gives 12, a blank
// text 0. A digit is added only while the value is below 10^17, so at most 18 digits are read and
// the value stays under 10^18.
unsigned long long LeituraNumerica(std::string_view texto) {
    std::size_t i = 0;
    while (i < texto.size() && texto[i] == ' ') ++i;
    unsigned long long n = 0;
    for (; i < texto.size() && texto[i] >= '0' && texto[i] <= '9' && n < 100000000000000000ULL; ++i)
        n = n * 10 + static_cast<unsigned long long>(texto[i] - '0');
    return n;
}

// The picture is the prefix, the width and the suffix, as "@n-18`3". A value too wide for
// `largura` is formatted at `maxima` and trimmed, so it takes more than its column.
std::string NumeroLargo(const char* pic, int largura, const Decimal& valor, int maxima, const char* sufixo) {
    const picture::Picture p(std::string(pic) + std::to_string(largura) + sufixo);
    if (picture::fits(p, valor)) return picture::format(p, valor);
    return std::string(text::trim(picture::format(std::string(pic) + std::to_string(maxima) + sufixo, valor)));
}

// The picture is built once per object and reused for every value.
NumeroFixo::NumeroFixo(const char* pic, int largura, const char* sufixo, std::string coluna)
    : picture_(std::string(pic) + std::to_string(largura) + sufixo), coluna_(std::move(coluna)) {}

std::string NumeroFixo::operator()(const Decimal& valor) const {
    return fiscal::colunas_csv::NumeroNaColuna(picture_, valor, coluna_);
}

std::string NumeroFixo::operator()(const Decimal& valor, std::size_t brancos) const {
    // The slack handed to NumeroComFolga is one less than `brancos`, zero when there are none; the
    // result is padded on the left to `brancos` plus the picture's width, so the columns after it
    // keep their place.
    const int folga = brancos > 0 ? static_cast<int>(brancos) - 1 : 0;
    const std::string coluna = fiscal::colunas_csv::NumeroComFolga(picture_, valor, coluna_, folga);
    return std::string(brancos + static_cast<std::size_t>(picture_.width()) - coluna.size(), ' ') + coluna;
}

std::string NumeroNaColuna(const char* pic, int largura, const Decimal& valor, std::string coluna, const char* sufixo) {
    return NumeroFixo(pic, largura, sufixo, std::move(coluna))(valor);
}

std::string NumeroComBrancos(const char* pic, int largura, const Decimal& valor, std::string coluna, std::size_t brancos) {
    return NumeroFixo(pic, largura, "", std::move(coluna))(valor, brancos);
}

std::string TextoCodigo(std::uint64_t codigo) {
    // Built once. A code that fits five digits takes `@n5`; a wider one keeps every digit, up to
    // 26 wide, trimmed.
    static const picture::Picture n5("@n5");
    const Decimal d(static_cast<unsigned long long>(codigo));
    if (picture::fits(n5, d)) return picture::format(n5, d);
    return NumeroLargo("@n", 5, d, 26);
}

std::string DocumentoMascarado(std::string_view campo) {
    static const picture::Picture cnpj(shell::kPictureCnpj);
    // Blanks at both ends are dropped before the tests.
    const std::string_view c = text::clip(campo);
    // A CPF, its 11 digits or already masked, through the CPF's mask.
    if (const std::string limpo = shell::LimpaCnpj(c); shell::CampoGuardado(limpo) == shell::CampoDocumento::Cpf)
        return shell::MascaraCpf(limpo);
    // Fourteen characters take the CNPJ picture; any other field, a blank one too, is shown as
    // stored.
    if (c.size() == 14) return picture::format(cnpj, c);
    return std::string(c);
}

ItensDoMes::ItensDoMes(const shell::EmpresaPeriodo& periodo, const data::TableDesc& tabela, data::KeyName chave,
                       DataDoItem data)
    : fm_(tabela), tabelas_(periodo), chave_(chave), data_(data) {}

bool ItensDoMes::Abre(const std::function<void(data::FileManager&)>& seleciona) {
    // The period's last day, against which `Proximo` ends the pass.
    fim_ = tabelas_.periodo().Fim();
    // One pass in key order: a small page cache keeps the memory flat however long the month.
    (void)tabelas_.Abre(fm_, {.cacheKiB = 1024, .avisa = true});  // a failure is shown by the open
    aberta_ = fm_.is_open();
    if (!aberta_) return false;
    // The columns are chosen before the record is cleared and the key set.
    if (seleciona) seleciona(fm_);
    fm_.clear_record();
    // The key's first component is the item's date: the month is one stretch of it.
    data_(fm_) = tabelas_.periodo().Inicio();
    const int chave = fm_.key_number(chave_);
    // An order that cannot be set is warned of; the table still counts as open and is read.
    if (!fm_.set_at(chave, 1).ok()) data::AvisoPadraoSemTexto(36);
    return true;
}

data::Step ItensDoMes::Proximo() {
    // A failed read is kept and repeated at every later call, its error restored each time.
    if (!falha_.ok()) {
        data::last_error() = erro_;
        return data::Step::failed;
    }
    if (!aberta_ || acabou_) return data::Step::end;
    const data::Result r = fm_.next();
    switch (data::step(r)) {
        case data::Step::record: break;
        case data::Step::end: acabou_ = true; return data::Step::end;
        case data::Step::failed:
            falha_ = r;
            erro_ = data::last_error();
            return data::Step::failed;
    }
    // Relies on the key's date order: the first item dated after the month ends the pass, and the
    // items after it are never read.
    if (data_(fm_) > fim_) {  // past the month's last day
        acabou_ = true;
        return data::Step::end;
    }
    return data::Step::record;
}

std::size_t ItensDoMes::Total() {
    // Counts the whole table, not the month, so progress measured against it may end short of
    // 100%.
    if (!aberta_) return 0;
    return static_cast<std::size_t>(std::max<std::int64_t>(0, fm_.records()));
}

Consultas::Consultas(const shell::EmpresaPeriodo& periodo)
    : forcli_(dictionary::ForCli()), produtos_(dictionary::Produtos()), tabelas_(periodo) {
    // The period's company's registers; one that cannot open is named in the standard warning and
    // its look-ups come out blank.
    for (data::FileManager* fm : {&forcli_, &produtos_})
        if (!tabelas_.Abre(*fm).ok())
            data::AvisoPadraoComTexto(30, shell::ArquivoDaEmpresa(fm->desc(), periodo.empresa));
    // Of the wide registers only what the listings show.
    if (forcli_.is_open()) (void)data::Cursor::read_only(forcli_, {"Nome"});
    if (produtos_.is_open()) (void)data::Cursor::read_only(produtos_, {"Produtos", "Alicota"});
}

Consultas::Parte Consultas::LeParte(std::string_view cnpjItem, std::uint32_t codigoItem,
                                    const ParteEscolhida& escolhida) {
    Parte p;
    // The CNPJ field names a document, a register code or no one (shell::LeParteDoCampo): a blank
    // field and code 0 name no partner, a CPF's 11 digits its partner, never a code they wrap to.
    const shell::ParteDoCampo campo = shell::LeParteDoCampo(cnpjItem);
    // The field's code counts only when the item carries no code of its own.
    if (codigoItem == 0 && campo.tipo == shell::ParteDoCampo::Tipo::Codigo) p.codigo = campo.codigo;
    // No look-up here: the chosen party's name is taken, and a code already read from the field
    // stays.
    if (codigoItem == 0 && escolhida.PorCpf()) {
        // Listed under a party chosen by CPF: its CPF is in the CNPJ field.
        p.nome = escolhida.nome;
        return p;
    }
    if (!forcli_.is_open()) return p;
    auto& f = forcli_.rec<dictionary::ForCliRec>();
    // An item's own code takes precedence over its CNPJ field for the look-up.
    const data::Lookup lido = codigoItem > 0 ? fiscal::LeFornecedorPorCodigo(forcli_, codigoItem)
                                             : fiscal::LeParceiroDoCampo(forcli_, cnpjItem);
    switch (lido) {
        case data::Lookup::found: p.nome = std::string(text::clip(f.Nome.value())); break;
        case data::Lookup::absent: break;
        // A look-up that fails leaves the name blank and is warned of once per register.
        case data::Lookup::failed: Avisa(forcli_, avisouParte_); break;
    }
    return p;
}

Consultas::Produto Consultas::LeProduto(const Decimal& codigo) {
    // A closed register, a code not found and a failed read all give a blank product.
    if (!produtos_.is_open()) return {};
    switch (fiscal::LeProdutoPorCodigo(produtos_, codigo)) {
        case data::Lookup::found: break;
        case data::Lookup::absent: return {};
        case data::Lookup::failed: Avisa(produtos_, avisouProduto_); return {};
    }
    const auto& r = produtos_.rec<dictionary::ProdutosRec>();
    return {std::string(text::clip(r.Produtos.value())), r.Alicota.value()};
}

void Consultas::Avisa(data::FileManager& f, bool& avisou) {
    // Only the first failure warns; `avisou` stays set for the rest of the object's life.
    if (!avisou) data::AvisoDeLeituraQueFalhou(f);
    avisou = true;
}

ItensListados::ItensListados(const shell::EmpresaPeriodo& periodo, ParteEscolhida parte, const data::TableDesc& tabela,
                             data::KeyName chave, ItensDoMes::DataDoItem data)
    : itens_(periodo, tabela, chave, data), periodo_(periodo), escolhida_(std::move(parte)) {}

bool ItensListados::Abre() {
    // `Seleciona` picks the item columns during the open, before the key is set.
    if (!itens_.Abre([this](data::FileManager& fm) { Seleciona(fm); })) return false;
    (void)consultas_.Le(itens_.tabela());  // refused: the items are read all the same, each read locking
    return true;
}

data::Step ItensListados::Le() {
    // `lidas_` counts every record read, listed or not; at the end or on a failure the items are
    // closed through `Encerra`.
    const data::Step passo = itens_.Proximo();
    if (passo == data::Step::record) {
        ++lidas_;
    } else {
        // Saved before `Encerra` and put back after it.
        const data::LastError erro = data::last_error();
        Encerra();
        data::last_error() = erro;  // a read that failed still names its file
    }
    return passo;
}

// The party filter runs first, so the look-ups are made only for listed items; `Calcula` comes
// last since it reads the product and partner just looked up.
bool ItensListados::Listada() {
    const std::string_view cnpj = CnpjDoItem();
    const std::uint32_t codigo = CodigoDoItem();
    if (!escolhida_.Aceita(cnpj, codigo)) return false;
    produto_ = consultas_.LeProduto(ProdutoDoItem());
    parte_ = consultas_.LeParte(cnpj, codigo, escolhida_);
    Calcula();
    return true;
}

data::Step ItensListados::ProximaListada() {
    // Reads on until an item is listed or the pass ends or fails.
    for (;;) {
        const data::Step passo = Le();
        if (passo != data::Step::record || Listada()) return passo;
    }
}

// By the CFO's range: 1102 takes the product's rate, 2102 takes 12, and 3102 or any CFO outside
// 1000 to 2999 takes 0.
Decimal AliquotaPropria(int cfo, const Decimal& aliquotaProduto) {
    if (cfo >= 1000 && cfo <= 1999) return aliquotaProduto;
    if (cfo >= 2000 && cfo <= 2999) return Decimal(12);
    return Decimal(0);
}

// Rounded to cents: a base of 1234.56 at 18 gives 222.2208, so 222.22.
Decimal IcmsProprio(const Decimal& base, const Decimal& aliquota) { return (base * aliquota / Decimal(100)).rounded(2); }

void ResumoCfo::Soma(int cfo, const Decimal& aliquota, const Decimal& base, const Decimal& icms) {
    // One line per pair of CFO and rate; the first sum for a pair adds to a default-built line.
    Linha& l = linhas_[{cfo, aliquota}];
    l.base += base;
    l.icms += icms;
}

std::string Brancos(std::size_t n) { return std::string(n, ' '); }

std::string Campo(std::string_view texto, std::size_t largura) { return text::pad(texto, largura); }

// Trimmed first and cut to `largura` when longer; an odd spare blank goes to the right: "ab" in 5
// gives one blank, "ab", two blanks.
std::string Centro(std::string_view texto, std::size_t largura) {
    const std::string_view s = text::trim(texto);
    if (s.size() >= largura) return std::string(s.substr(0, largura));
    const std::size_t antes = (largura - s.size()) / 2;
    return Brancos(antes) + std::string(s) + Brancos(largura - s.size() - antes);
}

// 136 characters across, as wide as the rules of '=' in the page header.
std::string Regua() { return "+" + std::string(134, '-') + "+"; }

std::string LinhaParte(const LinhaItem& i) {
    static const NumeroFixo n3("@n", 3, "", "Série"), n6("@n", 6, "", "Número"), n2("@n", 2, "", "C.F.O. Compl.");
    static const picture::Picture d06b("@D06b"), n6p("@n6.");
    // Fixed widths: the CNPJ in 23 characters, the name in 30, then 16 blanks before the series.
    std::string l = "| " + Campo(i.cnpj, 23) + Campo(i.nome, 30) + Brancos(16);
    // An invoice number past six digits (the field holds ten) and a complementary code past two take
    // the blanks on their left: every later column stays where it is.
    l += n3(Decimal(i.serie));
    l += n6(Decimal(i.numero), 7) + Brancos(11);
    l += picture::format(d06b, i.data) + Brancos(2);
    l += picture::format(n6p, i.cfo);
    return l + n2(Decimal(i.complemento), 5) + Brancos(12) + "|";
}

std::string LinhaProduto(const LinhaItem& i) {
    static const NumeroFixo codigo("@N-", 19, ".", "Código do Produto"), q18("@n-", 18, "`3", "Quantidade"),
        v18("@n-", 18, "`2", "Base de I.C.M.S."), v8("@n-", 8, "`2", "Alíquota"),
        v19("@n-", 19, "`2", "Valor do I.C.M.S.");
    // Each amount goes through its column's fixed-width picture, the column's name passed along
    // with it.
    std::string l = "|" + codigo(i.produto) + Brancos(5);
    l += Campo(i.descricao, 30) + Brancos(1);
    l += q18(i.quantidade) + Brancos(5);
    l += v18(i.base) + Brancos(3);
    l += v8(i.aliquota) + Brancos(7);
    return l + v19(i.icms) + Brancos(1) + "|";
}

// The footer text is read once, when the sheet is built; a page length under 12 lines is taken as
// none.
FolhaTexto::FolhaTexto(const shell::CodigosImpressoraRec& codigos, Forma forma, const EscreveLinha& escreve)
    : c_(codigos), forma_(std::move(forma)), escreve_(escreve), rodape_(shell::RodapeRelatorio()) {
    // A printer without a page length prints pages of 66 lines.
    linhas_ = c_.NLINHAS >= 12 ? c_.NLINHAS : 66;
}

// Six heading lines start each page and leave the count at 6: the title centred in 40 between the
// printer's codes, the page number right-aligned in 80 columns (7 gives 007, 1234 gives 1234), a
// 136-wide rule after the printer's `CPI17` code, and the form's three lines.
report::Outcome FolhaTexto::Cabecalho() {
    ++pagina_;
    // The page number keeps every digit past 999 rather than wrapping or turning into '#'.
    const std::string pagina =
        text::from_utf8("Número Página....") + (pagina_ <= 999 ? text::zero_fill(pagina_, 3) : std::to_string(pagina_));
    const std::string linhas[] = {
        std::string(text::clip(c_.LEXP)) + std::string(text::clip(c_.LNEG)) + Centro(forma_.titulo, 40) +
            std::string(text::clip(c_.DNEG)) + std::string(text::clip(c_.DEXP)),
        text::right(pagina, std::max<std::size_t>(80, pagina.size())),
        std::string(text::clip(c_.CPI17)) + std::string(136, '='),
        forma_.cabecalho4,
        forma_.cabecalho5,
        forma_.linha6};
    for (const std::string& l : linhas)
        if (report::Outcome o = escreve_(l); !o.ok()) return o;
    contador_ = 6;
    return {};
}

report::Outcome FolhaTexto::Linha(const std::string& linha) {
    // Every line counts toward the page, the heading's included.
    ++contador_;
    return escreve_(linha);
}

report::Outcome FolhaTexto::FimDePagina() {
    // A page to be filled gets blank lines up to its length unless only one is left; otherwise a
    // rule of '=' closes it. The footer text and the form feed follow, outside the count.
    if (forma_.completaPagina) {
        if (contador_ < linhas_ - 1)
            for (; contador_ < linhas_; ++contador_)
                if (report::Outcome o = escreve_(""); !o.ok()) return o;
    } else if (report::Outcome o = escreve_(std::string(136, '=')); !o.ok()) {
        return o;
    }
    contador_ = 0;
    if (report::Outcome o = escreve_(rodape_); !o.ok()) return o;
    return escreve_("\f");
}

report::Outcome PassaItens(ItensListados& itens, FolhaTexto& folha, int folga,
                           const std::function<std::vector<std::string>()>& linhas, const ProgressoTexto& progresso) {
    // A table that does not open gives a total of 0, and `Le` then answers the end at once.
    const std::size_t total = itens.Abre() ? itens.Total() : 0;
    // A read that fails midway is warned of, naming the file, and the lines read are printed.
    while (data::report_reads_on(itens.Le(), itens.tabela())) {
        // The heading goes before the item is tested, so a month with items but none listed still
        // prints one headed page; a month with no items prints nothing.
        if (folha.contador() == 0)
            if (report::Outcome o = folha.Cabecalho(); !o.ok()) return o;
        if (itens.Listada()) {
            std::vector<std::string> texto;
            const auto monta = [&] {
                texto = linhas();
                return report::Outcome::success();
            };
            if (report::Outcome o = fiscal::colunas_csv::SemCortes(monta); !o.ok()) return o;
            for (const std::string& l : texto)
                if (report::Outcome o = folha.Linha(l); !o.ok()) return o;
            // `folga` lines are kept free at a page's foot: the page is closed once the count
            // reaches its length less that.
            if (folha.contador() >= folha.linhasPorPagina() - folga)
                if (report::Outcome o = folha.FimDePagina(); !o.ok()) return o;
        }
        // Progress moves on every item read, listed or not.
        if (progresso) progresso(itens.lidas(), total);
    }
    // The last page, when begun, still gets its footer and form feed.
    if (folha.contador() > 0) return folha.FimDePagina();
    return {};
}

void ExecutaTexto(ui::ProcContext& ctx, const char* procedimento, const char* texto, const char* nomeSalvar,
                  const GeraTexto& gera) {
    data::ProcedureScope escopo(procedimento);
    // The text goes to a temporary file first, deleted when the pass fails.
    shell::ArquivoTexto arquivo(shell::CodigosImpressora.Get());
    if (report::Outcome o = arquivo.AbreTemporario(); !o.ok()) {
        ui::Message("O relatório não foi impresso.|" + o.error, "!! Atenção !!", ui::Icon::Exclamation);
        return;
    }
    report::Outcome falha;
    // With no printer chosen, `falha` keeps its default success and the empty file still reaches
    // the viewer step.
    if (shell::GLO_CODIMPRESSORA.Get() == 0) {
        // Nothing is written: the viewer shows an empty listing.
        ui::Message("Selecione uma impressora para imprimir", "Impressora não selecionada", ui::Icon::Information);
    } else {
        ui::Window w(ctx, "");
        w.SetCaptionBar(false);
        w.String(1, texto);
        w.Progress(2).Range(0, 100);
        w.Button(3, "&Cancela").Disable();  // acts only once the pass is over, when the window is gone
        w.Open();
        // Starts at -1 so the first report always moves the bar; after that it moves only when the
        // percentage changes.
        int marcado = -1;
        falha = fiscal::colunas_csv::SemCortes([&] {
            return gera(
                arquivo.codigos(), [&arquivo](const std::string& l) { return arquivo.GravaLinhaTexto(l); },
                [&w, &marcado](std::size_t lidos, std::size_t total) {
                    // Capped at 100, and 100 when the table has no records.
                    const int pct =
                        total > 0 ? static_cast<int>(std::min<std::size_t>(100, lidos * 100 / total)) : 100;
                    if (pct != marcado) w[2].Progress(marcado = pct);
                });
        });
        w.Close();
    }
    if (!falha.ok()) {
        ui::Message("O relatório não foi impresso.|" + falha.error, "!! Atenção !!", ui::Icon::Exclamation);
        arquivo.Apaga();
        return;
    }
    (void)shell::EncerraRelatorioTexto(ctx, arquivo, nomeSalvar);  // tells the user of a failure itself
}

}  // namespace itens
}  // namespace vorel::listings
