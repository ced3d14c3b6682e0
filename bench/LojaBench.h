#pragma once
#include "core/nucleo/Login.h"
#include "core/nucleo/UnitTabela.h"
#include "tests/support/TestSupport.h"

#include <QVector>

#include <memory>

namespace bench {

// The shop's two databases (the bare schema, or with the demo shop) under a
// data root of the run's own, and both data modules open on them as the
// program opens them without a server. Abre prints what failed.
class Loja {
public:
    bool Abre(bool comDemo);
    testsupport::TempRoot &root() { return m_root; }
    TLogon &logon() { return *m_logon; }
    TTabela &tabela() { return *m_tabela; }

private:
    testsupport::TempRoot m_root;
    std::unique_ptr<TLogon> m_logon;
    std::unique_ptr<TTabela> m_tabela;
};

// The value below which a share p (0..1) of the samples lie.
double Percentil(QVector<double> v, double p);

} // namespace bench
