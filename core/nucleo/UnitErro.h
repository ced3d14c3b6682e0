#pragma once
#include <QDialog>

namespace Ui {
class TFormErro;
}

// Shown when the database server does not answer: "Abortar" ends the
// program, "Conectar" goes on with the database files of this PC.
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
