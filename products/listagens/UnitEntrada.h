#pragma once
#include "products/listagens/TelaMovimento.h"

// "Listagem de Entrada no estoque": the period (the last 30 days at start)
// and the invoice; the report TFormEntQui.
class TFormEntrada : public TelaMovimento {
    Q_OBJECT
public:
    explicit TFormEntrada(db::Connection &con, QWidget *parent = nullptr);

protected:
    QString ProdutoDoCampo(const QString &) const override { return QString(); }
    bool Visualiza(const FiltroMovimento &filtro, QString *mensagem) override;
};
