#pragma once
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QObject>

// The table datasets every screen edits. A row inserted through one of them
// gets its ID from the table's generator at once; a posted or deleted row is
// written and committed at once.
class TTabela : public QObject {
    Q_OBJECT
public:
    explicit TTabela(db::Connection *conecta, QObject *parent = nullptr);
    ~TTabela() override;

    db::Table TabEstFic, TabEmpresa, TabForne, TabTerminal, TabCliente, TabTipos, TabDespesas, TabVendedor,
        TabTipBaixa, TabFatura, TabCompras, TabPedComp, TabKitMaster, TabKitProd, TabGenero, TabOrcaPed,
        TabOrcaItem, TabTPagar, TabPagArq, TabPagFic, TabRecArq, TabRecFic, TabProdx, TabSangra, TabSetup,
        TabForma, TabOrdServico, TabArqServ, TabArqProd, TabServico, TabVales;
    // All products; its changes reach the database when posted.
    db::Query TabProd;
    // Draws identifiers from the generators.
    db::Query QGeraId;
    db::Query Atualiza;

    // Next value of a generator, through QGeraId. -1 when the database
    // refuses (QGeraId.LastError() says why).
    int ProximoId(const QString &gerador);

    // The sale number without its cash-session prefix (empty when nothing
    // numeric is left).
    static QVariant NotaSemCaixa(const QString &nota, const QString &caixa);

private:
    // A new row's ID from its generator; when none can be drawn the insert
    // is cancelled and false returned with the reason.
    bool PoeNovoId(db::DataSet &ds, const QString &gerador);
};

extern TTabela *Tabela;
