#pragma once
#include "core/nucleo/ListaGrade.h"
#include "sale/entrada/EntradaCodigo.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

namespace Ui {
class TFormGradeVen;
}
namespace db {
class Connection;
}

// "Consulta Grade Estoque": the size and colour cells of a grid product with
// each cell's stock. It is given the product and shown; a double click on a
// cell, or Enter on it, chooses it (Escolha(): GCOL, GROW and the stock
// shown) and closes; Esc closes it choosing none, and the sale drops the
// product (EntradaCodigo).
class TFormGradeVen : public QDialog {
    Q_OBJECT
public:
    TFormGradeVen(db::Connection &con, const ProdutoComGrade &produto, QWidget *parent = nullptr);
    ~TFormGradeVen() override;

    Ui::TFormGradeVen *ui;

    // The code whose ledger gives the stock of the cells (Label1).
    void setCodigo(const QString &codigo);
    void FormCreate();
    void FormShow();
    void StringGrid1DblClick();
    // The cell chosen; none when it closed without one.
    const std::optional<CelulaGrade> &Escolha() const { return m_escolha; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Connection &m_con;
    ProdutoComGrade m_produto;
    std::optional<CelulaGrade> m_escolha;
};
