#pragma once
#include "products/listagens/TelaMovimento.h"

// ".: Relatório de mercadorias devolvidas :.": the period (the last 30 days
// at start) and the product code exactly as typed, trimmed; the report
// TFormDevQui.
class TFormRelMDev : public TelaMovimento {
    Q_OBJECT
public:
    explicit TFormRelMDev(db::Connection &con, QWidget *parent = nullptr);

protected:
    QString ProdutoDoCampo(const QString &texto) const override { return texto.trimmed(); }
    bool Visualiza(const FiltroMovimento &filtro, QString *mensagem) override;
};
