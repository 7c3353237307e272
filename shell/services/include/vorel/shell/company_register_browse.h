// The browse of a register kept per company (products, suppliers and customers, cash registers,
// and every later list of a company's records): a `ui::RegisterBrowse` that asks for the working
// company (`GaranteEmpresa`) before its table opens, so the table's name points into that
// company's folder; with no company chosen the window does not open. The working company and
// month then are the browse's own (`periodo()`): what its buttons run takes them, whatever the
// clerk chooses meanwhile; its window and its forms name that company and month after their
// captions while they are not the working ones (the company alone for a register that says
// `SoDaEmpresa()`).
//
//     class ProdutosBrowse : public shell::CompanyRegisterBrowse {
//         ProdutosBrowse(ProcContext& c) : CompanyRegisterBrowse(c, "Produtos", "Cadastro de Produtos", Produtos(), "UProdutos") {}
//         Level Build(ui::Window& w) override { ...window, columns, search tabs...; return Level::Benign; }
//     };
#pragma once

#include "vorel/shell/working_context.h"
#include "vorel/ui/register_window.h"

namespace vorel::shell {

class CompanyRegisterBrowse : public ui::RegisterBrowse {
public:
    using ui::RegisterBrowse::RegisterBrowse;

protected:
    bool BeforeTables() override {
        if (!GaranteEmpresa(context())) return false;
        if (soDaEmpresa_) JanelasSoDaEmpresa(context());
        periodo_ = PeriodoDeTrabalho();
        return true;
    }
    // The working company and month when the browse opened.
    const EmpresaPeriodo& periodo() const { return periodo_; }
    // A register whose records are the company's whatever the month (products, suppliers): its
    // windows name the company alone while it is not the working one (set in the constructor).
    void SoDaEmpresa() { soDaEmpresa_ = true; }

private:
    EmpresaPeriodo periodo_;
    bool soDaEmpresa_ = false;
};

}  // namespace vorel::shell
