#pragma once
#include "products/estoque/CorrecaoLancamentos.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormAltLan;
}

// "Altera Lançamento": a product and a period whose ledger rows the row
// screen (TFormAltLan2) then shows for correction. Leaving the code shows
// the product's name; "&Confirma" loads the rows and opens the row screen.
class TFormAltLan : public QDialog {
    Q_OBJECT
public:
    explicit TFormAltLan(db::Connection &con, QWidget *parent = nullptr);
    ~TFormAltLan() override;

    Ui::TFormAltLan *ui;
    CorrecaoLancamentos &Correcao() { return *m_correcao; }

    void Edit1Exit();    // leaving the code
    void BitBtn1Click(); // "&Localizar"
    void BitBtn2Click(); // "&Confirma"
    void BitBtn3Click(); // "&Sair"

protected:
    void showEvent(QShowEvent *event) override;

private:
    void avisa(const QString &texto);
    std::unique_ptr<CorrecaoLancamentos> m_correcao;
};
