/*
 * Checks the text files made for a price checker and a scale, first as single lines built by
 * LinhaGertec and LinhaCargaBal, then as whole files saved by clicking through their screens. One
 * temporary folder with a demo database is set up once and shared, so a test that adds rows has to
 * take them away again. The screens end in modal messages, which is why answers are queued before
 * the click that opens them. The last test opens both screens from the main window instead of
 * constructing them directly.
 */
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/exporta/UnitCargaBal.h"
#include "core/exporta/UnitGertec.h"
#include "core/nucleo/UnitPrincipal.h"
#include "platform/ui/Modal.h"
#include "tests/support/TestSupport.h"
#include "ui_UnitCargaBal.h"
#include "ui_UnitGertec.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    // A file that can't be opened yields a marker instead of empty bytes, so a test that expects
    // an empty file still fails when the file is not there.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray esperado(const QString &nome)
{
    return conteudo(testsupport::sourceDir() + "/tests/core/exporta/data/" + nome);
}

} // namespace

// The price-checker and scale item files, from the demo database plus a few
// products that test their rules.
class TestExportacoes : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempRoot> m_root;
    // Declared after m_root so that it is also destroyed before it: its connection is open on
    // databases kept in that folder.
    std::unique_ptr<TLogon> m_logon;

    QString pricetab() const { return m_root->file("c/kestrum/pricetab.txt"); }
    QString txtitem() const { return m_root->file("c/kestrum/txtitem.txt"); }

private slots:
    void initTestCase()
    {
        m_root = std::make_unique<testsupport::TempRoot>();
        QCOMPARE(testsupport::createShopDatabases(*m_root),
                 QString());
        m_logon = std::make_unique<TLogon>();
        m_logon->ServidorCliente = [] { return QStringLiteral("nil"); };
        QVERIFY(m_logon->DataModuleCreate());
        // A price too large for the scale's field, a barcode used as code, a
        // price that shows as 0,00, a code that is no number, blanks around a
        // code and a name, a price that rounds up, a zero price.
        const char *produtos[] = {
            "(23, '000023', 'BOLO DE CASAMENTO ESPECIAL', 3, 12500, NULL)",
            "(24, '7891234567890', 'QUEIJO MINAS FRESCAL KG', 3, 45.9, '7891234567890')",
            "(25, '000025', 'AMOSTRA GRÁTIS', 3, 0.004, '7899999000251')",
            "(26, '12A', 'SONHO DE PADARIA', 3, 2.5, NULL)",
            "(27, ' 27', '  ROSCA DOCE  ', 3, 9.995, '   ')",
            "(28, '000028', 'BRINDE', 3, 0, NULL)",
            "(29, '000029', 'SEM PREÇO', 2, NULL, '7899999000299')",
        };
        // Each string is a complete VALUES tuple pasted into the statement, so its quotes and
        // NULLs reach SQL as written. The first insert that fails ends the setup.
        for (const char *p : produtos)
            QVERIFY(m_logon->Conecta.ExecuteDirect(
                QString::fromUtf8("insert into PRODUTOS (ID, CODIGO, NOME, CLASSE, VALOR, CODBARRA) values %1").arg(p)));
    }

    void cleanupTestCase()
    {
        m_logon.reset();
        m_root.reset();
    }

    // Qt Test runs this before each data row as well as each plain test. Deleting both files keeps
    // an earlier export from passing for the result of the current one.
    void init()
    {
        ui::clearHandlers();
        ui::clearShownLog();
        QFile::remove(pricetab());
        QFile::remove(txtitem());
    }

    // Queued answers must be used up. A message that was expected but did not appear leaves its
    // handler behind and fails the test here.
    void cleanup() { QCOMPARE(ui::pendingHandlers(), 0); }

    void priceCheckerLine_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("linha");
        QTest::newRow("ARROZ") << "123" << 12.5 << "123|ARROZ|12,50|";
        QTest::newRow("no grouping") << "1" << 1234567.891 << "1|ARROZ|1234567,89|";
        // 2.675 has no exact binary form and is stored slightly below that value, so rounding the
        // stored double would give 2,67. Getting 2,68 takes rounding the price as it reads in
        // decimal.
        QTest::newRow("rounds half up") << "1" << 2.675 << "1|ARROZ|2,68|";
        // 0.004 is above zero but would print as 0,00, and such a price yields an empty line, the
        // same as a missing key.
        QTest::newRow("shows as 0,00") << "1" << 0.004 << "";
        QTest::newRow("no key") << "" << 5.0 << "";
    }
    void priceCheckerLine()
    {
        QFETCH(QString, chave);
        QFETCH(double, valor);
        QFETCH(QString, linha);
        QCOMPARE(LinhaGertec(chave, "ARROZ", valor), linha);
    }

    // An accepted line opens with 01030, the code on six digits, the price in cents on six digits
    // and 010, then the name. Code 123 at 12.50 gives 01030, 000123, 001250, 010 and ARROZ in one
    // run.
    void scaleLine_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("inicio");
        QTest::newRow("ARROZ") << "123" << 12.5 << int(ItemCarga::Incluido) << "01030000123001250010ARROZ";
        QTest::newRow("largest price") << "999999" << 9999.99 << int(ItemCarga::Incluido) << "01030999999999999010ARROZ";
        // 9999.99 is 999999 cents and fills the six digits; 10000.00 is 1000000 cents and would
        // need a seventh.
        QTest::newRow("price too large") << "1" << 10000.0 << int(ItemCarga::NaoCabe) << "";
        QTest::newRow("negative price") << "1" << -1.5 << int(ItemCarga::NaoCabe) << "";
        // Six characters and a valid number, so it gets past the checks that give Ignorado, yet
        // the sign has no place in a field of digits.
        QTest::newRow("negative code") << "-12345" << 1.0 << int(ItemCarga::NaoCabe) << "";
        QTest::newRow("seven characters") << "1234567" << 1.0 << int(ItemCarga::Ignorado) << "";
        // The blank counts towards the length: 123456 alone has six characters, this has seven.
        QTest::newRow("trailing blank") << "123456 " << 1.0 << int(ItemCarga::Ignorado) << "";
        QTest::newRow("not a number") << "12A" << 1.0 << int(ItemCarga::Ignorado) << "";
        QTest::newRow("empty code") << "" << 1.0 << int(ItemCarga::Ignorado) << "";
    }
    void scaleLine()
    {
        QFETCH(QString, codigo);
        QFETCH(double, valor);
        QFETCH(int, situacao);
        QFETCH(QString, inicio);
        // A marker value, to show that a refused item leaves the caller's string untouched.
        QString linha = "antes";
        QCOMPARE(int(LinhaCargaBal(codigo, "ARROZ", valor, &linha)), situacao);
        if (situacao != int(ItemCarga::Incluido)) {
            QCOMPARE(linha, QString("antes"));
            return;
        }
        QCOMPARE(linha.size(), kTamanhoLinhaCarga);
        // ARROZ takes 5 of the 50 places for the name, hence 45 blanks, and 300 more close the
        // line: 20 + 50 + 300 = 370 characters.
        QCOMPARE(linha, inicio + QString(45 + 300, ' '));
    }

    void priceCheckerFile_data()
    {
        QTest::addColumn<bool>("codBarra");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("Codigo") << false << "pricetab-codigo.txt";
        QTest::newRow("Cod Barra") << true << "pricetab-codbarra.txt";
    }
    void priceCheckerFile()
    {
        QFETCH(bool, codBarra);
        QFETCH(QString, arquivo);
        TFormGertec f(m_logon->Conecta);
        QVERIFY(f.ui->RadioButton1->isChecked());
        (codBarra ? f.ui->RadioButton2 : f.ui->RadioButton1)->setChecked(true);
        // Answers the message shown after saving. It has to be queued first because click() does
        // not return until that message is closed; the message's button shares its name with the
        // screen's own.
        ui::queueClick("BitBtn1");
        f.ui->BitBtn1->click();
        // Compared byte for byte, so line ends, encoding and product order in the stored file
        // count too.
        QCOMPARE(conteudo(pricetab()), esperado(arquivo));
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(ui::shownLog().last().title, QString("ATENÇÃO"));
        QCOMPARE(ui::shownLog().last().text, QString("Arquivo gravador - c:\\kestrum\\pricetab.txt"));
        QCOMPARE(f.ui->ProgressBar1->value(), 100);
    }

    void scaleFileOfOneGroup()
    {
        TFormCargaBal f(m_logon->Conecta);
        QCOMPARE(f.ui->ComboBox1->itemText(0), QString("00000  -  TODOS"));
        QCOMPARE(f.ui->ComboBox1->itemText(3), QString("00003  -  PADARIA"));
        QCOMPARE(f.ui->ComboBox1->itemText(5), QString("00005  -  HORTIFRÚTI"));
        QCOMPARE(f.ui->ComboBox1->count(), 8);
        QCOMPARE(f.ui->ComboBox1->currentIndex(), 0);
        f.ui->ComboBox1->setCurrentIndex(3);
        // Two answers for two messages: the confirmation, then the list of products left out
        // because of their price.
        ui::queueClick("BitBtn1");
        ui::queueClick("BitBtn1");
        f.ui->BitBtn1->click();
        QCOMPARE(conteudo(txtitem()), esperado("txtitem-padaria.txt"));
        // The product whose price does not fit is named, not written.
        QCOMPARE(ui::shownLog().size(), 2);
        QCOMPARE(ui::shownLog().at(0).text, QString("Arquivo gravador - c:\\kestrum\\TXTITEM.TXT"));
        const QString fora = ui::shownLog().at(1).text;
        QVERIFY2(fora.contains("000023 - BOLO DE CASAMENTO ESPECIAL - R$ 12.500,00"), qPrintable(fora));
        // Products 24 and 26 are in this group too, but their codes make them skipped without a
        // mention, so the list has a single entry.
        QCOMPARE(fora.count("\r\n"), 1);
    }

    void scaleFileOfAllGroups()
    {
        TFormCargaBal f(m_logon->Conecta);
        ui::queueClick("BitBtn1");
        ui::queueClick("BitBtn1");
        f.ui->BitBtn1->click();
        const QList<QByteArray> linhas = conteudo(txtitem()).split('\n');
        QCOMPARE(linhas.size(), 22 + 4 + 1); // demo, 25, 27, 28 and 29, then the end
        // Stops short of the empty piece after the last newline. Splitting at the line feed keeps
        // the carriage return, which is the one byte above the line length.
        for (int i = 0; i + 1 < linhas.size(); ++i)
            QCOMPARE(linhas.at(i).size(), kTamanhoLinhaCarga + 1);
        // Code 8 at 1.99 gives 000008 and 000199. Accented letters take one Latin-1 byte each,
        // which keeps the byte count equal to the character count.
        QVERIFY(linhas.at(7).startsWith("01030000008000199010\xc1GUA MINERAL SEM G\xc1S 500ML "));
        // A NULL price goes out as 000000 instead of dropping the product. Product 29 has class 2,
        // so it belongs here and not in the file of group 3.
        QVERIFY(linhas.at(25).startsWith("01030000029000000010SEM PRE\xc7O "));
        QVERIFY(!conteudo(txtitem()).contains("000023"));
        QVERIFY(ui::shownLog().last().text.contains("000023 - BOLO DE CASAMENTO ESPECIAL"));
    }

    void emptyResultStillWritesAndConfirms()
    {
        // Added before the screen is built, because the group list is already filled when the
        // constructor returns.
        QVERIFY(m_logon->Conecta.ExecuteDirect("insert into TIPOS (ID, CODIGO, NOME) values (90, 90, 'VAZIO')"));
        TFormCargaBal f(m_logon->Conecta);
        // Old text in the file shows that an export with no rows empties it rather than leaving it
        // alone.
        m_root->write("c/kestrum/txtitem.txt", "old contents");
        f.ui->ComboBox1->setCurrentIndex(f.ui->ComboBox1->count() - 1);
        QCOMPARE(f.ui->ComboBox1->currentText(), QString("00090  -  VAZIO"));
        ui::queueClick("BitBtn1");
        f.ui->BitBtn1->click();
        QCOMPARE(conteudo(txtitem()), QByteArray());
        QCOMPARE(ui::shownLog().size(), 1);
        // The database is shared: this row would raise the count of 8 entries that
        // scaleFileOfOneGroup expects.
        QVERIFY(m_logon->Conecta.ExecuteDirect("delete from TIPOS where ID = 90"));
    }

    void unwritableFileIsNotConfirmed()
    {
        // A folder with the file's name makes opening it for writing fail, whatever rights the
        // user has.
        QDir().mkpath(pricetab());
        TFormGertec f(m_logon->Conecta);
        ui::queueClick("BitBtn1");
        f.ui->BitBtn1->click();
        QCOMPARE(ui::shownLog().size(), 1);
        QVERIFY(ui::shownLog().last().text.startsWith("Não foi possível gravar c:\\kestrum\\pricetab.txt"));
        // init() can't clear this away, since QFile::remove does not delete folders.
        QDir(pricetab()).removeRecursively();
    }

    void ribbonOpensBothScreens()
    {
        // The registered screens are global state, so they are cleared before registering and
        // again at the end.
        LimpaTelas();
        RegistraTelasCore();
        LoginNome = QStringLiteral("MASTER");
        LoginMaster = QStringLiteral("S");
        SessaoDoPrograma().DefineOperador(LoginNome, LoginMaster);
        MascaraAcesso = 16383;
        TFormPrincipal w(SessaoDoPrograma());
        QStringList abertas;
        for (const char *item : {"Carga Balança", "Export.Gertec Consulta Preço"}) {
            QVERIFY(w.Itens().contains(QString::fromUtf8(item)));
            // Runs while ClicaItem is waiting on the modal screen: it notes the class and closes
            // the screen, which lets ClicaItem return.
            ui::queueHandler([&](QDialog *d) {
                abertas << d->metaObject()->className();
                d->reject();
            });
            QVERIFY(w.ClicaItem(QString::fromUtf8(item)));
        }
        QCOMPARE(abertas, QStringList({"TFormCargaBal", "TFormGertec"}));
        LimpaTelas();
    }
};

MARVETTA_REGISTER_TEST(TestExportacoes)

#include "tst_exportacoes.moc"
