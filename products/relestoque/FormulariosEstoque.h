#pragma once
#include "platform/report/Relatorio.h"

#include <QString>

namespace db {
class Connection;
class DataSet;
}

// The stock reports' forms: each binds its layout (beside this file) to the
// work table of its launch screen and sets the shop's name, read through the
// launch screen's connection, in the header.
// A form lives for one preview or print.
class FormularioEstoque {
public:
    FormularioEstoque(db::Connection &con, const QString &layout, db::DataSet *dados);
    virtual ~FormularioEstoque() = default;
    report::Relatorio QuickRep1;
};

// "Relatório do Estoque Atual": the text lines of TFormImpRap.
class TFormRapQui : public FormularioEstoque {
public:
    TFormRapQui(db::Connection &con, db::DataSet *rela);
};

// "Controle de Estoque - Balanço": the monthly balance of TFormBalMen.
class TFormBal : public FormularioEstoque {
public:
    TFormBal(db::Connection &con, db::DataSet *rela);
};

// "Controle de Estoque - Ficha de Movimento": one product's card.
class TFormFicQui : public FormularioEstoque {
public:
    TFormFicQui(db::Connection &con, db::DataSet *ficha, const QString &nomeProduto, double estoqueHoje);
};

// "Controle de Estoque - Inventário": the stock at a date.
class TFormInvQui : public FormularioEstoque {
public:
    TFormInvQui(db::Connection &con, db::DataSet *qp, const QString &data);
};

// "Controle de Estoque - Estoque Minimo".
class TFormMinQui : public FormularioEstoque {
public:
    TFormMinQui(db::Connection &con, db::DataSet *rela);
};

// "Controle de Estoque - Balanço" of a stored month, with the shop's data.
class TFormMenIBal : public FormularioEstoque {
public:
    TFormMenIBal(db::Connection &con, db::DataSet *produtos, const QString &periodo);
};

// "Relatório produtos com validade vencida".
class TFormDatValidQ : public FormularioEstoque {
public:
    TFormDatValidQ(db::Connection &con, db::DataSet *consulta, const QString &dataVerificacao);
};
