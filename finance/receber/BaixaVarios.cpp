/*
 * Settles several open receivable titles of one customer against a single payment. SelecaoTitulos
 * loads the customer's open titles and remembers which are chosen and the interest each added;
 * ConfereBaixa weighs the typed amount and date against the chosen total and fills a PedidoBaixa.
 * BaixaTitulosMarcados takes both, reads each title again and settles them in one transaction, so
 * the result is all of them or none. TextoReciboBaixaVarios then turns the data of such a payment
 * into receipt lines.
 */
#include "finance/receber/BaixaVarios.h"

#include "core/nucleo/Sessao.h"
#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/ValorDigitado.h"
#include "finance/receber/ContaCliente.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace {

// A null column becomes an invalid QDate, which is what the ordering and the receipt test with
// isValid().
QDate Data(const db::Field &f)
{
    return f.IsNull() ? QDate() : f.AsDateTime().date();
}

// Due date first (titles without one after the others), then ID.
bool AntesNaLista(const TituloReceber &a, const TituloReceber &b)
{
    // When just one of the two has a due date, that one goes first; two titles without a date
    // count as equal here and fall through to the ID.
    if (a.vencimento.isValid() != b.vencimento.isValid())
        return a.vencimento.isValid();
    if (a.vencimento != b.vencimento)
        return a.vencimento < b.vencimento;
    return a.id < b.id;
}

const QString kLinhaDupla = QString(39, QLatin1Char('='));

// The title as stored now is the one the list showed and the payment was
// weighed against: number, customer, dates and value (in cents).
bool ComoListado(const TituloReceber &atual, const TituloReceber &l)
{
    // Two missing dates compare equal, so a title without a due date still matches itself. Values
    // are compared in cents so that noise in the doubles does not refuse a payment.
    return atual.duplicata == l.duplicata && atual.codigo == l.codigo && atual.nome == l.nome
           && atual.emissao == l.emissao && atual.vencimento == l.vencimento
           && Centavos::De(atual.valor) == Centavos::De(l.valor);
}

} // namespace

// --- The monthly rate ---------------------------------------------------------

QString NormalizaTaxaMes(const QString &texto)
{
    bool ok = false;
    quantia::Numero(texto.trimmed(), &ok);
    return ok ? texto.trimmed() : QStringLiteral("0");
}

QString LeTaxaCrJuros()
{
    const files::LinesFile arquivo = files::LinesFile::open(kArquivoCrJuros);
    // Only a missing or blank line becomes "0"; any other text is returned as it stands, number or
    // not.
    const QString taxa = arquivo.exists() ? arquivo.line(0).trimmed() : QString();
    return taxa.isEmpty() ? QStringLiteral("0") : taxa;
}

bool GravaTaxaCrJuros(const QString &taxa)
{
    files::LinesFile arquivo = files::LinesFile::open(kArquivoCrJuros);
    arquivo.setLines(QStringList{taxa});
    return arquivo.save();
}

// --- The titles of a customer and the choice ----------------------------------

int CodigoClienteDoTexto(const QString &texto)
{
    bool ok = false;
    const int codigo = regional::toInt(texto.trimmed(), &ok);
    return ok ? codigo : 0;
}

void SelecaoTitulos::Limpa()
{
    m_codigo = 0;
    m_titulos.clear();
}

// Clears first and assigns the members only after the whole read, so a refused query leaves an
// empty selection with code 0 instead of the previous customer's titles.
bool SelecaoTitulos::Carrega(db::Connection &c, const QString &codigoTexto, QString *erro)
{
    Limpa();
    const int codigo = CodigoClienteDoTexto(codigoTexto);
    // No customer is not an error: the list stays empty, erro is left untouched and no query runs.
    if (codigo == 0)
        return true;
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, VALOR1 "
                               "from RECARQ where CODIGO = ? and BAIXA is null order by VENCIMENTO, ID"),
                {codigo}, erro))
        return false;
    QList<TituloMarcado> lidos;
    for (q.First(); !q.Eof(); q.Next()) {
        TituloMarcado m;
        TituloReceber &t = m.titulo;
        t.id = q.FieldByName(QStringLiteral("ID")).AsInteger();
        t.duplicata = q.FieldByName(QStringLiteral("DUPLICATA")).AsString();
        t.codigo = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        t.nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        t.emissao = Data(q.FieldByName(QStringLiteral("EMISSAO")));
        t.vencimento = Data(q.FieldByName(QStringLiteral("VENCIMENTO")));
        t.baixa = Data(q.FieldByName(QStringLiteral("BAIXA")));
        t.valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
        t.valor1 = q.FieldByName(QStringLiteral("VALOR1")).AsFloat();
        lidos << m;
    }
    // Firebird puts null due dates first; the list keeps them last.
    std::stable_sort(lidos.begin(), lidos.end(),
                     [](const TituloMarcado &a, const TituloMarcado &b) { return AntesNaLista(a.titulo, b.titulo); });
    m_codigo = codigo;
    m_titulos = lidos;
    return true;
}

QString SelecaoTitulos::nomeCliente() const
{
    return m_titulos.isEmpty() ? QString() : m_titulos.first().titulo.nome;
}

// The interest is worked out once, at the moment of choosing, and kept with the title. Taking the
// title out sets it to 0, so the total drops by exactly what was added even if the clock or the
// rate has changed since.
void SelecaoTitulos::Alterna(int linha, const QDateTime &agora, double taxaMes)
{
    if (linha < 0 || linha >= m_titulos.size())
        return;
    TituloMarcado &m = m_titulos[linha];
    if (m.marcado) {
        m.marcado = false;
        m.jurosSomados = 0;
        return;
    }
    m.marcado = true;
    const double juros = CalculaJurosMensais(m.titulo.valor, m.titulo.vencimento, agora, taxaMes);
    m.jurosSomados = juros > 0 ? juros : 0.0;
}

void SelecaoTitulos::MarcaTodas(const QDateTime &agora, double taxaMes)
{
    // Titles already chosen are skipped because Alterna would take them out; they also keep the
    // interest worked out when they were chosen.
    for (int i = 0; i < m_titulos.size(); ++i)
        if (!m_titulos.at(i).marcado)
            Alterna(i, agora, taxaMes);
}

void SelecaoTitulos::DesmarcaTodas()
{
    for (TituloMarcado &m : m_titulos) {
        m.marcado = false;
        m.jurosSomados = 0;
    }
}

double SelecaoTitulos::totalMarcado() const
{
    double total = 0;
    for (const TituloMarcado &m : m_titulos)
        if (m.marcado)
            total += m.titulo.valor;
    return total;
}

double SelecaoTitulos::totalJuros() const
{
    double total = 0;
    for (const TituloMarcado &m : m_titulos)
        if (m.marcado)
            total += m.jurosSomados;
    return total;
}

// Only the titles are copied; the interest stays behind. What the settlement writes into JUROS
// comes from the amount received above the total, not from totalJuros().
QList<TituloReceber> SelecaoTitulos::marcados() const
{
    QList<TituloReceber> l;
    for (const TituloMarcado &m : m_titulos)
        if (m.marcado)
            l << m.titulo;
    return l;
}

// --- The confirmation ---------------------------------------------------------

bool ConfereBaixa(double totalMarcado, const QString &valorTexto, const QString &dataTexto, PedidoBaixa *pedido,
                  QString *mensagem)
{
    // The checks run in the order amount, sufficiency, date, and the first failure sets the
    // message. pedido is filled only after all have passed, so a refusal leaves it as it was.
    double recebido = 0;
    if (!quantia::LePositivo(kCampoValorRecebido, valorTexto, &recebido, mensagem))
        return false;
    // In cents: 150,00 typed pays 100,00 + 50,00 whatever the doubles hold.
    if (Centavos::De(recebido).valor() < Centavos::De(totalMarcado).valor()) {
        *mensagem = kMsgValorInferior;
        return false;
    }
    bool ok = false;
    const QDate data = regional::toDate(dataTexto.trimmed(), &ok);
    if (!ok || !data.isValid()) {
        *mensagem = kMsgFaltaData;
        return false;
    }
    pedido->data = data;
    pedido->dataTexto = dataTexto;
    pedido->recebido = recebido;
    // 160,00 received for titles of 150,00 gives 10,00 here; an exact payment gives 0. It cannot
    // be negative, because a smaller amount was refused above.
    pedido->excesso = (Centavos::De(recebido) - Centavos::De(totalMarcado)).Reais();
    return true;
}

// --- The settlement -----------------------------------------------------------

BaixaVarios BaixaTitulosMarcados(db::Connection &c, const QList<TituloReceber> &marcados, const PedidoBaixa &pedido,
                                 int terminal, const std::function<int()> &caixaAtual)
{
    BaixaVarios b;
    if (marcados.isEmpty()) {
        b.resultado = ResultadoBaixaVarios::NadaMarcado;
        b.erro = kMsgNadaMarcado;
        return b;
    }
    // Sorted again here so that the title taking the excess is the last by due date, whatever
    // order the caller passed.
    QList<TituloReceber> ordem = marcados;
    std::stable_sort(ordem.begin(), ordem.end(), AntesNaLista);

    bool jaBaixado = false;
    bool fechado = false;
    bool alterado = false;
    QList<TituloReceber> escritos;
    const bool ok = db::EmTransacao(
        c,
        [&](QString *erro) {
            jaBaixado = false;
            alterado = false;
            escritos.clear();
            // The session as it stands when the money is written: with the
            // cash closed the payment would belong to no closing report.
            b.caixa = caixaAtual();
            fechado = b.caixa == 0;
            if (fechado) {
                *erro = MsgTitulo::CaixaFechadoBaixa;
                return false;
            }
            for (int i = 0; i < ordem.size(); ++i) {
                // Read again inside the transaction: VALOR1 is kept when set.
                TituloReceber t;
                // achou separates a title that no longer exists from a failed read: the first
                // counts as already settled, the second ends in Falhou.
                bool achou = false;
                if (!LeTituloReceberPorId(c, ordem.at(i).id, &t, &achou, erro))
                    return false;
                if (!achou || !t.aberto()) {
                    jaBaixado = true;
                    *erro = kMsgTituloJaBaixado;
                    return false;
                }
                if (!ComoListado(t, ordem.at(i))) {
                    alterado = true;
                    *erro = kMsgTituloAlterado;
                    return false;
                }
                QVariantMap colunas;
                colunas.insert(QStringLiteral("CAIXABAIXA"), b.caixa);
                colunas.insert(QStringLiteral("VALOR3"), t.valor);
                colunas.insert(QStringLiteral("TERMINAL"), terminal);
                // VALOR1 is filled from VALOR only when it holds 0; otherwise the column is left
                // out of the values sent.
                if (t.valor1 == 0.0)
                    colunas.insert(QStringLiteral("VALOR1"), t.valor);
                const bool ultimo = i == ordem.size() - 1;
                // The excess goes whole to one title: with 100,00 and 50,00 due and 160,00
                // received, the later title gets JUROS 10,00 and the earlier gets none. On an
                // exact payment the column is not sent.
                if (ultimo && pedido.excesso > 0)
                    colunas.insert(QStringLiteral("JUROS"), pedido.excesso);
                // The read above does not settle the matter: QuitaTitulo can still report the
                // title as settled or in use, and any result but Feita gives up the titles already
                // written in this transaction.
                const Quitacao q = QuitaTitulo(c, t.id, pedido.data, colunas, erro);
                if (q == Quitacao::JaBaixado)
                    jaBaixado = true;
                alterado = q == Quitacao::EmUso;
                if (q != Quitacao::Feita)
                    return false;
                // The copy is updated to match the columns just sent, so the caller gets the
                // settled titles without reading them again.
                t.baixa = pedido.data;
                t.caixaBaixa = b.caixa;
                t.valor3 = t.valor;
                t.terminal = terminal;
                if (t.valor1 == 0.0)
                    t.valor1 = t.valor;
                if (ultimo && pedido.excesso > 0)
                    t.juros = pedido.excesso;
                escritos << t;
            }
            return true;
        },
        &b.erro);
    if (ok) {
        b.resultado = ResultadoBaixaVarios::Feita;
        b.titulos = escritos;
        b.erro.clear();
    } else {
        // The order decides which reason wins. With no flag set the failure came from a read, a
        // write or the transaction itself, and b.erro keeps the text it gave.
        b.resultado = fechado     ? ResultadoBaixaVarios::CaixaFechado
                      : jaBaixado ? ResultadoBaixaVarios::JaBaixado
                      : alterado  ? ResultadoBaixaVarios::OutroTerminal
                                  : ResultadoBaixaVarios::Falhou;
        if (jaBaixado)
            b.erro = kMsgTituloJaBaixado;
    }
    return b;
}

// --- The receipt --------------------------------------------------------------

QString CentraRecibo(const QString &texto)
{
    const QString t = AparaTexto(texto);
    // "RECIBO DE PAGAMENTO" has 19 characters: h is 10, so 10 blanks go before it. From 39
    // characters on h reaches 20 and the text starts at the margin.
    const int h = (int(t.size()) + 1) / 2;
    const int brancos = 20 - h;
    return brancos > 0 ? QString(brancos, QLatin1Char(' ')) + t : t;
}

QStringList TextoReciboBaixaVarios(db::Connection &c, const ReciboBaixaVarios &r, QString *erro)
{
    ClienteConta cliente;
    // A failed read yields no lines at all. A code without a customer is not a failure: the fields
    // stay empty and the receipt is still built.
    if (!LeClienteConta(c, r.codigoCliente, &cliente, erro))
        return {};
    const QString &nome = cliente.nome, &endereco = cliente.endereco, &cidade = cliente.cidade,
                  &estado = cliente.estado, &fone = cliente.fone;
    auto corta = [](const QString &s) { return s.left(39); };
    const QDateTime agora = regional::Clock::now();

    QStringList l;
    l << CentraRecibo(QStringLiteral("RECIBO DE PAGAMENTO"));
    l << CentraRecibo(NomeEmpresa);
    l << CentraRecibo(EnderecoEmpresa);
    l << CentraRecibo(AparaTexto(AparaTexto(CidadeEmpresa) + QStringLiteral("  ") + EstadoEmpresa));
    l << r.nomeTitulo;
    l << kLinhaDupla;
    l << corta(QStringLiteral("Cliente:") + nome);
    l << corta(QStringLiteral("Enderec:") + endereco);
    l << corta(QStringLiteral("Cidade :") + cidade + QStringLiteral(" - ") + estado);
    l << corta(QStringLiteral("Fone   :") + fone);
    l << regional::dateToStr(agora.date()) + QStringLiteral("-") + regional::timeToStr(agora.time()) +
             QStringLiteral(" CX:") + QString::number(r.caixa) + QStringLiteral(" Term:") +
             QString::number(r.terminal);
    l << kLinhaDupla;
    for (const TituloReceber &t : r.titulos) {
        l << QStringLiteral("TIT: ") + t.duplicata;
        l << QStringLiteral("    Venc: ") + (t.vencimento.isValid() ? regional::dateToStr(t.vencimento) : QString()) +
                 QStringLiteral(" Vlr :") + regional::formatFloat(u"0.00", t.valor);
    }
    l << QStringLiteral("PAGAMENTO.: ") + r.dataBaixa;
    l << QStringLiteral("VALOR.....: ") + regional::formatFloat(u"0.00", r.recebido);
    if (r.excesso > 0)
        l << QStringLiteral("JUROS.....: ") + regional::formatFloat(u"0.00", r.excesso);
    l << kLinhaDupla;
    l << QString() << QString() << QStringLiteral("DATA/LOCAL ---------------------------") << QString() << QString()
      << QStringLiteral("ASS CAIXA ------------------------") << QString() << QString();
    return l;
}
