// The movements' test fixture: the registers' fixture with a working company (company 1, year
// 2016, period March 2016, a logged-in user) and the movement procedures added by name beside the
// register procedures the movement windows look up. "VerificaUsuario" (a shell window) answers
// without a window: `UserConfirms("ANA")` makes ANA identify himself, `UserConfirms("")` cancels.
// `SeedWithADamagedMiddlePage` writes a table of many records and spoils the middle page of them,
// naming a record that can no longer be read.
#pragma once

#include "company_fixture.h"
#include "pagina_danificada.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/movements/procedures.h"
#include "vorel/ui/runtime.h"

namespace vorel::movements::testing {

using registers::testing::Rows;

struct MovementFixture : registers::testing::CompanyFixture {
    std::shared_ptr<std::string> confirmingUser = std::make_shared<std::string>();

    void SetUp() override {
        CompanyFixture::SetUp();
        AddMovementProcedures();
        ui::ProcedureRegistry::Add("VerificaUsuario", [user = confirmingUser](ui::ProcContext& c) {
            if (user->empty()) {
                c.response = ui::Response::Cancelled;
                return;
            }
            data::dictionary::file(dictionary::Senhas()).rec<dictionary::SenhasRec>().NOME = *user;
            c.response = ui::Response::Completed;
        });
    }

    void UserConfirms(std::string user) { *confirmingUser = std::move(user); }

    // The texts of the message boxes that come up now, one after another, each answered with its
    // first button.
    std::vector<std::string> AnswerAll() {
        std::vector<std::string> texts;
        while (ui->HasMessageBox()) {
            texts.push_back(ui->PendingMessageBox().text);
            ui->Answer(1);
        }
        return texts;
    }

    // The path of the working company's file of `table`, as the user sees it.
    static std::string FileShown(const data::TableDesc& table) {
        std::string nome;
        std::thread([&] { nome = data::FileManager(table).file_name(); }).join();
        return text::to_utf8(files::to_display_path(nome));
    }
    static std::filesystem::path FileOf(const data::TableDesc& table) {
        std::string nome;
        std::thread([&] { nome = data::FileManager(table).file_name(); }).join();
        return files::resolve(nome);
    }

    // Seeds `count` records of `table` (the i-th as `fill` writes it) and damages the middle page
    // of them: the first i whose record a read by `key` can no longer read (-1: none).
    template <class Rec>
    int SeedWithADamagedMiddlePage(const data::TableDesc& table, data::KeyName key, int count,
                                   const std::function<void(Rec&, int)>& fill) {
        std::thread([&] {  // in one transaction: many records, written at once
            data::FileManager fm(table);
            ASSERT_EQ(fm.open(), data::kNoError);
            {
                data::Transaction tx({&fm});
                ASSERT_EQ(tx.status(), data::kNoError);
                for (int i = 0; i < count; ++i) {
                    fm.clear_record();
                    fill(fm.rec<Rec>(), i);
                    ASSERT_EQ(fm.add(), data::kNoError) << "record " << i;
                }
                ASSERT_EQ(tx.commit(), data::kNoError);
            }
            (void)fm.close();
        }).join();
        if (vorel::testing::DanificaPaginaDoMeio(FileOf(table)) == 0) return -1;
        int ilegivel = -1;
        std::thread([&] {
            data::FileManager fm(table);
            ASSERT_EQ(fm.open(), data::kNoError);
            for (int i = 0; i < count && ilegivel < 0; ++i) {
                fm.clear_record();
                fill(fm.rec<Rec>(), i);
                if (fm.get(key) == data::Lookup::failed) ilegivel = i;
            }
            (void)fm.close();
        }).join();
        return ilegivel;
    }

    // Closes a month as the shell's closing windows do: its record with company 0.
    void SeedClosedMonth(int year, int month) {
        Seed<dictionary::FechamentoEscritaRec>(dictionary::FechamentoEscrita(), 1,
            [&](dictionary::FechamentoEscritaRec& r, int) { r.MESANO = date::make(year, month, 1); });
    }
};

}  // namespace vorel::movements::testing
