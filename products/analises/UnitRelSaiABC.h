#pragma once
#include "platform/db/MemTable.h"
#include "products/analises/TelaAnalise.h"

#include <QStringList>

class QDateEdit;
class QProgressBar;
class QPushButton;

// "Produtos mais vendidos": the sales of a period per product, in
// descending order of quantity, as the A4 report (TFormSaiQuiABC, the screen
// closes after its preview) or as the 40-column listing sent where Cupom.INI
// sends receipts (the screen stays for another run).
class TFormRelSaiABC : public TelaAnalise {
    Q_OBJECT
public:
    explicit TFormRelSaiABC(db::Connection &con, QWidget *parent = nullptr);

    QDateEdit *DateTimePicker1 = nullptr;
    QDateEdit *DateTimePicker2 = nullptr;
    QPushButton *BitBtn1 = nullptr; // &M Imprimir Matricial
    QPushButton *BitBtn2 = nullptr; // &J Imprimir J.Tinta
    QPushButton *BitBtn3 = nullptr; // &Retorna
    QProgressBar *ProgressBar1 = nullptr;

    db::MemTable TabRela;
    QStringList Listagem; // the last listing sent

    void BitBtn1Click();
    void BitBtn2Click();
};
