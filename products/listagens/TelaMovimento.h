#pragma once
#include "core/nucleo/TelaMontada.h"
#include "products/listagens/Listagens.h"

namespace Ui {
class TelaMovimento;
}
namespace db {
class Connection;
}
namespace report {
class Relatorio;
}

// The launch screen the entries, exits and returns reports share, laid out
// by its form in the boxes' framed look (a TelaMontada of its own): the
// period, the invoice and the product code as each report asks. "&Imprimir"
// checks the fields, has the subclass's report form read its rows, previews
// it and closes; a refusal is said and the screen stays with what was typed.
class TelaMovimento : public TelaMontada {
    Q_OBJECT
public:
    ~TelaMovimento() override;

    Ui::TelaMovimento *ui;

    // What the fields hold now (the product code as the report takes it).
    FiltroMovimento Filtro() const;
    void BitBtn1Click(); // &Imprimir

protected:
    TelaMovimento(db::Connection &con, QWidget *parent);

    db::Connection &m_con;

    // The product code as the report takes it from the field's text.
    virtual QString ProdutoDoCampo(const QString &texto) const = 0;
    // Makes the report form over the filter and previews it. False with the
    // message to show when its rows could not be read.
    virtual bool Visualiza(const FiltroMovimento &filtro, QString *mensagem) = 0;
};
