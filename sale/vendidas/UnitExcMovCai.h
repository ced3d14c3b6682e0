#pragma once
#include <QDialog>

namespace Ui {
class TFormExcMovCai;
}

// ":: Excluir Mov Caixa ::": deletes everything one session of one terminal
// recorded (sale/VendaGravada.h). The ribbon asks for the signature.
class TFormExcMovCai : public QDialog {
    Q_OBJECT
public:
    explicit TFormExcMovCai(QWidget *parent = nullptr);
    ~TFormExcMovCai() override;

    Ui::TFormExcMovCai *ui;

    void BitBtn1Click(); // Confirmar
};
