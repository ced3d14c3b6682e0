#pragma once
#include "finance/relatorios/RelatorioTitulos.h"

// The report forms of the four payable listings: one layout
// (UnitRelPagQui.json), the receivable listings' bands and totals, the
// supplier's column headed "FORNECEDOR" (the by-supplier listing: "CLIENTE").
inline const QString kLayoutPagar = QStringLiteral(":/relatorios/UnitRelPagQui.json");

class TFormRelPBaiQui : public FormRelatorioTitulos {
    Q_OBJECT
public:
    explicit TFormRelPBaiQui(db::DataSet *titulos, QObject *parent = nullptr)
        : FormRelatorioTitulos(RelatorioReceber::Baixados, kLayoutPagar, titulos, parent)
    {
    }
};

class TFormRelPEmiQui : public FormRelatorioTitulos {
    Q_OBJECT
public:
    explicit TFormRelPEmiQui(db::DataSet *titulos, QObject *parent = nullptr)
        : FormRelatorioTitulos(RelatorioReceber::Baixados, kLayoutPagar, titulos, parent)
    {
    }
};

class TFormRelPPerQui : public FormRelatorioTitulos {
    Q_OBJECT
public:
    explicit TFormRelPPerQui(db::DataSet *titulos, QObject *parent = nullptr)
        : FormRelatorioTitulos(RelatorioReceber::Baixados, kLayoutPagar, titulos, parent)
    {
    }
};

class TFormRelRPFor : public FormRelatorioTitulos {
    Q_OBJECT
public:
    explicit TFormRelRPFor(db::DataSet *titulos, QObject *parent = nullptr)
        : FormRelatorioTitulos(RelatorioReceber::Baixados, kLayoutPagar, titulos, parent)
    {
        QuickRep1.setTexto(QStringLiteral("QRLabel7"), QStringLiteral("CLIENTE"));
    }
};
