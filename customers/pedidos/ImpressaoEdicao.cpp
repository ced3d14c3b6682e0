/*
 * Prepares the printing of a quote opened for editing: the header save made before it, the items
 * read from the database, the receipt text, the A4 page and the bytes for the printer. The receipt
 * and the page are built by the shared composers and then adjusted here, so they depend on the
 * layout those produce. The functions keep no state, and the caller runs the composed command and
 * sends the bytes.
 */
#include "customers/pedidos/ImpressaoEdicao.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/files/Cp1252.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

namespace {

// The receipt's lines before the first item: number, shop (four lines),
// customer, date, payment, the column titles between two rules.
constexpr int kLinhasAntesDosItens = 11;
constexpr int kLinhasBrancasNoFim = 9;

} // namespace

// Stricter than the saves of EdicaoOrcamento.cpp: customer and seller must be filled in, and the
// customer is reported first when both are blank. *cmd is assigned after the checks have passed.
bool SqlCabecalhoImpressaoEdicao(int numero, const CabecalhoOrcamento &h, ComandoCabecalho *cmd, QString *erro)
{
    const std::pair<QString, QString> exigidos[] = {
        {kCampoClienteOrcamento, h.cliente}, {kCampoVendedorOrcamento, h.vendedor}};
    for (const auto &[campo, texto] : exigidos)
        if (texto.trimmed().isEmpty()) {
            *erro = MsgInformeCodigo(campo);
            return false;
        }
    int desconto = 0;
    if (!ValidaCabecalho(h, erro))
        return false;
    // A discount that cannot be read stops the save here, where the editing saves fall back to 0.
    if (!PercentualDesconto(h.desconto, &desconto)) {
        *erro = kMsgDescontoInvalido;
        return false;
    }
    // A quote without a date keeps it empty rather than failing the save.
    QDate data;
    if (!h.data.trimmed().isEmpty()) {
        bool ok = false;
        data = regional::toDate(h.data.trimmed(), &ok);
        if (!ok || !data.isValid()) {
            *erro = quantia::MsgNaoData(kCampoDataOrcamento, h.data);
            return false;
        }
    }
    int cliente = 0, vendedor = 0;
    quantia::LeCodigo(kCampoClienteOrcamento, h.cliente, &cliente, nullptr);
    quantia::LeCodigo(kCampoVendedorOrcamento, h.vendedor, &vendedor, nullptr);
    *cmd = ComandoCabecalho(numero);
    DefineTipoVenda(cmd, h.prazo);
    cmd->Define(QStringLiteral("CODCLIENTE"), cliente);
    if (data.isValid())
        cmd->Define(QStringLiteral("DATA"), data);
    cmd->Define(QStringLiteral("VENDEDOR"), vendedor);
    // Handed over even when blank, while the editing saves leave a blank observation out.
    cmd->DefineTexto(kCampoObservacaoOrcamento, QStringLiteral("OBSERVACAO"), h.observacao);
    cmd->Define(QStringLiteral("DESCONTO"), desconto);
    return true;
}

bool LeItensImpressaoEdicao(db::Connection &c, int numero, QList<ItemImpresso> *itens, QString *erro)
{
    // Read into a local list first, so a failed read leaves *itens as it was.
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
        // An item takes two lines, and its first is rewritten as code and name, cut at 38
        // characters. Item 0 is at index 11, item 1 at 13, item 2 at 15. If TextoOrcamento40()
        // changes its heading or the lines per item, kLinhasAntesDosItens and this step must
        // follow.
        t[kLinhasAntesDosItens + 2 * i] = AparaTexto(item.codigo + QLatin1Char(' ') + item.nome).left(38);
    }
    // The blank lines already at the end are removed first, so the receipt ends with exactly
    // kLinhasBrancasNoFim of them.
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
    // Any other text, an empty line included, means the printer.
    return DestinoEdicao::Impressora;
}

QByteArray BytesCupomEdicao(const QStringList &linhas)
{
    QByteArray b;
    // A line becomes the byte 0x0F, its text in Windows-1252 and CR LF: "AB" gives 0F 41 42 0D 0A,
    // and a blank line still gives three bytes.
    for (const QString &l : linhas)
        b += '\x0f' + files::toCp1252(l) + "\r\n";
    return b;
}
