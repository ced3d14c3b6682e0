#pragma once
#include "platform/db/MemTable.h"
#include "products/analises/TelaAnalise.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;

// "Estoque por Fornecedor": the stock balance of a period per product of
// one supplier or of all, valued at the average cost (the cost when there
// is none), previewed on TFormBalFor; the screen closes after the preview.
class TFormEstFor : public TelaAnalise {
    Q_OBJECT
public:
    explicit TFormEstFor(db::Connection &con, QWidget *parent = nullptr);

    QDateEdit *DateTimePicker1 = nullptr;
    QDateEdit *DateTimePicker2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // Gerar e Imprimir
    QPushButton *BitBtn2 = nullptr; // Retornar
    QLabel *Panel2 = nullptr;       // A G U A R D E . . .
    QProgressBar *ProgressBar1 = nullptr;

    db::MemTable TabBalancete;

    void BitBtn1Click();
};
