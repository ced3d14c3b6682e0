#pragma once
#include "products/estoque/MovimentoEstoque.h"

#include <QDialog>

namespace Ui {
class TFormMovEst;
}
class QLineEdit;
namespace db {
class Connection;
}

// "Movimenta Estoque": an entry into or an exit from stock of one product,
// typed by hand. The product is chosen by its code (or the picker); leaving
// the code shows its name, cost, price, supplier and ledger stock, and for a
// grid product the "Grade" button takes the quantity's place. "Confirma"
// (or Enter in the validity date) writes the movement through
// MovimentoEstoque, which looks the product up again by the code typed;
// nothing is kept when it is refused, and what was typed stays on screen.
// A movement written is said, and the screen goes back to how it opened.
// The margin field keeps the shop's sale margin and proposes the price.
//
// The buttons take no focus, so pressing one leaves the field where the
// cursor stands; the fields' own leaving runs only when the focus moves
// inside this window.
// Said once a movement is written.
inline const QString kMsgMovGravado = QStringLiteral("Movimento gravado com Sucesso");
// The product name's caption while no product is chosen.
inline const QString kNomeProdutoVazio = QStringLiteral("Nome do Produto");

class TFormMovEst : public QDialog {
    Q_OBJECT
public:
    explicit TFormMovEst(db::Connection &con, QWidget *parent = nullptr);
    ~TFormMovEst() override;

    Ui::TFormMovEst *ui;

    void FormShow();
    void Edit1Enter();        // entering the product field
    void Edit1Exit();         // leaving it
    void MaskEdit2Exit();     // leaving the direction
    void Edit6Enter();        // entering the supplier field
    void Edit6Exit();         // leaving it
    void Edit8Exit();         // leaving the margin
    void SpeedButton1Click(); // product picker
    void SpeedButton2Click(); // supplier picker
    void SpeedButton7Click(); // calculate the price
    void Button1Click();      // "Grade"
    void SpeedButton4Click(); // "&Nao Confirmar"
    void SpeedButton5Click(); // "Entradas NF"
    void SpeedButton6Click(); // "Confirma"
    void SpeedButton3Click(); // "Retornar"

protected:
    void showEvent(QShowEvent *event) override;

private:
    void avisa(const QString &texto);
    // Focus to a field once the current event is over (a field left is
    // never given the focus back from inside its own leaving).
    void foca(QWidget *campo);
    void mostraEstoque(const QString &codigo);
    void direcao();
    void mostraPreco(const std::optional<double> &preco);
    void prontoParaOutro(); // after a movement is written

    db::Connection &m_con;
    // The code whose grid window was filled last, and the cells typed there.
    QString m_codigoGrade;
    QVector<CelulasGrade::Quantidade> m_celulasGrade;
    bool m_devolvendo = false;
    // The product shown (its supplier code is given back when a supplier
    // typed is not found).
    ProdutoMovimento m_produto;
};
