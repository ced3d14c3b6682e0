#include "platform/regional/Regional.h"
#include "platform/report/Relatorio.h"
#include "tests/report/Apoio.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace report;

// Every export read back by a reader of its own (Debian's packages), not by
// the code that wrote it: rows, group totals and the grand total must be in
// it, each value beside its row.
class TestExporta : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    static constexpr int kLinhas = 30;
    static constexpr int kPorCaixa = 10;

    // The file's contents as its reader gives them, one text per row.
    QStringList le(const QString &formato, const QString &arquivo, QString *erro)
    {
        if (formato == "pdf")
            return apoio::paginasPdf(arquivo, erro).join('\n').split('\n');
        if (formato == "xlsx")
            return apoio::le("xlsx2csv", {"-d", "|", arquivo}, erro).split('\n');
        if (formato == "rtf")
            return apoio::le("unrtf", {"--text", "--nopict", arquivo}, erro, true).split('\n');
        if (formato == "html") {
            // The parser must take the whole file; then each table row as it
            // parsed it, its cells' texts joined.
            apoio::le("xmllint", {"--html", "--noout", arquivo}, erro);
            if (!erro->isEmpty())
                return {};
            const QString linhas = apoio::le("xmllint", {"--html", "--xpath", "//tr", arquivo}, erro);
            QStringList r;
            static const QRegularExpression celula("<td[^>]*>([^<]*)</td>");
            for (const QString &tr : linhas.split("</tr>")) {
                QStringList cs;
                for (auto it = celula.globalMatch(tr); it.hasNext();)
                    cs << it.next().captured(1).replace("&amp;", "&");
                r << cs.join('|');
            }
            return r;
        }
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            *erro = f.errorString();
            return {};
        }
        return QString::fromUtf8(f.readAll()).split("\r\n");
    }

    // A row with these texts in this order.
    static bool temLinha(const QStringList &linhas, const QStringList &partes)
    {
        QStringList escapadas;
        for (const QString &p : partes)
            escapadas << QRegularExpression::escape(p);
        const QRegularExpression re("(^|[\\s|])" + escapadas.join(".*[\\s|]") + "($|[\\s|])");
        for (const QString &l : linhas)
            if (re.match(l).hasMatch())
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(9, 5, 0)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }

    void formatos_data()
    {
        QTest::addColumn<QString>("formato");
        // The spreadsheet holds numbers, not their texts: the reader shows
        // them as stored.
        QTest::addColumn<bool>("numerosCrus");
        QTest::newRow("pdf") << "pdf" << false;
        QTest::newRow("xlsx") << "xlsx" << true;
        QTest::newRow("rtf") << "rtf" << false;
        QTest::newRow("html") << "html" << false;
        QTest::newRow("txt") << "txt" << false;
    }
    void formatos()
    {
        QFETCH(QString, formato);
        QFETCH(bool, numerosCrus);
        auto dados = apoio::vendas(kLinhas, kPorCaixa);
        Relatorio rel(apoio::layout("vendas.json"));
        rel.setDados(dados.get());
        rel.setTexto("Empresa", "MERCEARIA SÃO JOÃO");
        const QString arquivo = m_dir.filePath("vendas." + formato);
        const Resultado r = rel.exporta(*formatoDe(formato), arquivo);
        QVERIFY2(r.ok, qPrintable(r.erro));

        QString erro;
        const QStringList linhas = le(formato, arquivo, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        const QString tudo = linhas.join('\n');
        auto numero = [&](double v) { return numerosCrus ? regional::floatToStr(v).replace(',', '.') : apoio::dinheiro(v); };

        QVERIFY2(tudo.contains("RELATÓRIO DE VENDAS") && tudo.contains("MERCEARIA SÃO JOÃO"), qPrintable(tudo.left(500)));
        QVERIFY2(temLinha(linhas, {"NOTA", "DATA", "CLIENTE", "VALOR"}), qPrintable(tudo.left(800)));
        double geral = 0;
        for (int caixa = 1; caixa <= kLinhas / kPorCaixa; ++caixa) {
            QVERIFY2(tudo.contains(QString("Caixa: %1").arg(caixa, 3, 10, QChar('0'))), qPrintable(tudo));
            double soma = 0;
            for (int i = (caixa - 1) * kPorCaixa; i < caixa * kPorCaixa; ++i) {
                soma += apoio::valorDaVenda(i);
                QVERIFY2(temLinha(linhas, {QString::number(i + 1), "01/03/25", apoio::clienteDaVenda(i),
                                           numero(apoio::valorDaVenda(i))}),
                         qPrintable(QString("row %1 in:\n%2").arg(i + 1).arg(tudo)));
            }
            geral += soma;
            QVERIFY2(temLinha(linhas, {QString("Total do caixa %1").arg(caixa, 3, 10, QChar('0')), numero(soma),
                                       QString::number(kPorCaixa)}),
                     qPrintable(tudo));
        }
        QVERIFY2(temLinha(linhas, {"TOTAL GERAL", numero(geral), QString::number(kLinhas)}), qPrintable(tudo));
    }

    // The spreadsheet keeps the report's masks as its number formats, so
    // the figures show as printed.
    void planilhaComMascaras()
    {
        auto dados = apoio::vendas(3, 10);
        Relatorio rel(apoio::layout("vendas.json"));
        rel.setDados(dados.get());
        const QString arquivo = m_dir.filePath("mascaras.xlsx");
        QVERIFY(rel.exporta(Formato::Xlsx, arquivo).ok);
        QString erro;
        // -f: numbers through their cell formats.
        const QString csv = apoio::le("xlsx2csv", {"-d", "|", "-f", "%.2f", arquivo}, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QVERIFY2(csv.contains("|30.75|"), qPrintable(csv));
    }

    void falhaNomeiaArquivo()
    {
        auto dados = apoio::vendas(3, 10);
        Relatorio rel(apoio::layout("vendas.json"));
        rel.setDados(dados.get());
        const QString arquivo = m_dir.filePath("nao/existe/vendas");
        for (Formato f : {Formato::Pdf, Formato::Xlsx, Formato::Html, Formato::Rtf, Formato::Texto}) {
            const Resultado r = rel.exporta(f, arquivo + "." + extensao(f));
            QVERIFY(!r.ok);
            QVERIFY2(r.erro.contains(arquivo), qPrintable(r.erro));
        }
    }
};

MARVETTA_REGISTER_TEST(TestExporta)
#include "tst_exporta.moc"
