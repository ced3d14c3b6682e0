#pragma once
#include <QDialog>

namespace Ui {
class TFormErro;
}

// Shown when the database server does not answer (no other failure: a
// file damaged, empty or read-only, or a password refused, is said as what
// it is): "Abortar" ends the program, "Conectar" goes on with the database
// files of this PC, and a failure there is named too (MensagemFalhaBanco).
class TFormErro : public QDialog {
    Q_OBJECT
public:
    explicit TFormErro(QWidget *parent = nullptr);
    ~TFormErro() override;

    Ui::TFormErro *ui;
    bool Abortou() const { return m_abortou; }

    void BitBtn1Click();
    void BitBtn2Click();

private:
    bool m_abortou = false;
};
