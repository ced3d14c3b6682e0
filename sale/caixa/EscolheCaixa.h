#pragma once
#include <QString>

class QWidget;

class Sessao;

// Shows the session picker TFormVerCaixa in `sessao` (its list opens on the
// session's terminal) and returns the chosen session as CaixaDevolvido reads
// it; empty when nothing was chosen (closed by Esc or "Retornar", or the list
// empty), and the caller's field keeps what it held (PoeEscolhido,
// core/nucleo/Telas.h):
//   PoeEscolhido(ui->Edit1, EscolheCaixa(m_sessao, this));
QString EscolheCaixa(const Sessao &sessao, QWidget *parent = nullptr);
