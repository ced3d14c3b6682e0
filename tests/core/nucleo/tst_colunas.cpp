// The database's floating columns keep exactly what the screens take: why a
// double is enough over each kind of figure's range, no single-precision
// column in a new shop's databases nor in an older shop's once upgraded,
// and the figures at the ranges' edges through a real column of each kind,
// written and read every way the program writes and reads them.
#include "core/nucleo/AtualizaBanco.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Leitura.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

#include <cmath>

namespace {

enum class Figura { Dinheiro, Quantidade, Numero };

// The columns of the databases' own tables stored in single precision
// (RDB$FIELD_TYPE 10), as "TABLE.COLUMN".
QStringList colunasFloat(db::Connection &c)
{
    db::Query q(&c);
    q.SQL().Add("SELECT TRIM(rf.RDB$RELATION_NAME) || '.' || TRIM(rf.RDB$FIELD_NAME) AS C FROM RDB$RELATION_FIELDS rf "
                "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                "WHERE COALESCE(rf.RDB$SYSTEM_FLAG, 0) = 0 AND f.RDB$FIELD_TYPE = 10 ORDER BY 1");
    if (!q.Open())
        return {"<erro> " + q.LastError()};
    QStringList out;
    for (q.First(); !q.Eof(); q.Next())
        out << q.FieldByName("C").AsString();
    return out;
}

// The figure as the program shows it: money with its thousands and cents,
// a quantity or a number as its digits.
QString textoDaFigura(Figura f, double v)
{
    return f == Figura::Dinheiro ? regional::formatFloat(u"#,##0.00", v) : regional::floatToStr(v);
}

} // namespace

class TestColunasExatas : public QObject {
    Q_OBJECT
    testsupport::TempRoot m_root;
    db::Connection m_principal, m_local;

private slots:
    void initTestCase()
    {
        const QString p = m_root.file("c/kestrum/tamsa/dovrakestrum22.fdb");
        const QString l = m_root.file("c/kestrum/tamsa/dovralocal22.fdb");
        QCOMPARE(testsupport::createDatabases(p, l, false), QString());
        m_principal.setDatabase(p);
        m_local.setDatabase(l);
        QVERIFY2(m_principal.Connect(), qPrintable(m_principal.LastError()));
        QVERIFY2(m_local.Connect(), qPrintable(m_local.LastError()));
        QVERIFY(m_principal.ExecuteDirect("INSERT INTO CHEQUES (ID) VALUES (1)"));
        QVERIFY(m_principal.ExecuteDirect("INSERT INTO KITPROD (ID) VALUES (1)"));
    }

    // Below each range's top the distance from one double to the next is
    // far under half the figure's last place, so the double nearest a
    // typed figure lies within a quarter of its last place and reads back
    // as that figure. Single precision does not: past 2^17 its step is
    // already more than a cent.
    void passoDoDoubleNaFaixa_data()
    {
        QTest::addColumn<double>("topo");
        QTest::addColumn<double>("casa"); // the figure's last place
        QTest::newRow("dinheiro até 9.999.999,99") << 1e7 << 0.01;
        QTest::newRow("quantidade até 999.999,999") << 1e6 << 0.001;
        QTest::newRow("conta ou cheque de 12 algarismos") << 1e12 << 1.0;
    }
    void passoDoDoubleNaFaixa()
    {
        QFETCH(double, topo);
        QFETCH(double, casa);
        // Doubles get sparser as they grow: the step just below the top is
        // the widest of the range.
        const double abaixo = std::nextafter(topo, 0.0);
        const double passo = topo - abaixo;
        QVERIFY2(passo < casa / 1000, qPrintable(QString::number(passo, 'g', 17)));
        const float abaixoF = std::nextafter(float(topo), 0.0f);
        QVERIFY2(float(topo) - abaixoF > casa / 2, qPrintable(QString::number(float(topo) - abaixoF, 'g', 9)));
    }

    // No column of either database of a new shop is single precision.
    void bancoNovoSemPrecisaoSimples()
    {
        QCOMPARE(colunasFloat(m_principal), QStringList());
        QCOMPARE(colunasFloat(m_local), QStringList());
    }

    // The previous release kept money, quantities and cheque numbers in
    // single precision. The upgrade widens each such column in place, one
    // statement per table, every value as it was stored (what single
    // precision made of it); from then on the columns keep what is typed.
    void bancoAnteriorAmpliado()
    {
        testsupport::TempRoot root;
        db::Connection principal, local;
        const QString p = root.file("c/kestrum/tamsa/dovrakestrum22.fdb");
        const QString l = root.file("c/kestrum/tamsa/dovralocal22.fdb");
        QCOMPARE(testsupport::createPreviousDatabases(p, l, true), QString());
        principal.setDatabase(p);
        local.setDatabase(l);
        QVERIFY2(principal.Connect() && local.Connect(), qPrintable(principal.LastError() + local.LastError()));
        const QStringList antes = colunasFloat(principal);
        for (const char *c : {"CAIXA.CREDITO", "CAIXA.DEBITO", "CHEQUES.BANCO", "CHEQUES.CHEQUE", "CHEQUES.CONTA",
                              "CHEQUES.JUROS", "CHEQUES.VALOR", "KITPROD.QUANT", "ORCAITEM.VALOR", "ORCAPED.VALOR"})
            QVERIFY2(antes.contains(c), c);

        const QString cheque = "SELECT BANCO, CONTA, CHEQUE, VALOR, JUROS FROM CHEQUES WHERE ID = 9001";
        const auto linha = [&] {
            db::Query q(&principal);
            q.SQL().Add(cheque);
            QVariantList v;
            if (q.Open())
                for (int i = 0; i < q.FieldCount(); ++i)
                    v << q.Fields(i).AsFloat();
            return v;
        };
        const QVariantList digitado{123456789.0, 1234567890.0, 987654321.0, 131072.01, 1234567.89};
        QVERIFY(principal.Execute("INSERT INTO CHEQUES (ID, BANCO, CONTA, CHEQUE, VALOR, JUROS) "
                                  "VALUES (9001, ?, ?, ?, ?, ?)",
                                  digitado));
        const QVariantList guardado = linha();
        QCOMPARE(guardado, (QVariantList{123456792.0, 1234567936.0, 987654336.0, 131072.015625, 1234567.875}));

        AtualizaBanco atu(principal, local);
        QVERIFY2(atu.Executa(), qPrintable(atu.Erro()));
        QVERIFY2(atu.Recusas().isEmpty(), qPrintable(atu.Recusas().join('\n')));
        QCOMPARE(colunasFloat(principal), QStringList());
        QCOMPARE(colunasFloat(local), QStringList());
        QStringList tabelas, ampliacoes;
        for (const QString &c : antes)
            if (!tabelas.contains(c.section('.', 0, 0)))
                tabelas << c.section('.', 0, 0);
        for (const QString &a : atu.Alteracoes())
            if (a.contains(" TYPE DOUBLE PRECISION"))
                ampliacoes << a;
        QCOMPARE(ampliacoes.size(), tabelas.size());
        QVERIFY2(ampliacoes.contains("ALTER TABLE CHEQUES ALTER BANCO TYPE DOUBLE PRECISION, ALTER CHEQUE TYPE DOUBLE "
                                     "PRECISION, ALTER CONTA TYPE DOUBLE PRECISION, ALTER VALOR TYPE DOUBLE PRECISION, "
                                     "ALTER JUROS TYPE DOUBLE PRECISION"),
                 qPrintable(ampliacoes.join('\n')));
        QCOMPARE(linha(), guardado);

        QVERIFY(principal.Execute("UPDATE CHEQUES SET BANCO = ?, CONTA = ?, CHEQUE = ?, VALOR = ?, JUROS = ? "
                                  "WHERE ID = 9001",
                                  digitado));
        QCOMPARE(linha(), digitado);
    }

    // The figures the screens take at their ranges' edges (and those the
    // single-precision columns lost), each stored in a column of its kind:
    // bound as a number (the rules' writes and the datasets' posts) and as
    // the text NumeroSQL writes (the quotes' lines, the sale's rows); read
    // back by the driver, by a prepared read and by a report's walk, to
    // the same double and the same text.
    void figurasDaFaixaVoltamComoDigitadas_data()
    {
        QTest::addColumn<int>("figura");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<double>("valor");
        using F = Figura;
        const struct {
            Figura figura;
            const char *coluna, *digitado;
            double valor;
        } casos[] = {
            {F::Dinheiro, "CHEQUES.VALOR", "0,01", 0.01},
            {F::Dinheiro, "CHEQUES.VALOR", "131.071,99", 131071.99},
            {F::Dinheiro, "CHEQUES.VALOR", "131.072,01", 131072.01},
            {F::Dinheiro, "CHEQUES.VALOR", "1.048.575,99", 1048575.99},
            {F::Dinheiro, "CHEQUES.VALOR", "1.048.576,01", 1048576.01},
            {F::Dinheiro, "CHEQUES.VALOR", "1.234.567,89", 1234567.89},
            {F::Dinheiro, "CHEQUES.VALOR", "2.097.151,99", 2097151.99},
            {F::Dinheiro, "CHEQUES.VALOR", "2.097.152,01", 2097152.01},
            {F::Dinheiro, "CHEQUES.VALOR", "4.194.303,99", 4194303.99},
            {F::Dinheiro, "CHEQUES.VALOR", "4.194.304,01", 4194304.01},
            {F::Dinheiro, "CHEQUES.VALOR", "8.388.607,99", 8388607.99},
            {F::Dinheiro, "CHEQUES.VALOR", "8.388.608,01", 8388608.01},
            {F::Dinheiro, "CHEQUES.VALOR", "9.999.999,99", 9999999.99},
            {F::Quantidade, "KITPROD.QUANT", "0,001", 0.001},
            {F::Quantidade, "KITPROD.QUANT", "262143,999", 262143.999},
            {F::Quantidade, "KITPROD.QUANT", "262144,001", 262144.001},
            {F::Quantidade, "KITPROD.QUANT", "524287,999", 524287.999},
            {F::Quantidade, "KITPROD.QUANT", "524288,001", 524288.001},
            {F::Quantidade, "KITPROD.QUANT", "999999,999", 999999.999},
            {F::Numero, "CHEQUES.CONTA", "123456789", 123456789.0},
            {F::Numero, "CHEQUES.CONTA", "1234567890", 1234567890.0},
            {F::Numero, "CHEQUES.CHEQUE", "987654321", 987654321.0},
            {F::Numero, "CHEQUES.CHEQUE", "68719476735", 68719476735.0},
            {F::Numero, "CHEQUES.CHEQUE", "68719476737", 68719476737.0},
            {F::Numero, "CHEQUES.BANCO", "549755813889", 549755813889.0},
            {F::Numero, "CHEQUES.CONTA", "999999999999", 999999999999.0},
        };
        for (const auto &c : casos)
            QTest::newRow(qPrintable(QString("%1 %2").arg(c.coluna, c.digitado)))
                << int(c.figura) << QString(c.coluna) << QString(c.digitado) << c.valor;
    }
    void figurasDaFaixaVoltamComoDigitadas()
    {
        QFETCH(int, figura);
        QFETCH(QString, coluna);
        QFETCH(QString, digitado);
        QFETCH(double, valor);
        const QString tabela = coluna.section('.', 0, 0), campo = coluna.section('.', 1);
        // As a field reads it, thousands and all.
        QString lido = digitado;
        lido.remove('.');
        QCOMPARE(regional::toDouble(lido), valor);
        const QString mostrado = textoDaFigura(Figura(figura), valor);
        QCOMPARE(mostrado, figura == int(Figura::Dinheiro) ? digitado : lido);

        const QString atualiza = QString("UPDATE %1 SET %2 = ? WHERE ID = 1").arg(tabela, campo);
        const QString leitura = QString("SELECT %1 FROM %2 WHERE ID = 1").arg(campo, tabela);
        for (const QVariant &gravado : {QVariant(valor), QVariant(NumeroSQL(valor))}) {
            QVERIFY(m_principal.Execute(atualiza, {QVariant()}));
            QVERIFY2(m_principal.Execute(atualiza, {gravado}), qPrintable(m_principal.LastError()));
            const QString como = gravado.typeId() == QMetaType::Double ? "número" : "texto " + gravado.toString();

            db::Query q(&m_principal);
            q.SQL().Add(leitura);
            QVERIFY2(q.Open(), qPrintable(q.LastError()));
            QVERIFY2(q.Fields(0).AsFloat() == valor, qPrintable(como + ": " + q.Fields(0).AsString()));
            QCOMPARE(textoDaFigura(Figura(figura), q.Fields(0).AsFloat()), mostrado);

            db::Query preparada(&m_principal);
            QString erro;
            QVERIFY2(preparada.Abre(QString("SELECT %1 FROM %2 WHERE ID = ?").arg(campo, tabela), {1}, &erro),
                     qPrintable(erro));
            QVERIFY2(preparada.Fields(0).AsFloat() == valor, qPrintable(como + ": " + preparada.Fields(0).AsString()));

            db::Leitura l(m_principal);
            QVERIFY2(l.Abre(leitura, {}, &erro), qPrintable(erro));
            QVERIFY(l.Proxima());
            QVERIFY2(l.Numero(0) == valor, qPrintable(como + ": " + l.Texto(0)));
            QCOMPARE(textoDaFigura(Figura(figura), l.Numero(0)), mostrado);
        }
    }
};

MARVETTA_REGISTER_TEST(TestColunasExatas)

#include "tst_colunas.moc"
