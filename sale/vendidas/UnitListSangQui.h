#pragma once
#include "platform/report/Relatorio.h"

#include <QObject>

// "Listagem de Sangrias e Reforço de Caixa" over the shared query Sangria:
// each movement's session, date, terminal and history, its amount under
// "SANGRIA" (DC "1") or "REFORÇO", and the sum of each column. Never shown
// itself: its launcher sets the range label (QRLabel5), previews QuickRep1
// and frees it.
class TFormListSangQui : public QObject {
    Q_OBJECT
public:
    explicit TFormListSangQui(QObject *parent = nullptr); // opens Empresa, zeroes the sums
    ~TFormListSangQui() override;                         // closes Empresa

    // The date of a session as this terminal's local database knows it:
    // only for this terminal's movements; blank otherwise.
    static QString DataDoCaixa(const QVariant &caixa, const QVariant &terminal);

    report::Relatorio QuickRep1;
    double Sangrias = 0;
    double Reforcos = 0;
};
