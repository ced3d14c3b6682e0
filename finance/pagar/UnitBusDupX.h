#pragma once
#include "platform/db/Query.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The payable title a picker closed on: its number and its row (numbers may
// repeat); empty and 0 when the list had none.
struct TituloPagarEscolhido {
    QString duplicata;
    int id = 0;
};

// "Localiza Duplicatas" (heading "Contas a Pagar"): the payable title
// picker of the title screen. "Filtrar" lists the titles whose number or
// supplier name contains the text, or of the supplier's code, open, paid or
// all, by issue date (at most 500, which it then says under the grid:
// TitulosPagar.h). Enter or a double click in the grid hands back its
// current row to the screen that opened it (Escolha, through
// EscolhaDoSeletor); Esc closes it choosing nothing.
class TFormBusDupX : public QDialog {
    Q_OBJECT
public:
    explicit TFormBusDupX(db::Connection &con, QWidget *parent = nullptr);

    QLineEdit *Edit1;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3; // | Tipo de Filtro |
    QRadioButton *RadioButton4, *RadioButton5, *RadioButton6; // | Duplicata Status |
    QPushButton *BitBtn1;                                     // Filtrar
    QTableWidget *DBGrid1;
    QLabel *LabelLimite;   // shown when the list was cut
    QPushButton *BotaoFechar;

    void BitBtn1Click();
    // The title chosen, once closed.
    const TituloPagarEscolhido &Escolha() const { return m_escolha; }

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void done(int r) override;

private:
    void escolhe();
    db::Query Query1;
    TituloPagarEscolhido m_escolha;
};
