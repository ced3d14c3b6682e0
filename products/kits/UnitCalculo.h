#pragma once
#include <QDialog>

namespace Ui {
class TFormCalculo;
}
class QLineEdit;

// ".: Composição de Preço :.": six percentages kept in calculo.INI; on
// "&Retornar/Confirmar" CodigoBusca holds 100 less their sum ("62,5").
// "&Cancelar" leaves CodigoBusca alone.
class TFormCalculo : public QDialog {
    Q_OBJECT
public:
    explicit TFormCalculo(QWidget *parent = nullptr);
    ~TFormCalculo() override;

    Ui::TFormCalculo *ui;
    QLineEdit *Caixa(int i) const; // 0..5

    void BitBtn1Click(); // &Retornar/Confirmar

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
