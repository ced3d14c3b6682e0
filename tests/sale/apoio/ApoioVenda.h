#pragma once
#include "core/nucleo/Login.h"
#include "sale/entrada/UnitFatura.h"
#include "tests/sale/apoio/LojaTeste.h"
#include "tests/support/TestSupport.h"

#include <QVariantMap>

#include <memory>

// A shop for the sale tests: the demo shop (lojateste) under a data root of
// its own, the master logged in, the screens registered, Cupom.INI with the
// set-up done, and the sale screen opened on demand.
class AmbienteVenda {
public:
    AmbienteVenda();
    ~AmbienteVenda();

    testsupport::TempRoot root;
    std::unique_ptr<TLogon> logon;
    std::unique_ptr<TFormFatura> fatura;

    // The file of a database of this shop.
    QString banco(const QString &nome) const { return root.file("c/kestrum/tamsa/" + nome); }
    // Runs SQL on the main database; fails the test on error.
    bool principal(const QString &sql);
    // Opens cash session `caixa` on this terminal (the local CONTCAIXA row).
    bool abreCaixa(int caixa);
    // Opens the sale screen as its launcher shows it.
    TFormFatura *abreFatura();
    // Writes Cupom.INI: the lines given, the set-up mark "V" on line 3.
    void cupom(const QStringList &linhas);

    // Every row a SELECT returns, column name -> value.
    QList<QVariantMap> linhas(const QString &sql);
    // One value.
    QVariant valor(const QString &sql);
    // A generator's current value.
    qint64 gerador(const QString &nome);
    // "" when the row holds exactly the expected columns and values (an
    // invalid expected value stands for NULL); otherwise what differs.
    static QString difere(const QVariantMap &real, const QVariantMap &esperado);

    struct Item {
        int linha;
        QString codigo;
        QString nome;
        double quantidade;
        double valor;
        double semDesconto = 0;
        QString ativaProm = QStringLiteral("N");
        double promocao = 0;
        int limite = 0;
        int gcol = 0;
        int grow = 0;
        QString unidade = QStringLiteral("UN");
    };
    // One item line as item entry writes it.
    static void linha(Venda &v, const Item &i);

};

// The sale screen open now, found among the application's windows as a
// person sees it (null when none is).
TFormFatura *TelaDeVendaAberta();
// The sale object of the open sale screen (the test fails without one), and
// its number of lines (0 without a screen).
Venda &VendaAberta();
int LinhasNaVenda();

// A pseudo-terminal standing in for a receipt printer's port: the program
// writes to its slave side, the test reads the master.
class PortaPty {
public:
    PortaPty();
    ~PortaPty();
    bool aberta() const { return m_mestre >= 0; }
    QString nome() const { return m_nome; }
    // What arrived, waiting up to a second for the bytes to end with `fim`.
    QByteArray le(const QByteArray &fim);

private:
    int m_mestre = -1;
    int m_escravo = -1;
    QString m_nome;
};

// The texts of the boxes shown so far.
QStringList mensagensMostradas();
