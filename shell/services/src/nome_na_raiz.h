// The name under the data root of a place the program may keep a file at, whichever name reaches
// it: what the guard on files the clerk names (arquivo_do_usuario.h) judges with ArquivoMantido.
//
//     const fs::path nome = NomeNaRaiz(real, raiz);   // "00000001/Vorel/2016/Entradas.Tps", or empty
#pragma once

#include <filesystem>

namespace vorel::shell {

// The name under the data root `raiz` of the place `real` (no link left on its way): a folder of
// tables that is `real`'s folder or one above it, that folder's name followed by the rest of the
// way, when that names a file the program keeps; the nearest such folder's, and of two names of
// one folder the first in byte order. Empty when there is none.
//
// An office keeps hundreds or thousands of companies, each with several years, so the folders are
// looked at only where they could make the name a kept one, and as cheaply as they can be known:
// - folders are compared by their identity (files::FileIdentity), never by their path, so a folder
//   of tables reached through a second mount of it (a bind mount; on Windows a drive letter and the
//   share's network name) is known as through a link; the data root, the shared folders and every
//   link among the folders of tables are compared with the folders above `real` at once (one look
//   each), a company's folder and a year that are no link only when the node number their
//   folder's listing gives is one of those folders' (no look at the others), or when a folder
//   mounted at a place of that name is one of them (files::mount_points: the listing gives a mount
//   point the node number of the folder the mount hides);
// - what a company's folders hold is known by their level alone (a year "Entradas.Tps", "Escrita"
//   "ForCli.Tps"), so a name no company level keeps ("Saida.csv", "Entrada.CSV") looks at the data
//   root and its shared folders only, and one that only a year keeps lists the companies' "Vorel"
//   folders for links and nothing else;
// - the folders are listed with the type of each entry, and opened relative to their parent;
// - the shared folders and each company's "Escrita" and "Vorel" are the ones the program opens
//   (files::resolve: the name as written, else the first that differs from it only in case).
std::filesystem::path NomeNaRaiz(const std::filesystem::path& real, const std::filesystem::path& raiz);

}  // namespace vorel::shell
