/*
 * Runs two admin reports from database rows to printed page: rows go into a newly created shop
 * database, a form or a ribbon item produces the report, and the text of the exported PDF is
 * matched against the rows. Each test gets its own temporary root and connection, while one fixed
 * clock serves the whole class and gives the emission stamp a known value. One test exports the
 * form's report directly; the others go through the ribbon and take the PDF from the modal
 * preview, whose handler must be queued before the item is clicked.
 */
#include "core/nucleo/Login.h"
#include "core/nucleo/Telas.h"
#include "core/admin/UnitExcluidos.h"
#include "core/nucleo/UnitPrincipal.h"
#include "core/admin/UnitRelFidalidade.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Arquivos.h"
#include "platform/ui/Modal.h"
#include "tests/support/Leitores.h"
#include "tests/support/TestSupport.h"

#include <QRegularExpression>

// The cancelled-sales listing and the loyalty listing, from a real
// database to the PDF a shop would keep, read back with pdftotext.
class TestExcluidos : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempRoot> m_root;
    // Declared after m_root so that it is destroyed first: the connection has to end before the
    // temporary root holding its databases goes. init and cleanup reset the two in the same order.
    std::unique_ptr<TLogon> m_logon;

    // Exports the document the preview shows (as its "Exportar" does) and
    // gives its pages' texts.
    QStringList previaEmPdf(const std::function<void()> &abre)
    {
        const QString pdf = m_root->file("previa.pdf");
        // A PDF left by an earlier call in the same test would otherwise be read as this one's
        // output.
        QFile::remove(pdf);
        // Stays false when no dialog opens or when it is not the report preview; the empty list
        // returned then fails the callers' page counts.
        bool visto = false;
        ui::queueHandler([&](QDialog *d) {
            visto = qobject_cast<report::Visualizador *>(d) != nullptr;
            // The file name must be waiting before the export action is triggered, because trigger
            // runs the export while this handler is still on the stack.
            ui::queueArquivo(pdf);
            if (QAction *a = d->findChild<QAction *>("ExportaPdf"))
                a->trigger();
            // Ends the modal dialog; without it abre would not return.
            d->accept();
        });
        abre();
        if (!visto)
            return {};
        QString erro;
        const QStringList paginas = testsupport::paginasPdf(pdf, &erro);
        if (!erro.isEmpty())
            qWarning() << erro;
        return paginas;
    }

    // Values are placed in the statement as they come, so data must be an ISO date. A QVERIFY
    // failing here leaves only this helper: the test is marked as failed but its caller carries
    // on.
    void excluida(const QString &data, double valor, const QString &cupom, const QString &usuario)
    {
        QVERIFY(m_logon->Conecta.ExecuteDirect(
            QString("insert into EXCLUIDOS (ID, DATA, VALOR, CUPOM, USUARIO) values (GEN_ID(EXCLUIDOS,1), '%1', %2, '%3', '%4')")
                .arg(data)
                .arg(valor)
                .arg(cupom, usuario)));
    }

private slots:
    // The listings print the emission time, so the clock is held at the moment the tests look for,
    // 14/03/25 10:20:30.
    void initTestCase() { regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 20, 30))); }
    void cleanupTestCase()
    {
        regional::Clock::reset();
        LimpaTelas();
    }

    void init()
    {
        // Handlers and the message log are global; what a failed test left queued would answer the
        // next test's dialogs.
        ui::clearHandlers();
        ui::clearShownLog();
        m_logon.reset();
        m_root = std::make_unique<testsupport::TempRoot>();
        // The helper returns an error text, empty on success, so comparing it with an empty string
        // prints the reason on failure.
        QCOMPARE(testsupport::createShopDatabases(*m_root),
                 QString());
        m_logon = std::make_unique<TLogon>();
        m_logon->ServidorCliente = [] { return QStringLiteral("nil"); };
        QVERIFY(m_logon->DataModuleCreate());
        LimpaTelas();
        RegistraTelasCore();
    }
    void cleanup()
    {
        m_logon.reset();
        m_root.reset();
    }

    // Newest first over several pages, each page with its headers and its
    // number; the receipt number under "HISTORICO", the value with two
    // decimals.
    void listagem()
    {
        const int n = 130;
        // Two sales share each day, so 130 rows cover 65 days, from 1 January to 6 March. For i =
        // 7 the row is 4 January, CUPOM 0008, 13.5, MASTER.
        for (int i = 0; i < n; ++i)
            excluida(QDate(2025, 1, 1).addDays(i / 2).toString("yyyy-MM-dd"), 10 + i * 0.5,
                     QString("CUPOM %1").arg(i + 1, 4, 10, QChar('0')), i % 2 ? "MASTER" : "SUPERVISOR");
        TFormExcluidos f(m_logon->Conecta);
        QVERIFY2(f.Erro().isEmpty(), qPrintable(f.Erro()));
        const QString pdf = m_root->file("excluidos.pdf");
        const report::Resultado r = f.QuickRep1.exporta(report::Formato::Pdf, pdf);
        QVERIFY2(r.ok, qPrintable(r.erro));
        QString erro;
        const QStringList paginas = testsupport::paginasPdf(pdf, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QVERIFY(paginas.size() >= 2);
        const QRegularExpression linha("^\\s*(\\d\\d/\\d\\d/\\d\\d)\\s+CUPOM (\\d{4})\\s+(MASTER|SUPERVISOR)\\s+(\\d+,\\d\\d)\\s*$",
                                       QRegularExpression::MultilineOption);
        // Starts later than any row and lives outside the page loop, so the order is also checked
        // across page breaks.
        QDate anterior(2100, 1, 1);
        int linhas = 0;
        for (int p = 0; p < paginas.size(); ++p) {
            const QString &t = paginas[p];
            QVERIFY2(t.contains("Relatório de Notas Excluidas"), qPrintable(t.left(300)));
            QVERIFY2(t.contains("MERCADINHO BOA VISTA LTDA"), qPrintable(t.left(300)));
            QVERIFY2(t.contains("Relatório emitido em : 14/03/25 10:20:30"), qPrintable(t.left(400)));
            QVERIFY2(QRegularExpression(QString("Pagina\\s+%1\\b").arg(p + 1)).match(t).hasMatch(), qPrintable(t.left(400)));
            QVERIFY2(QRegularExpression("DATA\\s+HISTORICO\\s+USUARIO\\s+VALOR").match(t).hasMatch(), qPrintable(t.left(500)));
            for (auto it = linha.globalMatch(t); it.hasNext(); ++linhas) {
                const auto m = it.next();
                // The receipt number leads back to the row's index, from which the other columns
                // are worked out again: CUPOM 0008 gives i = 7, hence 04/01/25, MASTER and 13,50.
                const int i = m.captured(2).toInt() - 1;
                const QDate data = regional::toDate(m.captured(1));
                QCOMPARE(data, QDate(2025, 1, 1).addDays(i / 2));
                // Equal dates are allowed because of the two sales per day.
                QVERIFY2(data <= anterior, qPrintable(m.captured(0)));
                anterior = data;
                QCOMPARE(m.captured(3), QString(i % 2 ? "MASTER" : "SUPERVISOR"));
                QCOMPARE(m.captured(4), regional::formatFloat(u"0.00", 10 + i * 0.5));
            }
        }
        // A row that does not fit the pattern is skipped by the loop, so this count is what
        // reveals a row lost or badly printed.
        QCOMPARE(linhas, n);
    }

    // The ribbon item previews the listing; with no cancelled sale the
    // preview says so under its headers.
    void itemDaFitaSemVendas()
    {
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.Itens().contains("Listagem de vendas excluidas"));
        const QStringList paginas = previaEmPdf([&] { QVERIFY(w.ClicaItem("Listagem de vendas excluidas")); });
        QCOMPARE(paginas.size(), 1);
        QVERIFY(paginas[0].contains("Relatório de Notas Excluidas"));
        QVERIFY(QRegularExpression("DATA\\s+HISTORICO\\s+USUARIO\\s+VALOR").match(paginas[0]).hasMatch());
        QVERIFY2(paginas[0].contains("Nenhum registro encontrado."), qPrintable(paginas[0]));
        // An empty listing raises no message box; the preview itself is not counted in this log.
        QCOMPARE(ui::shownLog().size(), 0);
    }

    // "Relatório Fidelidade": customers holding points, most points first,
    // under the company's name; those without points are left out.
    void fidelidade()
    {
        // Clears the points the sample customers came with, so only the rows set below can appear.
        QVERIFY(m_logon->Conecta.ExecuteDirect("update CLIENTES set PONTOS = 0"));
        QVERIFY(m_logon->Conecta.ExecuteDirect("update CLIENTES set PONTOS = 40 where CODIGO = 3"));
        QVERIFY(m_logon->Conecta.ExecuteDirect("update CLIENTES set PONTOS = 150 where CODIGO = 2"));
        // Adds codes 100 to 169 with 1 to 70 points; the last one, 169, holds 70.
        for (int i = 0; i < 70; ++i)
            QVERIFY(m_logon->Conecta.ExecuteDirect(
                QString("insert into CLIENTES (ID, CODIGO, NOME, FONE, PONTOS) values (GEN_ID(CLIENTES,1), %1, 'CLIENTE FIEL %1', '(11) 4000-%2', %3)")
                    .arg(100 + i)
                    .arg(1000 + i)
                    .arg(1 + i)));
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.Itens().contains("Relatório Fidelidade"));
        const QStringList paginas = previaEmPdf([&] { QVERIFY(w.ClicaItem("Relatório Fidelidade")); });
        QVERIFY2(paginas.size() >= 2, qPrintable(QString::number(paginas.size())));
        QStringList ordem;
        // The name is matched lazily up to a gap of two or more spaces before the phone, so single
        // spaces inside a name do not end it.
        const QRegularExpression linha("^\\s*(\\d+)\\s+(.+?)\\s{2,}(\\(11\\) [\\d-]+)\\s+(\\d+)\\s*$",
                                       QRegularExpression::MultilineOption);
        for (int p = 0; p < paginas.size(); ++p) {
            const QString &t = paginas[p];
            QVERIFY2(t.contains("Listegem de Clientes") && t.contains("MERCADINHO BOA VISTA LTDA"), qPrintable(t.left(300)));
            QVERIFY2(t.contains("Relatório emitido em : 14/03/25 10:20:30"), qPrintable(t.left(300)));
            QVERIFY2(QRegularExpression(QString("Pagina\\s+%1\\b").arg(p + 1)).match(t).hasMatch(), qPrintable(t.left(300)));
            QVERIFY(QRegularExpression("CODIGO\\s+NOME DO CLIENTE\\s+FONE\\s+PONTOS").match(t).hasMatch());
            for (auto it = linha.globalMatch(t); it.hasNext();) {
                const auto m = it.next();
                ordem << m.captured(1) + ":" + m.captured(4);
            }
        }
        // The 70 customers added plus codes 2 and 3.
        QCOMPARE(ordem.size(), 72);
        QCOMPARE(ordem.first(), QString("2:150"));
        QCOMPARE(ordem.at(1), QString("169:70"));
        // Code 139 also holds 40 points, so the place of code 3 within the tie is not fixed and
        // only its presence is checked.
        QVERIFY(ordem.contains("3:40"));
        QVERIFY(!paginas.join(' ').contains("CONSUMIDOR"));
        int antes = 1000;
        for (const QString &o : ordem) {
            const int pontos = o.section(':', 1).toInt();
            QVERIFY2(pontos <= antes, qPrintable(ordem.join(' ')));
            antes = pontos;
        }
    }
};

MARVETTA_REGISTER_TEST(TestExcluidos)

#include "tst_excluidos.moc"
