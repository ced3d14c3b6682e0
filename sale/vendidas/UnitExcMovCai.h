#pragma once
#include "core/nucleo/Sessao.h"

#include <QDialog>

namespace Ui {
class TFormExcMovCai;
}

// ":: Excluir Mov Caixa ::": deletes everything one session of one terminal
// recorded (sale/VendaGravada.h), in the main database and, for this
// terminal, in its local one. The ribbon asks for the signature.
class TFormExcMovCai : public QDialog {
    Q_OBJECT
public:
    explicit TFormExcMovCai(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormExcMovCai() override;

    Ui::TFormExcMovCai *ui;

    void BitBtn1Click(); // Confirmar

private:
    Sessao m_sessao;
};
