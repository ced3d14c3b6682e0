#pragma once
#include <QString>

class QWidget;

// Shows the session picker TFormVerCaixa and returns the chosen session as
// CaixaDevolvido reads it ("0" when nothing was chosen):
//   Edit1->setText(EscolheCaixa(this));
QString EscolheCaixa(QWidget *parent = nullptr);
