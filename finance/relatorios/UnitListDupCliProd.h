#pragma once
#include "finance/relatorios/ListagensReceber.h"

#include <QDialog>
#include <QStringList>

namespace Ui {
class TFormListDupCliProd;
}

// "Listagem Produtos por Clientes": the titles of a period, each followed
// by the products of its sale, as text in the preview.
class TFormListDupCliProd : public QDialog {
    Q_OBJECT
public:
    explicit TFormListDupCliProd(db::Connection &con, QWidget *parent = nullptr);
    ~TFormListDupCliProd() override;

    Ui::TFormListDupCliProd *ui;

    void SpeedButton1Click(); // customer picker
    void BitBtn1Click();      // &Imprimir
    void BitBtn2Click();      // &Retornar

    FiltroTitulosProdutos Filtro() const;
    const QStringList &Linhas() const { return m_linhas; }

private:
    db::Connection &m_con;
    QStringList m_linhas;
};
