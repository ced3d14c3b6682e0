#pragma once
#include "platform/db/Comando.h"
#include "platform/db/DataSetModel.h"
#include "platform/db/Query.h"

#include <QDialog>

class Sessao;
namespace Ui {
class TFormVerCaixa;
}

// ".: Ver Caixas :.": lists the sessions of a terminal from the stock
// ledger (one row per date and session, newest first) and leaves the chosen
// one in its hidden Label9. Callers go through EscolheCaixa (SessaoCaixa.h).
class TFormVerCaixa : public QDialog {
    Q_OBJECT
public:
    explicit TFormVerCaixa(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormVerCaixa() override;

    Ui::TFormVerCaixa *ui;
    db::Query Query1;

    // The statements of the list: the last 60 rows or all of them.
    static db::Comando SqlCaixas(const QString &terminal, bool todos);

    void SpeedButton1Click(); // refresh
    void RadioGroup1Click();  // filter
    void Edit1Exit();
    void DBGrid1CellClick();
    void DBGrid1DblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int r) override;

private:
    void atualiza(bool todos);
    void abre(const db::Comando &comando);
    db::DataSetModel m_modelo;
    db::Connection &m_con;
};
