// The service orders' pieces that need no database and no screen: order
// numbers and part codes as they are stored, the status texts of the screen
// and of the print, the technician item, the rows a service becomes, and the two
// settings files with their defaults.
#include "service/ordens/OrdemServico.h"
#include "service/ordens/OrdensServico.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

using namespace servico;

// Checks the rules of service orders that work on plain values, mostly as data tables: a _data
// method fills the rows and the slot it is named after runs once per row, fetching the columns by
// name. The conversions take a text as typed or stored and must bring its different spellings to
// one form, since an order's lines are later looked up by that text. The tests of the two settings
// files first build a TempRoot; the reading and writing calls then work on files under it, so no
// run sees another's captions or warranty.
class TestOrdensRegras : public QObject {
    Q_OBJECT

private slots:
    // A text that is not wholly a number from 0 to 2147483647 gives 0 and is stored as "0", with
    // no error raised. The caller therefore cannot tell "0" typed from letters typed; both mean
    // that there is no order number.
    void numeroOrdem_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("plain") << "12" << 12 << "12";
        QTest::newRow("leading zeros") << "012" << 12 << "12";
        QTest::newRow("blanks") << "  45 " << 45 << "45";
        QTest::newRow("zero") << "0" << 0 << "0";
        QTest::newRow("empty") << "" << 0 << "0";
        QTest::newRow("letters") << "ABC" << 0 << "0";
        // The whole text has to be a number. Reading just the leading digits would turn this into
        // order 12.
        QTest::newRow("digits and letters") << "12A" << 0 << "0";
        QTest::newRow("decimal") << "12,5" << 0 << "0";
        QTest::newRow("negative") << "-3" << 0 << "0";
        // One more than the largest 32-bit int. It must fall to 0 and not wrap round to a negative
        // number.
        QTest::newRow("beyond 32 bits") << "2147483648" << 0 << "0";
        QTest::newRow("largest") << "2147483647" << 2147483647 << "2147483647";
    }
    void numeroOrdem()
    {
        QFETCH(QString, texto);
        QFETCH(int, numero);
        QFETCH(QString, guardado);
        QCOMPARE(NumeroOrdem(texto), numero);
        QCOMPARE(NormalizaNumeroOrdem(texto), guardado);
    }

    // Five digits is a minimum width, not a limit: 7 gains four zeros, while 1234567 is printed
    // with its seven digits.
    void numeroImpresso()
    {
        QCOMPARE(NumeroOrdemImpresso(7), QString("00007"));
        QCOMPARE(NumeroOrdemImpresso(12345), QString("12345"));
        QCOMPARE(NumeroOrdemImpresso(1234567), QString("1234567"));
    }

    // Only numbers of fewer than six digits are padded, so 45 becomes 000045. Longer numbers and
    // codes with letters keep their characters and lose just the blanks around them.
    void codigoPeca_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("short number") << "45" << "000045";
        QTest::newRow("blanks") << " 7 " << "000007";
        QTest::newRow("six digits") << "000021" << "000021";
        QTest::newRow("seven digits") << "1234567" << "1234567";
        QTest::newRow("letters") << "ABC" << "ABC";
        QTest::newRow("barcode, 13 digits") << "7899999000213" << "7899999000213";
        // A part code stays text, so a number too large for an int passes unchanged, where the
        // same text as an order number gives 0.
        QTest::newRow("beyond 32 bits") << "2147483648" << "2147483648";
        // Blanks alone give an empty code and not "000000", which would look like a real part.
        QTest::newRow("empty") << "   " << "";
    }
    void codigoPeca()
    {
        QFETCH(QString, texto);
        QFETCH(QString, guardado);
        QCOMPARE(CodigoPeca(texto), guardado);
    }

    // One stored text has three readings: a position from 1 to 8, a screen text and a print text.
    // Outside that range the position is 0, the screen shows nothing and the print says "00 - Não
    // Informado".
    void status_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("impresso");
        QTest::newRow("1") << "1" << 1 << "01 - Entrada para serviço" << "01 - Entrada para serviço";
        QTest::newRow("2") << "2" << 2 << "02 - Entrada para orçamento" << "02 - Entrada para orçamento";
        // The print differs from the screen here in its spacing, and in row 6 in a capital letter.
        // Neither text can be derived from the other, so they have separate columns.
        QTest::newRow("3") << "3" << 3 << "03 - Serviço Autorizado" << "03-  Serviço Autorizado";
        QTest::newRow("4") << "4" << 4 << "04 - Serviço sendo executado" << "04 - Serviço sendo executado";
        QTest::newRow("5") << "5" << 5 << "05 - Aguardando peças" << "05 - Aguardando peças";
        QTest::newRow("6") << "6" << 6 << "06 - Sem conserto" << "06 - Sem Conserto";
        QTest::newRow("7") << "7" << 7 << "07 - Orçamento concluido" << "07 - Orçamento concluido";
        QTest::newRow("8") << "8" << 8 << "08 - Serviço concluido" << "08 - Serviço concluido";
        QTest::newRow("empty") << "" << 0 << "" << "00 - Não Informado";
        QTest::newRow("zero") << "0" << 0 << "" << "00 - Não Informado";
        QTest::newRow("nine") << "9" << 0 << "" << "00 - Não Informado";
        QTest::newRow("letters") << "X" << 0 << "" << "00 - Não Informado";
        // The stored text is read as a number, so "08" is the same status as "8".
        QTest::newRow("leading zero") << "08" << 8 << "08 - Serviço concluido" << "08 - Serviço concluido";
    }
    void status()
    {
        QFETCH(QString, guardado);
        QFETCH(int, posicao);
        QFETCH(QString, tela);
        QFETCH(QString, impresso);
        QCOMPARE(PosicaoStatus(guardado), posicao);
        QCOMPARE(TextoStatusTela(guardado), tela);
        QCOMPARE(TextoStatusImpresso(guardado), impresso);
        // Positions count from 1 and the list from 0, so status 8 is item 7. Position 0 has no
        // item, and looking it up would ask for index -1.
        if (posicao)
            QCOMPARE(ItensStatus().at(posicao - 1), tela);
    }

    // Technician codes are padded to four digits, the same form the order keeps in its TECNICO
    // column.
    void tecnico()
    {
        QCOMPARE(CodigoTecnico(1), QString("0001"));
        QCOMPARE(CodigoTecnico(123), QString("0123"));
        QCOMPARE(ItemTecnico(2, "ANA PAULA FERREIRA"), QString("0002 - ANA PAULA FERREIRA"));
    }

    // A service's description lines become rows; only the last carries
    // quantity and value.
    void linhasDoServico_data()
    {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QStringList>("outras");
        QTest::addColumn<QStringList>("nomes");
        // The second column holds the four further lines of a service. Empty ones give no row, so
        // this service is a single row.
        QTest::newRow("one line") << "TROCA DE CABO" << QStringList{"", "", "", ""} << QStringList{"TROCA DE CABO"};
        QTest::newRow("three lines")
            << "REVISAO" << QStringList{"COM TROCA", "DAS ESCOVAS", "", ""}
            << QStringList{"REVISAO", "COM TROCA", "DAS ESCOVAS"};
        QTest::newRow("gaps between further lines")
            << "A" << QStringList{"", "B", "", "C"} << QStringList{"A", "B", "C"};
        // The first line is kept even when empty, unlike the further ones. Here that gives two
        // rows: an empty name and then the third further line.
        QTest::newRow("empty first, third further line")
            << "" << QStringList{"", "", "LINHA TRES", ""} << QStringList{"", "LINHA TRES"};
        // One row remains even with nothing typed, so the quantity and the value still have a row
        // to go on.
        QTest::newRow("nothing typed") << "" << QStringList{"", "", "", ""} << QStringList{""};
        // Never cut: the writing refuses what its column cannot hold.
        QTest::newRow("kept whole")
            << QString(45, 'X') << QStringList{"", "", "", ""} << QStringList{QString(45, 'X')};
    }
    void linhasDoServico()
    {
        QFETCH(QString, descricao);
        QFETCH(QStringList, outras);
        QFETCH(QStringList, nomes);
        const QVector<LinhaServico> l = LinhasDoServico(descricao, outras, 2, 12.5);
        // Compared before the loop, because the loop uses the index of one list in the other. A
        // failed QCOMPARE leaves the method here.
        QCOMPARE(l.size(), nomes.size());
        for (int i = 0; i < l.size(); ++i) {
            QCOMPARE(l[i].nome, nomes[i]);
            const bool ultima = i == l.size() - 1;
            // The rows before the last must hold null and not 0. With three lines, rows 0 and 1
            // are null and row 2 carries 2 and 12.5.
            QCOMPARE(l[i].quant.isNull(), !ultima);
            QCOMPARE(l[i].valor.isNull(), !ultima);
        }
        QCOMPARE(l.last().quant.toDouble(), 2.0);
        QCOMPARE(l.last().valor.toDouble(), 12.5);
    }

    // Equipamento.ini: defaults, a short file, a round trip, the defaults
    // written when missing.
    void legendas()
    {
        testsupport::TempRoot raiz;
        // No file has been written under the new root yet, so the reading falls back to the
        // defaults.
        QCOMPARE(LeLegendasEquipamento(), LegendasPadrao());
        QCOMPARE(LegendasPadrao(), (QStringList{"Equipamento", "Ano", "Marca", "Km/Outros", "Modelo"}));
        // A file of two lines (Windows-1252): the others keep their defaults.
        raiz.write("c/kestrum/tamsa/equipamento.ini", "VE\xcd" "CULO\r\nANO FAB\r\n");
        // The byte \xcd has to arrive as Í, which a reading as UTF-8 would not give. The literal
        // above is split after it because the C that follows is a hex digit and would join the
        // escape.
        QCOMPARE(LeLegendasEquipamento(), (QStringList{"VEÍCULO", "ANO FAB", "Marca", "Km/Outros", "Modelo"}));
        QVERIFY(GravaLegendasEquipamento({"Aparelho", "Série", "Fabricante", "Voltagem", "Cor"}));
        QCOMPARE(LeLegendasEquipamento(), (QStringList{"Aparelho", "Série", "Fabricante", "Voltagem", "Cor"}));
        QFile f(raiz.file("c/kestrum/tamsa/equipamento.ini"));
        // Opened without QIODevice::Text, so the line ends are compared as the bytes on disk.
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Windows-1252, CR LF.
        QCOMPARE(f.readAll(), QByteArray("Aparelho\r\nS\xe9rie\r\nFabricante\r\nVoltagem\r\nCor\r\n"));
        f.close();
        // With the file present this succeeds and changes nothing: the first caption is still
        // "Aparelho". Only after the removal below does it write the defaults.
        QVERIFY(CriaLegendasSeFaltar());
        QCOMPARE(LeLegendasEquipamento().at(0), QString("Aparelho"));
        QVERIFY(f.remove());
        QVERIFY(CriaLegendasSeFaltar());
        QCOMPARE(LeLegendasEquipamento(), LegendasPadrao());
    }

    // Garantia.txt: the built-in text, the four lines printed, an empty file.
    void garantia_data()
    {
        QTest::addColumn<int>("linhas"); // -1: no file
        QTest::addColumn<int>("impressas");
        QTest::newRow("no file") << -1 << 3;
        // The print takes at most four lines, but the file keeps the six, as the comparison with
        // LeGarantia shows.
        QTest::newRow("six lines") << 6 << 4;
        QTest::newRow("two lines") << 2 << 2;
        // An empty file still counts as a warranty text, one with no lines, so the built-in text
        // must not come back in its place.
        QTest::newRow("empty file") << 0 << 0;
    }
    void garantia()
    {
        QFETCH(int, linhas);
        QFETCH(int, impressas);
        testsupport::TempRoot raiz;
        QStringList texto;
        // Neither -1 nor 0 enters this loop. The difference comes next: 0 writes an empty list, -1
        // writes no file.
        for (int i = 0; i < linhas; ++i)
            texto << QString("LINHA %1 DA GARANTIA").arg(i + 1);
        if (linhas >= 0)
            QVERIFY(GravaGarantia(texto));
        QCOMPARE(ExisteGarantia(), linhas >= 0);
        const QStringList impresso = GarantiaImpressa();
        QCOMPARE(impresso.size(), impressas);
        if (linhas < 0) {
            QCOMPARE(impresso, GarantiaPadrao());
            QCOMPARE(impresso.at(2).size(), 131);
            QCOMPARE(impresso.at(2),
                     QString("para alterar essa mensagem, clique no menu do Ordem de Servico, no botão "
                             "\"M-Mensagem Garantia\"  // pode escrever aqui até 4 linhas."));
        } else {
            // mid(0, 4) gives what there is when the list is shorter, so one check serves six, two
            // and no lines.
            QCOMPARE(impresso, texto.mid(0, 4));
            QCOMPARE(LeGarantia(), texto);
        }
    }
};

MARVETTA_REGISTER_TEST(TestOrdensRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_ordens_regras.moc"
