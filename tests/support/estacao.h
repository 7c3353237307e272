// A workstation of an office, for the tests of runs on several machines at once: a child process on
// the test's data root with settings and state folders of its own (its own WIN.INI, hence its own
// temporary-name counters), as the machines of an office that share one data root.
//
// `Estacao` forks; the child runs `corre(passo)` on a thread of its own with its table dictionary and
// calls `passo()` wherever the test must hold it: the child says it got there and waits. The parent
// waits for that with `Chegou()` and lets it go on with `Segue()`; `Termina()` lets it run to its end
// (every later `passo()` passes at once) and gives its exit code, `corre`'s result.
//
//     Estacao e(dir, 2, [](const Estacao::Passo& passo) { Prepara(); passo(); return Calcula() ? 0 : 3; });
//     ASSERT_TRUE(e.Chegou());          // prepared, waiting
//     ... what the other machines do meanwhile ...
//     EXPECT_EQ(e.Termina(), 0);
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "vorel/data/state_folder.h"
#include "vorel/dictionary/tables.h"

namespace vorel::testing {

class Estacao {
public:
    using Passo = std::function<void()>;

    // Workstation `numero`: its folders are `dir`/estacao<numero>/settings and /state.
    Estacao(const std::filesystem::path& dir, int numero, const std::function<int(const Passo&)>& corre) {
        int ida[2], volta[2];
        EXPECT_EQ(pipe(ida), 0);
        EXPECT_EQ(pipe(volta), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(ida[0]);
            close(volta[1]);
            ::signal(SIGPIPE, SIG_IGN);  // a parent that stopped listening lets every step pass
            const std::filesystem::path casa = dir / ("estacao" + std::to_string(numero));
            std::error_code ec;
            std::filesystem::create_directories(casa / "settings", ec);
            std::filesystem::create_directories(casa / "state", ec);
            ::setenv("VOREL_SETTINGS_DIR", (casa / "settings").c_str(), 1);
            ::setenv("VOREL_STATE_DIR", (casa / "state").c_str(), 1);
            data::set_state_folder(casa / "state");
            int codigo = 5;
            std::thread([&] {
                dictionary::InitDictionary();
                codigo = corre([&] {
                    char c = 1;
                    if (write(ida[1], &c, 1) == 1) (void)read(volta[0], &c, 1);  // end of file: go on
                });
                dictionary::TeardownDictionary();
            }).join();
            _exit(codigo);
        }
        close(ida[1]);
        close(volta[0]);
        chegou_ = ida[0];
        segue_ = volta[1];
    }
    ~Estacao() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            (void)Espera();
        }
    }
    Estacao(const Estacao&) = delete;
    Estacao& operator=(const Estacao&) = delete;

    // Waits until the child reaches its next step; false when it ended instead.
    bool Chegou() {
        char c = 0;
        return chegou_ >= 0 && read(chegou_, &c, 1) == 1;
    }
    void Segue() {
        char c = 1;
        EXPECT_EQ(write(segue_, &c, 1), 1);
    }
    // Lets the child run to its end; its exit code (-1 when killed).
    int Termina() {
        Fecha();
        return Espera();
    }
    // Kills the child where it stands.
    void Mata() {
        kill(pid_, SIGKILL);
        (void)Espera();
    }

private:
    void Fecha() {
        for (int* fd : {&chegou_, &segue_})
            if (*fd >= 0) close(std::exchange(*fd, -1));
    }
    int Espera() {
        Fecha();
        int status = 0;
        if (pid_ <= 0 || waitpid(std::exchange(pid_, -1), &status, 0) < 0) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t pid_ = -1;
    int chegou_ = -1, segue_ = -1;
};

}  // namespace vorel::testing
