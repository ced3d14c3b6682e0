#pragma once
#include "platform/report/Relatorio.h"

#include <QObject>

namespace db {
class Connection;
}

// The listing of customers by loyalty points: a report layout over
// the customers its launcher read (QRLabel5: the company name).
class TFormRelFidalidade : public QObject {
    Q_OBJECT
public:
    explicit TFormRelFidalidade(QObject *parent = nullptr);
    report::Relatorio QuickRep1;
};

// "Relatório Fidelidade": reads the company row and the customers holding
// points (most points first), previews the listing and frees it. False
// when a query failed (its text was shown).
bool RelatorioFidelidade(db::Connection &c);
