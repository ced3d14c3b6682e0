/*
 * Sets up a temporary shop on a Firebird server, starts the programs under test as child processes
 * and checks a printed closing report against the database. The constructor creates the databases,
 * and erro() has to be empty before the rest is used; the seeding methods then add rows,
 * terminal() writes a data root, and inicia() runs a process on it. Reads and writes go through
 * isql(), which starts one isql-fb process per call and commits at its end; linhas(), valor(),
 * mapa() and executa() shape its result. confereFechamento() comes last, since it compares the
 * printer file, the database and the terminal's own log once the day is over.
 */
#include "tests/e2e/Loja.h"

#include "platform/files/Cp1252.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

namespace {
// Creates the parent folders and replaces the file's former content. A failure gives a warning and
// no return value, so callers carry on and the trouble shows up later, in the program that reads
// the file.
void escreve(const QString &caminho, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qWarning("cannot write %s", qPrintable(caminho));
}
} // namespace

// Reads the file afresh on each call, one JSON object per line, so it can follow a process that is
// still writing. A line caught half written does not parse and becomes an empty object in the
// list; eventos() passes over it because it has no "evento".
QList<QJsonObject> Terminal::log() const
{
    QList<QJsonObject> l;
    QFile f(logPath);
    if (!f.open(QIODevice::ReadOnly))
        return l;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (!linha.trimmed().isEmpty())
            l << QJsonDocument::fromJson(linha).object();
    return l;
}

QString Terminal::saidaDeErro() const
{
    // The same name that inicia() and iniciaEscritorio() redirect stderr to.
    QFile f(raiz + QStringLiteral("/stderr.txt"));
    // The last 4000 bytes are cut before decoding, so a cut inside a multi-byte character leaves a
    // replacement character at the start.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(4000)) : QString();
}

Loja::Loja(FirebirdServer &servidor) : m_servidor(servidor)
{
    // Kept for a look afterwards when asked to.
    if (qEnvironmentVariableIsSet("MARVETTA_E2E_GUARDA")) {
        m_dir.setAutoRemove(false);
        qInfo("the shop's folder: %s", qPrintable(m_dir.path()));
    }
    const QString principal = servidorRaiz() + QStringLiteral("/c/kestrum/tamsa/dovrakestrum22.fdb");
    // A pristine copy of the local database: terminal() copies it into each root, and no process
    // is pointed at it.
    m_localModelo = m_dir.path() + QStringLiteral("/modelo/dovralocal22.fdb");
    // An empty text means success. On an error the statements below are skipped, as there may be
    // no database to run them on.
    m_erro = testsupport::createDatabases(principal, m_localModelo);
    if (!m_erro.isEmpty())
        return;
    // No credit limit gets in the way of the day's account sales; a product
    // for the commit the kill test holds up.
    if (!executa(QStringLiteral("update CLIENTES set LIMITE = 0"))
        || !executa(QStringLiteral("insert into PRODUTOS (ID, CODIGO, NOME, UNIDADE, VALOR, VALOR1, VALOR2, BALANCA, "
                                   "ETIQUETA, GRADE) values (9999, '009999', 'PRODUTO TRAVA', 'UN', 1, 1, 1, 'N', 'N', 'N')")))
        m_erro = QStringLiteral("setting the shop up failed");
}

// Copies the heads and lines of quotes 1 and 2 in a single script. With two terminals or fewer
// there is nothing to add, and it returns true without a query.
bool Loja::orcamentosParaTerminais(int terminais)
{
    QString sql;
    for (int n = 3; n <= terminais; ++n) {
        // Terminal 3 copies quote 1, terminal 4 quote 2, terminal 5 quote 1 again.
        const int modelo = n % 2 == 1 ? 1 : 2;
        sql += QStringLiteral("insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA, PAGA, PRAZO, OBSERVACAO, "
                              "DESCONTO, PARCELA, TABELA, FORMA, NPARCELA, FATURADO, VALOR, INTERVALO) select %1, %1, "
                              "CODCLIENTE, VENDEDOR, DATA, PAGA, PRAZO, OBSERVACAO, DESCONTO, PARCELA, TABELA, FORMA, "
                              "NPARCELA, FATURADO, VALOR, INTERVALO from ORCAPED where ID = %2;\n"
                              "insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR, OBS, GCOL, GROW, GRADE, "
                              "GRADEROW) select ID + %3, %1, CODIGO, NOME, QUANTIDADE, VALOR, OBS, GCOL, GROW, GRADE, "
                              "GRADEROW from ORCAITEM where ORCA = %2;\n")
                   .arg(n)
                   .arg(modelo)
                   .arg(100 * n);
    }
    // isql() puts a ';' after the text it is given, and each insert already ends with one. The
    // closing select gives that last ';' a statement to end.
    return sql.isEmpty() || executa(sql + QStringLiteral("select 1 from RDB$DATABASE"));
}

// Rounding line by line matters: two lines of 0.455 at 9.99 come to 454.545 cents each, so 455 +
// 455 = 910, while rounding their sum would give 909. The items' valor must be filled in before
// the call.
qint64 EntregaDoTerminal::totalCentavos() const
{
    qint64 total = std::llround(taxa * 100);
    for (const Item &i : itens)
        total += std::llround(i.quantidade * i.valor * 100);
    return total;
}

// Builds one script for all the terminals, runs it, then reads back the generated keys. If a
// product is missing it returns before anything is run, but *entregas then already holds the
// earlier terminals, so its content counts only when the result is true.
bool Loja::entregasParaTerminais(int terminais, QMap<int, EntregaDoTerminal> *entregas)
{
    entregas->clear();
    // Prices to the cent, as the item dialog reads them.
    QMap<QString, double> precos;
    const QMap<QString, double> tabela = mapa(QStringLiteral("select CODIGO || '|' || VALOR from PRODUTOS"));
    for (auto it = tabela.cbegin(); it != tabela.cend(); ++it)
        precos.insert(it.key(), std::llround(it.value() * 100) / 100.0);
    QStringList pesados;
    for (const QStringList &l : linhas(QStringLiteral("select CODIGO from PRODUTOS where BALANCA = 'S' order by CODIGO")))
        pesados << l.value(0);
    // The day's plain products (no box rule, grid or promotion).
    const QStringList simples{"000001", "000002", "000003", "000004", "000005", "000006",
                              "000009", "000010", "000013", "000014", "000016", "000020"};
    // Kilos whose price is never half a cent away from a whole one.
    const QList<double> quilos{0.455, 0.735, 1.215, 0.380, 2.115, 0.655, 0.905, 1.335};
    const struct {
        int codigo;
        const char *nome, *bairro;
        double taxa;
    } entregadores[] = {{1, "CARLOS ENTREGADOR", "CENTRO", 5.5}, {2, "RAFAEL ENTREGADOR", "VILA NOVA", 8}};
    // Couriers and districts lead the script because the orders' inserts further down look up
    // their IDs by code and by district name.
    QString sql;
    for (const auto &e : entregadores)
        sql += QStringLiteral("insert into DELICAD (ID, CODIGO, NOME, CIDADE, ESTADO) values (0, %1, '%2', 'SAO PAULO', "
                              "'SP');\ninsert into ENTREGA (ID, BAIRRO, TAXA) values (0, '%3', %4);\n")
                   .arg(e.codigo)
                   .arg(QLatin1String(e.nome), QLatin1String(e.bairro))
                   .arg(e.taxa, 0, 'f', 2);
    for (int n = 1; n <= terminais; ++n) {
        // Terminals 1, 3, 5 take the first entry, 2, 4, 6 the second.
        const auto &e = entregadores[(n - 1) % 2];
        EntregaDoTerminal t;
        t.terminal = n;
        t.fone = foneDaEntrega(n);
        t.taxa = e.taxa;
        // The indexes n - 1, n + 5 and, in the fallback below, n + 2 differ by 3 or 6 in a list of
        // 12, so an order does not repeat a plain product. Terminal 1 gets two of "000001" and one
        // of "000009".
        t.itens << EntregaDoTerminal::Item{simples.at((n - 1) % simples.size()), double(1 + n % 3), 0}
                << EntregaDoTerminal::Item{simples.at((n + 5) % simples.size()), 1, 0};
        if (!pesados.isEmpty())
            t.itens << EntregaDoTerminal::Item{pesados.at((n - 1) % pesados.size()), quilos.at((n - 1) % quilos.size()), 0};
        else
            t.itens << EntregaDoTerminal::Item{simples.at((n + 2) % simples.size()), 2, 0};
        for (EntregaDoTerminal::Item &i : t.itens) {
            // Without this check value() would quietly give a price of 0 and the order would be
            // worth too little.
            if (!precos.contains(i.codigo)) {
                qWarning("product %s missing", qPrintable(i.codigo));
                return false;
            }
            // Has to be done before totalCentavos() is called for the insert below.
            i.valor = precos.value(i.codigo);
        }
        // The customer as the delivery screen registers a phone, and the
        // order with its value worked out as the screen shows it.
        sql += QStringLiteral("insert into CLIENTES (ID, CODIGO, NOME, ENDERECO, BAIRRO, CIDADE, ESTADO, REF) values "
                              "(GEN_ID(CLIENTES, 1), %1, 'CLIENTE ENTREGA %2', 'RUA DAS ENTREGAS, %2', '%3', "
                              "'SAO PAULO', 'SP', 'TERMINAL %2');\n"
                              "insert into DELIVERE (ID, CODIGO, DATA, HORA, CLIENTE, FONE, VALOR, MOTOBOY, ENTREGA) "
                              "values (0, %1, current_date, '08:%4:00', 'CLIENTE ENTREGA %2', '%1', %5, "
                              "(select ID from DELICAD where CODIGO = %6), (select ID from ENTREGA where BAIRRO = '%3'));\n")
                   .arg(t.fone)
                   .arg(n)
                   .arg(QLatin1String(e.bairro))
                   .arg(n, 2, 10, QLatin1Char('0'))
                   .arg(double(t.totalCentavos()) / 100, 0, 'f', 2)
                   .arg(e.codigo);
        // The order's ID is not known yet, so each line selects it from DELIVERE by the phone.
        // This relies on one order per phone: a second one with the same code would receive the
        // lines as well. Three decimals keep weights such as 0.455 whole.
        for (const EntregaDoTerminal::Item &i : t.itens)
            sql += QStringLiteral("insert into DELIITEM (ID, PEDIDO, CODIGO, QUANT, OBS, VALOR) select 0, "
                                  "cast(ID as varchar(14)), '%1', %2, '', %3 from DELIVERE where CODIGO = %4;\n")
                       .arg(i.codigo)
                       .arg(i.quantidade, 0, 'f', 3)
                       .arg(i.valor, 0, 'f', 2)
                       .arg(t.fone);
        entregas->insert(n, t);
    }
    if (!executa(sql + QStringLiteral("select 1 from RDB$DATABASE")))
        return false;
    // The keys the triggers gave.
    const QMap<QString, double> pedidos = mapa(QStringLiteral("select CODIGO || '|' || ID from DELIVERE"));
    const QMap<QString, double> motoboys = mapa(QStringLiteral("select CODIGO || '|' || MOTOBOY from DELIVERE"));
    for (EntregaDoTerminal &t : *entregas) {
        // A phone absent from the map reads as 0, which the test below turns into a failure.
        t.pedido = int(pedidos.value(QString::number(t.fone)));
        t.entregador = int(motoboys.value(QString::number(t.fone)));
        if (t.pedido <= 0 || t.entregador <= 0)
            return false;
    }
    return true;
}

// One execute block inserts everything on the server; SET TERM is needed because its body contains
// semicolons. For i = 95 it makes product 050095 with ID 100095, price 15, cost 20, and an entry
// of 104 units dated 35 days ago. The whole block must finish within the 60 seconds isql() waits.
// Zero or fewer products count as success.
bool Loja::catalogoComEstoque(int produtos)
{
    return produtos <= 0
           || executa(QStringLiteral(
                          "SET TERM ^ ;\nexecute block as declare i integer = 0; declare c varchar(14); begin\n"
                          "while (i < %1) do begin\n"
                          "c = lpad(cast(50000 + i as varchar(14)), 6, '0');\n"
                          "insert into PRODUTOS (ID, CODIGO, NOME, UNIDADE, VALOR, VALOR1, VALOR2, CUSTO, CLASSE, BALANCA, "
                          "ETIQUETA, GRADE) values (100000 + :i, :c, 'PRODUTO DO CATALOGO ' || :i, 'UN', 10 + mod(:i, 90), "
                          "10 + mod(:i, 90), 10 + mod(:i, 90), 5 + mod(:i, 40), 1, 'N', 'N', 'N');\n"
                          "insert into ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA) values (:c, current_date - "
                          "mod(:i, 60), 'SALDO INICIAL', 100 + mod(:i, 7), 0);\n"
                          "i = i + 1;\nend\nend ^\nSET TERM ; ^\nselect 1 from RDB$DATABASE")
                          .arg(produtos));
}

// The program is expected beside the running test's own executable.
QString Loja::programaTerminal()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/terminal_e2e");
}

// Calling it again for the same number and base resets that root: settings are rewritten, the
// local database goes back to the model and the log is deleted. So it must not be called while
// that terminal's process is running. The printer file is left as it is.
Terminal Loja::terminal(int numero, const QString &base)
{
    Terminal t;
    t.numero = numero;
    t.raiz = (base.isEmpty() ? m_dir.path() : base) + QStringLiteral("/terminal%1").arg(numero);
    t.logPath = t.raiz + QStringLiteral("/dia.log");
    t.impressora = t.raiz + QStringLiteral("/impressora.txt");
    const QByteArray servidor = QStringLiteral("127.0.0.1/%1").arg(m_servidor.port()).toLatin1();
    escreve(t.raiz + QStringLiteral("/c/kestrum/kvx.ini"), servidor + "\r\n");
    escreve(t.raiz + QStringLiteral("/c/kestrum/tamsa/setuprede.ini"), servidor + "\r\n0\r\n");
    // Two digits, so terminal 7 is written as "07".
    escreve(t.raiz + QStringLiteral("/programa/terminal.ini"), QStringLiteral("%1\r\n").arg(numero, 2, 10, QLatin1Char('0')).toLatin1());
    // Set up, no stock check, 40 columns; line 9 "Informa porta" and line 14
    // the port: a plain file takes every receipt, voucher and report.
    const QStringList cupom{"S", "S", "M", "V", "N", "15", "N", "N", "1", "Informa porta", "7", "", "", "", t.impressora,
                            "0", "1", "10"};
    // A setting is known by its position, so the empty entries must stay. The positions named
    // above count from 0: "Informa porta" is entry 9 and the printer path entry 14.
    escreve(t.raiz + QStringLiteral("/c/kestrum/tamsa/cupom.ini"), cupom.join("\r\n").toUtf8() + "\r\n");
    // QFile::copy() refuses to overwrite, so a database left from an earlier call has to go first.
    QFile::remove(t.raiz + QStringLiteral("/c/kestrum/tamsa/dovralocal22.fdb"));
    if (!QFile::copy(m_localModelo, t.raiz + QStringLiteral("/c/kestrum/tamsa/dovralocal22.fdb")))
        qWarning("cannot copy the local database");
    // Otherwise log() would mix an earlier run's events with the new ones.
    QFile::remove(t.logPath);
    return t;
}

QString Loja::programaEscritorio()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/escritorio_e2e");
}

// Returns once the process has started, without waiting for its work; the caller owns p and must
// keep it alive. The Terminal returned has no printer path, so it serves for log() and
// saidaDeErro() but not for confereFechamento().
Terminal Loja::iniciaEscritorio(QProcess &p, const QString &produto, int quantidade)
{
    Terminal t;
    t.raiz = m_dir.path() + QStringLiteral("/escritorio");
    t.logPath = t.raiz + QStringLiteral("/escritorio.log");
    QDir().mkpath(t.raiz);
    QFile::remove(t.logPath);
    p.setProcessEnvironment(ambiente(t));
    p.setStandardOutputFile(t.raiz + QStringLiteral("/stdout.txt"));
    p.setStandardErrorFile(t.raiz + QStringLiteral("/stderr.txt"));
    // The database is named here by its Windows path, whereas argumentosIsql() gives the real path
    // under servidorRaiz(). ambiente() passes that root to the process.
    p.start(programaEscritorio(),
            {QStringLiteral("--log"), t.logPath, QStringLiteral("--banco"),
             QStringLiteral("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(m_servidor.port()),
             QStringLiteral("--produto"), produto, QStringLiteral("--quantidade"), QString::number(quantidade)});
    if (!p.waitForStarted(10000))
        qWarning("the back office did not start");
    return t;
}

// Starts from the test's own environment, so search paths carry over, and then overrides what must
// differ. MARVETTA_HOME is the terminal's own root, while MARVETTA_SERVER_ROOT is the same for all
// processes of this shop.
QProcessEnvironment Loja::ambiente(const Terminal &t) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MARVETTA_HOME"), t.raiz);
    env.insert(QStringLiteral("MARVETTA_SERVER_ROOT"), servidorRaiz());
    // Lets the Qt programs run on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Each terminal keeps the embedded engine's lock files in its own root.
    for (const char *v : {"FIREBIRD_LOCK", "FIREBIRD_TMP", "MARVETTA_TEST_FB_READY"})
        env.remove(QString::fromLatin1(v));
    return env;
}

// The program comes first, which is what lets inicia() split the list into program and arguments.
// The environment is not part of it: a caller that wraps this command must set ambiente() itself.
QStringList Loja::comando(const Terminal &t, const QStringList &argumentos) const
{
    return QStringList{programaTerminal(), QStringLiteral("--log"), t.logPath} + argumentos;
}

// The environment and the redirections have to be set before start(), which is when QProcess
// applies them. t.raiz must exist by then, as terminal() sees to. Both output files are truncated
// at each start, so after a restart saidaDeErro() shows the latest run alone.
void Loja::inicia(QProcess &p, const Terminal &t, const QStringList &argumentos) const
{
    p.setProcessEnvironment(ambiente(t));
    p.setStandardOutputFile(t.raiz + QStringLiteral("/stdout.txt"));
    p.setStandardErrorFile(t.raiz + QStringLiteral("/stderr.txt"));
    const QStringList c = comando(t, argumentos);
    p.start(c.first(), c.mid(1));
    // Waits for the launch, not for the end. A failed launch just warns, so the caller finds out
    // from p or from an empty log.
    if (!p.waitForStarted(10000))
        qWarning("terminal %d did not start", t.numero);
}

// UTF8 is asked for because isql() encodes its script and decodes the replies as UTF-8.
QStringList Loja::argumentosIsql() const
{
    const QString banco = QStringLiteral("127.0.0.1/%1:%2/c/kestrum/tamsa/dovrakestrum22.fdb")
                              .arg(m_servidor.port())
                              .arg(servidorRaiz());
    return {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"), QStringLiteral("-user"),
            QStringLiteral("SYSDBA"), QStringLiteral("-password"), QStringLiteral("brinquedo"), banco};
}

void Loja::abreIsql(QProcess &p) const
{
    // With both channels merged, the caller reads errors in the same stream as the replies. Unlike
    // isql(), this sends no statement of its own, so headings stay on, and ending the transaction
    // is up to the caller.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("isql-fb"), argumentosIsql());
    if (!p.waitForStarted(10000))
        qWarning("isql-fb did not start");
}

// Feeds the script through standard input and collects the output once the process ends. ok is
// written unconditionally and must not be null.
QString Loja::isql(const QString &sql, bool *ok)
{
    QProcess p;
    // Rows are read from stdout and any text on stderr counts as a failure, so the two must not be
    // mixed.
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QStringLiteral("isql-fb"), argumentosIsql());
    // Without headings, the output that linhas() splits consists of rows. The SQL must come
    // without its last ';', which is added here.
    p.write(QStringLiteral("SET HEADING OFF;\n%1;\nCOMMIT;\nEXIT;\n").arg(sql).toUtf8());
    p.closeWriteChannel();
    // Also false when isql-fb could not be started. After a timeout the process is killed as p
    // goes out of scope.
    const bool terminou = p.waitForFinished(60000);
    const QString erro = QString::fromUtf8(p.readAllStandardError());
    *ok = terminou && p.exitCode() == 0 && erro.trimmed().isEmpty();
    if (!*ok)
        qWarning().noquote() << "isql-fb:" << sql << erro;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "1|150.00" becomes {"1", "150.00"}. The row is trimmed as a whole, so padding next to a '|'
// stays and callers trim names themselves. A value that contains '|' would be split too. The ok
// flag ends here: callers see the rows alone.
QList<QStringList> Loja::linhas(const QString &sql)
{
    bool ok = false;
    const QString saida = isql(sql, &ok);
    QList<QStringList> l;
    for (const QString &linha : saida.split(QLatin1Char('\n'))) {
        const QString t = linha.trimmed();
        if (!t.isEmpty())
            l << t.split(QLatin1Char('|'));
    }
    return l;
}

QString Loja::valor(const QString &sql)
{
    const QList<QStringList> l = linhas(sql);
    return l.isEmpty() ? QString() : l.first().value(0);
}

// A repeated key keeps its last row, and a missing or unreadable number becomes 0. Numbers are in
// the database's form, with a decimal point, so numero() is not the right reader for them.
QMap<QString, double> Loja::mapa(const QString &sql)
{
    QMap<QString, double> m;
    for (const QStringList &l : linhas(sql))
        m.insert(l.value(0), l.value(1).toDouble());
    return m;
}

// False does not mean that nothing was written: isql-fb goes on after a failing statement and can
// still reach the COMMIT.
bool Loja::executa(const QString &sql)
{
    bool ok = false;
    isql(sql, &ok);
    return ok;
}

QList<QJsonObject> Loja::eventos(const QList<QJsonObject> &log, const char *evento)
{
    QList<QJsonObject> l;
    for (const QJsonObject &e : log)
        if (e.value(QStringLiteral("evento")).toString() == QLatin1String(evento))
            l << e;
    return l;
}

double Loja::numero(const QString &texto)
{
    QString t = texto.trimmed();
    // The dots must go before the comma is replaced: "1.234,56" becomes "1234,56" and then
    // "1234.56". The other way round the decimal point would be lost as well, giving 123456.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

// The two amounts come in different forms: "total" is a JSON number, "mostrado" is text in the
// screen's format and needs numero().
double Loja::totalDaVenda(const QJsonObject &venda)
{
    const QString especial = venda.value(QStringLiteral("especial")).toString();
    if (especial.isEmpty())
        return venda.value(QStringLiteral("total")).toDouble();
    return numero(venda.value(QStringLiteral("mostrado")).toString());
}

// The QtTest macros and the early returns leave this method, not the test that called it, so a
// caller that goes on must check for a failure itself. The terminal must have finished printing
// and logging.
void Loja::confereFechamento(const Terminal &t, int caixa)
{
    QFile f(t.impressora);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(t.impressora));
    const QStringList relatorio = files::fromCp1252(f.readAll()).split(QStringLiteral("\r\n"));
    // The title has to be the file's first line, so receipts printed earlier to the same file must
    // have been cleared away.
    QVERIFY2(relatorio.value(0) == QLatin1String("MOVIMENTO DO CAIXA - NAO FISCAL"),
             qPrintable(relatorio.mid(0, 5).join('\n')));
    // label: the text before the value, trimmed; the value "1.234,56".
    const auto valorDe = [&](const QString &rotulo, bool *achou = nullptr) {
        // "Total da Venda      1.234,56" gives the label "Total da Venda" and 1234.56. Labels are
        // compared whole, so "Total" does not pick up "Total da Venda"; of several equal labels
        // the first counts.
        static const QRegularExpression linha(QStringLiteral("^(.*\\S)\\s+(-?[\\d.]+,\\d\\d)\\s*$"));
        for (const QString &l : relatorio) {
            const QRegularExpressionMatch m = linha.match(l);
            if (m.hasMatch() && m.captured(1).trimmed() == rotulo) {
                if (achou)
                    *achou = true;
                return numero(m.captured(2));
            }
        }
        if (achou)
            *achou = false;
        return 0.0;
    };
    const QString sessao = QStringLiteral("CAIXA = %1 and TERMINAL = %2").arg(caixa).arg(t.numero);
    const auto soma = [&](const QString &sql) { return valor(sql).toDouble(); };
    // Reports through qFail() because QVERIFY2 and QCOMPARE return without a value, which a lambda
    // returning bool cannot do. The result tells the caller whether to stop.
    const auto confere = [&](const QString &rotulo, double esperado) {
        bool achou = false;
        const double impresso = valorDe(rotulo, &achou);
        if (!achou && std::llround(esperado * 100) == 0)
            return true; // a zero line may be left out
        // Compared in whole cents, so that tiny differences in floating-point sums do not matter.
        if (!achou || std::llround(impresso * 100) != std::llround(esperado * 100)) {
            QTest::qFail(qPrintable(QStringLiteral("terminal %1, \"%2\": printed %3, database %4\n%5")
                                        .arg(t.numero)
                                        .arg(rotulo)
                                        .arg(achou ? QString::number(impresso, 'f', 2) : QStringLiteral("(none)"))
                                        .arg(esperado, 0, 'f', 2)
                                        .arg(relatorio.join('\n'))),
                         __FILE__, __LINE__);
            return false;
        }
        return true;
    };

    // Shared by the total and the sums per payment type, so both cover the same rows.
    const QString recarq = QStringLiteral("from RECARQ where NFISCAL > 0 and ") + sessao;
    const double totalVenda = soma(QStringLiteral("select coalesce(sum(VALOR), 0) ") + recarq);
    if (!confere(QStringLiteral("Total da Venda"), totalVenda))
        return;
    // Per payment type, under its name.
    const QMap<QString, double> porTipo = mapa(
        QStringLiteral("select T || '|' || sum(V) from (select cast(substring(DUPLICATA from 1 for 2) as integer) as T, "
                       "VALOR as V ") + recarq + QStringLiteral(") group by T"));
    // With an empty map each type would be expected at 0 and absent lines would pass, so the check
    // would prove nothing.
    QVERIFY(!porTipo.isEmpty());
    // The cast to integer in the query above turns a prefix such as "01" into "1", the form in
    // which CD is looked up here. A type without sales is expected at 0, and its line may be
    // missing.
    for (const QStringList &forma : linhas(QStringLiteral("select CD || '|' || NOME from FORMAPAGA")))
        if (!confere(forma.value(1).trimmed(), porTipo.value(forma.value(0))))
            return;
    const double sangrias = soma(QStringLiteral("select coalesce(sum(VALOR), 0) from SANGRIA where DC = '1' and ") + sessao);
    const double reforcos = soma(QStringLiteral("select coalesce(sum(VALOR), 0) from SANGRIA where DC = '2' and ") + sessao);
    if (!confere(QStringLiteral("Sangria"), sangrias) || !confere(QStringLiteral("Reforço"), reforcos))
        return;
    // The start of HISTORICO divides DESPLOJA in two: discounts here, other expenses in the next
    // sum. Only the latter reduce the amount to deposit below.
    const double descontos = soma(
        QStringLiteral("select coalesce(sum(VALOR), 0) from DESPLOJA where HISTORICO starting with 'Desconto Cupom' and ") + sessao);
    const double despesas = soma(
        QStringLiteral("select coalesce(sum(VALOR), 0) from DESPLOJA where HISTORICO not starting with 'Desconto Cupom' and ") +
        sessao);
    if (!confere(QStringLiteral("Total Descontos"), descontos) || !confere(QStringLiteral("Total das Despesas"), despesas))
        return;
    const double devolucoes = std::abs(soma(
        QStringLiteral("select coalesce(sum(ENTRADA * VALOR), 0) from ESTFIC where HISTORICO like 'DEV#%' and ") + sessao));
    // Makes a return part of the precondition: a session without one fails here.
    QVERIFY2(devolucoes > 0, "the day had returns");
    bool achou = false;
    for (const QString &l : relatorio)
        if (l.startsWith(QLatin1String("Total Devolucao:"))) {
            achou = true;
            // The label is 16 characters long, and the rest of the line is the value. Cutting
            // there works even with no space after the colon, which valorDe()'s pattern would
            // require.
            QCOMPARE(std::llround(numero(l.mid(16)) * 100), std::llround(devolucoes * 100));
        }
    QVERIFY2(achou, "no returns line");
    // Of the payment types, just type 1 enters the amount to deposit.
    const double dinheiro = porTipo.value(QStringLiteral("1"));
    // Counts what was settled in this session by CAIXABAIXA, so sessao, which tests CAIXA, cannot
    // be used. VALOR3 replaces VALOR unless it is null or 0, and JUROS is added: VALOR 100 with
    // JUROS 2 gives 102, and with VALOR3 60 it gives 62.
    const double recebimentos = soma(
        QStringLiteral("select coalesce(sum(coalesce(nullif(VALOR3, 0), VALOR) + coalesce(JUROS, 0)), 0) from RECARQ "
                       "where CAIXABAIXA = %1 and TERMINAL = %2").arg(caixa).arg(t.numero));
    // With 500 in cash, 102 received, 30 of expenses, 50 put in and 200 taken out, this is 422,
    // and 572 with the opening amount below.
    const double aDepositar = dinheiro + recebimentos - despesas + reforcos - sangrias;
    if (!confere(QStringLiteral("Total"), aDepositar))
        return;
    // Not read from the database: it has to match the amount the terminal run opens its session
    // with.
    const double abertura = 150;
    if (!confere(QStringLiteral("Total c/reserva"), abertura + aDepositar))
        return;
    // Sales per seller.
    static const QRegularExpression contagem(QStringLiteral("^(.*\\S)\\s+(\\d[\\d.]*)\\s*$"));
    for (const QStringList &v : linhas(QStringLiteral("select V.NOME || '|' || count(*) from FATURA F join VENDEDOR V on "
                                                      "V.CODIGO = F.VENDEDOR where F.CAIXA = %1 and F.TERMINAL = %2 group by V.NOME")
                                           .arg(caixa)
                                           .arg(t.numero))) {
        bool visto = false;
        for (const QString &l : relatorio) {
            const QRegularExpressionMatch m = contagem.match(l);
            // The report may cut a name short, so the database's name need only start with the
            // printed one. Sellers' names must therefore not be beginnings of one another, or
            // one's count would be compared with the other's. Money lines do not match the
            // pattern, because of their comma.
            if (m.hasMatch() && v.value(0).trimmed().startsWith(m.captured(1).trimmed())) {
                visto = true;
                QCOMPARE(QString(m.captured(2)).remove(QLatin1Char('.')), v.value(1));
            }
        }
        QVERIFY2(visto, qPrintable(QStringLiteral("seller %1 missing from the report").arg(v.value(0))));
    }
    // The cashier's own account of the day: the sales not cancelled.
    double doLog = 0;
    // Gathered before the sales are added up, because a cancellation is an event of its own that
    // refers to its sale by "nota".
    QSet<qint64> canceladas;
    const QList<QJsonObject> log = t.log();
    for (const QJsonObject &c : eventos(log, "cancelada"))
        canceladas.insert(qint64(c.value(QStringLiteral("nota")).toDouble()));
    for (const QJsonObject &v : eventos(log, "venda"))
        if (!canceladas.contains(qint64(v.value(QStringLiteral("nota")).toDouble())))
            doLog += totalDaVenda(v);
    // Sets the database against the log, a source independent of the report, so a sale that is
    // missing from both the database and the report still shows.
    QCOMPARE(std::llround(totalVenda * 100), std::llround(doLog * 100));
    // The goods of those sales, less what came back, at the prices rung up.
    confere(QStringLiteral("Vendas"), doLog);
}
