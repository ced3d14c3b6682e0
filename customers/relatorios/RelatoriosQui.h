#pragma once
// The report forms of the customer reports. None is shown itself: its
// launcher fills it, previews QuickRep1 and frees it.
#include "customers/relatorios/RelatoriosClientes.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"

#include <QObject>
#include <QTemporaryDir>

// "Listagem de Clientes": every customer in three lines under the shop's
// name.
class TFormListCliQui : public QObject {
    Q_OBJECT
public:
    explicit TFormListCliQui(db::Connection &con, OrdemClientes ordem = OrdemClientes::Codigo,
                             QObject *parent = nullptr);
    const QString &Erro() const { return m_erro; }
    db::Query Query1;
    report::Relatorio QuickRep1;

private:
    QString m_erro;
};

// "Listagem Aniversariantes do mês": code, name, phone and day/month of
// birth of the customers born in a month.
class TFormAnivQui : public QObject {
    Q_OBJECT
public:
    explicit TFormAnivQui(db::Connection &con, int mes, QObject *parent = nullptr);
    const QString &Erro() const { return m_erro; }
    db::Query Query1;
    report::Relatorio QuickRep1;

private:
    QString m_erro;
};

// The mailing labels, three across, one band per row of the work table
// (slot n: Nn name, En address, Cn city, Un state, Pn CEP, Bn district).
// The row height, the top of the first row and the distance between the
// columns come from etiqueta3.INI.
class TFormMalDirQui : public QObject {
    Q_OBJECT
public:
    explicit TFormMalDirQui(QObject *parent = nullptr);
    const QString &Erro() const { return m_erro; }
    void Preenche(const QVector<Etiqueta> &etiquetas);
    const OffsetsEtiqueta &Offsets() const { return m_offsets; }
    db::MemTable Etiquetas;
    report::Relatorio QuickRep1;

private:
    QTemporaryDir m_pasta;
    OffsetsEtiqueta m_offsets;
    QString m_erro;
};

// "Relatório de Débitos/Créditos dos Clientes" over the list of balances.
class TFormListDebClienteQui : public QObject {
    Q_OBJECT
public:
    explicit TFormListDebClienteQui(db::Connection &con, QObject *parent = nullptr);
    const QString &Erro() const { return m_erro; }
    void Preenche(const QVector<SaldoConta> &saldos);
    db::MemTable Lista;
    report::Relatorio QuickRep1;

private:
    double m_credor = 0;
    double m_devedor = 0;
    QString m_erro;
};

// "Extrato da Conta Corrente do Cliente": the period's movements with the
// balance after each, from the balance before the period.
class TFormFichaClienteQui : public QObject {
    Q_OBJECT
public:
    TFormFichaClienteQui(db::Connection &con, int cliente, const QDate &inicio, const QDate &fim, const QString &nome,
                         QObject *parent = nullptr);
    const QString &Erro() const { return m_erro; }
    double SaldoAnterior() const { return m_anterior; }
    db::Query Query1;
    report::Relatorio QuickRep1;

private:
    double m_anterior = 0;
    double m_saldo = 0;
    QString m_erro;
};

// "Controle de Estoque - Produto por Cliente" (Letter): the customer's
// ledger rows of a period with the quantity and value totals.
class TFormProdClienteQui : public QObject {
    Q_OBJECT
public:
    TFormProdClienteQui(db::Connection &con, int cliente, const QDate &inicio, const QDate &fim,
                        QObject *parent = nullptr);
    const QString &Erro() const { return m_erro; }
    db::Query Query1;
    report::Relatorio QuickRep1;

private:
    double m_quant = 0;
    double m_valor = 0;
    QString m_erro;
};
