/*
 * Binds the table datasets to one connection and publishes them through the global Tabela. The
 * constructor walks a list tying datasets to their table, generator and order, then adds
 * calculated columns, some filled by lookups in TabForne and TabProd. An insert runs PoeNovoId,
 * which has ProximoId draw a number through the shared query QGeraId and puts it in ID, or cancels
 * the insert. Handlers hold a pointer to this object, so it must live as long as its datasets are
 * used.
 */
#include "core/nucleo/UnitTabela.h"

#include "platform/regional/Regional.h"

TTabela *Tabela = nullptr;

namespace {
// Fills a calculated field of the current row with QUANT times the given price field: QUANT 3 and
// a price of 2.50 give 7.50.
void total(db::DataSet &d, const char *campo, const char *preco)
{
    d.FieldByName(QString::fromLatin1(campo))
        .setAsFloat(d.FieldByName(QStringLiteral("QUANT")).AsFloat() * d.FieldByName(QString::fromLatin1(preco)).AsFloat());
}
} // namespace

TTabela::TTabela(db::Connection *conecta, QObject *parent) : QObject(parent)
{
    struct Definicao {
        db::Table *tabela;
        const char *nome;
        const char *gerador;
        const char *ordem;
    };
    // The generator cannot be derived from the table: TabPedComp is on COMPPED but draws from
    // PEDCOMP. In "Codigo, ID" the ID settles the order of rows that share a code.
    const Definicao definicoes[] = {
        {&TabEstFic, "ESTFIC", "EstFic", "Codigo"},
        {&TabEmpresa, "EMPRESA", "", ""},
        {&TabForne, "FORNECEDOR", "FORNECEDOR", "Codigo, ID"},
        {&TabTerminal, "TERMINAL", "TERMINAL", ""},
        {&TabCliente, "CLIENTES", "CLIENTES", "Codigo, ID"},
        {&TabTipos, "TIPOS", "TIPOS", "Codigo"},
        {&TabDespesas, "DESPLOJA", "DESPESAS", "Caixa"},
        {&TabVendedor, "VENDEDOR", "VENDEDOR", "Codigo, ID"},
        {&TabTipBaixa, "TIPBAIXA", "TIPBAIXA", ""},
        {&TabFatura, "FATURA", "FATURA", "CAIXA"},
        {&TabCompras, "COMPRAS", "COMPRAS", "Codigo"},
        {&TabPedComp, "COMPPED", "PEDCOMP", "Codigo"},
        {&TabKitMaster, "KITMASTER", "KITMASTER", "Codigo"},
        {&TabKitProd, "KITPROD", "KITPROD", "Codigo"},
        {&TabGenero, "GENERO", "GENERO", "Codigo"},
        {&TabOrcaPed, "ORCAPED", "OrcaPed", "Codigo"},
        {&TabOrcaItem, "ORCAITEM", "OrcaItem", "Codigo"},
        {&TabTPagar, "TPAGAR", "TPagar", ""},
        {&TabPagArq, "PAGARQ", "PagArq", "Duplicata"},
        {&TabPagFic, "PAGFIC", "PagFic", "Codigo"},
        {&TabRecArq, "RECARQ", "RecArq", "Duplicata"},
        {&TabRecFic, "RECFIC", "RECFIC", "Codigo"},
        {&TabProdx, "PRODUTOS", "PRODUTO", "Codigo, ID"},
        {&TabSangra, "SANGRIA", "Sangria", ""},
        {&TabSetup, "SETUP", "", ""},
        {&TabForma, "FORMAPAGA", "FormaPaga", ""},
        {&TabOrdServico, "ORDSERVICO", "Ordservico", "Codigo"},
        {&TabArqServ, "ORDARQSERV", "OrdArqServ", "id"},
        {&TabArqProd, "ORDARQPROD", "OrdArqProd", "id"},
        {&TabServico, "SERVICO", "servico", "Codigo"},
        {&TabVales, "VALES", "vales", ""},
    };
    for (const Definicao &d : definicoes) {
        d.tabela->setConnection(conecta);
        d.tabela->setTableName(QString::fromLatin1(d.nome));
        d.tabela->setOrderBy(QString::fromLatin1(d.ordem));
        // The object name follows the table, not the member: TabPedComp is named "TabCOMPPED".
        d.tabela->setObjectName(QStringLiteral("Tab") + QString::fromLatin1(d.nome));
        // EMPRESA and SETUP have an empty generator, so they get no handler and their new rows no
        // drawn ID.
        if (*d.gerador) {
            const QString gerador = QString::fromLatin1(d.gerador);
            // The name is captured by value because the handler runs long after the list has gone.
            d.tabela->setAfterInsert([this, gerador](db::DataSet &ds) { return PoeNovoId(ds, gerador); });
        }
    }
    // Receivables are updated only as they were read: a title another
    // terminal settled meanwhile is not overwritten.
    TabRecArq.setWhereAll(true);

    TabProd.setConnection(conecta);
    // A code on several rows: Locate and Lookup by code meet the lowest ID's
    // first, the row every read by code takes.
    TabProd.SQL().Add(QStringLiteral("select * from produtos order by Codigo, ID"));
    TabProd.setUpdateTable(QStringLiteral("PRODUTOS"));
    // The same generator as TabProdx, which also edits PRODUTOS, so rows inserted through either
    // dataset take their IDs from one sequence.
    TabProd.setAfterInsert([this](db::DataSet &ds) { return PoeNovoId(ds, QStringLiteral("PRODUTO")); });

    QGeraId.setConnection(conecta);
    QGeraId.SQL().Add(QStringLiteral("select * from GERAID"));
    Atualiza.setConnection(conecta);

    TabFatura.addCalcField(QStringLiteral("NOTANUA"), QMetaType::Int);
    TabFatura.setOnCalcFields([](db::DataSet &d) {
        d.FieldByName(QStringLiteral("NOTANUA"))
            .setValue(NotaSemCaixa(d.FieldByName(QStringLiteral("NOTA")).AsString(),
                                   d.FieldByName(QStringLiteral("CAIXA")).AsString()));
    });

    TabCompras.addCalcField(QStringLiteral("nOMEfORNE"), QMetaType::QString);
    TabCompras.setOnCalcFields([this](db::DataSet &d) {
        d.FieldByName(QStringLiteral("nOMEfORNE"))
            .setValue(TabForne.Lookup(QStringLiteral("CODIGO"), d.FieldByName(QStringLiteral("FORNE")).Value(),
                                      QStringLiteral("NOME")));
    });

    TabPedComp.addCalcField(QStringLiteral("NOME"), QMetaType::QString);
    TabPedComp.addCalcField(QStringLiteral("TOTAL"), QMetaType::Double);
    // The name comes from the product, but TOTAL uses the CUSTO stored in the order row, so a
    // later change of the product's cost does not alter it.
    TabPedComp.setOnCalcFields([this](db::DataSet &d) {
        d.FieldByName(QStringLiteral("NOME"))
            .setValue(TabProd.Lookup(QStringLiteral("CODIGO"), d.FieldByName(QStringLiteral("CODIGO")).Value(),
                                     QStringLiteral("NOME")));
        total(d, "TOTAL", "CUSTO");
    });

    TabKitProd.addCalcField(QStringLiteral("NOME"), QMetaType::QString);
    TabKitProd.addCalcField(QStringLiteral("VALOR"), QMetaType::Double);
    // VALOR is the product's own CUSTO, looked up at calculation and not multiplied by a quantity.
    TabKitProd.setOnCalcFields([this](db::DataSet &d) {
        const QVariant codigo = d.FieldByName(QStringLiteral("CODPROD")).Value();
        d.FieldByName(QStringLiteral("NOME")).setValue(TabProd.Lookup(QStringLiteral("CODIGO"), codigo, QStringLiteral("NOME")));
        d.FieldByName(QStringLiteral("VALOR")).setValue(TabProd.Lookup(QStringLiteral("CODIGO"), codigo, QStringLiteral("CUSTO")));
    });

    TabArqServ.addCalcField(QStringLiteral("TOTAL"), QMetaType::Double);
    TabArqServ.setOnCalcFields([](db::DataSet &d) { total(d, "TOTAL", "VALOR"); });

    TabArqProd.addCalcField(QStringLiteral("Total"), QMetaType::Double);
    TabArqProd.addCalcField(QStringLiteral("NOME"), QMetaType::QString);
    TabArqProd.setOnCalcFields([this](db::DataSet &d) {
        total(d, "Total", "VALOR");
        d.FieldByName(QStringLiteral("NOME"))
            .setValue(TabProd.Lookup(QStringLiteral("CODIGO"), d.FieldByName(QStringLiteral("CODPROD")).Value(),
                                     QStringLiteral("NOME")));
    });

    Tabela = this;
}

TTabela::~TTabela()
{
    // Only the instance the global points to clears it; destroying an older one leaves a newer one
    // reachable.
    if (Tabela == this)
        Tabela = nullptr;
}

bool TTabela::PoeNovoId(db::DataSet &ds, const QString &gerador)
{
    const int id = ProximoId(gerador);
    if (id < 0) {
        // A row without its number must not be posted: the insert is undone
        // and the reason kept for the caller.
        const QString erro = QGeraId.LastError();
        // The reason is copied before the cancel and set after it, so it stands whatever the
        // cancel does to the stored error.
        ds.Cancel();
        ds.setLastError(erro);
        return false;
    }
    ds.FieldByName(QStringLiteral("ID")).setAsInteger(id);
    return true;
}

int TTabela::ProximoId(const QString &gerador)
{
    // One query serves the draws of all tables: the previous result is closed and its text
    // cleared, or Add would append a second select to the first.
    QGeraId.Close();
    QGeraId.SQL().Clear();
    // The name goes into the text because an identifier cannot be a bound parameter, so callers
    // must pass a plain generator name. GEN_ID steps the generator outside transaction control: a
    // number drawn for a cancelled insert is not given back, and gaps in the IDs are normal.
    QGeraId.SQL().Add(QStringLiteral("SELECT GEN_ID(%1,1) AS teste FROM GeraID").arg(gerador));
    if (!QGeraId.Open())
        return -1;
    return QGeraId.FieldByName(QStringLiteral("teste")).AsInteger();
}

QVariant TTabela::NotaSemCaixa(const QString &nota, const QString &caixa)
{
    // Skips as many characters as the session number has, without comparing them, and reads at
    // most 12 more: nota "0100123" with caixa "01" leaves "00123", which gives 123.
    const QString resto = nota.mid(caixa.size(), 12).trimmed();
    bool ok = false;
    const int n = regional::toInt(resto, &ok);
    return ok ? QVariant(n) : QVariant();
}
