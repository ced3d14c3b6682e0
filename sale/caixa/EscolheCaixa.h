#pragma once
#include <QString>

class QWidget;

namespace db {
class Connection;
}

// Shows the session picker TFormVerCaixa on `c` and returns the chosen
// session as CaixaDevolvido reads it; empty when nothing was chosen (closed
// by Esc or "Retornar", or the list empty), and the caller's field keeps
// what it held (PoeEscolhido, core/nucleo/Telas.h):
//   PoeEscolhido(ui->Edit1, EscolheCaixa(m_con, this));
QString EscolheCaixa(db::Connection &c, QWidget *parent = nullptr);
