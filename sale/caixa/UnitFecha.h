#pragma once
#include <QDialog>

namespace Ui {
class TFormFecha;
}

// "Fechamento do Caixa": the closing report of one session of one terminal
// (summary or full), previewed or printed on the receipt printer.
class TFormFecha : public QDialog {
    Q_OBJECT
public:
    explicit TFormFecha(QWidget *parent = nullptr);
    ~TFormFecha() override;

    Ui::TFormFecha *ui;

    // The default session: the highest one this terminal has sale headers of.
    static QString UltimoCaixa(int terminal);

    void BitBtn1Click();      // Gerar e Imprimir
    void SpeedButton1Click(); // session picker

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
