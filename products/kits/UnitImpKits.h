#pragma once
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"

#include <QObject>

// "RELATÓRIO DE KITS - LISTAGEM GERAL DOS KITS": every kit (code, name,
// value) under the shop's name and address. Never shown: its launcher
// previews QuickRep1 and frees it.
class TFormImpKits : public QObject {
    Q_OBJECT
public:
    explicit TFormImpKits(db::Connection &con, QObject *parent = nullptr);

    // The database's text when the kits could not be read.
    const QString &Erro() const { return m_erro; }

    db::Query Query1;
    report::Relatorio QuickRep1;

private:
    QString m_erro;
};
