// The supplier code as typed and shown, the texts as stored and the picker's
// pattern, without a database.
#include "products/fornecedores/Fornecedores.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QtTest>

// Exercises the free functions that parse a typed supplier code, pad it for display and normalise
// the text of a column, plus the table of columns itself. Each _data slot fills rows that Qt Test
// feeds to the slot it is named after, one run per row; the remaining slots compare fixed values
// directly. No state is shared, so a slot can be run alone.
class TestFornecedoresRegras : public QObject {
    Q_OBJECT

private slots:
    void codigo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("codigo"); // -1: not a code
        QTest::newRow("digits") << "42" << 42;
        QTest::newRow("leading zeros") << "000042" << 42;
        QTest::newRow("blanks around") << " 7 " << 7;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("largest 32-bit") << "2147483647" << 2147483647;
        QTest::newRow("one above") << "2147483648" << -1;
        // The value is only 1, so it is the length that rules this out, although "000042" is
        // accepted with its zeros.
        QTest::newRow("eleven digits") << "00000000001" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("blank") << "   " << -1;
        QTest::newRow("letters") << "12a" << -1;
        QTest::newRow("sign") << "-5" << -1;
        QTest::newRow("plus") << "+5" << -1;
        QTest::newRow("inner blank") << "1 2" << -1;
        QTest::newRow("decimal comma") << "1,5" << -1;
        QTest::newRow("hex") << "$1F" << -1;
        QTest::newRow("quote") << "1'" << -1;
        // Unicode counts these as digits and QChar::isDigit() accepts them, so a check built on it
        // would let this row through.
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << -1;
    }
    void codigo()
    {
        QFETCH(QString, texto);
        QFETCH(int, codigo);
        const std::optional<int> lido = CodigoFornecedor(texto);
        // Zero is a valid code, hence >= 0: for "0" both sides are true, for "2147483648" both are
        // false.
        QCOMPARE(lido.has_value(), codigo >= 0);
        if (lido)
            QCOMPARE(*lido, codigo);
    }

    void naTela()
    {
        QCOMPARE(CodigoFornecedorNaTela(42), QString("000042"));
        QCOMPARE(CodigoFornecedorNaTela(0), QString("000000"));
        QCOMPARE(CodigoFornecedorNaTela(123456), QString("123456"));
        // Six is a minimum width: a seventh digit is shown, not cut.
        QCOMPARE(CodigoFornecedorNaTela(1234567), QString("1234567"));
    }

    void texto_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("name in capitals") << "NOME" << "casa d'agua ltda" << "CASA D'AGUA LTDA";
        QTest::newRow("accented capitals") << "CIDADE" << "são joão" << "SÃO JOÃO";
        // Whole: the save refuses what the column cannot hold.
        QTest::newRow("state kept whole") << "ESTADO" << "sao" << "SAO";
        QTest::newRow("email in lower case") << "EMAIL" << "Compras@Sol.COM.br" << "compras@sol.com.br";
        QTest::newRow("home page in lower case") << "PAGINA" << "WWW.SOL.COM.BR" << "www.sol.com.br";
        // 44 characters, against the 40 that campos() expects for NOME.
        QTest::newRow("name kept whole")
            << "NOME" << "distribuidora de alimentos sol nascente ltda" << "DISTRIBUIDORA DE ALIMENTOS SOL NASCENTE LTDA";
        QTest::newRow("blanks kept") << "CONTATO" << " ana " << " ANA ";
        QTest::newRow("column in any case") << "email" << "A@B" << "a@b";
    }
    void texto()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        QCOMPARE(TextoFornecedor(coluna, digitado), gravado);
    }

    // Every column the registry types, with the schema's sizes.
    void campos()
    {
        QStringList nomes;
        // Each column becomes name:size, with a final l for lower case as in EMAIL:40l, so one
        // string comparison covers order, sizes and case.
        for (const CampoFornecedor &c : CamposFornecedor())
            nomes << QString("%1:%2%3").arg(c.coluna).arg(c.tamanho).arg(c.minusculas ? "l" : "");
        QCOMPARE(nomes.join(' '), QString("NOME:40 ENDERECO:40 CIDADE:20 ESTADO:2 CEP:9 CNPJ:20 ESTADUAL:18 FONE:18 "
                                          "FAX:18 EMAIL:40l PAGINA:40l CONTATO:40"));
    }
};

MARVETTA_REGISTER_TEST(TestFornecedoresRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_fornecedores_regras.moc"
