/*
 * Copies a sale's items into another program's Firebird database, over a connection separate from
 * the shop's. Necessaria looks only at the shop's payment types; Exporta then finds the file,
 * connects, makes sure the generator table has its row and writes the document in a transaction it
 * leaves open. The caller must end that with Confirma or Desfaz. Between these calls m_documento
 * holds the number drawn, and m_erro the text of the last failure.
 */
#include "sale/fechamento/ExportaPreVenda.h"
#include "sale/fechamento/GravaVenda.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/files/Paths.h"
#include "platform/regional/Regional.h"

#include <QFileInfo>

// Joined with a colon to the file's path to form Firebird's "server:path" name. It is shared by
// all instances and read at each Exporta.
QString ExportaPreVenda::Servidor = QStringLiteral("127.0.0.1");

namespace {

// Amounts go over with two decimals, rounded as the program rounds masks.
QVariant duasCasas(double v)
{
    // Goes through the formatted text and back: 12.3456 becomes "12,35" and is sent as 12.35.
    return NumeroSQL(regional::toDoubleDef(regional::formatFloat(u"0.00", v), 0));
}

QVariant hoje(int dias = 0)
{
    return regional::Clock::today().addDays(dias);
}

// The time as its literal held it, which the database converts.
QVariant agora()
{
    return regional::timeToStr(regional::Clock::now().time());
}

} // namespace

const QStringList &ExportaPreVenda::Arquivos()
{
    static const QStringList arquivos{
        QStringLiteral("C:\\Program Files\\CompuFour\\Clipp\\Base\\CLIPP.FDB"),
        QStringLiteral("C:\\Program Files (x86)\\CompuFour\\Clipp\\Base\\CLIPP.FDB"),
    };
    return arquivos;
}

// The mapped path serves the existence test alone. The name returned is the unmapped one, since it
// is the Firebird server that opens the file.
QString ExportaPreVenda::ArquivoExistente()
{
    for (const QString &a : Arquivos())
        if (QFileInfo::exists(files::mapPath(a)))
            return a;
    return QString();
}

// The result tells whether the types could be read, and `necessaria` carries the answer; callers
// must check both. The first type that asks for the document ends the search.
bool ExportaPreVenda::Necessaria(db::Connection &principal, const QList<PagamentoVenda> &pagamentos,
                                 bool *necessaria, QString *erro)
{
    *necessaria = false;
    GravadorVenda leitor(principal);
    for (const PagamentoVenda &p : pagamentos) {
        int cd = 0;
        // Skips a payment whose text does not start with a code, and one that rounds to nothing:
        // 0.004 formats as "0,00".
        if (!CodigoDoTipo(p.tipo, &cd) || regional::formatFloat(u"0.00", p.valor) == QLatin1String("0,00"))
            continue;
        QString dav;
        if (!leitor.LeTipo(cd, nullptr, &dav)) {
            if (erro)
                *erro = leitor.Erro();
            return false;
        }
        // A code with no row leaves `dav` empty, which counts as not asking for the document.
        if (dav == QLatin1String("S")) {
            *necessaria = true;
            return true;
        }
    }
    return true;
}

bool ExportaPreVenda::executa(const QString &sql, const QVariantList &valores)
{
    if (LoginGdoor.Execute(sql, valores))
        return true;
    m_erro = LoginGdoor.LastError();
    return false;
}

bool ExportaPreVenda::gerador(const QString &nome, qint64 *valor)
{
    db::Query q(&LoginGdoor);
    // GEN_ID steps once for each row read, hence the need for exactly one row in the table. The
    // name is put into the text because a generator's name cannot be a bound value. Generators
    // stand outside transactions, so an undone document leaves a gap in the numbers.
    q.SQL().Add(QStringLiteral("SELECT GEN_ID(%1,1) AS teste FROM GeraID").arg(nome));
    if (!q.Open()) {
        m_erro = q.LastError();
        return false;
    }
    if (q.IsEmpty()) {
        m_erro = QStringLiteral("A tabela GERAID está vazia.");
        return false;
    }
    *valor = q.FieldByName(QStringLiteral("teste")).Value().toLongLong();
    return true;
}

ExportaPreVenda::Resultado ExportaPreVenda::Exporta(const QList<ItemVenda> &itens)
{
    // A document still waiting from an earlier sale that neither landed nor
    // failed is not kept.
    m_documentoAberto.Desfaz();
    m_erro.clear();
    m_documento = 0;
    // The lines' figures as the sale's writers check them.
    if (!ConfereLinhasVenda(itens, &m_erro))
        return Resultado::Erro;
    // Comes after the undo above, which still needs the old connection, and before setDatabase, so
    // that the next Connect opens the file found now.
    LoginGdoor.Disconnect();
    const QString arquivo = ArquivoExistente();
    if (arquivo.isEmpty())
        return Resultado::SemBanco;
    LoginGdoor.setDatabase(Servidor + QLatin1Char(':') + arquivo);
    if (!LoginGdoor.Connect()) {
        m_erro = LoginGdoor.LastError();
        return Resultado::Erro;
    }
    // The one-row table generators are read through, created when missing.
    // It is the outside program's structure, not part of the document, so
    // it is committed at once.
    db::Query q(&LoginGdoor);
    // The system table has a row for each column of GERAID, so an empty result means the table
    // does not exist. Firebird stores unquoted names in capitals, hence the capitals here.
    q.SQL().Add(QStringLiteral("select * from rdb$relation_fields  where RDB$RELATION_FIELDS.rdb$relation_name = "
                               "'GERAID'"));
    if (!q.Open()) {
        m_erro = q.LastError();
        return Resultado::Erro;
    }
    if (q.IsEmpty()) {
        // Creation and insert are separate statements because Firebird lets a new table be used
        // only after its creation is committed.
        if (!executa(QStringList{QStringLiteral("CREATE TABLE GERAID ("), QStringLiteral("ID         INTEGER NOT NULL"),
                                 QStringLiteral(")")}
                         .join(QLatin1Char('\n')))
            || !executa(QStringLiteral("insert into GERAID (ID) values ('0')")))
            return Resultado::Erro;
    }
    if (!executa(QStringLiteral("update geraid set ID = '0' ")))
        return Resultado::Erro;

    // The document itself, held open until the sale is committed. The steps
    // are kept by the transaction (a commit answered with a concurrent update
    // runs them again), so they hold their own copy of the items.
    const auto passos = [this, itens](QString *erro) {
        // Cleared on every run, so that a refusal or number from an earlier run is not reported
        // for this one.
        m_recusado = false;
        m_documento = 0;
        const auto falha = [&] {
            *erro = m_erro;
            return false;
        };
        qint64 k = 0;
        // This number ties the header, the customer's name, the items and the total together, so
        // it is drawn before any of them.
        if (!gerador(QStringLiteral("GEN_TB_DAV_ID"), &k))
            return falha();
        if (!executa(QStringLiteral("insert into TB_PEDIDO_VENDA  (ID_CLIENTE,ID_VENDEDOR,ID_PEDIDO,DT_PEDIDO,HR_PEDIDO,"
                                    "DT_VALIDA,ID_PARCELA,ID_FMAPGTO,ID_STATUS,CHAVE,ID_MODULO) values "
                                    "('1','0',?,?,?,?,'1','1','1','','4')"),
                     {k, hoje(), agora(), hoje(30)}))
            return falha();
        // The document always goes out under this fixed consumer, whoever the sale's customer is.
        if (!executa(QStringLiteral("insert into TB_PED_VENDA_NOME  (ID_PEDIDO,NOME,CPF_CNPJ) values "
                                    "(?,'CONSUMIDOR','000.000.000-00')"),
                     {k}))
            return falha();
        double total = 0;
        for (const ItemVenda &i : itens) {
            qint64 item = 0;
            if (!gerador(QStringLiteral("GEN_TB_PED_VENDA_ITEM_ID"), &item))
                return falha();
            // The outside program knows products by a whole-number code only.
            bool numerico = false;
            // "0012" goes over as 12, while "A12" is refused below before any insert is tried.
            const int codigo = regional::toInt(i.codigo.trimmed(), &numerico);
            // The order must match the twelve marks of the insert. The code appears twice, for
            // ID_IDENTIFICADOR and COD_BARRA, and the unit price three times, for PRC_CUSTO,
            // PRC_LISTA and VLR_UNIT.
            const QVariantList valores{item, duasCasas(i.quantidade), duasCasas(i.quantidade * i.valor),
                                       duasCasas(i.valor), duasCasas(i.valor), codigo, k, hoje(), codigo, hoje(),
                                       agora(), duasCasas(i.valor)};
            if (!numerico
                || !executa(QStringLiteral("insert into TB_PED_VENDA_ITEM (ID_ITEMPED,QTD_ITEM,VLR_TOTAL,PRC_CUSTO,PRC_LISTA,"
                                           "VLR_DESC,ID_IDENTIFICADOR,ID_PEDIDO,ITEM_CANCEL,DT_LACTO,CASAS_QTD,CASAS_VLR,ST,"
                                           "ALIQUOTA,COD_BARRA,DT_ITEM,HR_ITEM,VLR_UNIT,EFETUOU_DESCONTO,VLR_IPI) values "
                                           "(?,?,?,?,?,'0',?,?,'N',?,'2','2','F','0',?,?,?,?,'0','0')"),
                            valores)) {
                if (!numerico)
                    m_erro = QStringLiteral("Código não numérico: ") + i.codigo;
                // Whatever stops an item's insert counts as a refused item; failures in the other
                // steps are reported as Erro.
                m_recusado = true;
                return falha();
            }
            total += i.quantidade * i.valor;
        }
        // An update, not an insert: nothing here creates the total's row for this document.
        if (!executa(QStringLiteral("UPDATE TB_PEDIDO_VENDA_TOT SET VLR_TOTAL = ? WHERE ID_PEDIDO = ?"),
                     {NumeroSQL(total), k}))
            return falha();
        // Set last, so the number stands only for a document whose steps all succeeded.
        m_documento = k;
        return true;
    };
    if (!m_documentoAberto.Executa(passos, &m_erro)) {
        m_documento = 0;
        return m_recusado ? Resultado::ItemRecusado : Resultado::Erro;
    }
    return Resultado::Exportado;
}

bool ExportaPreVenda::Confirma()
{
    // The commit may run the steps again, and each run draws a new number, so Documento and
    // Mensagem should be read after this.
    return m_documentoAberto.Confirma(&m_erro);
}

void ExportaPreVenda::Desfaz()
{
    // Can be called with nothing open, as Exporta itself does at its start.
    m_documentoAberto.Desfaz();
}

QString ExportaPreVenda::Mensagem() const
{
    // Document 57 reads "0057"; a number with more than four digits is shown whole.
    return QStringLiteral("  DAV N.") + regional::formatFloat(u"0000", double(m_documento));
}
