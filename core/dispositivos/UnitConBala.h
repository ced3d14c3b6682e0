#pragma once
#include "core/dispositivos/ConfigBalanca.h"

#include <QDialog>

namespace Ui {
class TFormConBala;
}

// ".: Configuração da Balança:.": the scale's serial settings, kept in
// Balanca.INI.
class TFormConBala : public QDialog {
    Q_OBJECT
public:
    explicit TFormConBala(QWidget *parent = nullptr);
    ~TFormConBala() override;

    Ui::TFormConBala *ui;

    void FormCreate();
    void Button1Click();     // "Confirmar e Sair"
    void SpeedButton1Click(); // header close box: nothing is saved

    // What "Confirmar e Sair" would write now.
    ConfigBalanca Valores() const;

private:
    void mostraAviso();
};
