#pragma once
#include "core/nucleo/Sessao.h"
#include "platform/report/Relatorio.h"

#include <QObject>

namespace db {
class Connection;
class Query;
}

// "Listagem de Sangrias e Reforço de Caixa" over the movements given:
// each movement's session, date, terminal and history, its amount under
// "SANGRIA" (DC "1") or "REFORÇO", and the sum of each column. Never shown
// itself: its launcher sets the range label (QRLabel5), previews QuickRep1
// and frees it.
class TFormListSangQui : public QObject {
    Q_OBJECT
public:
    // Reads the shop's name on the session's main database, zeroes the sums.
    TFormListSangQui(const Sessao &sessao, db::Query *sangrias, QObject *parent = nullptr);
    ~TFormListSangQui() override;

    // The date of a session as this terminal's local database knows it:
    // only for this terminal's movements; blank otherwise.
    static QString DataDoCaixa(const Sessao &sessao, const QVariant &caixa, const QVariant &terminal);

    report::Relatorio QuickRep1;
    double Sangrias = 0;
    double Reforcos = 0;
};
