#pragma once
#include <QDialog>
#include <QStringList>

#include "core/impressao/ConfigCupom.h"

namespace Ui {
class TFormMenComanda;
}

// The footer file and its reader (RodapeCupom) live with the receipt
// settings, core/impressao/ConfigCupom.h.

// "Mensagem do Cupom": the free text printed at the foot of receipts. The
// field loads the file when it gets the focus and writes it back whole when
// it loses the focus, on "&Retornar" and when the screen is closed.
class TFormMenComanda : public QDialog {
    Q_OBJECT
public:
    explicit TFormMenComanda(QWidget *parent = nullptr);
    ~TFormMenComanda() override;

    Ui::TFormMenComanda *ui;

    void Memo2Enter();
    bool Memo2Exit(); // false when the file could not be written (shown)
    void BitBtn18Click(); // &Retornar

    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_dentro = false;   // between the field's load and its save
    bool m_pendente = false; // the last save failed: the text shown is not in the file
    bool m_naoLido = false;  // the file is there but could not be read
};
