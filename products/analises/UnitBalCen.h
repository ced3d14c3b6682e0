#pragma once
#include "core/nucleo/Sessao.h"
#include "platform/db/MemTable.h"
#include "products/analises/TelaAnalise.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// "Relatorio por Centro de Custo (Saida)": the exits of this terminal's cash
// sessions per product, price table and price, grouped by product group and
// valued at the sale price or at the product's cost, previewed on
// TFormBalCenQui; the screen closes after the preview.
class TFormBalCen : public TelaAnalise {
    Q_OBJECT
public:
    explicit TFormBalCen(const Sessao &sessao, QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QRadioButton *Tabela[4] = {}; // the three titles, then "Todos"
    QRadioButton *PrecoVenda = nullptr;
    QRadioButton *PrecoCusto = nullptr;
    QPushButton *BitBtn1 = nullptr; // &Imprimir
    QPushButton *BitBtn2 = nullptr; // &Retorna
    QProgressBar *ProgressBar1 = nullptr;

    db::MemTable Rela;

    void BitBtn1Click();

private:
    void escolhe(QLineEdit *campo);    Sessao m_sessao;
};
