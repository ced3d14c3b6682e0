#pragma once
#include <QString>

class QWidget;

namespace db {
class Connection;
}

// Shows the session picker TFormVerCaixa on `c` and returns the chosen
// session as CaixaDevolvido reads it ("0" when nothing was chosen):
//   Edit1->setText(EscolheCaixa(m_con, this));
QString EscolheCaixa(db::Connection &c, QWidget *parent = nullptr);
