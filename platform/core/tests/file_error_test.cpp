// The causes of failed file operations as the user reads them, one text per system error number.
#include <gtest/gtest.h>

#include <cerrno>
#include <future>
#include <system_error>

#include "vorel/core/file_error.h"

using vorel::files::cause;

// Each errno maps to one text the user reads, and several numbers share "disco cheio". A number
// with no text of its own, such as 4242, gets a generic line that carries the number.
TEST(FileError, EachSystemReasonHasItsPortugueseWords) {
    struct Caso {
        int errno_value;
        const char* texto;
    } casos[] = {
        {ENOSPC, "disco cheio"},
        {EDQUOT, "disco cheio"},
        {EFBIG, "disco cheio"},
        {EACCES, "acesso negado"},
        {EPERM, "acesso negado"},
        {ENOENT, "pasta ou arquivo inexistente"},
        {EROFS, "disco somente para leitura"},
        {EIO, "falha de leitura ou gravação no disco"},
        {EBUSY, "arquivo em uso por outro usuário ou estação"},
        {EISDIR, "o nome é de uma pasta"},
        {ENOTDIR, "uma parte do caminho não é uma pasta"},
        {ENAMETOOLONG, "nome de arquivo longo demais"},
        {EMFILE, "arquivos abertos demais"},
        {4242, "erro do sistema nº 4242"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(cause(c.errno_value), c.texto) << c.errno_value;
        // Both the generic and the system category carry errno values here, so either code gives
        // the same text as the bare number.
        EXPECT_EQ(cause(std::error_code(c.errno_value, std::generic_category())), c.texto) << c.errno_value;
        EXPECT_EQ(cause(std::error_code(c.errno_value, std::system_category())), c.texto) << c.errno_value;
    }
    // A library's own code keeps its own message.
    const std::error_code outro = std::make_error_code(std::future_errc::no_state);
    // A future_errc code belongs to neither of those categories, so cause falls back to the code's
    // own message.
    EXPECT_EQ(cause(outro), outro.message());
}
