// The vehicle update form shared by UEntradaVeiculo and USaidaVeiculos (see vehicle_form.h).
#include "vehicle_form.h"

#include "cnpj_text.h"

#include "vorel/core/file_error.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/open_table.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/cfop.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/movements/entry_items.h"
#include "vorel/movements/exit_items.h"
#include "vorel/movements/movement_steps.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/program_settings.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/pictured_use.h"

namespace vorel::movements {

namespace {

using dictionary::CFORec;
using dictionary::CodCFOComplementarRec;
using dictionary::EstadosRec;
using dictionary::ForCliRec;
using dictionary::ProdutosRec;

// The CNPJ typed, cleaned by the CNPJ rule (the exit form's buyer "0" stays "0"); more than
// fourteen characters are refused.
ui::UsePtr UseCnpj(String<14>& cnpj) {
    // The use reads and writes the caller's field through a captured reference, so the String<14>
    // must outlive the window entry. The display side formats the stored value with ShowCnpj; the
    // typed side stores only after cleaning, and returning false leaves the field as it was.
    return ui::UseFn([&cnpj] { return ShowCnpj(cnpj.value()); },
                     [&cnpj](const std::string& typed) {
                         const std::string digits = CleanCnpj(typed);
                         // The length is measured after CleanCnpj, so only what it keeps counts
                         // against cnpj.capacity, not the raw typed text.
                         if (digits.size() > cnpj.capacity) return false;
                         cnpj = digits;
                         return true;
                     });
}

}  // namespace

// Member pointers let one template serve both record types: data picks the record's date field,
// and base1 and base2 pick the decimal bases bound in Setup. rec_ is the movement file's own
// record, so the entries edit it in place. Each auxiliary file (partners, products, CFO,
// complementary CFO, states) gets its own buffer, which the look-ups below fill.
template <class Rec>
VehicleForm<Rec>::VehicleForm(ProcContext& ctx, const data::TableDesc& table, VehicleTexts texts,
                              std::int32_t Rec::*data, DecimalField<13, 2> Rec::*base1,
                              DecimalField<13, 2> Rec::*base2)
    : MovementForm(ctx, texts.procedure, texts.caption, table, texts.captions),
      texts_(std::move(texts)),
      rec_(file().template rec<Rec>()),
      data_(data),
      base1_(base1),
      base2_(base2),
      forcli_(ui::ThreadFile(dictionary::ForCli())),
      produtos_(ui::ThreadFile(dictionary::Produtos())),
      cfo_(ui::ThreadFile(dictionary::CFO())),
      cfoCompl_(ui::ThreadFile(dictionary::CodCFOComplementar())),
      estados_(ui::ThreadFile(dictionary::Estados())) {}

template <class Rec>
dictionary::ForCliRec& VehicleForm<Rec>::fornecedor() {
    // The partner buffer's record: CNPJ look-ups fill it, and the read-only name and registration
    // entries display straight from it.
    return forcli_.rec<ForCliRec>();
}

template <class Rec>
Level VehicleForm<Rec>::Setup() {
    // The base setup runs first, and any level other than Benign is passed back untouched. The
    // five auxiliary files are opened only after that; if any cannot be opened, the form cancels
    // before a single control is built.
    Level l = MovementForm::Setup();
    if (l != Level::Benign) return l;
    if (!AlsoOpen({&dictionary::ForCli(), &dictionary::Produtos(), &dictionary::CFO(),
                   &dictionary::CodCFOComplementar(), &dictionary::Estados()}))
        return Level::Cancel;
    ui::Window& w = window();
    ForCliRec& f = fornecedor();
    ProdutosRec& p = produtos_.rec<ProdutosRec>();
    w.Prompt(kPCnpj, "01 C.N.P.J.");
    // The CNPJ entry edits the movement record, while the name and registration below are bound to
    // the partner buffer, so they change only when a look-up refills it.
    w.Entry(kCnpj, UseCnpj(rec_.CNPJforcli), kCnpjPicture).Tip(texts_.cnpjTip);
    w.Button(kBuscaCnpj, "").Icon("search").Skip();
    w.Prompt(kPNome, texts_.nomePrompt);
    w.Entry(kNome, ui::Use(f.Nome), "@s40").Tip(texts_.nomeTip).ReadOnly().Skip();
    w.Prompt(kPUf, "03 UF");
    // The UF combo is keyed into rec_.Estado; its items are filled from the states file by
    // LoadStates at the end of Setup.
    w.Combo(kUf, ui::UseKeyIn(rec_.Estado, "@k^^k")).Picture("@k^^k");
    w[kUf].Columns({{"UF", 16, 'L'}, {"Descrição", 80, 'L'}});
    w.Prompt(kPInscricao, texts_.inscricaoPrompt);
    w.Entry(kInscricao, ui::Use(f.InscricaoEstadual), "@s20")
        .Tip("Número da Inscrição Estadual do Cliente/Fornecedor")
        .ReadOnly()
        .Skip();
    w.Prompt(kPSerie, "05 Série");
    w.Entry(kSerie, ui::Use(rec_.Serie), "@s2").Tip(texts_.serieTip);
    w.Prompt(kPNumero, "06 Número");
    // The number is limited to 0..9999999, matching the seven-digit picture.
    w.Entry(kNumero, ui::UseInRange(rec_.Numero, 0, 9999999), "@n7").Tip(texts_.numeroTip);
    w.Prompt(kPData, "07 Data");
    // The date edited is whichever member data_ points to, so the same spin serves both record
    // types.
    w.Spin(kData, ui::UseDate(rec_.*data_, "@d06b"), "@d06b").Tip(texts_.dataTip);
    w.Prompt(kPQuantidade, "08 Quantidade");
    w.Entry(kQuantidade, ui::UseDecimal(rec_.Quantidade, 3), "@n-14.3");
    w.Prompt(kPProduto, "09 Código  Produto");
    w.Entry(kProduto, ui::UseDecimal(rec_.CodProduto, 0), "@n15").Tip("Código do Produto");
    w.Button(kBuscaProduto, "").Icon("search").Skip();
    w.Prompt(kPDescricao, "10 Descrição");
    w.Entry(kDescricao, ui::Use(p.Produtos), "@s100")
        .Tip("Descrição de Produtos Cadastrados")
        .ReadOnly()
        .Skip();
    w.Prompt(kPChassi, "11 Chassi");
    w.Entry(kChassi, ui::Use(rec_.Chassi), "@s22").Tip(texts_.chassiTip);
    w.Prompt(kPCfo, "12 C.F.O.");
    w.Entry(kCfo, ui::UseInRange(rec_.CFO, 0, 9999), "@n4").Tip(texts_.cfoTip);
    w.Prompt(kPComplemento, "13 Compl.");
    // The complement takes -99..999 under a signed three-place picture. Leaving it runs
    // ComplementoAccepted, which checks the CFO and complement pair.
    w.Entry(kComplemento, ui::UseInRange(rec_.Complemento, -99, 999), "@n-3").Tip("Código Fiscal");
    w.Button(kBuscaCfo, "").Icon("search").Skip();
    w.Prompt(kPCfoCompl, "14 CFO Compl.");
    w.Entry(kCfoCompl, ui::UseInRange(rec_.CFOComplementar, 0, 255), "@n3").Tip("CFO Complementar");
    w.Button(kBuscaCfoCompl, "").Icon("search").Skip();
    w.Prompt(kPAliquota, "15 Alíquota");
    w.Entry(kAliquota, ui::UseDecimal(rec_.Aliquota, 3), "@n-8.3").Tip("Alíquota de ICMS do Veículo");
    w.Prompt(kPBase1, texts_.base1Prompt);
    w.Entry(kBase1, ui::UseDecimal(rec_.*base1_, 2), "@n-17.2").Tip(texts_.base1Tip);
    // The second base is optional: an empty base2Prompt means no kBase2 entry is built, and base2_
    // is not bound here.
    if (!texts_.base2Prompt.empty()) {
        w.Prompt(kPBase2, texts_.base2Prompt);
        w.Entry(kBase2, ui::UseDecimal(rec_.*base2_, 2), "@n-17.2").Tip(texts_.base2Tip);
    }
    w.Button(kOk, texts_.ok.text).Tip(texts_.ok.tip);
    w.Button(kCancel, "&Cancela");
    w.Button(kHelp, "&Ajuda");
    w.SetDefaultButton(kOk);
    SetOkButton(kOk);
    SetCancelButton(kCancel);
    // The history list names only controls that exist, so the two branches differ just by kBase2.
    if (texts_.base2Prompt.empty())
        LinkHistory({kCnpj, kUf, kSerie, kNumero, kData, kQuantidade, kProduto, kChassi, kCfo, kComplemento,
                     kCfoCompl, kAliquota, kBase1});
    else
        LinkHistory({kCnpj, kUf, kSerie, kNumero, kData, kQuantidade, kProduto, kChassi, kCfo, kComplemento,
                     kCfoCompl, kAliquota, kBase1, kBase2});
    // Change gets a confirmation only when its text is set, while delete always gets one and also
    // turns the fields read-only.
    if (!texts_.okOnChange.text.empty()) OkOnChange(texts_.okOnChange);
    OkOnDelete(texts_.okOnDelete);
    ReadOnlyOnDelete();
    ExcludeFromNavigation({kBuscaCnpj, kBuscaProduto, kBuscaCfo, kBuscaCfoCompl, kOk, kCancel, kHelp});
    SetBatchInsert(true);
    // LoadStates must run after the kUf combo exists, since it fills window()[kUf].
    LoadStates();
    return Level::Benign;
}

template <class Rec>
void VehicleForm<Rec>::LoadStates() {
    std::vector<std::string> items;
    std::vector<ui::Row> rows;
    auto& e = estados_.rec<EstadosRec>();
    // The record is cleared before positioning on the sigla key, so the read starts from a blank
    // key and the states come in that key's order.
    estados_.clear_record();
    const data::Result posto = estados_.set(dictionary::keys::EST_KEY_SIGLA);
    data::ReadOn lendo(estados_);
    // A failed positioning skips the loop entirely. Each row read adds the trimmed UF, in UTF-8,
    // both as the item text and as the first column, with the description in the second column.
    while (posto.ok() && lendo.next()) {
        items.push_back(text::to_utf8(e.UF.clipped()));
        rows.push_back({{items.back()}, {text::to_utf8(e.DESC.clipped())}});
    }
    // A failure in positioning or in the middle of reading gives one warning. Any states read
    // before the failure still go to the combo.
    if (!posto.ok() || lendo.failed()) {
        (void)lendo.failure();  // the list is short: said, naming the file
        data::AvisoDeLeituraQueFalhou(estados_);
    }
    window()[kUf].Items(items).ItemRows(std::move(rows));
}

// A new vehicle starts from the values of the last one saved in this window.
template <class Rec>
void VehicleForm<Rec>::PrimeInsert() {
    // Only these fields are carried. MesImpor restarts at 0, and the product buffer is cleared so
    // the description starts blank.
    rec_.CNPJforcli = carried_.cnpj;
    rec_.Serie = carried_.serie;
    // The number is carried only when carriesNumero is set; otherwise it is left as priming found
    // it.
    if (texts_.carriesNumero) rec_.Numero = carried_.numero;
    rec_.*data_ = carried_.data;
    rec_.Quantidade = carried_.quantidade;
    rec_.CFO = carried_.cfo;
    rec_.CFOComplementar = carried_.cfoComplementar;
    rec_.Aliquota = carried_.aliquota;
    rec_.Complemento = carried_.complemento;
    rec_.MesImpor = 0;
    produtos_.clear_record();
}

template <class Rec>
Level VehicleForm<Rec>::OnWindowOpened() {
    // The base's level is kept and returned at the end, whatever the look-ups below find.
    Level l = MovementForm::OnWindowOpened();
    // In Delete mode the four search buttons turn read-only, so no look-up can alter the record
    // being deleted.
    if (request() == Request::Delete)
        for (int b : {kBuscaCnpj, kBuscaProduto, kBuscaCfo, kBuscaCfoCompl}) window()[b].ReadOnly();
    if (request() == Request::Insert) {
        // A new record shows blank partner and product displays rather than whatever the buffers
        // last held.
        forcli_.clear_record();
        produtos_.clear_record();
    } else {
        // The partner's name and registration, and the product's description, show (blank, told
        // naming the file, when its register cannot be read).
        const bool found = LeFornecedor() == data::Lookup::found;
        // Only a failed read is reported; an absent product is not.
        if (fiscal::LeProduto(produtos_, rec_.CodProduto) == data::Lookup::failed)
            data::AvisoDeLeituraQueFalhou(produtos_);
        OpenedOnRecord(found);
    }
    window().Display();
    return l;
}

template <class Rec>
data::Lookup VehicleForm<Rec>::LeFornecedor() {
    const shell::ParceiroDoDocumento p =
        shell::ProcuraParceiro(forcli_, rec_.CNPJforcli.clipped(), shell::CampoDocumento::Cnpj);
    // Found needs both a clean read and a match.
    if (p.erro.ok() && p.Encontrado()) return data::Lookup::found;
    if (!p.erro.ok()) data::AvisoDeLeituraQueFalhou(forcli_);  // never "not registered"
    // Not found: the buffer holds the CNPJ as typed, which a look-up left unchosen takes back.
    forcli_.clear_record();
    fornecedor().CGC = rec_.CNPJforcli;
    // Absent means the read worked with no match; failed means the read itself errored.
    return p.erro.ok() ? data::Lookup::absent : data::Lookup::failed;
}

template <class Rec>
Level VehicleForm<Rec>::FornecedorIlegivel() {
    // The callers return this level in place of passing the field on to MovementForm::OnAccepted,
    // with the focus back on the CNPJ.
    window().Display();
    window().Select(kCnpj);
    return ui::kHandled;
}

template <class Rec>
Level VehicleForm<Rec>::OnSelected(int feq) {
    // Entering the CNPJ, the product or the complement makes leaving it run its look-up.
    if ((feq == kCnpj || feq == kProduto || feq == kComplemento) && request() != Request::View &&
        request() != Request::Delete)
        window()[feq].Touched();
    return MovementForm::OnSelected(feq);
}

template <class Rec>
Level VehicleForm<Rec>::OnAccepted(int feq) {
    switch (feq) {
        case kCnpj:
            // The CNPJ is handed to the register first. A failure there is only reported, and the
            // look-up still runs.
            if (auto ec = shell::EntregaCnpjAoCadastro(rec_.CNPJforcli.clipped()))
                ui::Message("Não foi possível gravar o CNPJ em Vorel.ini: " + files::cause(ec), "Atenção!!!",
                            ui::Icon::Exclamation);
            // Only a Benign look-up lets the base accept the CNPJ; otherwise the focus the look-up
            // set stands.
            return CnpjAccepted() == Level::Benign ? MovementForm::OnAccepted(feq) : ui::kHandled;
        case kBuscaCnpj:
            BuscaCnpjPressed();
            return Level::Benign;
        case kSerie:
            // The series is carried as soon as it is accepted, not only on OK.
            carried_.serie = rec_.Serie;
            break;
        case kData: {
            // The base accepts the date first; the date is then corrected to the form's period and
            // redisplayed. The base's level is dropped and Benign is returned.
            MovementForm::OnAccepted(feq);
            rec_.*data_ = CorrigeDataPeriodo(this->periodo(), rec_.*data_);
            window().Display();
            return Level::Benign;
        }
        case kProduto:
            ProdutoAccepted();
            break;
        case kBuscaProduto:
            BuscaProdutoPressed();
            return Level::Benign;
        case kComplemento:
            ComplementoAccepted();
            break;
        case kBuscaCfo:
            BuscaCfoPressed();
            return Level::Benign;
        case kCfoCompl:
            // An unresolved complementary CFO keeps the base from accepting the field.
            if (CfoComplAccepted() != Level::Benign) return ui::kHandled;
            break;
        case kBuscaCfoCompl:
            BuscaCfoComplPressed();
            return Level::Benign;
        case kOk:
            // For insert or change, screen values go into the record and are remembered for the
            // next insert before the CFO is checked against the period's year. Because of that
            // order, the carried values update even when a CFO outside the period stops the save
            // and refocuses kCfo.
            if (request() == Request::Insert || request() == Request::Change) {
                UpdateComponents();
                TakeCarried();
                if (!fiscal::CfoDoPeriodo(rec_.CFO, this->periodo().ano)) {
                    AvisaCfoForaDoPeriodo();
                    window().Select(kCfo);
                    return ui::kHandled;
                }
            }
            break;
        case kCancel:
            // Cancel asks only when cancelAsks is set; a refusal keeps the window open.
            if (texts_.cancelAsks && !MayCancel()) return ui::kHandled;
            break;
        default:
            break;
    }
    return MovementForm::OnAccepted(feq);
}

template <class Rec>
Level VehicleForm<Rec>::Teardown() {
    // A failure to close the CNPJ register is only reported, and teardown continues.
    if (auto ec = shell::EncerraCnpjAoCadastro())
        ui::Message("Não foi possível gravar Vorel.ini: " + files::cause(ec), "Atenção!!!",
                    ui::Icon::Exclamation);
    return MovementForm::Teardown();
}

template <class Rec>
void VehicleForm<Rec>::TakeCarried() {
    // The complement is not carried here; ComplementoAccepted carries it when that field is
    // accepted.
    carried_.cnpj = rec_.CNPJforcli;
    carried_.serie = rec_.Serie;
    carried_.numero = rec_.Numero;
    carried_.data = rec_.*data_;
    carried_.quantidade = rec_.Quantidade;
    carried_.cfo = rec_.CFO;
    carried_.cfoComplementar = rec_.CFOComplementar;
    // Two places, rounded half away from zero; a rate too large for them is not carried.
    if (Decimal two = static_cast<const Decimal&>(rec_.Aliquota).rounded(2); two.fits(5, 2))
        carried_.aliquota = two;
}

template <class Rec>
ui::Response VehicleForm<Rec>::Escolhe(const char* browse, data::FileManager& table,
                                       bool throughProcedureCall) {
    // In View mode only the pickers called with throughProcedureCall are refused; the product and
    // CFO pickers pass false and still open.
    if (throughProcedureCall && request() == Request::View) return Response::Cancelled;
    return EscolheNoCadastro(browse, table);
}

// The supplier's CNPJ: a registered one gives the state; an unknown one is chosen in the register.
// Over a register that cannot be read none is chosen: no list, the CNPJ keeps the focus (which
// stops OK's pass: nothing is saved).
template <class Rec>
Level VehicleForm<Rec>::CnpjAccepted() {
    // An empty CNPJ skips this first look-up. The second read below then refills the buffer from
    // whatever CNPJ the record now holds.
    if (!rec_.CNPJforcli.empty()) {
        switch (LeFornecedor()) {
            case data::Lookup::found: break;
            case data::Lookup::absent:
                if (Escolhe("Fornecedores", forcli_, true) != Response::Completed) {
                    window().Select(kCnpj);
                    return ui::kHandled;
                }
                // The record takes the document of the chosen partner, built from its CGC and CPF.
                rec_.CNPJforcli = shell::DocumentoRegistrado(fornecedor().CGC.value(), fornecedor().CPF.value());
                break;
            case data::Lookup::failed: return FornecedorIlegivel();
        }
    }
    const data::Lookup lido = LeFornecedor();
    if (lido == data::Lookup::failed) return FornecedorIlegivel();
    // The state is copied only for a registered, non-empty CNPJ other than "0". Anything else,
    // including a registered "0", opens the picker instead.
    if (lido == data::Lookup::found && !rec_.CNPJforcli.empty() && rec_.CNPJforcli != "0")
        rec_.Estado = fornecedor().Estado;
    else
        BuscaCnpjPressed();
    window().Display();
    return Level::Benign;
}

template <class Rec>
void VehicleForm<Rec>::BuscaCnpjPressed() {
    // Screen values are pulled in first, and the buffer's CGC is seeded with the record's CNPJ
    // before the picker opens. A choice that is not completed leaves the record's CNPJ unchanged.
    UpdateComponents();
    fornecedor().CGC = rec_.CNPJforcli;
    if (Escolhe("Fornecedores", forcli_, true) == Response::Completed)
        rec_.CNPJforcli = shell::DocumentoRegistrado(fornecedor().CGC.value(), fornecedor().CPF.value());
    window().Display();
    if (LeFornecedor() == data::Lookup::failed) {
        (void)FornecedorIlegivel();  // the state stays; the CNPJ's own handling refuses it again on OK
        return;
    }
    // The state comes from whatever the reread left in the buffer, including the cleared buffer of
    // an absent partner.
    rec_.Estado = fornecedor().Estado;
    window().Display();
}

// The product typed: by code, else by the user's code; unknown: chosen in the register. Over a
// register that cannot be read no other product is chosen: told naming the file, no list, the
// code keeps the focus (which stops OK's pass: nothing is saved) and the rate stays.
template <class Rec>
void VehicleForm<Rec>::ProdutoAccepted() {
    switch (fiscal::LeProduto(produtos_, rec_.CodProduto)) {
        // A found product replaces the typed value with the register's Codigo, since the match may
        // have come through the user's code.
        case data::Lookup::found: rec_.CodProduto = produtos_.rec<ProdutosRec>().Codigo; break;
        case data::Lookup::absent: BuscaProdutoPressed(); break;
        case data::Lookup::failed:
            data::AvisoDeLeituraQueFalhou(produtos_);
            window().Display();
            window().Select(kProduto);
            return;
    }
    // The rate follows the product, both when found and after the picker.
    rec_.Aliquota = produtos_.rec<ProdutosRec>().Alicota;
    window().Display();
}

template <class Rec>
void VehicleForm<Rec>::BuscaProdutoPressed() {
    UpdateComponents();
    (void)Escolhe("Produtos", produtos_, false);
    window().Display();
    rec_.CodProduto = produtos_.rec<ProdutosRec>().Codigo;
    rec_.Aliquota = produtos_.rec<ProdutosRec>().Alicota;
    window().Display();
    window().Select(kProduto);
}

template <class Rec>
void VehicleForm<Rec>::ComplementoAccepted() {
    // The complement is carried as soon as it is accepted, whatever the look-up finds.
    carried_.complemento = rec_.Complemento;
    std::uint8_t coluna = 0;
    // Only the outcome of the look-up decides anything here.
    switch (fiscal::ColunaDoCfo(cfo_, rec_.CFO, rec_.Complemento, coluna)) {
        case data::Lookup::found: break;
        case data::Lookup::absent: BuscaCfoPressed(); break;
        case data::Lookup::failed:
            // Told naming the file; no list. OK's pass stops here.
            data::AvisoDeLeituraQueFalhou(cfo_);
            // The focus moves to the CFO only during the accept-all pass.
            if (window().acceptAll) window().Select(kCfo);
            break;
    }
}

template <class Rec>
void VehicleForm<Rec>::BuscaCfoPressed() {
    UpdateComponents();
    auto& c = cfo_.rec<CFORec>();
    // The buffer is seeded with the record's code and complement before the picker. Afterwards
    // whatever the buffer holds is copied back; a CFO of 0..9999 fits both casts.
    c.CODIGO = static_cast<std::int16_t>(rec_.CFO);
    c.COMPLEMENTO = rec_.Complemento;
    (void)Escolhe("CFO", cfo_, false);
    window().Display();
    rec_.CFO = static_cast<std::uint16_t>(c.CODIGO);
    rec_.Complemento = c.COMPLEMENTO;
    window().Display();
}

template <class Rec>
Level VehicleForm<Rec>::CfoComplAccepted() {
    // Zero means no complementary CFO, so it is accepted without a look-up.
    if (rec_.CFOComplementar == 0) return Level::Benign;
    auto& c = cfoCompl_.rec<CodCFOComplementarRec>();
    cfoCompl_.clear_record();
    c.CODIGO = rec_.CFOComplementar;
    switch (cfoCompl_.get(dictionary::keys::CCF_KEY_CODIGO)) {
        case data::Lookup::found: return Level::Benign;
        case data::Lookup::absent: break;
        case data::Lookup::failed:
            data::AvisoDeLeituraQueFalhou(cfoCompl_);  // no list; the code keeps the focus
            window().Select(kCfoCompl);
            return ui::kHandled;
    }
    // An absent code opens the picker; a choice that is not completed keeps the focus and stops
    // acceptance.
    if (Escolhe("CFOComplementar", cfoCompl_, true) != Response::Completed) {
        window().Select(kCfoCompl);
        return ui::kHandled;
    }
    rec_.CFOComplementar = c.CODIGO;
    window().Display();
    return Level::Benign;
}

template <class Rec>
void VehicleForm<Rec>::BuscaCfoComplPressed() {
    UpdateComponents();
    // Only a completed choice overwrites the code.
    if (Escolhe("CFOComplementar", cfoCompl_, true) == Response::Completed)
        rec_.CFOComplementar = cfoCompl_.rec<CodCFOComplementarRec>().CODIGO;
    window().Display();
}

// The member definitions live in this file, so only these two record types get the template's
// code.
template class VehicleForm<dictionary::EntradaVeiculoRec>;
template class VehicleForm<dictionary::SaidaVeiculoRec>;

}  // namespace vorel::movements
