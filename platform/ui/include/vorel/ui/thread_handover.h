// What every new procedure thread takes from the thread that starts it.
//
// A runtime holds one in its options (`Runtime::Options::handover`): `Runtime::Start` calls `take`
// on the starting thread (another procedure's thread, or the front end's, or a test's) and the new
// thread calls `give` with what it returned, first thing, before the runtime's threadStart. The
// shell's (`shell::PassagemDoContexto()`, vorel/shell/contexto_de_trabalho.h) hands the working
// company and period down so: a procedure started by another takes its starter's, one started by
// the main frame the program-wide value. Either function may be empty.
//
//     opt.handover = {.take = [] { return std::make_shared<int>(Atual()); },
//                     .give = [](const std::shared_ptr<void>& v) { Fixa(*static_cast<int*>(v.get())); }};
#pragma once

#include <functional>
#include <memory>

namespace vorel::ui {

struct ThreadHandover {
    std::function<std::shared_ptr<void>()> take;
    std::function<void(const std::shared_ptr<void>&)> give;
};

}  // namespace vorel::ui
