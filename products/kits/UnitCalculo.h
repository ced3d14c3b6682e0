#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TFormCalculo;
}
class QLineEdit;

// ".: Composição de Preço :.": six percentages kept in calculo.INI; on
// "&Retornar/Confirmar" Escolha() holds 100 less their sum ("62,5").
// "&Cancelar" leaves it empty.
class TFormCalculo : public QDialog {
    Q_OBJECT
public:
    explicit TFormCalculo(QWidget *parent = nullptr);
    ~TFormCalculo() override;

    Ui::TFormCalculo *ui;
    QLineEdit *Caixa(int i) const; // 0..5

    void BitBtn1Click(); // &Retornar/Confirmar
    // The mark-up confirmed; empty until "&Retornar/Confirmar" closes it.
    QString Escolha() const { return m_resultado; }

private:
    QString m_resultado;
};
