// Form "UFuncionarios": one responsible person of table Funcionarios (identification, address,
// contact, category, admission and documents) and the person's function, kept as change type 8 of
// the history in ACFuncionarios. State and municipality combos read Estados and Municipios and can
// add a missing one through UEstados / UMunicipios (a list that a failed read left short is told
// naming the file and adds none). The function history is written only after the
// person's record was stored by an insert or a change: never on view, on delete, or when the write
// was refused.
#include "vorel/core/paths.h"
#include "vorel/core/picture.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/open_table.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/payroll_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/registers/employee_history.h"
#include "vorel/registers/procedures.h"
#include "vorel/ui/register_window.h"
#include "vorel/registers/responsible_persons.h"
#include "vorel/ui/pictured_use.h"
#include "vorel/shell/check_digits.h"
#include "vorel/shell/dados_empresa.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/picture_file.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/message_box.h"
#include "leitura_ilegivel.h"

namespace vorel::registers {

namespace {

using dictionary::EstadosRec;
using dictionary::FuncionariosRec;
using dictionary::MunicipiosRec;

// The read in OnWindowOpened and the write in OnCompleted both use this type, the person's code
// and the working period's start, so the function shown on opening is the one written back.
constexpr std::uint8_t kTipoFuncao = 8;

// Edits the Funcionarios record buffer through rec_. Setup builds the window, OnWindowOpened fills
// defaults, the two combos and the function, OnAccepted checks each field as it is left, and
// OnCompleted writes the function history once the base form has stored the record.
class FuncionariosForm : public ui::RegisterForm {
public:
    // Control ids are positional, counting up from kSheet = 1, so inserting a member renumbers
    // every later control.
    enum : int {
        kSheet = 1, kTab, kFotoRegiao, kFoto,
        kPCodigo, kCodigo, kPNome, kNome, kPEndereco, kEndereco, kPNumero, kNumero, kPComplemento, kComplemento,
        kPBairro, kBairro, kPUf, kUf, kPCidade, kCidade, kPCep, kCep, kPDdd, kDdd, kPTelefone, kTelefone,
        kPRamal, kRamal, kPEmail, kEmail, kPCategoria, kCategoria, kCategoriaDescricao, kPAdmissao, kAdmissao,
        kPDemissao, kDemissao, kPFuncao, kFuncao, kPRg, kRg, kPOrgao, kOrgao, kPEmissaoRg, kEmissaoRg,
        kPCpf, kCpf, kPClasse, kClasse, kPPis, kPis,
        kPEmpresa, kEmpresaCodigo, kEmpresaRazao, kPResponsavel, kResponsavelCodigo, kResponsavelNome,
        kOk, kCancel, kHelp
    };

    // The three titles are for insert, change and delete. estados_ and municipios_ are the
    // thread's files, so AddState and AddMunicipality read the record that UEstados and
    // UMunicipios leave in these buffers.
    explicit FuncionariosForm(ProcContext& ctx)
        : ui::RegisterForm(ctx, "UFuncionarios", "Incluindo um Responsável", dictionary::Funcionarios(),
                       {"Incluindo um Responsável", "Alterando um Responsável", "Excluindo um Responsável"}),
          rec_(file().rec<FuncionariosRec>()),
          estados_(ui::ThreadFile(dictionary::Estados())),
          municipios_(ui::ThreadFile(dictionary::Municipios())) {}

    // The base setup runs first; any level other than Benign is passed back unchanged and the
    // window is not built.
    Level Setup() override {
        Level l = ui::RegisterForm::Setup();
        if (l != Level::Benign) return l;
        // These are the tables this form reads beyond its own. If any of them fails to open, the
        // form cancels before a control exists.
        if (!AlsoOpen({&dictionary::ACFuncionarios(), &dictionary::Empresa(), &dictionary::Estados(),
                       &dictionary::Municipios()}))
            return Level::Cancel;
        ui::Window& w = window();
        w.Sheet(kSheet);
        w.Tab(kTab, kSheet, "Informações cadastrais");
        w.Add(kFotoRegiao, ui::ControlType::Region).Parent(kTab).Skip();  // clicked, never tabbed to: the form opens on the code
        w.Add(kFoto, ui::ControlType::Image).Parent(kTab);
        // Prompt and Tipped parent every control to kTab; a control added without them would sit
        // outside the tab.
        Prompt(kPCodigo, "0&1-Código:");
        Tipped(w.Entry(kCodigo, ui::Use(rec_.CODIGO), "@n13"), "Código do Responsável.");
        Prompt(kPNome, "Nome:");
        Tipped(w.Entry(kNome, ui::Use(rec_.Nome), "@s40"), "Nome do Responsável.");
        Prompt(kPEndereco, "0&2-Endereco:");
        Tipped(w.Entry(kEndereco, ui::Use(rec_.ENDERECO), "@s40"),
              "Endereço onde está situado o responsável da empresa.");
        Prompt(kPNumero, "Número:");
        Tipped(w.Entry(kNumero, ui::Use(rec_.NUMERO), "@n6"),
              "Número do Endereço onde está situado o responsável da Empresa.");
        Prompt(kPComplemento, "Complemento:");
        Tipped(w.Entry(kComplemento, ui::Use(rec_.COMPLEMENTO), "@s25"),
              "Complemento do Endereço do responsável da Empresa.");
        Prompt(kPBairro, "Bairro:");
        Tipped(w.Entry(kBairro, ui::Use(rec_.BAIRRO), "@s25"),
              "Bairro onde está situado o responsável da Empresa.");
        Prompt(kPUf, "Estado:");
        Tipped(w.Combo(kUf, ui::UseKeyIn(rec_.UF, "@k^^k")).Picture("@k^^k"),
              "Estado do responsável - CTRL Setas Movimenta.");
        // These two columns match the rows LoadStates builds: the state code, then its
        // description.
        w[kUf].Columns({{"UF", 16, 'L'}, {"Descrição", 80, 'L'}});
        Prompt(kPCidade, "Município:");
        Tipped(w.Combo(kCidade, ui::Use(rec_.CIDADE)).Picture("@s35"),
              "Município do responsável - CTRL Setas Movimenta.");
        // These columns match the rows LoadMunicipalities builds: the municipality name, then its
        // state in upper case.
        w[kCidade].Columns({{"Município", 104, 'L'}, {"Estado", 8, 'L'}});
        Prompt(kPCep, "CEP:");
        Tipped(w.Entry(kCep, rec_.CEP, "@p##.###-###p"),
              "Endereço Postal do Responsável da Empresa (CEP).");
        Prompt(kPDdd, "0&3-DDD:");
        Tipped(w.Entry(kDdd, rec_.DDD, "@p<<##p"), "DDD do responsável.");
        Prompt(kPTelefone, "Telefone:");
        Tipped(w.Entry(kTelefone, rec_.TELEFONE, "@p<###-####p"),
              "Nº do Telefone do responsável.");
        Prompt(kPRamal, "Ramal:");
        Tipped(w.Entry(kRamal, rec_.RAMAL, "@p<<##p"), "Ramal do Responsável.");
        Prompt(kPEmail, "Email:");
        Tipped(w.Entry(kEmail, ui::Use(rec_.EMAIL), "@s40"), "E-Mail do Responsável da Empresa.");
        // Each category yields a two-digit item, a plain decimal value and a display row. For code
        // 5 the item is "05", the value is "5" and the row is "05" | description.
        std::vector<std::string> items, values;
        std::vector<ui::Row> rows;
        for (const CategoriaFuncionario& c : CategoriasFuncionario()) {
            items.push_back(ui::FormatNumber("@n02", c.codigo));
            values.push_back(std::to_string(c.codigo));
            rows.push_back({{items.back()}, {c.descricao}});
        }
        Prompt(kPCategoria, "0&5-Categoria:");
        Tipped(w.DropList(kCategoria, ui::Use(rec_.CATEGORIA), items, values).Picture("@n02").ItemRows(rows),
              "Categoria do Responsável - CTRL Setas Movimenta.");
        w[kCategoria].Columns({{"Código", 20, 'L'}, {"Descrição", 200, 'L'}});
        // This is blank until ShowCategory writes the description of rec_.CATEGORIA into it.
        w.String(kCategoriaDescricao, "").Parent(kTab).Picture("@s140");
        Prompt(kPAdmissao, "0&6-Admissão....:");
        Tipped(w.Entry(kAdmissao, rec_.ADMISSAO, "@D06b"),
              "Data de Admissão do responsável da Empresa.");
        Prompt(kPDemissao, "Demissão...:");
        Tipped(w.Entry(kDemissao, rec_.DEMISSAO, "@D06B"),
              "Data de Demissão do responsável da Empresa.");
        Prompt(kPFuncao, "0&7-Função:");
        // The function is bound to funcao_, not to a record field. It reaches storage only through
        // the history write in OnCompleted.
        Tipped(w.Entry(kFuncao, ui::Use(funcao_), "@s40"), "Função exercida pelo responsável.");
        Prompt(kPRg, "0&8-RG................:");
        Tipped(w.Entry(kRg, ui::Use(rec_.RG), "@s15"),
              "Número do RG do responsável da Empresa.");
        Prompt(kPOrgao, "Orgão Emissor....:");
        Tipped(w.Entry(kOrgao, ui::Use(rec_.ORGAO), "@s10"), "Orgão Emissor.");
        Prompt(kPEmissaoRg, "Data emissão RG:");
        Tipped(w.Entry(kEmissaoRg, rec_.DATAEMISSAORG, "@d06b"),
              "Data de emissão do RG.");
        Prompt(kPCpf, "CPF....................:");
        Tipped(w.Entry(kCpf, rec_.CPF, "@p###.###.###-##p"),
              "Número do CPF do Responsável da Empresa.");
        Prompt(kPClasse, "Insc. Classe........:");
        Tipped(w.Entry(kClasse, ui::Use(rec_.INSCRICAOCLASSE), "@s10"),
              "Número da Inscrição do Orgão da Classe. CREA, OAB, CRC ....");
        Prompt(kPPis, "Pis/CI..................:");
        Tipped(w.Entry(kPis, UsePis(), "@p###.#####.##.#p"),
              "Número do PIS do Responsável/Inscrição INSS do Responsável.");
        // The working company, read on a cursor of its own: on the company form's thread the
        // thread's Empresa buffer is the record being edited.
        periodo_ = shell::PeriodoDeTrabalho();
        // A copy of the period's company is shown read-only in the company entry.
        empresaCodigo_ = periodo_.empresa;
        const shell::DadosEmpresa empresa = shell::LeEmpresa(empresaCodigo_);
        empresaRazao_ = text::to_utf8(text::clip(empresa.razao));
        // The thread's last error is set to this read's error before the warning is raised, as
        // failure() does for the lists below.
        if (empresa.ilegivel) {
            // A blank name, the register's file named.
            data::last_error() = empresa.erro;
            data::AvisoDeLeituraQueFalhou(ui::ThreadFile(dictionary::Empresa()));
        }
        w.Prompt(kPEmpresa, "Empresa:").Parent(kTab);
        w.Entry(kEmpresaCodigo, ui::Use(empresaCodigo_), "@n6").Parent(kTab).ReadOnly();
        w.Entry(kEmpresaRazao, ui::Use(empresaRazao_), "@s40").Parent(kTab).ReadOnly();
        w.Prompt(kPResponsavel, "Responsável:").Parent(kTab);
        // These read-only echoes use the same record fields as kCodigo and kNome.
        w.Entry(kResponsavelCodigo, ui::Use(rec_.CODIGO), "@n13").Parent(kTab).ReadOnly();
        w.Entry(kResponsavelNome, ui::Use(rec_.Nome), "@s40").Parent(kTab).ReadOnly();
        w.Button(kOk, "&Grava");
        w.Button(kCancel, "&Cancela");
        w.Button(kHelp, "&Ajuda");
        w.SetDefaultButton(kOk);
        SetOkButton(kOk);
        SetCancelButton(kCancel);
        // kFuncao is not in this list, since its value lives outside the record.
        LinkHistory({kCodigo, kNome, kEndereco, kNumero, kComplemento, kBairro, kUf, kCidade, kCep, kDdd, kTelefone,
                     kRamal, kEmail, kCategoria, kAdmissao, kDemissao, kRg, kOrgao, kEmissaoRg, kCpf, kClasse, kPis});
        // The code can be typed only on insert; on change and delete it stays as read.
        EnabledOnlyOnInsert({kCodigo});
        OkOnDelete({"&Exclui", "Exclui", "Exclui a Empresa exibida na janela"});
        CancelOnDelete({"&Cancela", "Cancela", "Cancela exclusão da Empresa exibida na janela"});
        ReadOnlyOnDelete();
        ExcludeFromNavigation({kOk, kCancel, kHelp});
        // Clicking the picture region opens the file chooser.
        OnButton(kFotoRegiao, [this] { return ChoosePhoto(); });
        return Level::Benign;
    }

    Level OnWindowOpened() override {
        Level l = ui::RegisterForm::OnWindowOpened();
        // An insert starts on category 11, set before ShowCategory so that its description shows
        // at once.
        if (request() == Request::Insert) rec_.CATEGORIA = 11;
        // These fields have no control on this form. A zero in any of them becomes 1; other values
        // are kept.
        for (std::uint8_t* f : {&rec_.ESTADOCIVIL, &rec_.SEXO, &rec_.GRAUINSTRUCAO, &rec_.RACA})
            if (*f == 0) *f = 1;
        ShowCategory();
        // States load before municipalities because the municipality list is filtered by rec_.UF.
        LoadStates();
        LoadMunicipalities();
        std::string funcao;
        HistoricoLido lido;
        lido.texto = &funcao;
        switch (LeHistoricoFuncionario(periodo_, rec_.CODIGO, kTipoFuncao, periodo_.Inicio(), lido)) {
            case data::Lookup::found: funcao_ = text::to_utf8(funcao); break;
            // With no history entry, funcao_ stays empty and the entry shows blank.
            case data::Lookup::absent: break;
            case data::Lookup::failed:
                // The function in force cannot be read: it shows blank, told naming the file, and
                // cannot be typed, so no function is written over one that may stand.
                data::AvisoDeLeituraQueFalhou(data::dictionary::file(dictionary::ACFuncionarios()));
                funcaoIlegivel_ = true;
                window()[kFuncao].Disable();
                break;
        }
        // The picture is requested only when a file name is stored.
        if (!std::string_view(rec_.FOTO.clipped()).empty()) ShowPhoto();
        window().Display();
        return l;
    }

    Level OnAccepted(int feq) override {
        ui::Window& w = window();
        if (feq == kCategoria) {
            // An unknown category code keeps the focus on the drop list, and the description is
            // not refreshed.
            if (!CategoriaPorCodigo(rec_.CATEGORIA)) return Cycle(kCategoria);
            ShowCategory();
        }
        // The PIS goes to ConsistePIS as 11 zero-padded digits, for example 1234 becomes
        // "00000001234". A failed check keeps the focus on the entry.
        if (feq == kPis && !shell::ConsistePIS(ui::FormatNumber("@n011", rec_.PIS.value().to_integer()))) return Cycle(kPis);
        Level l = ui::RegisterForm::OnAccepted(feq);
        // Once the base form has handled the event, or the window is closing, none of the list or
        // CPF checks run.
        if (l == ui::kHandled || w.closing()) return l;
        // userTyped is false during the accept-all pass and in view or delete mode. In those cases
        // a value missing from a list opens no add form.
        const bool userTyped = !w.acceptAll && request() != Request::View && request() != Request::Delete;
        // A value that a short list lacks may be registered all the same: told again naming the
        // file, none is added.
        if (feq == kUf) {
            // A typed state that is not in the list is refused when the list was read short.
            // Otherwise it goes to the state form, and a cancelled insert keeps the focus here.
            if (userTyped && !HasItem(kUf, std::string(rec_.UF.clipped())) &&
                (estadosIlegiveis_.Recusa() || !AddState()))
                return Cycle(kUf);
            // Every accepted state reloads the municipalities, so the list follows the new state.
            LoadMunicipalities();
        }
        if (feq == kCidade && userTyped && !HasItem(kCidade, std::string(rec_.CIDADE.clipped())) &&
            (municipiosIlegiveis_.Recusa() || !AddMunicipality()))
            return Cycle(kCidade);
        // A blank CPF is accepted unchecked. A filled one is checked first and then left-padded to
        // 11 digits, for example "1234567890" becomes "01234567890".
        if (feq == kCpf && !std::string_view(rec_.CPF.clipped()).empty()) {
            if (!shell::ConsisteCPF(rec_.CPF.clipped())) return Cycle(kCpf);
            std::string digits(rec_.CPF.clipped());
            if (digits.size() < 11) digits.insert(0, 11 - digits.size(), '0');
            rec_.CPF = digits;
        }
        return l;
    }

    Level OnCompleted() override {
        // The base completion runs first, so response() already tells whether the record was
        // stored.
        Level l = ui::RegisterForm::OnCompleted();
        // The function is history of the stored person: only after a completed insert or change.
        if (response() == Response::Completed && (request() == Request::Insert || request() == Request::Change) &&
            !funcaoIlegivel_)
        {
            HistoricoNovo novo;
            // The entry text is converted from UTF-8 back to the record encoding before it is
            // written.
            novo.texto = text::from_utf8(funcao_);
            GravaHistoricoFuncionario(periodo_, rec_.CODIGO, kTipoFuncao, periodo_.Inicio(), novo);
        }
        return l;
    }

    // 1: the state form, 2: the municipality form; view mode adds nothing.
    Response CallProcedure(int number, Request r) override {
        // In view mode, Cancelled makes AddState and AddMunicipality return false, so nothing is
        // added.
        if (request() == Request::View) return Response::Cancelled;
        // Number 1 calls the state form; any other number calls the municipality form.
        return context().Call(number == 1 ? "UEstados" : "UMunicipios", r);
    }

private:
    void Prompt(int feq, const char* prompt) { window().Prompt(feq, prompt).Parent(kTab); }
    static void Tipped(ui::Control& c, const char* tip) { c.Parent(kTab).Tip(tip); }

    // The getter shows PIS through the picture. The setter accepts only 0 to 99999999999, that is
    // 11 digits; out of range or unparsable input returns false and leaves rec_.PIS unchanged.
    ui::UsePtr UsePis() {
        const std::string pic = "@p###.#####.##.#p";
        return ui::UseFn([this, pic] { return ui::FormatNumber(pic, rec_.PIS.value().to_integer()); },
                         [this, pic](const std::string& s) {
                             long long n = 0;
                             if (!ui::ParseNumber(pic, s, 0, 99999999999LL, n)) return false;
                             rec_.PIS = Decimal(n);
                             return true;
                         });
    }

    // kHandled stops the base form from going on, and the focus returns to the field that failed.
    Level Cycle(int feq) {
        window().Select(feq);
        return ui::kHandled;
    }

    // A code not found among the categories shows an empty description.
    void ShowCategory() {
        const CategoriaFuncionario* c = CategoriaPorCodigo(rec_.CATEGORIA);
        window()[kCategoriaDescricao].Text(c ? c->descricao : std::string());
    }

    bool HasItem(int combo, const std::string& value) {
        // A blank value counts as present, so an empty state or municipality is never refused.
        if (value.empty()) return true;
        for (const std::string& i : window()[combo].items())
            if (text::compare_nocase(text::from_utf8(i), value) == 0) return true;
        return false;
    }

    // The states' list. A read that fails leaves it short: told naming the file (once while it
    // stays short), it holds the states read before.
    void LoadStates() {
        std::vector<std::string> items;
        std::vector<ui::Row> rows;
        auto& e = estados_.rec<EstadosRec>();
        // The cleared record makes set start at the first state in code order.
        estados_.clear_record();
        const data::Result posto = estados_.set(dictionary::keys::EST_KEY_SIGLA);
        data::ReadOn lendo(estados_);
        // If positioning failed, the loop reads nothing and the list comes out empty.
        while (posto.ok() && lendo.next()) {
            items.push_back(text::to_utf8(e.UF.clipped()));
            rows.push_back({{items.back()}, {text::to_utf8(e.DESC.clipped())}});
        }
        if (!posto.ok() || lendo.failed()) {
            (void)lendo.failure();  // the thread's last error names the file
            estadosIlegiveis_.AvisaUmaVez(estados_);
        } else {
            // When a full read succeeds the short state is forgotten, so a later failure warns
            // again.
            estadosIlegiveis_.Esquece();
        }
        window()[kUf].Items(items).ItemRows(std::move(rows));
    }

    void LoadMunicipalities() {
        std::vector<std::string> items;
        std::vector<ui::Row> rows;
        auto& m = municipios_.rec<MunicipiosRec>();
        const std::string uf(rec_.UF.clipped());
        bool curta = false;
        // With no state chosen the list is empty, and this counts as a complete read, not a short
        // one.
        if (!uf.empty()) {
            municipios_.clear_record();
            m.ESTADO = uf;
            // Reading starts at the chosen state's first municipality in state-and-name order and
            // stops at the first record of another state, compared ignoring case.
            const data::Result posto = municipios_.set_at(dictionary::keys::MUN_KEY_ESTADONOME);
            data::ReadOn lendo(municipios_);
            while (posto.ok() && lendo.next() && text::compare_nocase(m.ESTADO.clipped(), uf) == 0) {
                items.push_back(text::to_utf8(m.NOME.clipped()));
                rows.push_back({{items.back()}, {text::to_utf8(text::upper(m.ESTADO.clipped()))}});
            }
            curta = !posto.ok() || lendo.failed();
            if (curta) (void)lendo.failure();  // the thread's last error names the file
        }
        if (curta) municipiosIlegiveis_.AvisaUmaVez(municipios_);
        else municipiosIlegiveis_.Esquece();
        window()[kCidade].Items(items).ItemRows(std::move(rows));
    }

    // A state the list lacks: the state form adds it; the new state is the person's.
    bool AddState() {
        // Only a completed insert counts. The new state's code is then taken from the shared
        // Estados buffer and the list is reloaded to show it.
        if (CallProcedure(1, Request::Insert) != Response::Completed) return false;
        rec_.UF = estados_.rec<EstadosRec>().UF.clipped();
        LoadStates();
        window().Display();
        return true;
    }

    bool AddMunicipality() {
        if (CallProcedure(2, Request::Insert) != Response::Completed) return false;
        // The municipality name comes from the shared Municipios buffer. The reload still filters
        // by the person's state in rec_.UF.
        rec_.CIDADE = municipios_.rec<MunicipiosRec>().NOME.clipped();
        LoadMunicipalities();
        window().Display();
        return true;
    }

    // The picture box gets the file as the front end can open it, or nothing when it is missing.
    void ShowPhoto() { window()[kFoto].Text(shell::ArquivoImagem(rec_.FOTO.clipped(), shell::PastaImagens())); }

    Level ChoosePhoto() {
        // In view and delete mode a click on the picture region changes nothing.
        if (request() == Request::View || request() == Request::Delete) return Level::Benign;
        const std::string pictures = shell::PastaImagens();
        ui::FileRequest fr;
        fr.title = "Escolha um Arquivo";
        fr.filter = "Imagens | *.bmp;*.gif;*.jpg;*.wmf;*.ico;*.pcx";
        fr.folder = files::resolve(pictures).string();
        // The chooser opens on the current picture, resolved against the pictures folder.
        fr.initial = shell::ArquivoImagem(rec_.FOTO.clipped(), pictures);
        auto chosen = ui::ChooseFile(fr);
        // A cancelled chooser keeps the stored name and returns the focus to the region.
        if (!chosen) return Cycle(kFotoRegiao);
        // No name comes back when the chosen file's name would not fit FOTO's capacity. The user
        // is told, and the field keeps its old value.
        const std::optional<std::string> name = shell::NomeParaGravar(*chosen, pictures, rec_.FOTO.capacity);
        if (!name) {
            ui::Message("O nome do arquivo não cabe no cadastro: " + *chosen, "Atenção", ui::Icon::Exclamation);
            return Cycle(kFotoRegiao);
        }
        rec_.FOTO = *name;
        ShowPhoto();
        return Level::Benign;
    }

    // This is the form file's record buffer. Every field control writes straight into it.
    FuncionariosRec& rec_;
    // These are the thread's Estados and Municipios files, read by the combo loaders and filled by
    // the add forms.
    data::FileManager& estados_;
    data::FileManager& municipios_;
    shell::EmpresaPeriodo periodo_;  // the window's company and month, taken when it opens
    // This code is only shown on screen. The history calls use periodo_.
    std::uint32_t empresaCodigo_ = 0;
    std::string empresaRazao_;  // UTF-8
    std::string funcao_;  // the function, UTF-8 as the entry shows it
    bool funcaoIlegivel_ = false;  // the function in force could not be read: none is written
    LeituraIlegivel estadosIlegiveis_, municipiosIlegiveis_;  // a list a read left short
};

}  // namespace

// The form runs until its window closes, then the temporary object is destroyed.
void RunFuncionariosForm(ProcContext& ctx) { FuncionariosForm(ctx).Execute(); }

}  // namespace vorel::registers
