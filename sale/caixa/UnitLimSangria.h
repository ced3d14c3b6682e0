#pragma once
#include <QDialog>

namespace Ui {
class TFormLimSangria;
}

// "Limite para Sangria": keeps the shop's withdrawal limit (EMPRESA.SANGRIA).
// The amount is stored and shown only.
class TFormLimSangria : public QDialog {
    Q_OBJECT
public:
    explicit TFormLimSangria(QWidget *parent = nullptr);
    ~TFormLimSangria() override;

    Ui::TFormLimSangria *ui;

    void BitBtn1Click(); // Alterar

protected:
    void showEvent(QShowEvent *event) override;
};
