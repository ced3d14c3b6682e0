#pragma once
#include <QDialog>

namespace Ui {
class TFormConfBalanca;
}

// ".: Configuração da Balança :.": how a scale's label is read, on a sample.
class TFormConfBalanca : public QDialog {
    Q_OBJECT
public:
    explicit TFormConfBalanca(QWidget *parent = nullptr);
    ~TFormConfBalanca() override;

    Ui::TFormConfBalanca *ui;

    void BitBtn1Click(); // "Retornar"
};
