#pragma once
#include "platform/db/MemTable.h"
#include "products/analises/TelaAnalise.h"

class QDateEdit;
class QProgressBar;
class QPushButton;

// "Apura Resultado": per sale line of a period its cost, its sale and the
// difference, under each product group, previewed on TFormApuQui; the
// screen closes after the preview.
class TFormApura : public TelaAnalise {
    Q_OBJECT
public:
    explicit TFormApura(db::Connection &con, QWidget *parent = nullptr);

    QDateEdit *DateTimePicker1 = nullptr;
    QDateEdit *DateTimePicker2 = nullptr;
    QPushButton *BitBtn1 = nullptr; // &Imprimir
    QPushButton *BitBtn2 = nullptr; // &Retornar
    QProgressBar *ProgressBar1 = nullptr;

    db::MemTable TabRela;

    void BitBtn1Click();
};
