// The registers' test fixture: a data root in a temporary folder with the shared tables named
// under it, a runtime whose threads get the table dictionary, the register procedures added by
// name, message boxes for the table engine's questions, and the headless driver as the user.
// `Seed` writes records straight into a table on a thread of its own; `SeedWithADamagedMiddlePage`
// writes many and spoils the middle page of them, naming a record that can no longer be read.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data_root.h"
#include "pagina_danificada.h"
#include "table_seed.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/folders.h"
#include "vorel/dictionary/tables.h"
#include "vorel/registers/procedures.h"
#include "vorel/ui/headless.h"
#include "vorel/ui/record_access.h"

namespace vorel::registers::testing {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

struct RegisterFixture : ::testing::Test, vorel::testing::DataRoot, vorel::testing::HeadlessUser,
                         vorel::testing::TableSeed {
    void SetUp() override {
        CreateDataRoot("vorel-registers");
        AddRegisterProcedures();
        StartUser();
    }
    void TearDown() override {
        StopUser();
        RemoveDataRoot();
    }

    // Every record of a table in the order of a key, as `show(rec)` makes it.
    template <class Rec>
    std::vector<std::string> Read(const data::TableDesc& table, data::KeyName key,
                                  const std::function<std::string(const Rec&)>& show) {
        std::vector<std::string> out;
        std::thread([&] {
            data::FileManager fm(table);
            ASSERT_EQ(fm.open(), data::kNoError);
            fm.clear_record();
            (void)fm.set(table.key_index(key));
            while (fm.next().ok()) out.push_back(show(fm.rec<Rec>()));
            (void)fm.close();
        }).join();
        return out;
    }
    // The file of `table` at its name variable, as the user sees its path and on disk.
    static std::string FileShown(const data::TableDesc& table) {
        std::string nome;
        std::thread([&] { nome = data::FileManager(table).file_name(); }).join();
        return text::to_utf8(files::to_display_path(nome));
    }
    static fs::path FileOf(const data::TableDesc& table) {
        std::string nome;
        std::thread([&] { nome = data::FileManager(table).file_name(); }).join();
        return files::resolve(nome);
    }
    // Seeds `count` records of `table` (the i-th as `fill` writes it, in one transaction) and
    // damages the middle page of them: the first i whose record a read by `key` can no longer
    // read (-1: none).
    template <class Rec>
    int SeedWithADamagedMiddlePage(const data::TableDesc& table, data::KeyName key, int count,
                                   const std::function<void(Rec&, int)>& fill) {
        std::thread([&] {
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

    // Runs a procedure on a thread of its own with a request; its Response once it ends.
    std::optional<ui::Response> Finished(int thread) { return rt->Finished(thread); }
    ui::Response WaitFinished(int thread) {
        ui->WaitUntil([&] { return rt->Finished(thread).has_value(); }, "the procedure to end");
        return *rt->Finished(thread);
    }
};

}  // namespace vorel::registers::testing
