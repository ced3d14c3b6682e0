// The service report on its real launch screen, read back from the PDF of
// its preview: the orders the status, technician and period select against
// the database's own answer, each order's and the report's sums against
// independent SQL, the commission, and the period applied only to "08".
#include "platform/regional/Regional.h"
#include "core/nucleo/Empresa.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "service/relatorios/UnitRelSerQui.h"
#include "service/relatorios/UnitRelServ.h"
#include "tests/service/relatorios/OrdensTeste.h"
#include "tests/support/TintaNaPagina.h"
#include "ui_UnitRelServ.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace {

// Trimmed, so the figure can go into a pattern whose own \s+ takes up the blanks of the layout.
QString dinheiro(double v)
{
    return FormataValor("#0.00", 12, v).trimmed();
}

} // namespace

// Most tests print through imprime() and search the returned text. Those that check which orders
// were selected build an Esperado from the database with esperado() and hand both to confere();
// repete() and tecnicoDentroDaMargem() build the report form themselves.
class TestRelServ : public QObject {
    Q_OBJECT

    LojaOrdens loja;

    // Takes the status as a position in the list, one less than its code (7 is "08"), and the
    // technician by the item's whole text; a text not in the list leaves nothing selected. The
    // dates and the rate are set from code, which works even while their fields are disabled.
    QString imprime(TFormRelServ &tela, int status, const QString &tecnico, const QString &de, const QString &ate,
                    const QString &taxa)
    {
        tela.ui->ComboBox1->setCurrentIndex(status);
        tela.ui->ComboBox2->setCurrentIndex(tela.ui->ComboBox2->findText(tecnico));
        tela.ui->MaskEdit1->setText(de);
        tela.ui->MaskEdit2->setText(ate);
        tela.ui->Edit1->setText(taxa);
        return loja.previa([&] { tela.ui->BitBtn1->click(); });
    }

    // What the report must print, worked out in SQL apart from the
    // program: each order's two lines in number order, and the sums.
    struct Esperado {
        // Regular expressions for the printed lines: two for each order, then one for the footer.
        QStringList padroes;
        QList<int> numeros;
        // Kept as a number, because the commission is worked out from it.
        double servicos = 0;
    };
    // The condition goes into the query as it stands, so its columns need the O prefix. The status
    // is the text expected on paper and filters nothing, so the caller must make the two agree.
    Esperado esperado(const QString &onde, const QString &status)
    {
        Esperado r;
        double pecasTotal = 0;
        // The line tables hold the order's number as text, hence the casts. The left join keeps an
        // order whose technician matches no seller, and coalesce gives 0 to an order without
        // services or parts.
        const auto ordens = loja.linhas(
            "select O.CODIGO, O.CLIENTE, O.DATACONCLUSAO, V.CODIGO as VCOD, V.NOME as VNOME, "
            "(select coalesce(sum(QUANT * VALOR), 0) from ORDARQSERV S where S.CODIGO = cast(O.CODIGO as varchar(14))) as SERV, "
            "(select coalesce(sum(QUANT * VALOR), 0) from ORDARQPROD P where P.CODIGO = cast(O.CODIGO as varchar(14))) as PECAS "
            "from ORDSERVICO O left join VENDEDOR V on V.CODIGO = cast(O.TECNICO as integer) where " +
            onde + " order by O.CODIGO");
        for (const QVariantMap &o : ordens) {
            r.numeros << o["CODIGO"].toInt();
            // An order without a conclusion date drops both the date and the blanks after it from
            // the pattern below.
            const QString data = o["DATACONCLUSAO"].isNull() ? QString() : o["DATACONCLUSAO"].toDate().toString("dd/MM/yy");
            // The code comes from the seller's table, so it has no leading zeros, and no blank
            // follows the hyphen: "3 -CARLOS", not the "0003 - CARLOS" of the screen's list.
            const QString tecnico = o["VCOD"].isNull() ? QString() : o["VCOD"].toString() + " -" + o["VNOME"].toString();
            r.padroes << "^\\s*" + o["CODIGO"].toString() + "\\s+" + e(o["CLIENTE"].toString()) + "\\s+" +
                             (data.isEmpty() ? QString() : e(data) + "\\s+") + e(status) + "\\s+" + e(tecnico) +
                             "\\s*$";
            const double s = o["SERV"].toDouble(), p = o["PECAS"].toDouble();
            r.padroes << "^\\s*Serviços ->\\s+" + e(dinheiro(s)) + "\\s+Peças ->\\s+" + e(dinheiro(p)) +
                             "\\s+Total ->\\s+" + e(dinheiro(s + p)) + "\\s*$";
            r.servicos += s;
            pecasTotal += p;
        }
        // Added even when no order matched; its three sums are then 0,00.
        r.padroes << "^\\s*Total do Servicos\\s+" + e(dinheiro(r.servicos)) + "\\s+Total Peças\\s+" +
                         e(dinheiro(pecasTotal)) + "\\s+Total Geral\\s+" + e(dinheiro(r.servicos + pecasTotal)) + "\\s*$";
        return r;
    }

    // A failed check returns from this function alone: the test is marked as failed, but the
    // caller goes on to its next line.
    static void confere(const QString &pdf, const Esperado &esp, const QString &status)
    {
        // Each pattern is searched for on its own, so this loop says nothing about the order of
        // the lines; the list of numbers below does.
        for (const QString &p : esp.padroes)
            QVERIFY2(tem(pdf, p), qPrintable(p + "\n" + pdf));
        // No other order: the lines that begin with a number and show the status.
        const QRegularExpression linha("^\\s*(\\d+)\\s+.*" + e(status), QRegularExpression::MultilineOption);
        QList<int> vistos;
        for (auto it = linha.globalMatch(pdf); it.hasNext();)
            vistos << it.next().captured(1).toInt();
        // Comparing whole lists also catches an order that is missing, printed twice or out of
        // number order.
        QCOMPARE(vistos, esp.numeros);
    }

private slots:
    // Qt Test runs this before each test and each data row, so what one of them changes in the
    // database does not reach the next.
    void init() { loja.abreComOrdens(); }
    void cleanup() { loja.fecha(); }

    void abertura()
    {
        TFormRelServ tela(loja.c());
        QCOMPARE(tela.windowTitle(), QString("Relatório de Serviços"));
        QCOMPARE(tela.ui->ComboBox1->currentText(), QString("01 - Entrada para serviço"));
        // The blank at the end belongs to the item, and the comparison is exact.
        QCOMPARE(tela.ui->ComboBox1->itemText(5), QString("06 - Sem Conserto "));
        QStringList tecnicos;
        for (int i = 0; i < tela.ui->ComboBox2->count(); ++i)
            tecnicos << tela.ui->ComboBox2->itemText(i);
        QCOMPARE(tecnicos, QStringList({"0000 - Todos", "0001 - ANA", "0003 - CARLOS", "0005 - BETO"}));
        QVERIFY(!tela.ui->MaskEdit1->isEnabled());
        QVERIFY(!tela.ui->MaskEdit2->isEnabled());
        QVERIFY(!tela.ui->Edit1->isEnabled());
        QCOMPARE(tela.ui->Edit1->text(), QString("0"));
    }

    // Concluded orders of technician 3 concluded in March 2025, rate 10.
    void concluidasDoTecnico()
    {
        TFormRelServ tela(loja.c());
        const QString pdf = imprime(tela, 7, "0003 - CARLOS", "01/03/25", "31/03/25", "10");
        const Esperado esp = esperado("O.STATUS = '8' and O.TECNICO = '0003' and "
                                      "O.DATACONCLUSAO between '2025-03-01' and '2025-03-31'",
                                      "08 - Serviço concluido");
        // Pins the fixture's answer, so that a wrong condition in the SQL above cannot agree with
        // an equally wrong report.
        QCOMPARE(esp.numeros, QList<int>({8, 12, 14}));
        confere(pdf, esp, "08 - Serviço concluido");
        // The rate applies to the services alone: 10 percent of their sum, rounded to cents, is
        // 12,56. The parts do not count.
        const QString comissao = FormataValor("0.00", 12, 0.10 * esp.servicos).trimmed();
        QCOMPARE(comissao, QString("12,56"));
        QVERIFY2(tem(pdf, "^\\s*Comissão sobre serviços\\s+10\\s+" + e(comissao) + "\\s*$"), qPrintable(pdf));
        QVERIFY(tem(pdf, "Relatório de Seviços"));
        QVERIFY(tem(pdf, "EMPRESA\\s+"));
        // The dates, the rate and "Imprimir" come back as the preview closes:
        // the button only.
        QVERIFY(tela.ui->BitBtn1->isEnabled());
        QVERIFY(!tela.ui->MaskEdit1->isEnabled());
        QVERIFY(!tela.ui->Edit1->isEnabled());
    }

    // Rates that give no commission line.
    void semComissao_data()
    {
        QTest::addColumn<QString>("taxa");
        // What the rate field must show after the print.
        QTest::addColumn<QString>("campo");
        QTest::newRow("0") << "0" << "0";
        QTest::newRow("2,5 forced to 0") << "2,5" << "0";
        QTest::newRow("letters") << "dez" << "0";
    }
    void semComissao()
    {
        QFETCH(QString, taxa);
        QFETCH(QString, campo);
        TFormRelServ tela(loja.c());
        const QString pdf = imprime(tela, 7, "0003 - CARLOS", "01/03/25", "31/03/25", taxa);
        // Has to be checked first: an empty text would also pass as one without a commission.
        QVERIFY(!pdf.isEmpty());
        QVERIFY(!pdf.contains("Comissão sobre serviços"));
        QVERIFY(tem(pdf, "Total do Servicos"));
        // The rate is corrected on the screen too, not just left off the paper.
        QCOMPARE(tela.ui->Edit1->text(), campo);
    }

    // Every technician and no period; and dates typed while "08" was chosen
    // no longer restrict another status.
    void outrosFiltros_data()
    {
        // Position in the status list, so 2 goes with STATUS = '3' and 7 with STATUS = '8' in the
        // condition of the same row.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("tecnico");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("onde");
        QTest::newRow("concluded, every technician, no period")
            << 7 << "0000 - Todos" << "" << "O.STATUS = '8'";
        // The period typed is 01/04/25 to 30/04/25, yet the condition has no date: the report must
        // list this technician's authorised orders whatever their dates.
        QTest::newRow("authorised: the dates do not count")
            << 2 << "0003 - CARLOS" << "01/04/25" << "O.STATUS = '3' and O.TECNICO = '0003'";
        QTest::newRow("technician 1") << 7 << "0001 - ANA" << "" << "O.STATUS = '8' and O.TECNICO = '0001'";
    }
    void outrosFiltros()
    {
        QFETCH(int, status);
        QFETCH(QString, tecnico);
        QFETCH(QString, de);
        QFETCH(QString, onde);
        TFormRelServ tela(loja.c());
        const QString pdf = imprime(tela, status, tecnico, de, de.isEmpty() ? "" : "30/04/25", "0");
        const Esperado esp = esperado(onde, tela.ui->ComboBox1->itemText(status));
        // Without this, a condition that matches nothing would compare two empty lists and pass.
        QVERIFY(!esp.numeros.isEmpty());
        confere(pdf, esp, tela.ui->ComboBox1->itemText(status));
    }

    // No order matches: the heads and a footer of zeros.
    void nenhuma()
    {
        TFormRelServ tela(loja.c());
        // Position 5 is status "06". The commission line depends on the rate, not on there being
        // orders: 10 percent of nothing still prints as 0,00.
        const QString pdf = imprime(tela, 5, "0000 - Todos", "", "", "10");
        QVERIFY(tem(pdf, "Ord\\s+serviço\\s+Cliente\\s+Concluido\\s+Status\\s+Técnico"));
        QVERIFY(tem(pdf, "^\\s*Total do Servicos\\s+0,00\\s+Total Peças\\s+0,00\\s+Total Geral\\s+0,00\\s*$"));
        QVERIFY(tem(pdf, "Comissão sobre serviços\\s+10\\s+0,00"));
    }

    // A date that is no date: said, nothing printed.
    void dataInvalida()
    {
        TFormRelServ tela(loja.c());
        ui::clearShownLog();
        // Queued before the print, because the message comes up while click() is still running.
        ui::queueClick("BitBtn1");
        tela.ui->ComboBox1->setCurrentIndex(7);
        tela.ui->MaskEdit1->setText("31/02/25");
        tela.ui->MaskEdit2->setText("31/03/25");
        tela.ui->BitBtn1->click();
        // The log was cleared above, so this counts the messages of this print alone.
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(ui::shownLog().first().text, QString("'31/02/25' não é uma data válida"));
        QVERIFY(tela.ui->BitBtn1->isEnabled());
    }

    // The form's sums start from nothing each time it is laid out, so a
    // print from the preview repeats the figures.
    void repete()
    {
        // The header prints the clock's time: one moment for both runs.
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 30, 59)));
        // Runs on every way out, including a failed check that returns early; otherwise the fixed
        // time would stay on for later tests.
        const auto relogio = qScopeGuard([] { regional::Clock::reset(); });
        QVector<servico::LinhaRelatorioServicos> linhas;
        QString erro;
        QVERIFY(servico::PreparaRelatorioServicos(loja.c(), {"08 - Serviço concluido", "0000 - Todos", "", ""}, &linhas,
                                                  &erro));
        // Not shown; it is here for its table. The form below gets a pointer to that table, so the
        // screen must outlive it, which the order of declaration ensures.
        TFormRelServ tela(loja.c());
        EncheTabRela(tela.TabRela, linhas);
        TFormRelSerQui form(&tela.TabRela);
        form.Legendas("08 - Serviço concluido", "10", DadosEmpresa());
        const QString a = loja.root->file("a.txt"), b = loja.root->file("b.txt");
        QVERIFY(form.QuickRep1.exporta(report::Formato::Texto, a));
        // The same form on purpose: a new one would start from zero anyway and prove nothing about
        // the sums.
        QVERIFY(form.QuickRep1.exporta(report::Formato::Texto, b));
        QFile fa(a), fb(b);
        QVERIFY(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
        const QByteArray ta = fa.readAll();
        // Guards the comparison below, which two empty files would pass.
        QVERIFY(ta.contains("Total do Servicos"));
        QCOMPARE(fb.readAll(), ta);
    }

    // A technician's name of the column's 30 characters prints inside the
    // paper's printable width, every word of it, whatever its letters.
    void tecnicoDentroDaMargem_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("a long name") << "MARIA APARECIDA DOS SANTOS SIL";
        QTest::newRow("wide letters") << "WWWWWWWWW WWWWWWWWWW MMMMMMMMM";
        QTest::newRow("one word") << "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    }
    void tecnicoDentroDaMargem()
    {
        QFETCH(QString, nome);
        // Keeps each data row at the column's full width, the hardest case to fit.
        QCOMPARE(nome.size(), 30);
        QVERIFY(loja.sql(QString("update VENDEDOR set NOME = '%1' where CODIGO = 3").arg(nome)));
        QVector<servico::LinhaRelatorioServicos> linhas;
        QString erro;
        QVERIFY2(servico::PreparaRelatorioServicos(loja.c(), {"08 - Serviço concluido", "0003 - " + nome, "", ""},
                                                   &linhas, &erro),
                 qPrintable(erro));
        QVERIFY(!linhas.isEmpty());
        // Shows that the changed name reached the rows whole, before any layout.
        QCOMPARE(linhas.first().textoTecnico, "3 -" + nome);
        TFormRelServ tela(loja.c());
        EncheTabRela(tela.TabRela, linhas);
        TFormRelSerQui form(&tela.TabRela);
        form.Legendas("04 - Serviço sendo executado", "10", DadosEmpresa());
        const report::Documento doc = form.QuickRep1.prepara();
        QVERIFY(doc.valido());
        // Letter paper with margins of 30 px.
        const double margem = 30;
        // Looks for ink left of 30 or right of the page width less 30; an empty answer means none
        // was found.
        const QString fora = testsupport::TintaForaDaLargura(doc, margem, doc.tamanhoPagina().width() - margem);
        QVERIFY2(fora.isEmpty(), qPrintable(fora));
        const QString pdf = loja.root->file("tecnico.pdf");
        QVERIFY(form.QuickRep1.exporta(report::Formato::Pdf, pdf).ok);
        const QString texto = testsupport::paginasPdf(pdf, &erro).join("\f");
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // At least one whole occurrence for each row printed; a word cut or broken across lines
        // would not be counted.
        for (const QString &palavra : nome.split(' '))
            QVERIFY2(texto.count(palavra) >= int(linhas.size()), qPrintable(palavra + "\n" + texto));
    }

    // Enter walks status, technician, "Imprimir"; with "08" the technician
    // leads to the dates and the rate, which follow the status.
    void enter()
    {
        TFormRelServ tela(loja.c());
        tela.show();
        // Focus moves only in an active window, so the checks below depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        tela.ui->ComboBox1->setFocus();
        // The key goes to the edit inside the status list, which is where the focus is when a
        // combo box is editable.
        QTest::keyClick(tela.ui->ComboBox1->lineEdit(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tela.ui->ComboBox2));
        QVERIFY(!tela.ui->MaskEdit1->isEnabled());
        QTest::keyClick(tela.ui->ComboBox2, Qt::Key_Return);
        // With status "01" the dates stay disabled, so Enter goes straight to the button.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tela.ui->BitBtn1));

        tela.ui->ComboBox1->setFocus();
        tela.ui->ComboBox1->setCurrentIndex(7);
        QTest::keyClick(tela.ui->ComboBox1->lineEdit(), Qt::Key_Return);
        QVERIFY(tela.ui->MaskEdit1->isEnabled());
        QVERIFY(tela.ui->Edit1->isEnabled());
        QTest::keyClick(tela.ui->ComboBox2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tela.ui->MaskEdit1));
        QTest::keyClick(tela.ui->MaskEdit1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tela.ui->MaskEdit2));
        QTest::keyClick(tela.ui->MaskEdit2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tela.ui->Edit1));
        QTest::keyClick(tela.ui->Edit1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tela.ui->BitBtn1));

        // Back to another status: the dates go off as the list is entered.
        tela.ui->ComboBox1->setCurrentIndex(0);
        // The focus is on the button at this point, so this is a real entry into the list;
        // focusing a control that already has the focus would raise no event.
        tela.ui->ComboBox1->setFocus();
        QVERIFY(!tela.ui->MaskEdit1->isEnabled());
        tela.hide();
    }
};

// The generated file is included below because the Q_OBJECT class is declared in this source and
// not in a header.
MARVETTA_REGISTER_TEST(TestRelServ)
#include "tst_relatorio.moc"
