#pragma once
#include "core/nucleo/Sessao.h"
#include "platform/report/Relatorio.h"

#include <QObject>

namespace db {
class Connection;
class MemTable;
}

// "Relatório de vendas por Período" over the launcher's TabRela: per
// emission date the session, its operator, the eight payment-type columns
// and their total, then the column sums. Never shown itself: its launcher
// sets the period label (QRLabel6), previews QuickRep1 and frees it.
class TFormFecMesQui2 : public QObject {
    Q_OBJECT
public:
    // Reads the shop's name on the session's main database; the titles are
    // read there too, the operators in its local one.
    TFormFecMesQui2(const Sessao &sessao, db::MemTable *tabRela, QObject *parent = nullptr);
    ~TFormFecMesQui2() override;

    // The column titles: "01".."07" and "Outros", each code that FORMAPAGA
    // holds (in code order) followed by the first 10 characters of its name.
    static QStringList TitulosFormas(db::Connection &c);
    // The operator of a row's session: known only for this terminal's
    // sessions (its local database); blank otherwise.
    static QString OperadorDoCaixa(const Sessao &sessao, const QVariant &caixa, const QVariant &terminal);

    report::Relatorio QuickRep1;
    double Somas[9] = {}; // f1..f8 and the row totals

private:
    Sessao m_sessao;
    db::Connection &m_con;
    db::MemTable *m_tab;
};
