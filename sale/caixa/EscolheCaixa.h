#pragma once
#include <QString>

class QWidget;

class Sessao;

// Shows the session picker TFormVerCaixa in `sessao` (its list opens on the
// session's terminal) and returns the chosen session as CaixaDevolvido reads
// it ("0" when nothing was chosen):
//   Edit1->setText(EscolheCaixa(m_sessao, this));
QString EscolheCaixa(const Sessao &sessao, QWidget *parent = nullptr);
