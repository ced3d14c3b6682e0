#include "sale/modelo/VendaGravada.h"

#include "platform/db/Transacao.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "sale/modelo/SessaoCaixa.h"

#include <cmath>


namespace {

QString q(int v)
{
    return QuotedStr(QString::number(v));
}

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

QString SqlFaturas(bool todas)
{
    return todas ? QStringLiteral("select  * from fatura ORDER BY ID DESC")
                 : QStringLiteral("select  FIRST 50 * from fatura ORDER BY ID DESC");
}

QString SqlFaturasDaData(const QString &data)
{
    try {
        return QStringLiteral("select * from fatura where data = ") + DataSQL(data);
    } catch (const regional::ConversionError &) {
        return QString();
    }
}

QString SqlFaturasDoValor(const QString &valor)
{
    bool ok = false;
    const double v = quantia::Numero(valor, &ok);
    return ok ? QStringLiteral("select * from fatura where valor = ") + QuotedStr(NumeroSQL(v)) : QString();
}

QString CondicaoPagamentos(int caixa, int terminal, int nota)
{
    const QString c = q(caixa);
    const QString t = q(terminal);
    QString s = QStringLiteral("r.caixa = ") + c;
    if (nota > 0)
        s += QStringLiteral(" and r.nfiscal = ") + q(nota);
    s += QStringLiteral(
             " and ((r.terminal = %1 and (exists (select 1 from fatura f where f.nota = r.nfiscal and f.caixa = r.caixa "
             "and f.terminal = r.terminal) or not exists (select 1 from fatura f where f.nota = r.nfiscal and "
             "f.caixa = r.caixa))) "
             "or ((r.terminal <> %1 or r.terminal is null) and exists (select 1 from fatura f where f.nota = r.nfiscal "
             "and f.caixa = r.caixa and f.terminal = %1) and not exists (select 1 from fatura g where "
             "g.nota = r.nfiscal and g.caixa = r.caixa and g.terminal = r.terminal)))")
             .arg(t);
    return s;
}

QString SqlPagamentosDaVenda(int nota, int caixa, int terminal)
{
    return QStringLiteral("select r.* from recarq r where ") + CondicaoPagamentos(caixa, terminal, nota) +
           QStringLiteral(" order by r.id");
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

// ---------------------------------------------------------------------------

namespace {

bool executa(db::Connection &c, const QString &sql, QString *erro, int *linhas = nullptr)
{
    if (c.ExecuteDirect(sql, linhas))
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

} // namespace

RespostaCancelamento CancelaVenda(db::Connection &c, const PedidoCancelamento &pedido)
{
    RespostaCancelamento resposta;
    const int nota = regional::toIntDef(pedido.cupom.trimmed(), 0);
    if (nota == 0) {
        resposta.resultado = ResultadoCancelamento::SemNumero;
        return resposta;
    }
    QString data;
    try {
        data = DataSQL(pedido.data);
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
    const QString N = QuotedStr(NumeroSQL(nota));
    const QString C = q(caixa);
    const QString T = q(terminal);
    const QString cupom = QStringLiteral("CP:") + pedido.cupom.trimmed() + QStringLiteral(" CX:") +
                          pedido.caixa.trimmed() + QStringLiteral(" Term:") + pedido.terminal.trimmed();
    bool achou = false;
    QString erro;
    const bool ok = db::EmTransacao(
        c,
        [&](QString *e) {
            // Read inside the transaction: a sale cancelled meanwhile on
            // another terminal is not found, and is not logged twice.
            db::Query venda(&c);
            venda.SQL().Add(QStringLiteral("select * from fatura where nota = ") + N + QStringLiteral(" and caixa = ") +
                            C + QStringLiteral(" and terminal = ") + T + QStringLiteral(" order by id"));
            if (!venda.Open()) {
                *e = venda.LastError();
                return false;
            }
            achou = !venda.IsEmpty();
            if (!achou)
                return false;
            const double valor = venda.FieldByName(QStringLiteral("VALOR")).AsFloat();
            QStringList historicos;
            for (const QString &h : HistoricosDesconto(nota, caixa))
                historicos << QuotedStr(h);
            return desfazEfeitos(c, venda, nota, caixa, terminal, e) &&
                   executa(c,
                           QStringLiteral("insert into EXCLUIDOS (id,data,usuario,cupom,valor) values (GEN_ID(excluidos,1),\n") +
                               data + QStringLiteral(",\n") + QuotedStr(pedido.usuario) + QStringLiteral(",\n") +
                               QuotedStr(cupom) + QStringLiteral(",\n") + QuotedStr(NumeroSQL(valor)) + u')',
                           e) &&
                   executa(c, QStringLiteral("delete from recarq r where ") + CondicaoPagamentos(caixa, terminal, nota), e) &&
                   executa(c,
                           QStringLiteral("delete from estfic where  NFiscal = ") + N + QStringLiteral(" and terminal = ") +
                               T + QStringLiteral(" and caixa = ") + C,
                           e) &&
                   executa(c,
                           QStringLiteral("delete from fatura where  nota = ") + N + QStringLiteral(" and terminal = ") +
                               T + QStringLiteral(" and caixa = ") + C,
                           e) &&
                   executa(c,
                           QStringLiteral("delete from DespLoja where  historico in (") + historicos.join(u',') +
                               QStringLiteral(") and terminal = ") + T + QStringLiteral(" and caixa = ") + C,
                           e);
        },
        &erro);
    if (ok) {
        resposta.resultado = ResultadoCancelamento::Cancelada;
    } else if (!achou && erro.isEmpty()) {
        resposta.resultado = ResultadoCancelamento::NaoLocalizada;
    } else {
        resposta.resultado = ResultadoCancelamento::Erro;
        resposta.erro = erro;
    }
    return resposta;
}

RespostaExclusaoCaixa ExcluiMovimentoCaixa(db::Connection &c, db::Connection &local, int caixa, int terminal)
{
    RespostaExclusaoCaixa resposta;
    if (caixa == 0) {
        resposta.resultado = ResultadoExclusaoCaixa::SemCaixa;
        return resposta;
    }
    if (!Logon) {
        resposta.erro = QStringLiteral("O banco de dados não está conectado.");
        return resposta;
    }
    const bool desteTerminal = terminal == NumTerminal;
    if (desteTerminal) {
        const EstadoCaixa estado = LeEstadoCaixa();
        if (!estado.lido && !estado.erro.isEmpty()) {
            resposta.erro = estado.erro;
            return resposta;
        }
        if (estado.caixa != 0 && estado.caixa == caixa) {
            resposta.resultado = ResultadoExclusaoCaixa::CaixaAberto;
            return resposta;
        }
    }
    const QString C = q(caixa);
    const QString T = q(terminal);
    const QString sessao = QStringLiteral(" where terminal = ") + T + QStringLiteral(" and caixa = ") + C;
    QString erro;
    // The payment rows go first: which of them are this session's is told
    // by the sale headers.
    const bool ok = db::EmTransacao(
        c,
        [&](QString *e) {
            return executa(c, QStringLiteral("delete from recarq r where ") + CondicaoPagamentos(caixa, terminal), e) &&
                   executa(c, QStringLiteral("delete from estfic") + sessao, e) &&
                   executa(c, QStringLiteral("delete from fatura") + sessao, e) &&
                   executa(c, QStringLiteral("delete from sangria") + sessao, e) &&
                   executa(c, QStringLiteral("delete from desploja") + sessao, e);
        },
        &erro);
    if (!ok) {
        resposta.erro = erro;
        return resposta;
    }
    // The local database holds this terminal's sessions only.
    if (desteTerminal &&
        !local.ExecuteDirect(QStringLiteral("delete from Contdata where caixa = ") + C)) {
        resposta.erro = local.LastError();
        return resposta;
    }
    resposta.resultado = ResultadoExclusaoCaixa::Excluido;
    return resposta;
}
