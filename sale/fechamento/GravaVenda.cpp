#include "sale/fechamento/GravaVenda.h"

#include "platform/db/Transacao.h"
#include "core/nucleo/Entidades.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "sale/modelo/VendaGravada.h"


#include "platform/db/Lote.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// A sale's values are bound to the statements' marks as the text a literal
// of them would hold (numbers by NumeroSQL, whole numbers as digits): the
// database converts each to its column as it converted the literal, so the
// rows hold the same values to the last digit. A date goes as the day its
// "dd/mm/yy" text names.
QVariant texto(const QString &t)
{
    return t;
}

QVariant numero(double v)
{
    return NumeroSQL(v);
}

QVariant inteiro(qint64 v)
{
    return QString::number(v);
}

QVariant data(const QDate &d)
{
    // A sale's rows carry a few dates (the day, the titles' due dates):
    // the last four are kept.
    struct Lida {
        QDate dia;
        QVariant valor;
    };
    thread_local Lida lidas[4];
    thread_local int proxima = 0;
    for (const Lida &l : lidas)
        if (l.dia == d && l.valor.isValid())
            return l.valor;
    Lida &l = lidas[proxima];
    proxima = (proxima + 1) % 4;
    l.dia = d;
    const QDate dia = regional::strToDate(regional::dateToStr(d));
    if (dia.isValid()) {
        l.valor = dia;
    } else {
        // No day: the text a literal of it held, which the database refuses
        // as it refused the literal.
        l.valor = regional::formatDate(dia, u"mm/dd/yyyy");
    }
    return l.valor;
}

// The longest product code the PRODUTOS.CODIGO column holds: a longer one
// names no product (and would not fit the statement's mark).
constexpr qsizetype kLarguraCodigo = 14;

// "? , ?, ..." for an IN list of n marks.
QString marcas(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

// The values of an IN list of `tamanho` marks: those given, the last one
// repeated in the marks left over (the list reads the same), so one
// statement serves any count up to its size.
QVariantList preenche(const QVariantList &valores, int tamanho)
{
    QVariantList v = valores;
    while (v.size() < tamanho)
        v << valores.last();
    return v;
}

bool ehNumero(const QString &t)
{
    bool ok = false;
    quantia::Numero(t.trimmed(), &ok);
    return ok;
}

} // namespace

// --- Sale number ---------------------------------------------------------------------------

QString NumeroVenda::Referencia(const QString &mascaraContador) const
{
    return QStringLiteral("Cx:") + regional::formatFloat(u"#00", caixa) + QStringLiteral(" Num:")
           + regional::formatFloat(mascaraContador, double(contador));
}

NumeroVenda MontaNumeroVenda(int caixa, qint64 contador)
{
    NumeroVenda n;
    n.caixa = caixa;
    n.contador = contador;
    n.nota = FormataValor(QStringLiteral("#00"), 0, caixa).trimmed()
             + FormataValor(QStringLiteral("#0000"), 0, double(contador)).trimmed();
    n.nf = n.nota.toLongLong();
    return n;
}

bool SorteiaNumeroVenda(db::Connection &c, int caixa, NumeroVenda &numero, QString *erro)
{
    // The step bound, so the read is prepared once on the connection.
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("SELECT first 1 GEN_ID(TIPBAIXA, CAST(? AS INTEGER)) AS teste FROM GeraID"),
                {QStringLiteral("1")}, erro))
        return false;
    if (q.IsEmpty()) {
        if (erro)
            *erro = QStringLiteral("A tabela GERAID está vazia.");
        return false;
    }
    const qint64 n = q.Fields(0).Value().toLongLong();
    if (n > 100000 && !c.ExecuteDirect(QStringLiteral("SET GENERATOR TIPBAIXA TO 0"))) {
        if (erro)
            *erro = c.LastError();
        return false;
    }
    numero = MontaNumeroVenda(caixa, n);
    return true;
}

// --- Payment types -------------------------------------------------------------------------

QString TextoTipoPagamento(int cd, const QString &bx, const QString &nome)
{
    return FormataValor(QStringLiteral("00"), 0, cd).trimmed() + bx.left(1) + QStringLiteral(" - ") + nome;
}

bool CodigoDoTipo(const QString &texto, int *cd)
{
    bool ok = false;
    const int n = regional::toInt(texto.trimmed().left(2), &ok);
    if (ok && cd)
        *cd = n;
    return ok;
}

// --- Statements ----------------------------------------------------------------------------

GravadorVenda::GravadorVenda(db::Connection &c) : m_c(c) {}

bool GravadorVenda::executa(const QString &sql, const QVariantList &valores)
{
    if (m_juntando) {
        m_juntos << db::Escrita{sql, valores};
        return true;
    }
    if (m_c.Execute(sql, valores))
        return true;
    m_erro = m_c.LastError();
    return false;
}

bool GravadorVenda::le(db::Query &q, const QString &sql, const QVariantList &valores)
{
    return q.Abre(sql, valores, &m_erro);
}

void GravadorVenda::JuntaEscritas()
{
    m_juntando = true;
}

bool GravadorVenda::EnviaEscritas()
{
    m_juntando = false;
    const QList<db::Escrita> escritas = std::exchange(m_juntos, {});
    return db::EnviaEmLote(m_c, escritas, &m_erro);
}

bool GravadorVenda::Duplicatas(const QList<int> &codigosTipo, QList<NumeroTitulo> *numeros)
{
    numeros->clear();
    if (codigosTipo.isEmpty())
        return true;
    // Each title takes two values of the generator, its number and then its
    // ID, as when each was drawn by itself; all of them in one draw, so they
    // follow one another whatever other terminals draw meanwhile.
    const qsizetype n = codigosTipo.size();
    db::Query q(&m_c);
    if (!le(q, QStringLiteral("SELECT GEN_ID(Recarq, CAST(? AS INTEGER)) AS teste FROM GeraID"), {qint64(2 * n)}))
        return false;
    if (q.IsEmpty()) {
        m_erro = QStringLiteral("A tabela GERAID está vazia.");
        return false;
    }
    const qint64 primeiro = q.Fields(0).Value().toLongLong() - 2 * n + 1;
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 valor = primeiro + 2 * i;
        *numeros << NumeroTitulo{FormataValor(QStringLiteral("00"), 0, codigosTipo.at(i)).trimmed() + QLatin1Char('.')
                                     + FormataValor(QStringLiteral("000000000"), 0, double(valor)).trimmed(),
                                 valor + 1};
    }
    return true;
}

bool GravadorVenda::InsereRecebimento(const Recebimento &r)
{
    // The row settled or open, its ID given or drawn by the insert.
    static const QString comandos[2][2] = {
        {QStringLiteral("INSERT INTO Recarq (id,duplicata,hora,codigo,nome,emissao,vencimento,vendedor,valor,"
                        "terminal,caixa,nfiscal) values (GEN_ID(RECARQ,1),?,?,?,?,?,?,?,?,?,?,?)"),
         QStringLiteral("INSERT INTO Recarq (id,duplicata,hora,codigo,nome,emissao,vencimento,vendedor,valor,"
                        "terminal,caixa,nfiscal) values (?,?,?,?,?,?,?,?,?,?,?,?)")},
        {QStringLiteral("INSERT INTO Recarq (id,duplicata,hora,codigo,nome,emissao,vencimento,vendedor,baixa,"
                        "valor,terminal,caixa,nfiscal) values (GEN_ID(RECARQ,1),?,?,?,?,?,?,?,?,?,?,?,?)"),
         QStringLiteral("INSERT INTO Recarq (id,duplicata,hora,codigo,nome,emissao,vencimento,vendedor,baixa,"
                        "valor,terminal,caixa,nfiscal) values (?,?,?,?,?,?,?,?,?,?,?,?,?)")}};
    QVariantList valores;
    if (r.id)
        valores << inteiro(*r.id);
    valores << texto(r.duplicata) << texto(r.hora) << texto(r.cliente) << texto(r.nome.left(39)) << data(r.emissao)
            << data(r.vencimento) << texto(r.vendedor);
    if (r.baixa)
        valores << data(*r.baixa);
    valores << numero(r.valor) << inteiro(r.terminal) << inteiro(r.caixa) << inteiro(r.nf);
    return executa(comandos[r.baixa ? 1 : 0][r.id ? 1 : 0], valores);
}

bool GravadorVenda::LeTipo(int cd, QString *bx, QString *dav)
{
    db::Query q(&m_c);
    if (!le(q, QStringLiteral("select * from formapaga where CD = ?"), {inteiro(cd)}))
        return false;
    if (bx)
        *bx = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("BX")).AsString().trimmed();
    if (dav)
        *dav = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DAV")).AsString().trimmed();
    return true;
}

bool GravadorVenda::LeTipos(const QList<int> &cds, QHash<int, QString> *bx)
{
    bx->clear();
    QVariantList lista;
    for (int cd : cds) {
        if (!bx->contains(cd))
            lista << inteiro(cd);
        bx->insert(cd, QString());
    }
    // Four or eight codes a read: a sale has a few payment types.
    static const auto sql = [](int n) {
        return QStringLiteral("select CD, BX from formapaga where CD in (") + marcas(n) + QLatin1Char(')');
    };
    static const QString comandos[2] = {sql(4), sql(8)};
    // A code on more than one row reads as its first, as LeTipo reads it.
    QSet<int> lidos;
    for (qsizetype inicio = 0; inicio < lista.size();) {
        const int tamanho = lista.size() - inicio <= 4 ? 4 : 8;
        const QVariantList parte = lista.mid(inicio, tamanho);
        inicio += parte.size();
        db::Query q(&m_c);
        if (!le(q, comandos[tamanho == 4 ? 0 : 1], preenche(parte, tamanho)))
            return false;
        for (q.First(); !q.Eof(); q.Next()) {
            const int cd = q.Fields(0).AsInteger();
            if (!lidos.contains(cd)) {
                lidos.insert(cd);
                bx->insert(cd, q.Fields(1).AsString().trimmed());
            }
        }
    }
    return true;
}

bool GravadorVenda::PontosDaVenda(const QString &cliente, double basePontos, PontosVenda *pontos)
{
    *pontos = {};
    // The anonymous customer never earns points: only its last purchase, on
    // the row every walk-in sale of every terminal shares. Its code is a
    // number however it was typed ("01" is customer 1 too).
    bool lido = false;
    const int codigoCliente = regional::toInt(cliente.trimmed(), &lido);
    if (lido && codigoCliente == 1)
        return true;
    db::Query q(&m_c);
    if (!le(q,
            QStringLiteral("select (select first 1 PONTOS from empresa) as PORPONTO, "
                           "(select first 1 PONTOS from clientes where codigo = ? order by ID + 0) as PONTOS "
                           "from RDB$DATABASE"),
            {texto(cliente)}))
        return false;
    const double porPonto = q.FieldByName(QStringLiteral("PORPONTO")).AsFloat();
    if (porPonto > 0) {
        const double atuais = q.FieldByName(QStringLiteral("PONTOS")).AsFloat();
        const double novos = std::trunc(basePontos / porPonto + atuais);
        pontos->saldo = novos;
        pontos->creditados = novos - atuais;
    }
    return true;
}

bool GravadorVenda::AtualizaCliente(const QString &cliente, const QDate &dia, double basePontos)
{
    PontosVenda pontos;
    return PontosDaVenda(cliente, basePontos, &pontos) && AtualizaCliente(cliente, dia, pontos);
}

bool GravadorVenda::AtualizaCliente(const QString &cliente, const QDate &dia, const PontosVenda &pontos)
{
    if (pontos.saldo)
        return executa(QStringLiteral("update clientes set UltCompra = ?, pontos = ? where codigo = ?"),
                       {data(dia), QVariant(regional::formatFloat(u"0", *pontos.saldo)), texto(cliente)});
    // A row that already holds the day is left alone: after the day's first
    // sale the shared row is no longer written, so sales on other terminals
    // neither wait for it nor conflict over it.
    return executa(QStringLiteral("update clientes set UltCompra = ? where codigo = ? and UltCompra is distinct from ?"),
                   {data(dia), texto(cliente), data(dia)});
}

bool GravadorVenda::InsereDespesa(const QDate &dia, int caixa, int terminal, const QString &historico, double valor)
{
    return executa(QStringLiteral("INSERT INTO desploja (data,caixa,terminal,historico,valor) values (?,?,?,?,?)"),
                   {data(dia), inteiro(caixa), inteiro(terminal), texto(historico), numero(valor)});
}

bool GravadorVenda::InsereFatura(const Fatura &f)
{
    static const QString colunas =
        QStringLiteral("id,Nota,Data,Cliente,Valor,vendedor,terminal,HORA,TABELA,FRETE,descontos,acrescimo,caixa,PONTOS");
    // With the delivery's courier and fee, or without.
    static const QString comandos[2] = {
        QStringLiteral("INSERT INTO fatura (") + colunas + QStringLiteral(") values (GEN_ID(FATURA,1),") + marcas(13)
            + QLatin1Char(')'),
        QStringLiteral("INSERT INTO fatura (") + colunas + QStringLiteral(",DELYENTREGA,DELYTAXA) values (GEN_ID(FATURA,1),")
            + marcas(15) + QLatin1Char(')')};
    QVariantList valores{texto(f.nota), data(f.data), texto(f.cliente.left(39)), numero(f.valor),
                         texto(f.vendedor), inteiro(f.terminal), texto(f.hora), inteiro(f.tabela),
                         numero(f.frete), numero(f.descontos), numero(f.acrescimo), inteiro(f.caixa),
                         numero(f.pontos)};
    if (f.delyEntrega)
        valores << inteiro(*f.delyEntrega) << numero(f.delyTaxa.value_or(0));
    return executa(comandos[f.delyEntrega ? 1 : 0], valores);
}

bool GravadorVenda::ExcluiPedidoEntrega(const EntregaVenda &e)
{
    const auto centavos = [](double v) { return std::llround(v * 100); };
    const auto chave = [](const QVariant &v) { return v.isNull() ? std::nullopt : std::optional<int>(v.toInt()); };
    // The order's row first: of two terminals billing it, the second waits
    // here and finds it gone. Every change to the order writes this row
    // too, so one committed after this transaction began makes the delete
    // conflict and the sale runs again, seeing it.
    db::Query pedido(&m_c);
    if (!pedido.Abre(QStringLiteral("select MOTOBOY, ENTREGA from DELIVERE where ID = ?"), {e.pedido}, &m_erro))
        return false;
    if (pedido.IsEmpty()) {
        m_erro = kMsgPedidoEntregaFaturado;
        return false;
    }
    bool igual = chave(pedido.Fields(0).Value()) == e.motoboy && chave(pedido.Fields(1).Value()) == e.local;
    db::Query apaga(&m_c);
    apaga.SQL().Add(QStringLiteral("delete from DELIVERE where ID = ?"));
    apaga.SQL().Valores({e.pedido});
    if (!apaga.ExecSQL()) {
        m_erro = apaga.LastError();
        return false;
    }
    if (apaga.RowsAffected() == 0) {
        m_erro = kMsgPedidoEntregaFaturado;
        return false;
    }
    // The fee as the delivery screen bills it: the district's, when it has a name.
    qint64 taxa = 0;
    if (igual && e.local) {
        db::Query local(&m_c);
        if (!local.Abre(QStringLiteral("select BAIRRO, TAXA from ENTREGA where ID = ?"), {*e.local}, &m_erro))
            return false;
        if (!local.IsEmpty() && !local.Fields(0).AsString().trimmed().isEmpty())
            taxa = centavos(local.Fields(1).AsFloat());
    }
    igual = igual && taxa == centavos(e.taxa);
    // The lines, compared by ID with the quantity to the gram and the price
    // to the cent (rows stored while the columns were single precision keep
    // its tail).
    if (igual) {
        db::Query itens(&m_c);
        if (!itens.Abre(QStringLiteral("select ID, CODIGO, QUANT, VALOR from DELIITEM where PEDIDO = ? order by ID"),
                        {QString::number(e.pedido)}, &m_erro))
            return false;
        QList<LinhaEntregaVenda> faturadas = e.linhas;
        std::sort(faturadas.begin(), faturadas.end(),
                  [](const LinhaEntregaVenda &a, const LinhaEntregaVenda &b) { return a.id < b.id; });
        qsizetype n = 0;
        for (itens.First(); igual && !itens.Eof(); itens.Next(), ++n) {
            igual = n < faturadas.size() && itens.Fields(0).AsInteger() == faturadas.at(n).id
                    && itens.Fields(1).AsString().trimmed() == faturadas.at(n).codigo.trimmed()
                    && std::llround(itens.Fields(2).AsFloat() * 1000) == std::llround(faturadas.at(n).quantidade * 1000)
                    && centavos(itens.Fields(3).AsFloat()) == centavos(faturadas.at(n).valor);
        }
        igual = igual && n == faturadas.size();
    }
    if (!igual) {
        m_erro = kMsgPedidoEntregaAlterado;
        return false;
    }
    for (const LinhaEntregaVenda &l : e.linhas) {
        db::Query item(&m_c);
        item.SQL().Add(QStringLiteral("delete from DELIITEM where ID = ?"));
        item.SQL().Valores({l.id});
        if (!item.ExecSQL()) {
            m_erro = item.LastError();
            return false;
        }
    }
    return true;
}

bool GravadorVenda::ConfereOrdens(const QList<ItemVenda> &itens)
{
    for (const ItemVenda &item : itens) {
        // Text that is no number names no order.
        const int numero = item.NumeroOrdem();
        if (numero < 0)
            continue;
        // One order, one charge: its parts would leave stock twice.
        if (LinhasDaOrdem(itens, numero) > 1) {
            m_erro = MensagemOrdemRepetida(numero);
            return false;
        }
        // The lock writes a new version of the row as an update would: a
        // sale that took the order after this transaction began makes it
        // conflict, and the transaction runs again, seeing that sale.
        db::Query ordem(&m_c);
        if (!ordem.Abre(QStringLiteral("select ID from ORDSERVICO where CODIGO = ? with lock"), {numero}, &m_erro))
            return false;
        qint64 venda = 0;
        if (!VendaDaOrdem(m_c, numero, &venda, &m_erro))
            return false;
        if (venda != 0 && venda != item.ordemFaturadaEm) {
            m_erro = MensagemOrdemJaFaturada(venda);
            return false;
        }
    }
    return true;
}

bool GravadorVenda::InsereFaturaPrazo(const Fatura &f)
{
    return executa(QStringLiteral("INSERT INTO fatura (Nota,hora,Data,Cliente,Valor,vendedor,terminal,frete,caixa,PONTOS) "
                                  "values (?,?,?,?,?,?,?,?,?,?)"),
                   {texto(f.nota), texto(f.hora), data(f.data), texto(f.cliente.left(30)), numero(f.valor),
                    texto(f.vendedor), inteiro(f.terminal), numero(f.frete), inteiro(f.caixa), numero(f.pontos)});
}

namespace {

// The columns a stock row may leave out, as bits of the statement's number.
enum ColunaOpcional { kGcol = 1, kGrow = 2, kEntrada = 4, kCusto = 8, kTabela = 16, kPedido = 32 };

// The insert of a stock row with the columns `opcionais` names: every
// combination made once, its text the same from one row to the next.
const QString &insereMovimento(int opcionais)
{
    static const std::array<QString, 64> comandos = [] {
        std::array<QString, 64> c;
        for (int bits = 0; bits < 64; ++bits) {
            QStringList colunas{QStringLiteral("id"), QStringLiteral("Data")};
            const auto poe = [&](int bit, const char *coluna) {
                if (bit == 0 || (bits & bit))
                    colunas << QString::fromLatin1(coluna);
            };
            poe(kGcol, "Gcol");
            poe(kGrow, "Grow");
            poe(0, "historico");
            poe(0, "codigo");
            poe(0, "saida");
            poe(kEntrada, "entrada");
            poe(0, "valor");
            poe(kCusto, "custo");
            poe(0, "vendedor");
            poe(0, "cliente");
            poe(0, "caixa");
            poe(0, "terminal");
            poe(kTabela, "tabela");
            poe(0, "nfiscal");
            poe(kPedido, "pedido");
            c[bits] = QStringLiteral("INSERT INTO estfic (") + colunas.join(QLatin1Char(','))
                      + QStringLiteral(") values (GEN_ID(ESTFIC,1),") + marcas(int(colunas.size()) - 1)
                      + QLatin1Char(')');
        }
        return c;
    }();
    return comandos[opcionais];
}

} // namespace

bool GravadorVenda::InsereMovimento(const LinhaEstoque &m)
{
    int opcionais = 0;
    QVariantList valores{data(m.data)};
    if (m.gcol) {
        opcionais |= kGcol;
        valores << inteiro(*m.gcol);
    }
    if (m.grow) {
        opcionais |= kGrow;
        valores << inteiro(*m.grow);
    }
    valores << texto(m.historico) << texto(m.codigo) << numero(m.saida);
    if (m.entrada) {
        opcionais |= kEntrada;
        valores << numero(*m.entrada);
    }
    valores << numero(m.valor);
    if (m.custo) {
        opcionais |= kCusto;
        valores << numero(*m.custo);
    }
    valores << texto(m.vendedor) << texto(m.cliente) << inteiro(m.caixa) << inteiro(m.terminal);
    if (m.tabela) {
        opcionais |= kTabela;
        valores << inteiro(*m.tabela);
    }
    valores << inteiro(m.nf);
    if (m.pedido) {
        opcionais |= kPedido;
        valores << inteiro(*m.pedido);
    }
    return executa(insereMovimento(opcionais), valores);
}

namespace {

// Codes compare as the database compares them: trailing blanks do not count.
QString chaveCodigo(const QString &codigo)
{
    qsizetype fim = codigo.size();
    while (fim > 0 && codigo.at(fim - 1) == QLatin1Char(' '))
        --fim;
    return codigo.left(fim);
}

} // namespace

bool GravadorVenda::CustosProdutos(const QStringList &codigos, QHash<QString, double> *custos)
{
    custos->clear();
    QVariantList pedidos;
    for (const QString &codigo : codigos) {
        const QString chave = chaveCodigo(codigo);
        if (!custos->contains(chave) && chave.size() <= kLarguraCodigo)
            pedidos << chave;
        custos->insert(chave, 0);
    }
    // Lists of 4 to 256 codes, the smallest that takes what is left (a
    // code looked up twice costs a look-up): a few statements serve every
    // sale.
    static const int tamanhos[] = {4, 8, 12, 16, 24, 32, 64, 128, 256};
    constexpr int kTamanhos = int(std::size(tamanhos));
    static const auto comandos = [] {
        std::array<QString, kTamanhos> c;
        for (int i = 0; i < kTamanhos; ++i)
            c[i] = QStringLiteral("select p.CODIGO, p.CUSTO, p.ID from produtos p where p.codigo in (")
                   + marcas(tamanhos[i]) + QLatin1Char(')');
        return c;
    }();
    // A code on more than one row costs as the row it names (the lowest
    // ID's, as CodigoUnicoSql picks it).
    QHash<QString, qint64> ids;
    for (qsizetype inicio = 0; inicio < pedidos.size();) {
        const qsizetype resta = pedidos.size() - inicio;
        int qual = 0;
        while (qual + 1 < kTamanhos && tamanhos[qual] < resta)
            ++qual;
        const QVariantList lista = pedidos.mid(inicio, tamanhos[qual]);
        inicio += lista.size();
        db::Query q(&m_c);
        if (!le(q, comandos[qual], preenche(lista, tamanhos[qual])))
            return false;
        for (q.First(); !q.Eof(); q.Next()) {
            const QString chave = chaveCodigo(q.Fields(0).AsString());
            const qint64 id = q.Fields(2).Value().toLongLong();
            const auto menor = ids.constFind(chave);
            if (menor == ids.constEnd() || id < *menor) {
                ids.insert(chave, id);
                custos->insert(chave, q.Fields(1).AsFloat());
            }
        }
    }
    return true;
}

bool GravadorVenda::GravaEstoque(const QList<ItemVenda> &itens, const ContextoEstoque &ctx)
{
    const EstiloEstoque &e = ctx.estilo;
    const auto base = [&]() {
        LinhaEstoque m;
        m.data = ctx.data;
        m.vendedor = ctx.vendedor;
        m.cliente = ctx.cliente;
        m.caixa = ctx.caixa;
        m.terminal = ctx.terminal;
        m.nf = ctx.nf;
        if (ctx.pedido != 0)
            m.pedido = ctx.pedido;
        if (e.gradeETabela)
            m.tabela = ctx.tabela;
        return m;
    };
    // Every cost the rows take, read at once: each line's product (the
    // returned one for a return) and, for a service order's services, the
    // order line's own code.
    QStringList codigos;
    for (const ItemVenda &item : itens) {
        codigos << (item.Devolucao() ? item.ProdutoDevolvido() : item.codigo);
        if (item.OrdemServico())
            codigos << item.codigo;
    }
    QHash<QString, double> custos;
    if (!CustosProdutos(codigos, &custos))
        return false;
    const auto custoDe = [&](const QString &codigo) { return custos.value(chaveCodigo(codigo)); };
    for (const ItemVenda &item : itens) {
        if (item.OrdemServico()) {
            ItensOrdem ordem;
            if (!LeItensOrdem(m_c, item.codigo, ordem, &m_erro))
                return false;
            for (const LinhaOrdem &p : ordem.pecas) {
                LinhaEstoque m = base();
                m.historico = (e.prefixo + QStringLiteral("OS: ") + item.codigo).left(39);
                m.codigo = p.produto;
                m.saida = p.quant;
                m.valor = p.valor;
                if (!InsereMovimento(m))
                    return false;
            }
            for (const LinhaOrdem &s : ordem.servicos) {
                if (s.quant <= 0)
                    continue;
                LinhaEstoque m = base();
                // The term sale's discount share starts this history too, so
                // a service counts net of the sale's discount like the rest.
                m.historico = (e.prefixo + QStringLiteral("OS:") + item.codigo + QLatin1Char(' ') + s.nome).left(39);
                m.codigo = QStringLiteral("SERVICO");
                m.saida = s.quant;
                m.valor = s.valor;
                m.custo = custoDe(item.codigo);
                if (!InsereMovimento(m))
                    return false;
            }
        }
        LinhaEstoque m = base();
        if (e.gradeETabela) {
            m.gcol = item.gcol;
            m.grow = item.grow;
        }
        // A sale line's row holds the unit price charged: the promotion's
        // when the line reached it, since the row is all the sales reports
        // read and the promotion is kept nowhere else.
        m.valor = item.Devolucao() ? item.valor : item.PrecoEfetivo();
        if (item.Devolucao()) {
            // A return is an entry: the goods come back into stock.
            m.codigo = item.ProdutoDevolvido();
            m.historico = (QStringLiteral("DEV#") + e.prefixo + QStringLiteral("Cli:") + ctx.cliente
                           + QStringLiteral(" Devolucao de Mercadorio "))
                              .left(e.historicoKit ? 39 : 30);
            m.saida = 0;
            m.entrada = item.quantidade;
        } else {
            m.codigo = item.codigo;
            m.historico = (e.prefixo + (e.historicoKit ? QStringLiteral("KIT: ") + item.nome
                                                       : QStringLiteral("Cli:") + ctx.cliente))
                              .left(39);
            m.saida = item.quantidade;
        }
        m.custo = custoDe(m.codigo);
        if (!InsereMovimento(m))
            return false;
    }
    return true;
}

// --- Transaction ---------------------------------------------------------------------------

// --- The cash sale -------------------------------------------------------------------------

QString FechamentoVenda::Hora() const
{
    return regional::dateToStr(momento.date()) + QLatin1Char(' ') + regional::timeToStr(momento.time());
}

DadosVenda DadosDaVenda(const Venda &venda, const FechamentoVenda &fechamento)
{
    DadosVenda v;
    static_cast<FechamentoVenda &>(v) = fechamento;
    v.cliente = ehNumero(venda.cliente) ? venda.cliente.trimmed() : QStringLiteral("0");
    v.nomeCliente = venda.nomeCliente;
    bool inteiro = false;
    regional::toInt(venda.vendedor.trimmed(), &inteiro);
    v.vendedor = inteiro ? venda.vendedor.trimmed() : QStringLiteral("1");
    v.tabela = qMax(0, venda.tabela);
    // The quote's number is a whole number (ORCAPED.ID); anything else names none.
    v.orcamento = venda.prevenda > 0 && venda.prevenda <= 2147483647.0 && venda.prevenda == std::trunc(venda.prevenda)
                      ? int(venda.prevenda)
                      : 0;
    return v;
}

Recebimento RecebimentoDaVenda(const DadosVenda &v, const NumeroVenda &n, const NumeroTitulo &numero,
                               const QDate &vencimento, std::optional<QDate> baixa, double valor)
{
    Recebimento r;
    r.id = numero.id;
    r.duplicata = numero.duplicata;
    r.hora = v.Hora();
    r.cliente = v.cliente;
    r.nome = v.nomeCliente;
    r.emissao = v.Data();
    r.vencimento = vencimento;
    r.vendedor = v.vendedor;
    r.baixa = baixa;
    r.valor = valor;
    r.terminal = v.terminal;
    r.caixa = v.caixa;
    r.nf = n.nf;
    return r;
}

GravadorVenda::Fatura CabecalhoDaVenda(const DadosVenda &v, const NumeroVenda &n, double valor, double frete)
{
    GravadorVenda::Fatura f;
    f.nota = n.nota;
    f.data = v.Data();
    f.hora = v.Hora();
    f.cliente = v.nomeCliente;
    f.valor = valor;
    f.vendedor = v.vendedor;
    f.terminal = v.terminal;
    f.frete = frete;
    f.caixa = v.caixa;
    f.tabela = v.tabela;
    return f;
}

ContextoEstoque EstoqueDaVenda(const DadosVenda &v, const NumeroVenda &n)
{
    ContextoEstoque ctx;
    ctx.data = v.Data();
    ctx.vendedor = v.vendedor;
    ctx.cliente = v.cliente;
    ctx.caixa = v.caixa;
    ctx.terminal = v.terminal;
    ctx.tabela = v.tabela;
    ctx.nf = n.nf;
    ctx.pedido = v.orcamento;
    return ctx;
}

bool ConfereLinhasVenda(const QList<ItemVenda> &itens, QString *erro)
{
    // Either sign: a return line takes back at a negative price.
    for (const ItemVenda &i : itens)
        if (!quantia::ConfereTipo(quantia::Tipo::Quantidade, kCampoQuantidadeVenda, i.quantidade, erro, true)
            || !quantia::ConfereTipo(quantia::Tipo::Dinheiro, kCampoPrecoVenda, i.valor, erro, true)
            || !quantia::ConfereTipo(quantia::Tipo::Dinheiro, kCampoPrecoVenda, i.promocao, erro, true)
            || !quantia::ConfereTipo(quantia::Tipo::Dinheiro, kCampoPrecoVenda, i.semDesconto, erro, true))
            return false;
    return true;
}

bool ConfereTotaisVenda(const Venda &venda, double total, double desconto, double taxa, QString *erro)
{
    return ConfereLinhasVenda(venda.itens, erro)
           && quantia::ConfereTipo(quantia::Tipo::Dinheiro, kCampoTotalVenda, total, erro, true)
           && quantia::ConfereTipo(quantia::Tipo::Dinheiro, kCampoDescontoVenda, desconto, erro)
           && quantia::ConfereTipo(quantia::Tipo::Dinheiro, kCampoTaxaVenda, taxa, erro);
}

bool ConfereFechamentoVista(const Venda &venda, const FechamentoVista &f, QString *erro)
{
    if (!ConfereTotaisVenda(venda, f.valor, f.desconto, f.taxa, erro))
        return false;
    for (const PagamentoVenda &p : f.pagamentos)
        if (!quantia::ConfereTipo(quantia::Tipo::Dinheiro, kCampoPagamentoVenda, p.valor, erro))
            return false;
    return true;
}

bool GravaVendaVista(db::Connection &c, const Venda &venda, const FechamentoVista &fechamento, const NumeroVenda &n,
                     QString *erro, int *tentativas)
{
    // Figures the screens worked out, checked again: none past its kind's range.
    if (!ConfereFechamentoVista(venda, fechamento, erro))
        return false;
    const DadosVenda v = DadosDaVenda(venda, fechamento);
    const FechamentoVista &f = fechamento;
    const auto passos = [&](QString *motivo) {
        GravadorVenda g(c);
        const auto falha = [&]() {
            *motivo = g.Erro();
            return false;
        };
        // Reads first; the rows then go to the database together (one
        // statement for the whole sale), the customer's row last of all: it is
        // the row other terminals write too (every walk-in sale updates the
        // anonymous customer's), so it is held only for the commit itself.
        // A service order or delivery order billed goes first: of two
        // terminals billing it, the second waits here and finds it billed.
        if (!g.ConfereOrdens(venda.itens) || (f.entrega && !g.ExcluiPedidoEntrega(*f.entrega)))
            return falha();
        g.JuntaEscritas();
        // One receivables row per payment line; the discount is no payment.
        QList<int> tipos;
        QList<double> valores;
        for (const PagamentoVenda &p : f.pagamentos) {
            if (p.valor <= 0)
                continue;
            int cd = 0;
            if (!CodigoDoTipo(p.tipo, &cd)) {
                *motivo = QStringLiteral("Forma de pagamento sem código: ") + p.tipo;
                return false;
            }
            tipos << cd;
            valores << p.valor;
        }
        QList<NumeroTitulo> duplicatas;
        QHash<int, QString> bx;
        if (!g.Duplicatas(tipos, &duplicatas) || !g.LeTipos(tipos, &bx))
            return falha();
        for (qsizetype i = 0; i < tipos.size(); ++i) {
            const auto baixa =
                bx.value(tipos.at(i)) == QLatin1String("S") ? std::optional<QDate>(f.Emissao()) : std::nullopt;
            if (!g.InsereRecebimento(
                    RecebimentoDaVenda(v, n, duplicatas.at(i), f.Vencimento(), baixa, valores.at(i))))
                return falha();
        }
        if (f.desconto != 0
            && !g.InsereDespesa(f.Emissao(), v.caixa, v.terminal, QStringLiteral("Desconto Cupom") + n.nota,
                                f.desconto))
            return falha();
        PontosVenda pontos;
        if (!g.PontosDaVenda(v.cliente, f.valor, &pontos))
            return falha();
        GravadorVenda::Fatura cabecalho = CabecalhoDaVenda(v, n, f.valor, f.taxa);
        cabecalho.pontos = pontos.creditados;
        cabecalho.descontos = f.desconto;
        cabecalho.acrescimo = f.taxa;
        if (f.entrega) {
            cabecalho.delyEntrega = f.entrega->entregador;
            cabecalho.delyTaxa = f.entrega->taxa;
        }
        if (!g.InsereFatura(cabecalho))
            return falha();
        if (!g.GravaEstoque(venda.itens, EstoqueDaVenda(v, n)) || !g.AtualizaCliente(v.cliente, f.Emissao(), pontos)
            || !g.EnviaEscritas())
            return falha();
        return true;
    };
    return db::EmTransacao(c, passos, erro, db::kSemLimite, tentativas, db::kPrazoTransacao,
                           db::ModoTransacao::Cliente);
}
