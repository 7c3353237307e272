// "RelLayoutsM": the text form of the layout printout, for dot-matrix printers: a title block, the
// type's documentation and legend, then one row per field (name, description, kind, size, start),
// with continuation lines for long names and descriptions and a footer at each page's end, in the
// window "Imprimindo Layout" (its progress bar one step per field). The file is written through the
// run's own text file, shown in the text viewer (which prints it on demand), sent to the printer's
// port when the viewer closes, whether printed from it or not, and deleted.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>

#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/integration/layout_printout.h"
#include "vorel/shell/text_report.h"
#include "vorel/shell/text_viewer.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/runtime.h"
#include "vorel/ui/window.h"

namespace vorel::integration {

namespace {

constexpr std::size_t kLargura = 80;

std::string W(std::string_view utf8) { return text::from_utf8(utf8); }

std::string Codigo(const std::string& s) { return std::string(text::clip(s)); }

std::string Centro(const std::string& texto, std::size_t largura) {
    const std::string t(text::trim(texto));
    if (t.size() >= largura) return t.substr(0, largura);
    const std::size_t antes = (largura - t.size()) / 2;  // an odd blank goes to the right
    return std::string(antes, ' ') + t + std::string(largura - t.size() - antes, ' ');
}

// A number right-aligned in `largura` columns, or its digits whole when it needs more.
std::string Direita(int valor, std::size_t largura) {
    std::string n = std::to_string(valor);
    if (n.size() >= largura) return n;
    return std::string(largura - n.size(), ' ') + n;
}

std::string Pedaco(const std::string& s, std::size_t de, std::size_t n) {
    std::string out = de < s.size() ? s.substr(de, n) : std::string();
    out.resize(n, ' ');
    return out;
}

class Escritor {
public:
    Escritor(const shell::CodigosImpressoraRec& c, std::vector<std::string>& linhas) : c_(c), linhas_(linhas) {}
    void Linha(std::string l) {
        linhas_.push_back(std::move(l));
        ++contagem_;
    }
    int contagem() const { return contagem_; }
    void ZeraContagem() { contagem_ = 0; }
    void Rodape(bool ultima) {
        ++pagina_;
        linhas_.push_back(std::string(kLargura, '-') + Codigo(c_.CPI17));
        // Past page 99 the number takes blanks on its left: the line keeps its 136 columns.
        const std::string pagina = (pagina_ < 10 ? "0" : "") + std::to_string(pagina_);
        linhas_.push_back(std::string(125 - std::min<std::size_t>(125, pagina.size() - 2), ' ') + W("Página : ") + pagina);
        linhas_.push_back((ultima ? std::string() : Codigo(c_.CPI10)) + "\f");
    }

private:
    const shell::CodigosImpressoraRec& c_;
    std::vector<std::string>& linhas_;
    int contagem_ = 0;
    int pagina_ = 0;
};

}  // namespace

std::vector<std::string> LinhasRelLayoutsM(const DadosLayout& d, const shell::CodigosImpressoraRec& c,
                                           const std::function<void()>& campoEscrito) {
    std::vector<std::string> linhas;
    Escritor e(c, linhas);
    const int limite = c.NLINHAS - 2;
    const std::string lneg = Codigo(c.LNEG), dneg = Codigo(c.DNEG), cpi10 = Codigo(c.CPI10);
    if (d.existe) {
        const TextoLayout textos = TextosLayout(d.tipo);
        e.Linha(cpi10 + lneg + Centro(W("Layout de Integração com o Sistema"), kLargura) + dneg);
        e.Linha("");
        e.Linha(cpi10 + lneg + Centro(W(textos.titulo), kLargura) + dneg);
        e.Linha("");
        e.Linha(lneg + W("Descrição do Layout no Sistema : ") + dneg + std::string(text::clip(d.descricao)));
        e.Linha("");
        for (std::size_t i = 0; i < textos.paragrafos.size(); ++i) {
            if (i > 0) e.Linha("");
            const std::string p = W(text::clip(textos.paragrafos[i]));
            for (std::size_t de = 0; de < p.size(); de += kLargura) e.Linha(p.substr(de, kLargura));
        }
        e.Linha("Legenda:");
        e.Linha(W("O arquivo deverá ser gerado no formato TXT (ASCII), o nome do arquivo fica a"));
        e.Linha(W("critério do usuário."));
        e.Linha(lneg + "N" + dneg + W(" - Numérico: Todos os campos numéricos devem ser alinhados a direita e sem "));
        e.Linha("    pontos e virgulas.");
        e.Linha(lneg + "X" + dneg +
                W(" - Alfanumérico: Todos os campos alfanuméricos devem ser alinhados a esquerda."));
        e.Linha("");
        e.Linha(lneg + W("Campo                   Descrição do Campo                          T  Tam  Posi") + dneg);
        e.Linha(std::string(kLargura, '-'));
        for (const CampoImpresso& f : d.campos) {
            const std::string nome = W(NomeCampoImpressao(d.tipo, f.codigo, false));
            const std::string nomeLimpo(text::clip(nome)), desc(text::clip(f.descricao));
            // A size or start wider than its column (the field form takes six digits) prints whole,
            // the description's first line giving up the positions and going on in the next ones.
            const std::string tamanho = Direita(f.tamanho, 3), posicao = Direita(f.posicao, 4);
            const std::size_t primeira = 42 - (tamanho.size() - 3) - (posicao.size() - 4);
            e.Linha(Pedaco(nomeLimpo, 0, 24) + Pedaco(desc, 0, primeira) + "  " + Pedaco(f.tipo, 0, 1) + "  " + tamanho +
                    "  " + posicao);
            for (std::size_t de = 1; nomeLimpo.size() > de * 24 || desc.size() > primeira + (de - 1) * 42; ++de) {
                std::string l = Pedaco(nomeLimpo, de * 24, 24) + Pedaco(desc, primeira + (de - 1) * 42, 42);
                l.resize(text::clip(l).size());
                e.Linha(l);
            }
            if (e.contagem() >= limite) {
                e.Rodape(false);
                e.ZeraContagem();
            }
            if (campoEscrito) campoEscrito();
        }
    }
    do e.Linha(""); while (e.contagem() < limite);
    e.Rodape(true);
    return linhas;
}

data::Lookup LeDadosLayout(int tipo, int codigo, DadosLayout& d) {
    d = DadosLayout{};
    d.tipo = tipo;
    data::FileManager& lay = data::dictionary::file(dictionary::LayArquivos0());
    data::FileManager& campos = data::dictionary::file(dictionary::LayCampArquivos0());
    // A register that does not open, or a layout whose read fails, is warned (35, the file named)
    // and prints nothing: never the empty printout of a layout not stored.
    auto falhou = [](const data::FileManager& f) {
        data::AvisoDeLeituraQueFalhou(f);
        return data::Lookup::failed;
    };
    if (!lay.open().ok()) return falhou(lay);
    struct Fecha {
        data::FileManager& f;
        ~Fecha() { (void)f.close(); }
    } fechaLay{lay};
    auto& l = lay.rec<dictionary::LayArquivos0Rec>();
    lay.clear_record();
    l.Arquivo = static_cast<std::uint8_t>(tipo);
    l.Codigo = static_cast<std::uint8_t>(codigo);
    const int chave = dictionary::LayArquivos().key_index(dictionary::keys::LAY_Key_Codigo);
    switch (lay.get(chave)) {
        case data::Lookup::found: break;
        case data::Lookup::absent: return data::Lookup::absent;
        case data::Lookup::failed: return falhou(lay);
    }
    if (!campos.open().ok()) return falhou(campos);
    Fecha fechaCampos{campos};
    d.existe = true;
    d.camposDeTodos = campos.records();
    d.descricao = std::string(l.Descricao.clipped());
    auto& c = campos.rec<dictionary::LayCampArquivos0Rec>();
    campos.clear_record();
    c.Arquivo = l.Arquivo;
    c.Codigo = l.Codigo;
    const int porCodigo = dictionary::LayCampArquivos().key_index(dictionary::keys::CampArq_Key_Codigo);
    if (!campos.set_at(porCodigo).ok()) {
        data::AvisoDeLeituraQueFalhou(campos);
        return data::Lookup::found;  // the layout's header, no field read
    }
    data::ReadOn lendo(campos);
    while (lendo.next() && c.Arquivo == tipo && c.Codigo == codigo)
        d.campos.push_back(
            {c.CodigoCampo, std::string(c.DescCampo.clipped()), std::string(c.Tipo.clipped()), c.Tamanho, c.Posicao});
    // The printout shows the fields read, after the warning, as every report does.
    if (lendo.failed()) data::AvisoDeLeituraQueFalhou(campos);
    return data::Lookup::found;
}

namespace {

// The window "Imprimindo Layout" while the file is written: no caption and no buttons, a panel, the
// text twice in Courier New 16 bold (a white copy one unit up and left of the black one, as its
// shadow) and a progress bar below it, over the fields of every layout (so it seldom reaches its
// end), one step per field printed. It closes before the viewer opens.
class JanelaImprimindo {
public:
    enum : int { kPainel = 1, kSombra, kTexto, kBarra };
    static constexpr long kBranco = 0xFFFFFF, kPreto = 0x000000;

    explicit JanelaImprimindo(ui::ProcContext& ctx) : w_(ctx, "") {
        w_.SetCaptionBar(false);
        w_.Add(kPainel, ui::ControlType::Panel).At(0, 0, 170, 52);
        w_.String(kSombra, "Imprimindo Layout").At(19, 7, 140, 14).Font("Courier New", 16).FontWeight(700).Colour(kBranco);
        w_.String(kTexto, "Imprimindo Layout").At(20, 8, 140, 14).Font("Courier New", 16).FontWeight(700).Colour(kPreto);
        w_.Progress(kBarra).At(20, 30, 130, 10).Range(0, 0).Progress(0);
        w_.Open();
        Mostra(true);
    }
    ~JanelaImprimindo() { w_.Close(); }
    JanelaImprimindo(const JanelaImprimindo&) = delete;
    JanelaImprimindo& operator=(const JanelaImprimindo&) = delete;

    void Faixa(std::int64_t campos) {
        const std::int64_t n = std::clamp<std::int64_t>(campos, 0, std::numeric_limits<int>::max());  // -1: not counted
        w_[kBarra].Range(0, static_cast<int>(n)).Progress(0);
        Mostra(true);
    }
    void Avanca() {
        w_[kBarra].Progress(++feitos_);
        Mostra(false);
    }
    void Fim() { Mostra(true); }

private:
    // What changed goes out at most every 50 ms (and at the start and the end); the window takes no
    // input, so what the user does on it is let go.
    void Mostra(bool agora) {
        const auto t = std::chrono::steady_clock::now();
        if (!agora && t - visto_ < std::chrono::milliseconds(50)) return;
        visto_ = t;
        for (ui::Event e; (e = w_.Poll()).code != ui::event::None;) {
        }
    }
    ui::Window w_;
    int feitos_ = 0;
    std::chrono::steady_clock::time_point visto_{};
};

}  // namespace

void RelLayoutsM(ui::ProcContext& ctx, int tipo, int codigo) {
    shell::ArquivoTexto arquivo(shell::CodigosImpressora.Get());
    if (report::Outcome o = arquivo.AbreTemporario(); !o.ok()) {
        ui::Message(o.error, "Atenção!!!", ui::Icon::Exclamation);
        return;
    }
    {
        JanelaImprimindo janela(ctx);
        DadosLayout dados;
        if (LeDadosLayout(tipo, codigo, dados) == data::Lookup::failed) {  // warned, the file named
            arquivo.Apaga();
            return;
        }
        janela.Faixa(dados.camposDeTodos);
        for (const std::string& linha : LinhasRelLayoutsM(dados, arquivo.codigos(), [&janela] { janela.Avanca(); })) {
            if (report::Outcome o = arquivo.GravaLinhaTexto(linha); !o.ok()) {
                ui::Message(o.error, "Atenção!!!", ui::Icon::Exclamation);
                arquivo.Apaga();
                return;
            }
        }
        janela.Fim();
    }
    // Shown, then sent to the printer's port when the viewer closes, printed from it or not.
    (void)shell::EncerraVisualizaEImprime(ctx, arquivo, "RelLayoutsM.txt");
}

}  // namespace vorel::integration
