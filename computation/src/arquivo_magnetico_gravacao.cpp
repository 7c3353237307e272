// One run of the digital file's writer (arquivo_magnetico_gravacao.h).
#include "arquivo_magnetico_gravacao.h"

#include <algorithm>
#include <cstdio>

#include "vorel/core/text.h"
#include "vorel/data/error.h"
#include "vorel/data/read_on.h"

namespace vorel::computation::magnetico {

namespace {

// Stops the run naming `oque` and what the thread's last error says, with its file.
[[noreturn]] void Falha(const std::string& oque) {
    // The text comes from the thread's last storage error, so Falha must be called right after the
    // operation that failed, before any other storage call.
    throw Falhou{oque + ": " + text::to_utf8(data::describe(data::last_error()))};
}

}  // namespace

void Checa(data::Result r, const std::string& oque) {
    if (!r.ok()) Falha(oque);
}

bool Lido(data::Result r, const std::string& oque) {
    // The handler throws, so a read that failed never comes back as false, the end of the records.
    return data::read_on(r, [&](data::Result) { Falha(oque); });
}

bool Achado(data::Lookup l, const std::string& oque) {
    switch (l) {
        case data::Lookup::found: return true;
        case data::Lookup::absent: return false;
        case data::Lookup::failed: break;
    }
    // `failed` falls out of the switch into Falha, which never returns, so nothing is returned
    // after it.
    Falha(oque);
}

std::string DataBr(date::Day d) {
    // A zero or negative day gives an empty string.
    if (d <= 0) return {};
    const date::Ymd p = date::split(d);
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", p.day, p.month, p.year);
    return b;
}

Gravacao::Gravacao(const PedidoArquivo& p, AvisosArquivo& a)
    : pedido(p), avisos(a), tabelas(p), cfop(tabelas.cfo, p, recusas), partes(tabelas.forcli) {}

void Gravacao::Passo(std::string_view mensagem, long long faixa) {
    c.mensagem = mensagem;
    c.registrosPasso = 0;
    // A negative `faixa` is taken as 0.
    c.faixaPasso = std::max<long long>(faixa, 0);
}

void Gravacao::Escreve(const std::string& linha, long long ContadoresArquivo::*contador) {
    arquivo.Linha(linha);
    if (contador) ++(c.*contador);
    // Every record counts in registrosPasso, even when its type counter is null.
    ++c.registrosPasso;
    // Progress is reported after each write, so a cancel takes effect only after the current
    // record has gone to the file.
    Progresso();
}

void Gravacao::Progresso() {
    // A false answer from the window stops the run as a cancel. The driver catches it and drops
    // the file.
    if (!avisos.Progresso(c)) throw Cancelado{};
}

}  // namespace vorel::computation::magnetico
