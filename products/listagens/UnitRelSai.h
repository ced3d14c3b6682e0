#pragma once
#include "products/listagens/TelaMovimento.h"

// "Relatorio de Saida": the period (today at start), the invoice and the
// product code (a number gets its six digits; anything else is cleared and
// every product listed); the report TFormSaiQui.
class TFormRelSai : public TelaMovimento {
    Q_OBJECT
public:
    explicit TFormRelSai(db::Connection &con, QWidget *parent = nullptr);

protected:
    QString ProdutoDoCampo(const QString &texto) const override { return CodigoSaidas(texto); }
    bool Visualiza(const FiltroMovimento &filtro, QString *mensagem) override;
};
