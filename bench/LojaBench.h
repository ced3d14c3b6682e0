#pragma once
#include "core/nucleo/Login.h"
#include "core/nucleo/UnitTabela.h"
#include "tests/support/TestSupport.h"

#include <QVector>

#include <memory>

namespace db {
class Connection;
}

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

// Runs one statement of the shop's building; when it fails, prints it with
// the database's text.
bool Executa(db::Connection &c, const QString &sql);

// A size of the shop built: the environment variable's value when it is
// set (a smaller shop while working on a benchmark), else the default.
int Quantidade(const char *variavel, int padrao);

// The value below which a share p (0..1) of the samples lie.
double Percentil(QVector<double> v, double p);

} // namespace bench
