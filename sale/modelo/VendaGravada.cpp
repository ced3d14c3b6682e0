#include "sale/modelo/VendaGravada.h"

#include "platform/db/Transacao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "sale/modelo/SessaoCaixa.h"

#include <QDate>

#include <cmath>


namespace {

QString prefixoCaixa(int caixa)
{
    return FormataValor(QStringLiteral("#00"), 0, caixa).trimmed();
}

// The counter part of a stored sale number (-1 when the number does not
// start with the session). The stored number lost the leading zeros of the
// session's "#00"; the counter's "#0000" keeps its four digits.
int contador(int nota, int caixa)
{
    if (nota <= 0 || caixa < 0)
        return -1;
    const QString inicio = caixa == 0 ? QString() : QString::number(caixa);
    const QString s = QString::number(nota);
    const QString resto = s.mid(inicio.size());
    if (!s.startsWith(inicio) || resto.isEmpty() || (caixa > 0 && resto.size() < 4))
        return -1;
    return resto.toInt();
}

} // namespace

db::Comando SqlFaturas(bool todas)
{
    return {todas ? QStringLiteral("select  * from fatura ORDER BY ID DESC")
                  : QStringLiteral("select  FIRST 50 * from fatura ORDER BY ID DESC"),
            {}};
}

db::Comando SqlFaturasDaData(const QString &data)
{
    try {
        return {QStringLiteral("select * from fatura where data = ?"), {regional::strToDate(data)}};
    } catch (const regional::ConversionError &) {
        return {};
    }
}

db::Comando SqlFaturasDoValor(const QString &valor)
{
    bool ok = false;
    const double v = quantia::Numero(valor, &ok);
    if (!ok)
        return {};
    // The amount as three decimals, compared as the column converts it.
    return {QStringLiteral("select * from fatura where valor = ?"), {NumeroSQL(v)}};
}

db::Comando CondicaoPagamentos(int caixa, int terminal, int nota)
{
    db::Comando c{QStringLiteral("r.caixa = ?"), {caixa}};
    if (nota > 0) {
        c.sql += QStringLiteral(" and r.nfiscal = ?");
        c.valores << nota;
    }
    c.sql += QStringLiteral(
        " and ((r.terminal = ? and (exists (select 1 from fatura f where f.nota = r.nfiscal and f.caixa = r.caixa "
        "and f.terminal = r.terminal) or not exists (select 1 from fatura f where f.nota = r.nfiscal and "
        "f.caixa = r.caixa))) "
        "or ((r.terminal <> ? or r.terminal is null) and exists (select 1 from fatura f where f.nota = r.nfiscal "
        "and f.caixa = r.caixa and f.terminal = ?) and not exists (select 1 from fatura g where "
        "g.nota = r.nfiscal and g.caixa = r.caixa and g.terminal = r.terminal)))");
    c.valores << terminal << terminal << terminal;
    return c;
}

db::Comando SqlPagamentosDaVenda(int nota, int caixa, int terminal)
{
    db::Comando c = CondicaoPagamentos(caixa, terminal, nota);
    c.sql = QStringLiteral("select r.* from recarq r where ") + c.sql + QStringLiteral(" order by r.id");
    return c;
}

QString TextoNota(int nota, int caixa)
{
    const int n = contador(nota, caixa);
    if (n < 0)
        return QString();
    return prefixoCaixa(caixa) + FormataValor(QStringLiteral("#0000"), 0, n).trimmed();
}

QStringList HistoricosDesconto(int nota, int caixa)
{
    const QString desconto = QStringLiteral("Desconto Cupom");
    // The number as the cancellation always looked it up: six digits.
    QStringList h{desconto + FormataValor(QStringLiteral("000000"), 0, nota).trimmed()};
    const int n = contador(nota, caixa);
    if (n >= 0) {
        const QString contadorTexto = FormataValor(QStringLiteral("#0000"), 0, n).trimmed();
        const QString avista = desconto + prefixoCaixa(caixa) + contadorTexto;
        if (!h.contains(avista))
            h << avista;
        h << desconto + QStringLiteral("Cx:") + prefixoCaixa(caixa) + QStringLiteral(" Num:") + contadorTexto;
    }
    return h;
}

bool VendaDaOrdem(db::Connection &c, int numero, qint64 *venda, QString *erro)
{
    *venda = 0;
    // The line keeps the order's number as it was typed: "\7", "\007"...,
    // up to the code column's 14 characters.
    QStringList marcas;
    QVariantList codigos;
    for (QString codigo = QString(QLatin1Char('\\')) + QString::number(numero); codigo.size() <= 14;
         codigo.insert(1, QLatin1Char('0'))) {
        marcas << QStringLiteral("?");
        codigos << codigo;
    }
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select first 1 NFISCAL from ESTFIC where CODIGO in (%1) and NFISCAL > 0 "
                               "order by ID desc")
                    .arg(marcas.join(QLatin1Char(','))),
                codigos, erro))
        return false;
    if (!q.Eof())
        *venda = q.Fields(0).AsInteger();
    return true;
}

QString MensagemOrdemJaFaturada(qint64 venda)
{
    return QStringLiteral("Ordem ja faturada na venda %1").arg(venda);
}

QString MensagemOrdemRepetida(int numero)
{
    return QStringLiteral("Ordem %1 ja lancada nesta venda").arg(numero);
}

// ---------------------------------------------------------------------------

namespace {

bool executa(db::Connection &c, const QString &sql, const QVariantList &valores, QString *erro)
{
    if (c.Execute(sql, valores))
        return true;
    *erro = c.LastError();
    return false;
}

// What a sale set in motion besides its own rows, undone with it (read
// before its rows go): the loyalty points it credited and the quote it
// billed. The customer and the quote are on the sale's ledger rows
// (CLIENTE, PEDIDO); the points on its header (PONTOS). A header written
// before the points were kept there has them worked out again as the
// commit works them out: the amount over the shop's base, never for the
// anonymous customer "1".
bool desfazEfeitos(db::Connection &c, db::Query &venda, int nota, int caixa, int terminal, QString *erro)
{
    db::Query linhas(&c);
    if (!linhas.Abre(QStringLiteral("select max(CLIENTE), max(PEDIDO) from ESTFIC where NFISCAL = ? and "
                                    "TERMINAL = ? and CAIXA = ?"),
                     {nota, terminal, caixa}, erro))
        return false;
    const QVariant cliente = linhas.Fields(0).Value();
    const QVariant pedido = linhas.Fields(1).Value();
    if (!cliente.isNull()) {
        const db::Field *registrados = venda.FindField(QStringLiteral("PONTOS"));
        double pontos = 0;
        if (registrados && !registrados->IsNull()) {
            pontos = registrados->AsFloat();
        } else if (cliente.toInt() != 1) {
            db::Query base(&c);
            if (!base.Abre(QStringLiteral("select first 1 PONTOS from EMPRESA"), {}, erro))
                return false;
            const double porPonto = base.Eof() ? 0 : base.Fields(0).AsFloat();
            if (porPonto > 0)
                pontos = std::trunc(venda.FieldByName(QStringLiteral("VALOR")).AsFloat() / porPonto);
        }
        // Only what the customer still holds goes back: points redeemed since
        // the sale stay redeemed, and the balance never falls below 0.
        if (pontos > 0
            && !c.Execute(QStringLiteral("update CLIENTES set PONTOS = maxvalue(PONTOS - ?, 0) where CODIGO = ? and "
                                         "PONTOS > 0"),
                          {pontos, cliente})) {
            *erro = c.LastError();
            return false;
        }
    }
    // The quote is open again, to be billed by another sale; while it still
    // says billed (not opened by hand meanwhile).
    if (!pedido.isNull()
        && !c.Execute(QStringLiteral("update ORCAPED set FATURADO = null where ID = ? and FATURADO = 'X'"), {pedido})) {
        *erro = c.LastError();
        return false;
    }
    return true;
}

// The first payment row of the sale `nota` (of the whole session when
// nota is 0) received after the sale: settled on the finance screens, which
// record the receiving session in CAIXABAIXA (the commits never write it;
// the data clean-up sets it to 0 on every row).
// *caixaBaixa 0 when there is none.
bool parcelaRecebida(db::Connection &c, int caixa, int terminal, int nota, int *caixaBaixa, QString *erro)
{
    *caixaBaixa = 0;
    db::Query q(&c);
    const db::Comando pagamentos = CondicaoPagamentos(caixa, terminal, nota);
    if (!q.Abre(QStringLiteral("select first 1 r.CAIXABAIXA from recarq r where ") + pagamentos.sql
                    + QStringLiteral(" and r.CAIXABAIXA <> 0 order by r.id"),
                pagamentos.valores, erro))
        return false;
    if (!q.Eof())
        *caixaBaixa = q.Fields(0).AsInteger();
    return true;
}

// What undoing one sale met.
enum class Desfeita { Desfeita, NaoLocalizada, Recebida, Erro };

// Undoes the sale `nota` of session `caixa` of `terminal` inside the
// caller's transaction: refused while a payment of it was received after it
// (*caixaBaixa then names the session), else what it set in motion
// (desfazEfeitos), then its payment, ledger and header rows and its discount
// expense. `antesDeApagar` runs once the sale is known and may be undone,
// before its rows go (the cancellation's log row, which takes the header's
// value).
Desfeita desfazVenda(db::Connection &c, int nota, int caixa, int terminal, int *caixaBaixa, QString *erro,
                     const std::function<bool(db::Query &venda, QString *erro)> &antesDeApagar = {})
{
    *caixaBaixa = 0;
    db::Query venda(&c);
    if (!venda.Abre(QStringLiteral("select * from fatura where nota = ? and caixa = ? and terminal = ? order by id"),
                    {nota, caixa, terminal}, erro))
        return Desfeita::Erro;
    if (venda.IsEmpty())
        return Desfeita::NaoLocalizada;
    if (!parcelaRecebida(c, caixa, terminal, nota, caixaBaixa, erro))
        return Desfeita::Erro;
    if (*caixaBaixa != 0) {
        *erro = MensagemParcelaRecebida(*caixaBaixa);
        return Desfeita::Recebida;
    }
    const QVariantList daVenda{nota, terminal, caixa};
    // The discount's histories: three at most (HistoricosDesconto), the
    // marks left over bound to the first again, so the text never changes.
    const QStringList historicos = HistoricosDesconto(nota, caixa);
    QVariantList despesa;
    for (int i = 0; i < 3; ++i)
        despesa << historicos.value(i, historicos.first());
    despesa << terminal << caixa;
    const db::Comando pagamentos = CondicaoPagamentos(caixa, terminal, nota);
    const bool ok =
        desfazEfeitos(c, venda, nota, caixa, terminal, erro) && (!antesDeApagar || antesDeApagar(venda, erro)) &&
        executa(c, QStringLiteral("delete from recarq r where ") + pagamentos.sql, pagamentos.valores, erro) &&
        executa(c, QStringLiteral("delete from estfic where NFiscal = ? and terminal = ? and caixa = ?"), daVenda, erro) &&
        executa(c, QStringLiteral("delete from fatura where nota = ? and terminal = ? and caixa = ?"), daVenda, erro) &&
        executa(c, QStringLiteral("delete from DespLoja where historico in (?, ?, ?) and terminal = ? and caixa = ?"),
                despesa, erro);
    return ok ? Desfeita::Desfeita : Desfeita::Erro;
}

} // namespace

RespostaCancelamento CancelaVenda(db::Connection &c, const PedidoCancelamento &pedido)
{
    RespostaCancelamento resposta;
    const int nota = regional::toIntDef(pedido.cupom.trimmed(), 0);
    if (nota == 0) {
        resposta.resultado = ResultadoCancelamento::SemNumero;
        return resposta;
    }
    QDate data;
    try {
        data = regional::strToDate(pedido.data);
    } catch (const regional::ConversionError &e) {
        resposta.resultado = ResultadoCancelamento::DataInvalida;
        resposta.erro = e.message();
        return resposta;
    }
    bool okCaixa = false, okTerminal = false;
    const int caixa = regional::toInt(pedido.caixa.trimmed(), &okCaixa);
    const int terminal = regional::toInt(pedido.terminal.trimmed(), &okTerminal);
    if (!okCaixa || !okTerminal) {
        resposta.resultado = ResultadoCancelamento::NaoLocalizada;
        return resposta;
    }
    const QString cupom = QStringLiteral("CP:") + pedido.cupom.trimmed() + QStringLiteral(" CX:") +
                          pedido.caixa.trimmed() + QStringLiteral(" Term:") + pedido.terminal.trimmed();
    Desfeita desfeita = Desfeita::Erro;
    QString erro;
    const bool ok = db::EmTransacao(
        c,
        [&](QString *e) {
            // Read inside the transaction: a sale cancelled meanwhile on
            // another terminal is not found, and is not logged twice; an
            // instalment received meanwhile is seen.
            int caixaBaixa = 0;
            desfeita = desfazVenda(c, nota, caixa, terminal, &caixaBaixa, e, [&](db::Query &venda, QString *e2) {
                const double valor = venda.FieldByName(QStringLiteral("VALOR")).AsFloat();
                return executa(c,
                               QStringLiteral("insert into EXCLUIDOS (id,data,usuario,cupom,valor) "
                                              "values (GEN_ID(excluidos,1), ?, ?, ?, ?)"),
                               {data, db::Texto(pedido.usuario), cupom, valor}, e2);
            });
            return desfeita == Desfeita::Desfeita;
        },
        &erro);
    if (ok) {
        resposta.resultado = ResultadoCancelamento::Cancelada;
        return resposta;
    }
    switch (desfeita) {
    case Desfeita::NaoLocalizada:
        resposta.resultado = ResultadoCancelamento::NaoLocalizada;
        break;
    case Desfeita::Recebida:
        resposta.resultado = ResultadoCancelamento::ParcelaRecebida;
        resposta.erro = erro;
        break;
    case Desfeita::Desfeita:
    case Desfeita::Erro:
        resposta.resultado = ResultadoCancelamento::Erro;
        resposta.erro = erro;
        break;
    }
    return resposta;
}

QString MensagemParcelaRecebida(int caixaBaixa, qint64 nota)
{
    return QStringLiteral("Venda%1 com parcela já recebida no caixa %2: estorne o recebimento antes de cancelar")
        .arg(nota > 0 ? QLatin1Char(' ') + QString::number(nota) : QString())
        .arg(caixaBaixa);
}

RespostaExclusaoCaixa ExcluiMovimentoCaixa(db::Connection &c, db::Connection &local, int esteTerminal, int caixa,
                                           int terminal)
{
    RespostaExclusaoCaixa resposta;
    if (caixa == 0) {
        resposta.resultado = ResultadoExclusaoCaixa::SemCaixa;
        return resposta;
    }
    const bool desteTerminal = terminal == esteTerminal;
    if (desteTerminal) {
        const EstadoCaixa estado = LeEstadoCaixa(local);
        if (!estado.lido && !estado.erro.isEmpty()) {
            resposta.erro = estado.erro;
            return resposta;
        }
        if (estado.caixa != 0 && estado.caixa == caixa) {
            resposta.resultado = ResultadoExclusaoCaixa::CaixaAberto;
            return resposta;
        }
    }
    const QString sessao = QStringLiteral(" where terminal = ? and caixa = ?");
    const QVariantList daSessao{terminal, caixa};
    const db::Comando pagamentos = CondicaoPagamentos(caixa, terminal);
    bool recebida = false;
    QString erro;
    const bool ok = db::EmTransacao(
        c,
        [&](QString *e) {
            recebida = false;
            // Sale by sale, as the cancellation undoes each.
            db::Query vendas(&c);
            if (!vendas.Abre(QStringLiteral("select distinct nota from fatura") + sessao, daSessao, e))
                return false;
            for (vendas.First(); !vendas.Eof(); vendas.Next()) {
                const int nota = vendas.Fields(0).AsInteger();
                int caixaBaixa = 0;
                switch (desfazVenda(c, nota, caixa, terminal, &caixaBaixa, e)) {
                case Desfeita::Desfeita:
                case Desfeita::NaoLocalizada:
                    break;
                case Desfeita::Recebida:
                    recebida = true;
                    *e = MensagemParcelaRecebida(caixaBaixa, nota);
                    return false;
                case Desfeita::Erro:
                    return false;
                }
            }
            // What no sale header owns: payment rows by their own terminal
            // (a received one among them stops it all the same), ledger rows
            // outside a sale, withdrawals, top-ups and expenses.
            int caixaBaixa = 0;
            if (!parcelaRecebida(c, caixa, terminal, 0, &caixaBaixa, e))
                return false;
            if (caixaBaixa != 0) {
                recebida = true;
                *e = MensagemParcelaRecebida(caixaBaixa);
                return false;
            }
            return executa(c, QStringLiteral("delete from recarq r where ") + pagamentos.sql, pagamentos.valores, e) &&
                   executa(c, QStringLiteral("delete from estfic") + sessao, daSessao, e) &&
                   executa(c, QStringLiteral("delete from fatura") + sessao, daSessao, e) &&
                   executa(c, QStringLiteral("delete from sangria") + sessao, daSessao, e) &&
                   executa(c, QStringLiteral("delete from desploja") + sessao, daSessao, e);
        },
        &erro);
    if (!ok) {
        if (recebida)
            resposta.resultado = ResultadoExclusaoCaixa::ParcelaRecebida;
        resposta.erro = erro;
        return resposta;
    }
    // The local database holds this terminal's sessions only.
    if (desteTerminal && !local.Execute(QStringLiteral("delete from Contdata where caixa = ?"), {caixa})) {
        resposta.erro = local.LastError();
        return resposta;
    }
    resposta.resultado = ResultadoExclusaoCaixa::Excluido;
    return resposta;
}
