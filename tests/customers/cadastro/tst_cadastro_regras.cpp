// The customer record's pieces that need no database and no screen: the
// photo's size, the code typed, what a field's text becomes.
#include "customers/cadastro/CadastroCliente.h"
#include "customers/cadastro/FotoCliente.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDate>
#include <QtTest>

// Checks the customer rules on literal inputs: the size a photo is stored at, the number and
// six-digit text a typed code gives, the value or refusal a field's text gives, the wording for a
// code in use, and the photo's path. QtTest pairs a slot with the slot of the same name plus
// _data: the latter fills a table, and the former runs once per row, taking its columns with
// QFETCH by name and type. The slots share no state, so their order does not matter; the photo
// path alone needs a temporary root.
class TestClienteRegras : public QObject {
    Q_OBJECT

private slots:
    // 193 wide, or 237 high when the picture is tall; each ratio rounded to a
    // whole number, except one that rounds to nothing.
    void tamanhoFoto_data()
    {
        QTest::addColumn<QSize>("original");
        QTest::addColumn<QSize>("gravada");
        QTest::newRow("wide 1000x800") << QSize(1000, 800) << QSize(193, 160);
        // The width factor is 400/193, rounded to 2, which gives a height of 600, above 237. The
        // second step starts again from the original: 1200/237 rounds to 5, and 400/5 is the 80
        // expected.
        QTest::newRow("tall 400x1200: 600 high first") << QSize(400, 1200) << QSize(80, 237);
        QTest::newRow("small 60x40: exact ratio") << QSize(60, 40) << QSize(193, 129);
        QTest::newRow("small and tall 60x80: exact both ways") << QSize(60, 80) << QSize(178, 237);
        QTest::newRow("already 193x160") << QSize(193, 160) << QSize(193, 160);
        QTest::newRow("97 wide rounds to 1: height kept") << QSize(97, 50) << QSize(193, 50);
        // 96/193 is 0.497 and rounds to 0, which cannot divide, so the exact ratio serves:
        // 50/0.4974 is 100.5, stored as 101. At 97 the ratio is 0.503, rounds to 1 and leaves the
        // height at 50.
        QTest::newRow("96 wide rounds to 0") << QSize(96, 50) << QSize(193, 101);
        QTest::newRow("height 237 stays") << QSize(193, 237) << QSize(193, 237);
        QTest::newRow("height 238 goes to the second step") << QSize(193, 238) << QSize(193, 237);
        QTest::newRow("289 wide: factor 1") << QSize(289, 100) << QSize(193, 100);
        QTest::newRow("290 wide: factor 2") << QSize(290, 100) << QSize(193, 50);
        // 5000/193 rounds to 26 and 1/26 rounds to 0, so the height is held at 1. The empty size
        // below likewise comes out as 1x1.
        QTest::newRow("a line of one pixel") << QSize(5000, 1) << QSize(193, 1);
        QTest::newRow("empty") << QSize(0, 0) << QSize(1, 1);
    }
    void tamanhoFoto()
    {
        QFETCH(QSize, original);
        QFETCH(QSize, gravada);
        QCOMPARE(TamanhoFotoCliente(original), gravada);
    }

    void codigoDigitado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("seis");
        QTest::addColumn<int>("codigo");
        QTest::newRow("7") << "7" << true << "000007" << 7;
        QTest::newRow("blanks around") << " 12 " << true << "000012" << 12;
        QTest::newRow("leading zeros") << "000123" << true << "000123" << 123;
        // Six digits is a minimum width, not a limit: zeros fill a shorter code, and a longer one
        // keeps its digits.
        QTest::newRow("seven digits") << "1234567" << true << "1234567" << 1234567;
        QTest::newRow("largest 32-bit") << "2147483647" << true << "2147483647" << 2147483647;
        QTest::newRow("11 digits") << "12345678901" << false << "" << 0;
        QTest::newRow("one past 32 bits") << "2147483648" << false << "" << 0;
        QTest::newRow("letters") << "abc" << false << "" << 0;
        QTest::newRow("digits and letters") << "12a" << false << "" << 0;
        QTest::newRow("decimals") << "12,5" << false << "" << 0;
        QTest::newRow("a quote") << "1'" << false << "" << 0;
    }
    void codigoDigitado()
    {
        QFETCH(QString, texto);
        QFETCH(bool, aceito);
        QFETCH(QString, seis);
        QFETCH(int, codigo);
        QString s, erro;
        int c = 0;
        QCOMPARE(CodigoDigitado(texto, &s, &c, &erro), aceito);
        // A refused row has no text or number to compare; its "" and 0 merely fill the columns.
        if (aceito) {
            QCOMPARE(s, seis);
            QCOMPARE(c, codigo);
        } else {
            // The message quotes the text without its outer blanks. Just the start is compared,
            // since the reason that follows differs between a text that is no number and a number
            // too large.
            QVERIFY2(erro.startsWith("Codigo: '" + texto.trimmed() + "'"), qPrintable(erro));
        }
    }

    // What a field's text stores: null when empty; the date, the limit and
    // the code refused with the field's name when they do not convert.
    void valorDoTexto_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariant>("valor"); // invalid: refused
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("name") << "NOME" << "MARIA D'AGUA" << QVariant("MARIA D'AGUA") << "";
        QTest::newRow("empty name") << "NOME" << "" << QVariant() << "";
        QTest::newRow("blank name") << "NOME" << "   " << QVariant() << "";
        QTest::newRow("date") << "NASC" << "14/05/78" << QVariant(QDate(1978, 5, 14)) << "";
        QTest::newRow("date, four-digit year") << "NASC" << "01/01/1960" << QVariant(QDate(1960, 1, 1)) << "";
        QTest::newRow("31/02/25") << "NASC" << "31/02/25" << QVariant()
                                  << "Fundação/Nascimento: '31/02/25' não é uma data válida";
        QTest::newRow("date abc") << "NASC" << "abc" << QVariant() << "Fundação/Nascimento: 'abc' não é uma data válida";
        QTest::newRow("limit") << "LIMITE" << "1500,50" << QVariant(1500.5) << "";
        QTest::newRow("limit 0") << "LIMITE" << "0" << QVariant(0.0) << "";
        QTest::newRow("limit abc") << "LIMITE" << "abc" << QVariant()
                                   << "Limite Crédito: 'abc' não é um valor de ponto flutuante válido";
        QTest::newRow("limit 31/02/25") << "LIMITE" << "31/02/25" << QVariant()
                                        << "Limite Crédito: '31/02/25' não é um valor de ponto flutuante válido";
        QTest::newRow("limit -") << "LIMITE" << "-" << QVariant()
                                 << "Limite Crédito: '-' não é um valor de ponto flutuante válido";
        QTest::newRow("limit -50") << "LIMITE" << "-50" << QVariant() << "Limite Crédito: '-50' não pode ser negativo";
        // The limit as the program prints it, thousands and all.
        QTest::newRow("limit 1.000,50") << "LIMITE" << "1.000,50" << QVariant(1000.5) << "";
        QTest::newRow("limit 9.999.999,99") << "LIMITE" << "9.999.999,99" << QVariant(9999999.99) << "";
        QTest::newRow("limit 12.34,5") << "LIMITE" << "12.34,5" << QVariant()
                                       << "Limite Crédito: '12.34,5' não é um valor de ponto flutuante válido";
        QTest::newRow("limit 45,0O") << "LIMITE" << "45,0O" << QVariant()
                                     << "Limite Crédito: '45,0O' não é um valor de ponto flutuante válido";
        // The message quotes the first 30 characters and then "...", so it stays short however
        // long the text is.
        QTest::newRow("limit, 40,000 digits")
            << "LIMITE" << QString(40000, '9') << QVariant()
            << "Limite Crédito: '" + QString(30, '9') + "...' não é um valor de ponto flutuante válido";
        QTest::newRow("date, 40,000 characters")
            << "NASC" << QString(40000, '1') << QVariant()
            << "Fundação/Nascimento: '" + QString(30, '1') + "...' não é uma data válida";
    }
    void valorDoTexto()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, texto);
        QFETCH(QVariant, valor);
        QFETCH(QString, mensagem);
        QVariant v;
        QString erro;
        // The result of CampoFicha is dereferenced straight away, so a new row must name a column
        // that it finds.
        const bool ok = ValorDoTexto(*CampoFicha(coluna), texto, &v, &erro);
        // Acceptance is read from the message column, because an invalid QVariant stands both for
        // a refusal and for a null that is accepted, as with the empty name.
        QCOMPARE(ok, mensagem.isEmpty());
        QCOMPARE(erro, mensagem);
        if (ok) {
            // A null may carry a type or none, and the two would not compare equal, so nullness is
            // compared first and the value just when there is one.
            QCOMPARE(v.isNull(), valor.isNull());
            if (!valor.isNull())
                QCOMPARE(v, valor);
        }
    }

    void mensagemCodigoEmUso()
    {
        QCOMPARE(MensagemCodigoEmUso(12, {"títulos a receber"}),
                 QString("O código 12 não pode ser alterado: há títulos a receber com este código."));
        // Commas join the names and "e" goes before the last, so three read "a, b e c"; a single
        // name stands alone.
        QCOMPARE(MensagemCodigoEmUso(7, {"títulos a receber", "vendas", "orçamentos"}),
                 QString("O código 7 não pode ser alterado: há títulos a receber, vendas e orçamentos com este código."));
    }

    void arquivoFoto()
    {
        QCOMPARE(ArquivoFotoCliente("7"), QString("C:\\kestrum\\tamsa\\imagens\\C7.jpg"));
        // The expected paths lie under this root, so it is made before CaminhoFotoCliente is
        // called. The drive becomes a folder "c" and the name goes to lower case; an empty code
        // gives c0.jpg.
        testsupport::TempRoot raiz;
        QCOMPARE(CaminhoFotoCliente("7"), raiz.file("c/kestrum/tamsa/imagens/c7.jpg"));
        QCOMPARE(CaminhoFotoCliente(""), raiz.file("c/kestrum/tamsa/imagens/c0.jpg"));
    }
};

MARVETTA_REGISTER_TEST(TestClienteRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_cadastro_regras.moc"
