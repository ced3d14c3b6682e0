// The loyalty rules that need no database: the typed texts, the base's
// rounding and the redemption slip line by line.
#include "customers/fidelidade/Fidelidade.h"
#include "tests/support/TestSupport.h"

#include <QTest>

// Checks the loyalty functions as plain calls, a value in and a text or number out, without
// opening a form. Small tables cover reading typed numbers, showing balances, rounding and
// centring; one whole slip is then compared, which also fixes how those pieces are put together.
// The class keeps no fields, so each test stands by itself.
class TestFidelidadeRegras : public QObject {
    Q_OBJECT
private slots:
    void textos_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("pontos");
        QTest::newRow("whole") << "12" << 12;
        QTest::newRow("blanks") << "  7 " << 7;
        QTest::newRow("negative") << "-3" << -3;
        // The second character is the letter O, not a zero, so the whole text is rejected instead
        // of being read as 1 or 10.
        QTest::newRow("letters") << "1O" << 0;
        QTest::newRow("fraction") << "2,5" << 0;
        QTest::newRow("dot fraction") << "2.5" << 0;
        QTest::newRow("empty") << "" << 0;
        // One more than 2147483647, the largest 32-bit int: it must read as 0, not wrap round to a
        // negative number.
        QTest::newRow("beyond 32 bits") << "2147483648" << 0;
    }
    void textos()
    {
        QFETCH(QString, digitado);
        QFETCH(int, pontos);
        // Points and customer codes are read by separate functions that must agree on every row of
        // this table.
        QCOMPARE(PontosDoTexto(digitado), pontos);
        QCOMPARE(CodigoClienteDigitado(digitado), pontos);
    }

    // A balance that is not whole shows as "0", so nothing can be redeemed.
    void saldoMostrado_data()
    {
        QTest::addColumn<double>("pontos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("whole") << 40.0 << "40";
        QTest::newRow("none") << 0.0 << "0";
        QTest::newRow("fraction") << 5.5 << "0";
        // Negative but whole, so it keeps its value and sign; it is the fraction that turns a
        // balance into "0".
        QTest::newRow("negative") << -2.0 << "-2";
    }
    void saldoMostrado()
    {
        QFETCH(double, pontos);
        QFETCH(QString, texto);
        QCOMPARE(TextoPontos(pontos), texto);
    }

    // The base is kept a whole number, rounded half away from zero.
    void base_data()
    {
        QTest::addColumn<double>("base");
        QTest::addColumn<QString>("texto");
        QTest::newRow("whole") << 10.0 << "10";
        QTest::newRow("down") << 12.4 << "12";
        // This row tells rounding modes apart: half to even would give 12.
        QTest::newRow("half") << 12.5 << "13";
        QTest::newRow("up") << 12.6 << "13";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void base()
    {
        QFETCH(double, base);
        QFETCH(QString, texto);
        QCOMPARE(TextoBasePontos(base), texto);
    }

    // 20 less half the length, rounded up, blanks; none from 40 characters.
    void centraliza_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("brancos");
        QTest::newRow("even") << "ABCD" << 18;
        // Half of five is 2.5, taken as 3, and 20 - 3 leaves 17.
        QTest::newRow("odd") << "ABCDE" << 17;
        QTest::newRow("empty") << "" << 20;
        QTest::newRow("39") << QString(39, 'X') << 0;
        // The sum would be 20 - 23 = -3; the count stops at 0 and the text is not cut.
        QTest::newRow("45") << QString(45, 'X') << 0;
    }
    void centraliza()
    {
        QFETCH(QString, texto);
        QFETCH(int, brancos);
        QCOMPARE(CentralizaComprovante(texto), QString(brancos, ' ') + texto);
    }

    void comprovante()
    {
        DadosComprovante d;
        // The blanks around the name are dropped before centring: 16 characters remain, which
        // gives 12 blanks.
        d.empresa = " LOJA MODELO LTDA ";
        d.endereco = "RUA DAS FLORES, 100";
        // Unlike the company name, the city keeps its trailing blank, so two blanks stand before
        // SP. The line has 13 characters, and 20 - 7 puts 13 blanks in front.
        d.cidade = "SAO PAULO ";
        d.estado = "SP";
        d.cnpj = "12.345.678/0001-90";
        d.telefone = "(11) 3333-4444";
        d.terminal = 2;
        d.momento = QDateTime(QDate(2025, 3, 14), QTime(10, 20, 30));
        ClientePontos c;
        c.existe = true;
        c.codigo = 7;
        c.nome = "MARIA DA SILVA";
        c.endereco = "AV. BRASIL, 12";
        c.bairro = "CENTRO";
        c.cidade = "SANTOS";
        c.estado = "SP";
        c.fone = "(13) 9999-0000";
        const QString cinco(5, ' ');
        const QString igual(39, '=');
        // Position matters as much as text: the points line has to stay at index 16, where the
        // check on a zero redemption looks for it.
        QStringList esperado{
            QString(12, ' ') + "LOJA MODELO LTDA",
            QString(10, ' ') + "RUA DAS FLORES, 100",
            QString(13, ' ') + "SAO PAULO  SP",
            // 43 characters: no blanks
            "CNPJ 12.345.678/0001-90 Fone:(11) 3333-4444",
            "Codigo :0007",
            "Cliente:MARIA DA SILVA",
            "Enderec:AV. BRASIL, 12",
            "Bairro :CENTRO",
            "Cidade :SANTOS - SP",
            "Fone   :(13) 9999-0000",
            "Term:  2 ",
            "14/03/25 - 10:20:30",
            igual,
            cinco,
            "     RESGATE DE PONTOS FIDELIDADE",
            cinco,
            " PONTOS RESGATADOS (0025)",
            cinco,
            cinco,
            "----------------------------   ",
            "MARIA DA SILVA",
            cinco,
            igual,
        };
        // Six more lines of five blanks follow the closing rule, bringing the slip to 29 lines.
        for (int i = 0; i < 6; ++i)
            esperado << cinco;
        QCOMPARE(ComprovanteResgate(d, c, 25), esperado);
        // Redeeming nothing still produces a slip, with the amount padded to four digits.
        QCOMPARE(ComprovanteResgate(d, c, 0).at(16), QString(" PONTOS RESGATADOS (0000)"));
    }

    void mensagens()
    {
        QCOMPARE(MensagemResgate(Resgate::AcimaDoSaldo), QString("Valor superior ao pontos obtidos"));
        QCOMPARE(MensagemResgate(Resgate::Negativo), QString("Valor negativo não permitido"));
        QCOMPARE(TextoSaldoDebito(-15), QString("Saldo  -15,00"));
        // Two decimals after a comma and no thousands separator.
        QCOMPARE(TextoSaldoDebito(1234.5), QString("Saldo  1234,50"));
    }
};

// The main below runs on QCoreApplication, which cannot host widgets, so a test that needs a form
// does not belong in this program.
MARVETTA_REGISTER_TEST(TestFidelidadeRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_fidelidade_regras.moc"
