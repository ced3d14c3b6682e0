#pragma once
#include <QDialog>

namespace Ui {
class TFormListAber;
}

// ": Listagem Abertura de Caixa :": the opening amounts of a range of this
// terminal's sessions (its local database) on TFormListAberQui.
class TFormListAber : public QDialog {
    Q_OBJECT
public:
    explicit TFormListAber(QWidget *parent = nullptr);
    ~TFormListAber() override;

    Ui::TFormListAber *ui;

    // Opens the shared query ContData on the range. False with erro when
    // the database refuses (a bound that is not a number).
    static bool AbreAberturas(const QString &de, const QString &ate, QString *erro);

    void BitBtn1Click();      // &Imprimir
    void SpeedButton1Click(); // picker for the first bound
    void SpeedButton2Click(); // and the second
};
