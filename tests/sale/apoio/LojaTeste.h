#pragma once
#include "core/nucleo/Login.h"
#include "tests/support/TestSupport.h"

#include <QVariantMap>

#include <memory>

// What the counter's fixtures share: the shop's two databases, made once per
// test process (a copy takes milliseconds, making them seconds) and copied
// under a test's own data root; the data module opened on them; the
// logged-in master of terminal 1; every screen registered; reading rows back.
// BaseVenda, AmbienteVenda and CaixaFixture add only what their tests need.
namespace lojateste {

enum class Dados {
    Demo,  // the demo shop of db/main-demo.sql
    Vazia, // the bare schema and its required rows
};

// Makes the databases of that kind for this process, if not made yet. "" or the error.
QString PreparaModelo(Dados dados);
// Copies the databases to c/kestrum/tamsa under `root`. "" or the error.
QString CopiaBancos(const testsupport::TempRoot &root, Dados dados);
// Opens the data module as the start-up does, without a server; "" or the error.
QString AbreModulos(std::unique_ptr<TLogon> &logon);
// MASTER (every right, supervisor) on terminal 1, no cash session, the demo
// shop's header.
void SessaoMaster();
// The screens of core and of the counter in the routing table.
void RegistraTelas();

// A statement run on `c`; false, with the statement and the database's text
// as a warning, when refused.
bool Executa(db::Connection &c, const QString &sql);
// Every row a SELECT returns, column name -> value; one value.
QList<QVariantMap> Linhas(db::Connection &c, const QString &sql);
QVariant Valor(db::Connection &c, const QString &sql);

// The statements `c` sent while it lived, as sent.
class Comandos {
public:
    explicit Comandos(db::Connection &c);
    ~Comandos();
    const QStringList &Lidos() const { return m_comandos; }
    // Whether one of them read `tabela` whole: a select from it with no
    // WHERE and no FIRST.
    bool LeuInteira(const QString &tabela) const;

private:
    db::Connection &m_c;
    QStringList m_comandos;
};

} // namespace lojateste
