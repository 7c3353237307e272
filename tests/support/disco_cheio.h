// A full disk for the writes of a test: while a `DiscoCheio` lives, no file of this process may grow
// past `bytes`, and a write past it fails with EFBIG (which the program says as "disco cheio")
// instead of raising SIGXFSZ. The limit and the signal's handling are put back when it goes.
//
//     { vorel::testing::DiscoCheio cheio(4096); r = Grava(...); }   // fails past 4 KB
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

namespace vorel::testing {

class DiscoCheio {
public:
    explicit DiscoCheio(rlim_t bytes) {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &antes_), 0);
        sinal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = antes_;
        limite.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    }
    ~DiscoCheio() {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, sinal_);
    }
    DiscoCheio(const DiscoCheio&) = delete;
    DiscoCheio& operator=(const DiscoCheio&) = delete;

private:
    rlimit antes_{};
    void (*sinal_)(int) = SIG_DFL;
};

}  // namespace vorel::testing
