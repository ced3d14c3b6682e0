#pragma once
#include "platform/db/Query.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "Localiza Fornecedores": the suppliers whose name begins with the text
// typed (the first 100, by name); Enter in the text or the grid chooses the
// grid's current row.
class TFormSelecX : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelecX(db::Connection &con, QWidget *parent = nullptr);

    QLineEdit *Edit1;
    QTableWidget *DBGrid1;

    // The code of the row chosen ("" when none).
    QString Escolhido() const { return m_escolhido; }
    void Edit1Change();

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    db::Query Query1;
    QString m_escolhido;
};

// "Ficha de Movimento / Fornecedor": the ledger card of one supplier, its
// titles issued in a period on the A4 report TFormFicPQui.
class TFormFicMovX : public QDialog {
    Q_OBJECT
public:
    explicit TFormFicMovX(db::Connection &con, QWidget *parent = nullptr);

    QLineEdit *Edit1;                        // Codigo do  Fornecedor
    QPushButton *SpeedButton1;               // the picker
    QLineEdit *MaskEdit1, *MaskEdit2;        // Periodo
    QRadioButton *RadioButton1, *RadioButton2; // Impressora, Video/Impressora
    QPushButton *BitBtn1, *BitBtn2;          // &Imprimir, &Retornar

    void SpeedButton1Click();
    void BitBtn1Click();

private:
    db::Connection &m_con;
    db::Query Query1;
};
