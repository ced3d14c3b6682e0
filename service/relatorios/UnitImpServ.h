#pragma once
#include "platform/db/Query.h"
#include "service/relatorios/RelatoriosServico.h"

#include <QDialog>

namespace Ui {
class TFormImpServ;
}
namespace db {
class Connection;
class DataSetModel;
}

// "Imprimir Ordem Serviços": the orders not yet concluded, by number or by
// customer; the one in "Número" prints ("N. 00007", the seller's code and
// name). After a print or a search the list shows the open orders again; a
// list cut to its newest orders says so. A search closed without a choice
// leaves "Número" as it was.
class TFormImpServ : public QDialog {
    Q_OBJECT
public:
    explicit TFormImpServ(db::Connection &con, QWidget *parent = nullptr);
    ~TFormImpServ() override;

    Ui::TFormImpServ *ui;
    db::Query Lista; // the open orders shown

    // Reads the open orders again in the order chosen.
    void AbreLista();
    void SpeedButton1Click(); // the search
    void BitBtn1Click();      // &1-Imprimir

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void NumeroDaLinha();
    db::Connection &m_con;
    db::DataSetModel *m_modelo;
};
