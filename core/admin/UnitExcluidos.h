#pragma once
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"

#include <QObject>

// The printed listing of cancelled sales (EXCLUIDOS), newest first. The
// form itself is never shown: its opener previews QuickRep1 and frees it.
class TFormExcluidos : public QObject {
    Q_OBJECT
public:
    explicit TFormExcluidos(db::Connection &c, QObject *parent = nullptr); // runs FormCreate
    ~TFormExcluidos() override;                         // runs FormClose

    // Opens the report's rows and the company row for the page header.
    // False with the database's text when the rows could not be read.
    bool FormCreate();
    void FormClose();
    const QString &Erro() const { return m_erro; }

    db::Query Query1;
    report::Relatorio QuickRep1;

private:
    QString m_erro;
};

// "Listagem de vendas excluidas": the listing's preview, then the form is freed.
void ListagemVendasExcluidas(db::Connection &c);
