#pragma once
#include "core/nucleo/Sessao.h"
#include "core/nucleo/TelaMontada.h"
#include "customers/delivery/Delivery.h"
#include "platform/db/MemTable.h"
#include "platform/report/Relatorio.h"

#include <QObject>

namespace db {
class Connection;
}

class QComboBox;
class QPushButton;
class QRadioButton;

// The A4 form of the courier commission (UnitEntComQ.json) over the work
// table: Codigo (the courier's key), Nota, data, Caixa, Valor (the fee).
class TFormEntComQ : public QObject {
    Q_OBJECT
public:
    explicit TFormEntComQ(QObject *parent = nullptr);
    // The rows and captions; false with erro when the layout or the shop's
    // row cannot be read.
    bool prepara(db::Connection &c, const QList<VendaEntrega> &vendas, const QString &periodo,
                 const QString &entregador, QString *erro);
    db::MemTable Tabela;
    report::Relatorio QuickRep1;
};

// The A4 form of a session's delivery sales (UnitVenDiaQuiDely.json): per
// sale its number, date, customer, courier, the goods (the amount billed
// less the fee) and the fee.
class TFormVenDiaQuiDely : public QObject {
    Q_OBJECT
public:
    explicit TFormVenDiaQuiDely(QObject *parent = nullptr);
    bool prepara(db::Connection &c, const QList<VendaEntrega> &vendas, int caixa, QString *erro);
    db::MemTable Tabela;
    report::Relatorio QuickRep1;
};

// What both launchers share: a launch screen (TelaMontada) under a band of
// its own blue with the heading to the left, the printer type and the
// output; the bottom row's buttons take Enter as a dialog's buttons do.
class TelaRelatorioDelivery : public TelaMontada {
    Q_OBJECT
public:
    TelaRelatorioDelivery(const Sessao &sessao, const QString &legenda, const QString &cabecalho,
                          QWidget *parent = nullptr);
    QRadioButton *RbBobina = nullptr, *RbA4 = nullptr, *RbVisualizar = nullptr, *RbImprimir = nullptr;

protected:
    Sessao m_sessao;
    db::Connection &m_con;
    // The text listing: preview, or the sibling program's destination.
    void imprimeTexto(const QStringList &linhas);
    QWidget *tiposImpressao();
    QComboBox *sessoes(const QList<SessaoEntrega> &lista);
    static int caixaDe(QComboBox *combo);
};

// "Relatorio de Comissão por Entrega".
class TFormEntCom : public TelaRelatorioDelivery {
    Q_OBJECT
public:
    explicit TFormEntCom(const Sessao &sessao, QWidget *parent = nullptr);
    QComboBox *CbEntregador = nullptr, *CbCaixaInicial = nullptr, *CbCaixaFinal = nullptr;
    QPushButton *BtRetornar = nullptr, *BtConfirmar = nullptr;
    void ConfirmarClick();

private:
    QList<Entregador> m_entregadores;
};

// "Relatorio de venda por nota": the delivery sales of one session.
class TFormVenDiaDely : public TelaRelatorioDelivery {
    Q_OBJECT
public:
    explicit TFormVenDiaDely(const Sessao &sessao, QWidget *parent = nullptr);
    QComboBox *CbCaixa = nullptr;
    QPushButton *BtRetornar = nullptr, *BtImprimir = nullptr;
    void ImprimirClick();
};
