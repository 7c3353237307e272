// The browse of a register kept per company (products, suppliers and customers, cash registers,
// and every later list of a company's records): a `ui::RegisterBrowse` that asks for the working
// company (`GaranteEmpresa`) before its table opens, so the table's name points into that
// company's folder; with no company chosen the window does not open. The working company and
// month then are the browse's own (`periodo()`): what its buttons run takes them, whatever the
// clerk chooses meanwhile.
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
        periodo_ = PeriodoDeTrabalho();
        return true;
    }
    // The working company and month when the browse opened.
    const EmpresaPeriodo& periodo() const { return periodo_; }

private:
    EmpresaPeriodo periodo_;
};

}  // namespace vorel::shell
