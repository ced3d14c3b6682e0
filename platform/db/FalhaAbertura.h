#pragma once
// Why a database could not be opened, read from the engine's error codes
// (not its English text), so the start-up can say it in the shop's words.
#include <QString>

namespace db {

enum class FalhaAbertura {
    Nenhuma,             // it opened
    ArquivoAusente,      // no such file
    ArquivoIncompleto,   // empty, or shorter than its own header says
    ArquivoDanificado,   // not a database the engine can read
    SomenteLeitura,      // the file (or its folder, its disk) takes no writes
    SenhaRecusada,       // the server refused the user or the password
    ServidorInacessivel, // the server did not answer
    Outra,
};

struct DiagnosticoAbertura {
    FalhaAbertura falha = FalhaAbertura::Nenhuma;
    long codigo = 0; // the engine's first error code (0: none)
};

// Attaches to `conexao` (the client library's text: a path, or
// "host[/port]:path") with that user and password, only to read why it
// fails; an attachment that succeeds after all is closed at once and counts
// as Outra. Reads nothing and writes nothing to the file.
DiagnosticoAbertura DiagnosticaAbertura(const QString &conexao, const QString &usuario, const QString &senha);

} // namespace db
