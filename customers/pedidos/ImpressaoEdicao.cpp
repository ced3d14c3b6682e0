#include "customers/pedidos/ImpressaoEdicao.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/files/Cp1252.h"
#include "platform/regional/Regional.h"

namespace {

// The receipt's lines before the first item: number, shop (four lines),
// customer, date, payment, the column titles between two rules.
constexpr int kLinhasAntesDosItens = 11;
constexpr int kLinhasBrancasNoFim = 9;

bool inteiro(const QString &texto, int *n, QString *erro)
{
    bool ok = false;
    *n = regional::toInt(texto.trimmed(), &ok);
    if (!ok && erro)
        *erro = QStringLiteral("'%1' is not a valid integer value").arg(texto.trimmed());
    return ok;
}

} // namespace

bool SqlCabecalhoImpressaoEdicao(int numero, const CabecalhoOrcamento &h, QString *sql, QString *erro)
{
    int cliente = 0, vendedor = 0, desconto = 0;
    if (!inteiro(h.cliente, &cliente, erro) ||
        !inteiro(h.vendedor, &vendedor, erro) ||
        !inteiro(h.desconto, &desconto, erro))
        return false;
    QString data;
    if (!h.data.trimmed().isEmpty()) {
        try {
            data = DataSQL(h.data.trimmed());
        } catch (const regional::ConversionError &e) {
            if (erro)
                *erro = e.message();
            return false;
        }
    }
    QString s = QStringLiteral("update OrcaPed set  ") + SqlTipoVenda(h.prazo) +
                QStringLiteral(", CodCliente = ") + QuotedStr(QString::number(cliente));
    // A quote without a date keeps it empty rather than failing the save.
    if (!data.isEmpty())
        s += QStringLiteral(", Data = ") + data;
    s += QStringLiteral(", vendedor = ") + QuotedStr(QString::number(vendedor)) + QStringLiteral(", OBSERVACAO = ") +
         QuotedStr(h.observacao) + QStringLiteral(", DESCONTO = ") + QuotedStr(QString::number(desconto)) +
         QStringLiteral(" where id = ") + QuotedStr(QString::number(numero));
    *sql = s;
    return true;
}

bool LeItensImpressaoEdicao(db::Connection &c, int numero, QList<ItemImpresso> *itens, QString *erro)
{
    QList<LinhaOrcamento> linhas;
    if (!LeLinhasOrcamento(c, numero, &linhas, erro))
        return false;
    itens->clear();
    for (const LinhaOrcamento &l : std::as_const(linhas))
        itens->append(ItemImpresso{l.codigo, l.nome, l.valor, l.quantidade, l.grade});
    return true;
}

QStringList TextoOrcamentoEditado40(const OrcamentoImpresso &o)
{
    OrcamentoImpresso copia = o;
    // The payment type the screen shows, the one the A4 page prints too.
    copia.prazo = o.tipoVenda;
    QStringList t = TextoOrcamento40(copia);
    t[0] = QStringLiteral("O R C A M E N T O   - N.") + AparaTexto(o.numero);
    for (int i = 0; i < o.itens.size(); ++i) {
        const ItemImpresso &item = o.itens.at(i);
        t[kLinhasAntesDosItens + 2 * i] = AparaTexto(item.codigo + QLatin1Char(' ') + item.nome).left(38);
    }
    while (!t.isEmpty() && t.last().isEmpty())
        t.removeLast();
    for (int i = 0; i < kLinhasBrancasNoFim; ++i)
        t << QString();
    return t;
}

bool ComponhaPaginaEditada(const OrcamentoImpresso &o, const TitulosProdutoFn &titulos, PaginaPedido *pagina,
                           QString *erro)
{
    // One table however wide; its lines are cut like every other.
    if (!ComponhaPaginaPedido(o, titulos, pagina, erro, 9, 0))
        return false;
    for (QString &l : pagina->linhas)
        l.truncate(kLarguraLinhaEdicao);
    return true;
}

DestinoEdicao DestinoDoCupomEdicao(const QString &linha9)
{
    const QString d = linha9.trimmed();
    if (d == kDestinoVisualizar)
        return DestinoEdicao::Visualizar;
    if (d == kDestinoNaoImprimir)
        return DestinoEdicao::NaoImprimir;
    return DestinoEdicao::Impressora;
}

QByteArray BytesCupomEdicao(const QStringList &linhas)
{
    QByteArray b;
    for (const QString &l : linhas)
        b += '\x0f' + files::toCp1252(l) + "\r\n";
    return b;
}
