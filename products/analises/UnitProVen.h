#pragma once
#include "core/nucleo/Sessao.h"
#include "platform/db/MemTable.h"
#include "products/analises/TelaAnalise.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Produtos Vendidos Caixa": the products this terminal sold in a range of
// cash sessions, optionally of one group or one product, a line per sale
// line or merged per product and price ("- Agrupar Itens"), previewed on
// TFormProQ; the screen closes after the preview.
class TFormProVen : public TelaAnalise {
    Q_OBJECT
public:
    explicit TFormProVen(const Sessao &sessao, QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr; // first session
    QLineEdit *Edit2 = nullptr; // last session
    QLineEdit *Edit3 = nullptr; // product filter
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // &Imprimir
    QPushButton *BitBtn2 = nullptr; // &Retornar
    QProgressBar *ProgressBar1 = nullptr;

    db::MemTable TabRela;

    void BitBtn1Click();

private:
    Sessao m_sessao;
};
