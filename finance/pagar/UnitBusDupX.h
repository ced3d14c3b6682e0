#pragma once
#include "platform/db/Query.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "Localiza Duplicatas" (heading "Contas a Pagar"): the payable title
// picker of the title screen. "Filtrar" lists the titles whose number or
// supplier name contains the text, or of the supplier's code, open, paid or
// all, by issue date (at most 500). Closing it in any way hands back the
// number of the grid's current row in DuplicataBusca (and its row in
// IdEscolhido, since numbers may repeat).
class TFormBusDupX : public QDialog {
    Q_OBJECT
public:
    explicit TFormBusDupX(QWidget *parent = nullptr);

    QLineEdit *Edit1;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3; // | Tipo de Filtro |
    QRadioButton *RadioButton4, *RadioButton5, *RadioButton6; // | Duplicata Status |
    QPushButton *BitBtn1;                                     // Filtrar
    QTableWidget *DBGrid1;
    QPushButton *BotaoFechar;

    void BitBtn1Click();
    static int IdEscolhido;

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void done(int r) override;

private:
    void escolhe();
    db::Query Query1;
};
