// The working company and period each procedure thread holds: taken when the thread starts (from
// the thread that started it, or program-wide), answered by PeriodoDeTrabalho and by the company's
// and year's name variables on the thread, whatever is chosen program-wide meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "company_fixture.h"
#include "vorel/data/name_on_thread.h"
#include "vorel/dictionary/name_variables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/contexto_de_trabalho.h"
#include "vorel/shell/working_context.h"

using namespace vorel;
using namespace vorel::shell;
using namespace vorel::ui;

namespace {

class WorkingContextThread : public shell_test::CompanyTest {
protected:
    // Company `empresa` at `ano`/`mes` chosen program-wide, its files named as the selection does.
    void Escolhe(std::uint32_t empresa, int ano, int mes) {
        GLO_EMPRESA_CODIGO.Set(empresa);
        GLO_EMPRESA_RAZAO.Set("Empresa " + std::to_string(empresa));
        GLO_ANO.Set(ano);
        GLO_MES.Set(mes);
        dictionary::AplicaCaminhos(dictionary::CaminhosArquivosEmpresa(PastaRaiz.Get(), empresa, 0, 0));
        dictionary::AplicaCaminhos(dictionary::CaminhosArquivosAno(PastaRaiz.Get(), empresa, ano));
    }
    static std::string Produtos(std::uint32_t empresa) {
        return dictionary::CaminhosArquivosEmpresa(PastaRaiz.Get(), empresa, 0, 0).CaminhoProdutos;
    }
    static std::string Saidas(std::uint32_t empresa, int ano) {
        return dictionary::CaminhosArquivosAno(PastaRaiz.Get(), empresa, ano).CaminhoSaidaVorel;
    }
    struct Visto {
        EmpresaPeriodo periodo;
        std::string produtos, saidas, razao;
    };
    static Visto Ve() {
        return {PeriodoDeTrabalho(), data::NameOnThread(dictionary::CaminhoProdutos),
                data::NameOnThread(dictionary::CaminhoSaidaVorel), ContextoDeTrabalhoAtual().razao};
    }
    void WaitEnd(int thread) {
        driver->WaitUntil([&] { return rt->Finished(thread).has_value(); }, "the procedure's end");
    }
};

TEST_F(WorkingContextThread, AProcedureKeepsTheValueOfItsStartWhateverIsChosenMeanwhile) {
    // The two threads started from outside (as the main frame starts the menu's procedures) take
    // the program-wide value at their start; the one started by a procedure takes its starter's.
    Escolhe(1, 2016, 3);
    std::promise<void> trocada;
    std::shared_future<void> aposTroca = trocada.get_future().share();
    Visto janela, filha;
    int tFilha = 0;
    const int t = rt->Start("Janela", [&](ProcContext& ctx) {
        aposTroca.wait();
        janela = Ve();
        tFilha = ctx.runtime().Start("Filha", [&](ProcContext&) { filha = Ve(); });
    });
    Escolhe(2, 2015, 7);  // F2 and F3 elsewhere
    trocada.set_value();
    WaitEnd(t);
    WaitEnd(tFilha);
    Visto nova;
    WaitEnd(rt->Start("Nova", [&](ProcContext&) { nova = Ve(); }));

    const struct {
        const char* quem;
        const Visto& visto;
        EmpresaPeriodo periodo;
        std::string produtos, saidas, razao;
    } casos[] = {
        {"the window opened before", janela, {1, 2016, 3}, Produtos(1), Saidas(1, 2016), "Empresa 1"},
        {"the procedure it started", filha, {1, 2016, 3}, Produtos(1), Saidas(1, 2016), "Empresa 1"},
        {"a window opened after", nova, {2, 2015, 7}, Produtos(2), Saidas(2, 2015), "Empresa 2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.quem);
        EXPECT_EQ(c.visto.periodo, c.periodo);
        EXPECT_EQ(c.visto.produtos, c.produtos);
        EXPECT_EQ(c.visto.saidas, c.saidas);
        EXPECT_EQ(c.visto.razao, c.razao);
    }
    // Outside the procedures the program-wide value holds.
    EXPECT_EQ(data::NameOnThread(dictionary::CaminhoProdutos), Produtos(2));
    EXPECT_EQ(PeriodoDeTrabalho(), (EmpresaPeriodo{2, 2015, 7}));
}

TEST_F(WorkingContextThread, TheSelectionWindowsSetTheProgramValueAndTheirThreadsOwn) {
    Seed({{1, "Alfa"}, {2, "Beta"}});
    Escolhe(1, 2016, 3);
    std::atomic<bool> escolhida = false;
    Visto outra, depois;
    // A window open meanwhile keeps company 1; the one that asked for company 2 works on it.
    const int tOutra = rt->Start("Outra", [&](ProcContext& ctx) {
        while (!escolhida) (void)ctx.WaitEvent(std::chrono::milliseconds(20));  // idle, as a window waits
        outra = Ve();
    });
    const int t = rt->Start("Relatorio", [&](ProcContext& ctx) {
        ctx.Call("SelecionaEmpresa");
        depois = Ve();
    });
    int w = driver->TopWindow();
    driver->Type(driver->ByPrompt(w, "01 Código"), "2");
    driver->Press(driver->ByText(w, "&Seleciona"));
    WaitEnd(t);
    escolhida = true;
    WaitEnd(tOutra);
    EXPECT_EQ(depois.periodo, (EmpresaPeriodo{2, 2016, 3}));
    EXPECT_EQ(depois.produtos, Produtos(2));
    EXPECT_EQ(depois.saidas, Saidas(2, 2016));
    EXPECT_EQ(depois.razao, "Beta");
    EXPECT_EQ(GLO_EMPRESA_CODIGO.Get(), 2u);
    EXPECT_EQ(dictionary::CaminhoSaidaVorel.get(), Saidas(2, 2016));
    EXPECT_EQ(outra.periodo, (EmpresaPeriodo{1, 2016, 3}));
    EXPECT_EQ(outra.saidas, Saidas(1, 2016));
}

TEST_F(WorkingContextThread, AProcedureStartedWhileCompaniesAndYearsAreChosenTakesOneCompanysYear) {
    // One thread chooses company 1 and company 2 in turn (each with its own plan of products and
    // suppliers), another 2015 and 2016 in turn, while procedures start again and again: each takes
    // a code, a name, company files and year files that are all one company's, at one year.
    dictionary::EmpresaRec um, dois;
    um.Codigo = 1, um.RAZAOSOCIAL = "Alfa", um.TIPONBM = 1, um.TIPOFORNECEDOR = 1;
    dois.Codigo = 2, dois.RAZAOSOCIAL = "Beta", dois.TIPONBM = 2, dois.TIPOFORNECEDOR = 2;
    EscolhePeriodo(2016, 3);
    EscolheEmpresa(um);
    std::atomic<bool> fim = false;
    std::thread empresas([&] {
        for (int i = 0; !fim; ++i) EscolheEmpresa(i % 2 ? dois : um);
    });
    std::thread anos([&] {
        for (int i = 0; !fim; ++i) EscolhePeriodo(i % 2 ? 2015 : 2016, 3);
    });
    struct Tomado {
        EmpresaPeriodo periodo;
        std::string razao, produtos, forCli, saidas, maquinas;
        std::uint8_t tipoFornecedor = 0;
    };
    constexpr int kLote = 20, kLotes = 10;
    std::vector<Tomado> tomados(kLote * kLotes);
    for (int lote = 0; lote < kLotes; ++lote) {
        std::vector<int> threads;
        for (int i = lote * kLote; i < (lote + 1) * kLote; ++i)
            threads.push_back(rt->Start("Toma", [&tomados, i](ProcContext&) {
                const ContextoDeTrabalho c = ContextoDeTrabalhoAtual();
                tomados[i] = {c.periodo,
                              c.razao,
                              data::NameOnThread(dictionary::CaminhoProdutos),
                              data::NameOnThread(dictionary::CaminhoForCli),
                              data::NameOnThread(dictionary::CaminhoSaidaVorel),
                              data::NameOnThread(dictionary::CaminhoICMSEletronica),
                              c.tipoFornecedor};
            }));
        for (int t : threads) WaitEnd(t);
    }
    fim = true;
    empresas.join();
    anos.join();
    int misturados = 0;
    for (const Tomado& t : tomados) {
        const bool deDois = t.periodo.empresa == 2;
        const dictionary::CaminhosEmpresa e =
            dictionary::CaminhosArquivosEmpresa(PastaRaiz.Get(), t.periodo.empresa, deDois ? 2 : 1, deDois ? 2 : 1);
        const dictionary::CaminhosAno a = dictionary::CaminhosArquivosAno(PastaRaiz.Get(), t.periodo.empresa, t.periodo.ano);
        const bool inteiro = (t.periodo.empresa == 1 || deDois) && (t.periodo.ano == 2015 || t.periodo.ano == 2016) &&
                             t.razao == (deDois ? "Beta" : "Alfa") && t.tipoFornecedor == (deDois ? 2 : 1) &&
                             t.produtos == e.CaminhoProdutos && t.forCli == e.CaminhoForCli &&
                             t.saidas == a.CaminhoSaidaVorel && t.maquinas == a.CaminhoICMSEletronica;
        if (!inteiro && ++misturados <= 3)
            ADD_FAILURE() << "mixed: company " << t.periodo.empresa << " " << t.razao << " year " << t.periodo.ano
                          << " products " << t.produtos << " suppliers " << t.forCli << " exits " << t.saidas
                          << " machines " << t.maquinas;
    }
    EXPECT_EQ(misturados, 0) << "of " << tomados.size();
}

TEST_F(WorkingContextThread, AProcedureOfARuntimeBuiltWithoutTheHandOverRefusesToReadIt) {
    // Forgetting PassagemDoContexto in a runtime's options would let its procedures read the
    // program-wide company unseen; they are refused instead, and the main frame's following of the
    // program-wide value is asked for, never assumed.
    Escolhe(1, 2016, 3);
    Runtime semPassagem;
    std::atomic<int> recusas = 0;
    EmpresaPeriodo seguindo;
    const int t = semPassagem.Start("Esquecida", [&](ProcContext&) {
        try {
            (void)PeriodoDeTrabalho();
        } catch (const std::logic_error&) {
            ++recusas;
        }
        try {
            (void)ContextoDeTrabalhoAtual();
        } catch (const std::logic_error&) {
            ++recusas;
        }
        SegueContextoDoPrograma();
        seguindo = PeriodoDeTrabalho();
    });
    HeadlessDriver(semPassagem).WaitUntil([&] { return semPassagem.Finished(t).has_value(); }, "its end");
    EXPECT_EQ(recusas, 2);
    EXPECT_EQ(seguindo, (EmpresaPeriodo{1, 2016, 3}));
    EXPECT_EQ(PeriodoDeTrabalho(), (EmpresaPeriodo{1, 2016, 3}));  // no procedure thread: the program's
}

TEST_F(WorkingContextThread, ANameVariableHeldOnAThreadIsThatThreadsAlone) {
    data::NameVariable v("programa");
    std::string naThread, depoisDeSoltar;
    std::thread([&] {
        data::HoldNameOnThread(v, "propria");
        v.set("programa novo");
        naThread = data::NameOnThread(v);
        data::ReleaseNameOnThread(v);
        depoisDeSoltar = data::NameOnThread(v);
    }).join();
    EXPECT_EQ(naThread, "propria");
    EXPECT_EQ(depoisDeSoltar, "programa novo");
    EXPECT_EQ(data::NameOnThread(v), "programa novo");
}

}  // namespace
