#pragma once
#include <QDialog>

namespace db {
class Connection;
}
namespace Ui {
class TFormLimSangria;
}

// "Limite para Sangria": keeps the shop's withdrawal limit (EMPRESA.SANGRIA).
// The amount is stored and shown only.
class TFormLimSangria : public QDialog {
    Q_OBJECT
public:
    explicit TFormLimSangria(db::Connection &con, QWidget *parent = nullptr);
    ~TFormLimSangria() override;

    Ui::TFormLimSangria *ui;

    void BitBtn1Click(); // Alterar

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Connection &m_con;
};
