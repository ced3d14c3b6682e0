#pragma once
#include "core/nucleo/Sessao.h"
#include <QDialog>

namespace db {
class Table;
}

namespace db {
class Connection;
}
namespace Ui {
class TFormVenDia;
}

// "Relatorio de venda por nota": the sale headers of one session number
// (of every terminal that used it) with their net values, on the report
// TFormVenDiaQui.
class TFormVenDia : public QDialog {
    Q_OBJECT
public:
    explicit TFormVenDia(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormVenDia() override;

    Ui::TFormVenDia *ui;

    void BitBtn1Click();      // Imprimir
    void SpeedButton1Click(); // session picker

    // Reads the session's sale headers into `vendas` (a table of FATURA on
    // the screen's connection), as "Imprimir" does. False with erro when the
    // database refuses.
    static bool FiltraVendas(db::Table &vendas, const QString &caixa, QString *erro);

private:
    Sessao m_sessao;
    db::Connection &m_con;
};
