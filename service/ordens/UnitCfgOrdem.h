#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// ".: Configurar Ordem de Serviço :.": the captions of the five descriptive
// fields of an order, kept in Equipamento.ini.
class TFormCfgOrdem : public QDialog {
    Q_OBJECT
public:
    explicit TFormCfgOrdem(QWidget *parent = nullptr);

    QLineEdit *Edit[5] = {};
    QPushButton *BitBtn1 = nullptr; // Confirme
    QPushButton *BitBtn2 = nullptr; // Retornar

    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *event) override;
};
