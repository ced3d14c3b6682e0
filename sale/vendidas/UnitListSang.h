#pragma once
#include <QDialog>

namespace Ui {
class TFormListSang;
}

// ":: Listagem de Sangrias / Reforços ::": the withdrawals and top-ups of
// a range of session numbers, of every terminal, on TFormListSangQui.
class TFormListSang : public QDialog {
    Q_OBJECT
public:
    explicit TFormListSang(QWidget *parent = nullptr); // opens Sangria
    ~TFormListSang() override;

    Ui::TFormListSang *ui;

    // Opens the shared query Sangria on the range. False with erro when the
    // database refuses (a bound that is not a number).
    static bool AbreSangrias(const QString &de, const QString &ate, QString *erro);

    void BitBtn1Click();      // &Imprimir
    void SpeedButton1Click(); // picker for the first bound
    void SpeedButton2Click(); // and the second

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int r) override;
};
