#pragma once
#include "core/nucleo/Sessao.h"
#include "platform/db/Comando.h"
#include "platform/db/DataSetModel.h"
#include "platform/db/Query.h"

#include <QDialog>

namespace Ui {
class TFormCancel;
}

// ".: Cancela Vendas :.": a supervisor undoes a finished sale (the ribbon
// asks for the signature). The sale is named by session, number and
// terminal; its items can be listed first; the cancellation logs it in
// EXCLUIDOS and deletes its rows (sale/VendaGravada.h).
class TFormCancel : public QDialog {
    Q_OBJECT
public:
    explicit TFormCancel(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormCancel() override;

    Ui::TFormCancel *ui;
    db::Query Fatura;

    // The "Ver Prods" lines of a sale's ledger rows: a title line and one
    // line per row; only the title when the sale has none. False with erro
    // when the database refuses.
    static bool ItensDaVenda(db::Connection &c, int nota, int caixa, int terminal, QStringList *linhas, QString *erro);
    // Makes sure the log table exists (older databases); errors are ignored.
    static void CriaExcluidos(db::Connection &c);

    void BitBtn1Click();      // &Cancelar Venda
    void BitBtn3Click();      // Ver Prods
    void SpeedButton1Click(); // Loc Data
    void SpeedButton2Click(); // Loc Valor
    void SpeedButton3Click(); // Terminal
    void RadioGroup1Click();  // filter
    void DBGrid1CellClick();  // the row's session, number, terminal and date into the fields

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void abre(const db::Comando &comando, bool ultima);
    void segueGrade();
    db::DataSetModel m_modelo;
    Sessao m_sessao;
    db::Connection &m_con;
};
