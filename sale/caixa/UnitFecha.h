#pragma once
#include "core/nucleo/Sessao.h"
#include <QDialog>

namespace db {
class Connection;
}
namespace Ui {
class TFormFecha;
}

// "Fechamento do Caixa": the closing report of one session of one terminal
// (summary or full), previewed or printed on the receipt printer.
class TFormFecha : public QDialog {
    Q_OBJECT
public:
    explicit TFormFecha(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormFecha() override;

    Ui::TFormFecha *ui;

    // The default session: the highest one this terminal has sale headers of.
    static QString UltimoCaixa(db::Connection &c, int terminal);

    void BitBtn1Click();      // Gerar e Imprimir
    void SpeedButton1Click(); // session picker

private:
    Sessao m_sessao;
    db::Connection &m_con;
};
