#pragma once
#include "core/nucleo/Login.h"
#include "tests/support/TestSupport.h"

#include <QVector>

#include <functional>

#include <memory>

namespace db {
class Connection;
}

namespace bench {

// The shop's two databases (the bare schema, or with the demo shop) under a
// data root of the run's own, and the data module open on them as the
// program opens them without a server. Abre prints what failed.
class Loja {
public:
    bool Abre(bool comDemo);
    // A shop of the previous release instead (its bare schema, made by its
    // own scripts): `carrega` fills the main database first, then the data
    // module opens on it as the program opens it, the start-up's upgrade
    // included; how long that took is in SegundosAtualizacao.
    bool AbreAnterior(const std::function<bool(db::Connection &)> &carrega);
    double SegundosAtualizacao() const { return m_segundosAtualizacao; }
    testsupport::TempRoot &root() { return m_root; }
    TLogon &logon() { return *m_logon; }

private:
    bool abreModulos();
    testsupport::TempRoot m_root;
    double m_segundosAtualizacao = 0;
    std::unique_ptr<TLogon> m_logon;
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
