// The Qt application that a page report's text form and the problem list's preview measure their
// fonts with: made for the test when none exists, and let go after it.
//
//     void SetUp() override { aplicacao.Garante(); ... }
//     void TearDown() override { ...; aplicacao.Solta(); }
#pragma once

#include <QGuiApplication>

#include <optional>

namespace vorel::janela_propria {

class AplicacaoQt {
public:
    void Garante() {
        if (QGuiApplication::instance() == nullptr) app_.emplace(argc_, argv_);
    }
    void Solta() { app_.reset(); }

private:
    int argc_ = 1;
    char nome_[21] = "janela_propria_tests";
    char* argv_[2] = {nome_, nullptr};
    std::optional<QGuiApplication> app_;
};

}  // namespace vorel::janela_propria
