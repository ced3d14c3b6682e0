#pragma once
#include "platform/print/Impressoras.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Shared by the raw jobs, the drawn text jobs and the port writer.
namespace print::cups {

using Opcoes = QList<QPair<QByteArray, QByteArray>>;

// The queue exists, accepts jobs and is not stopped; nome gets the name as
// CUPS spells it (queue names ignore letter case).
Resultado FilaPronta(const QString &fila, QString *nome = nullptr);

// One job of one document in the given MIME type; waits for the printer to
// take it as EnviaBytes says.
Resultado EnviaDocumento(const QString &fila, const QByteArray &dados, const char *formato,
                         const QString &titulo, const Opcoes &opcoes = {});

// A raw job sent without waiting and without a report (the spooler routines
// and a printer share's port).
void EnviaSemAguardar(const QString &fila, const QByteArray &dados);

} // namespace print::cups
