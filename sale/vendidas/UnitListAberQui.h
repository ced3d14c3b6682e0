#pragma once
#include "platform/report/Relatorio.h"

#include <QObject>

// "Listagem de Valores Abertura do Caixa" over the shared query ContData
// (this terminal's sessions): date, session, opening amount, and the sum.
// Never shown itself: its launcher sets the range label (QRLabel5),
// previews QuickRep1 and frees it.
class TFormListAberQui : public QObject {
    Q_OBJECT
public:
    explicit TFormListAberQui(QObject *parent = nullptr); // opens Empresa, zeroes the sum
    ~TFormListAberQui() override;                         // closes Empresa

    report::Relatorio QuickRep1;
    double Soma = 0;
};
