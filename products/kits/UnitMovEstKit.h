#pragma once
#include <QDialog>

namespace Ui {
class TFormMovEstKit;
}
class QTimer;
namespace db {
class Connection;
}

// "Movimenta Estoque": writes off the products of a number of kits, one
// ledger exit per component ("Kit/" and the history), lowering each
// product's working stock ESTGERAL. Also reaches the sale-price composition
// (TFormCalculo), whose result becomes the shop's mark-up.
class TFormMovEstKit : public QDialog {
    Q_OBJECT
public:
    explicit TFormMovEstKit(db::Connection &con, QWidget *parent = nullptr);
    ~TFormMovEstKit() override;

    Ui::TFormMovEstKit *ui;
    QTimer *Timer1 = nullptr;

    bool Edit1Exit();    // leaving the kit code; false when the kit is not found
    void BitBtn1Click(); // &Confirme
    void CalculoClick(); // Composição de Preço

protected:
    void showEvent(QShowEvent *event) override;

private:
    void avisa(const QString &texto);
    db::Connection &m_con;
    bool m_saindo = false;
};
