#pragma once
#include <QDialog>

namespace Ui {
class TFormVenDia;
}

// "Relatorio de venda por nota": the sale headers of one session number
// (of every terminal that used it) with their net values, on the report
// TFormVenDiaQui.
class TFormVenDia : public QDialog {
    Q_OBJECT
public:
    explicit TFormVenDia(QWidget *parent = nullptr);
    ~TFormVenDia() override;

    Ui::TFormVenDia *ui;

    void BitBtn1Click();      // Imprimir
    void SpeedButton1Click(); // session picker

    // Filters TabFatura on the session, as "Imprimir" does. False with erro
    // when the database refuses.
    static bool FiltraVendas(const QString &caixa, QString *erro);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int r) override;
};
