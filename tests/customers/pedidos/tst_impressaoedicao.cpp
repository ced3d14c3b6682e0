// The printouts of a quote opened for editing: the receipt line for line and
// as the bytes a raw receipt queue of a CUPS scheduler of the test's own
// receives, the destinations of Cupom.INI line 9, the header save before
// printing, and the A4 page as its PDF reads (81-column lines, a wide
// size/colour table cut at 140).
#include "core/impressao/ConfigCupom.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "customers/orcamento/Orcamentos.h"
#include "customers/pedidos/ImpressaoEdicao.h"
#include "customers/pedidos/UnitImpOrca2.h"
#include "platform/files/Cp1252.h"
#include "platform/files/Paths.h"
#include "platform/print/Impressoras.h"
#include "platform/regional/Regional.h"
#include "platform/report/Documento.h"
#include "platform/ui/Modal.h"
#include "tests/customers/apoio/LojaClientes.h"
#include "tests/support/CupsLocal.h"
#include "tests/support/Leitores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cups/cups.h>
#include <unistd.h>

#include <memory>

namespace {

QString brancos(int n) { return QString(n, u' '); }

// The quote as the editing screen holds it, with no number and no items: callers fill those in or
// leave them to be read from the database. prazo and tipoVenda differ on purpose, so a printout
// shows which of the two it took.
OrcamentoImpresso orcamentoTela()
{
    OrcamentoImpresso o;
    o.codigoCliente = "7";
    o.nomeCliente = "MARIA DA SILVA";
    o.prazo = "01-DINHEIRO";    // what the quote list last read
    o.tipoVenda = "02-CHEQUE";  // what the screen shows now
    o.vendedor = "123-JOAO VENDEDOR DE LOJA GRANDE";
    o.observacao = "ENTREGAR SABADO";
    o.loja = {"LOJA MODELO LTDA", "RUA DAS FLORES, 100", "SAO PAULO", "SP", "12.345.678/0001-90"};
    o.momento = QDateTime(QDate(2025, 3, 10), QTime(14, 5, 9));
    o.total = 66;
    return o;
}

// The header the screen would save. Payment type, seller and discount differ from what init() puts
// in quote 57 (01-DINHEIRO, 5 and 3), so reading the row back tells a saved header from one left
// alone.
CabecalhoOrcamento cabecalhoTela()
{
    CabecalhoOrcamento h;
    h.prazo = "02-CHEQUE";
    h.cliente = "7";
    h.data = "10/03/25";
    h.vendedor = "123";
    h.observacao = "ENTREGAR SABADO";
    h.desconto = "0";
    return h;
}

// The receipt of the quote of init(), as the editing screen prints it.
QStringList reciboEsperado()
{
    // Amounts follow the items: 25,50 x 2 = 51,00 and 10,00 x 1,5 = 15,00, together the 66,00 of
    // orcamentoTela(). The amount lines and the total line end at column 39 (16 + 23 and 5 + 22 +
    // 7 + 5). "000020 BERMUDA JEANS SUPER CONFORTAVEL" is exactly 38 characters, code included, so
    // " MASC" is lost.
    QStringList t{
        "O R C A M E N T O   - N.57",
        "LOJA MODELO LTDA",
        "RUA DAS FLORES, 100",
        "SAO PAULO  -  SP",
        "CNPJ 12.345.678/0001-90",
        "MARIA DA SILVA",
        "10/03/25  -  14:05:09",
        "Pagamento :02-CHEQUE",
        "========================================",
        "Descricao       Valor    Qtdes     Total",
        "========================================",
        "000010 CAMISA POLO",
        brancos(16) + "  25,50    2,0    51,00",
        "000020 BERMUDA JEANS SUPER CONFORTAVEL",
        brancos(16) + "  10,00    1,5    15,00",
        "----------------------------------------",
        "Total" + brancos(22) + brancos(7) + "66,00",
    };
    // These empty lines are part of the receipt: in the raw job each still goes out as a pitch
    // code and CR LF.
    for (int i = 0; i < 9; ++i)
        t << QString();
    return t;
}

// Titles numbered from 1: titulos(3, "T") gives T1, T2, T3.
QStringList titulos(int n, const QString &prefixo)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << prefixo + QString::number(i);
    return l;
}

// The form in which a product keeps its size or colour titles: a count one higher than the number
// of titles, then each title closed by "@". The single title UNICA gives "2@UNICA@", the literal
// used for the rows below.
QString listaGrade(const QStringList &t)
{
    return QString::number(t.size() + 1) + "@" + t.join("@") + "@";
}

} // namespace

// The scheduler and the receiver are started once for the whole run, while the shop's data is
// opened and filled again by init() before each test and data row, so a test may change quote 57
// freely.
class TestImpressaoEdicao : public QObject {
    Q_OBJECT
    LojaClientes loja;
    QTemporaryDir m_dir;
    // Null when no scheduler could be started; the tests that need one look at this pointer and
    // skip.
    std::unique_ptr<CupsLocal> m_cups;
    // The printer end of the queue "recibo": it listens on a local port and hands over the bytes
    // of each job. Null whenever m_cups is.
    std::unique_ptr<Receptor> m_recibo;

    // Replaces the whole Cupom.INI, creating its folder if needed, with CR LF line ends and
    // Windows-1252 text.
    void escreveCupom(const QStringList &linhas)
    {
        const QString arq = files::mapPath(kCupomIni);
        QDir().mkpath(QFileInfo(arq).absolutePath());
        QFile f(arq);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(files::toCp1252(linhas.join("\r\n") + "\r\n"));
    }
    void cupomComDestino(const QString &destino)
    {
        escreveCupom({"S", "S", "M", "N", "15", "N", "N", "1", "1", destino});
    }
    // First column of the first row. A query that fails and one that finds nothing both give an
    // invalid QVariant, which reads as an empty string, as 0 and as null.
    QVariant valor(const QString &sql)
    {
        db::Query q(&loja.c());
        q.SQL().Add(sql);
        if (!q.Open() || q.IsEmpty())
            return QVariant();
        return q.Fields(0).Value();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString());
        m_cups = std::make_unique<CupsLocal>();
        if (!m_cups->inicia()) {
            // Root is expected to be able to start the scheduler, so failing there fails the run;
            // for another user it only costs the tests that print to a queue.
            if (::geteuid() == 0)
                QFAIL(qPrintable(m_cups->erro()));
            qWarning("no CUPS scheduler of our own here: %s", qPrintable(m_cups->erro()));
            m_cups.reset();
            return;
        }
        // The variables reach child processes and a libcups that has not yet looked up its server;
        // cupsSetServer covers the libcups already loaded in this process.
        qputenv("CUPS_SERVER", m_cups->socket().toLocal8Bit());
        qputenv("CUPS_SERVERROOT", (m_cups->pasta() + "/root").toLocal8Bit());
        cupsSetServer(m_cups->socket().toLocal8Bit().constData());
        m_recibo = std::make_unique<Receptor>();
        // The receiver has to exist by now, since the queue's address carries its port. The raw
        // model passes the bytes on unfiltered, and -E after -p enables the queue and lets it
        // accept jobs.
        const QString erro = m_cups->admin(
            "lpadmin", {"-p", "recibo", "-v", QString("socket://127.0.0.1:%1").arg(m_recibo->porta()), "-m", "raw", "-E"});
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        print::setEsperaTrabalho(15000);
    }
    void cleanupTestCase()
    {
        // Runs without a scheduler too: the resets below accept null pointers.
        print::setEsperaTrabalho(5000);
        m_recibo.reset();
        m_cups.reset();
        qunsetenv("CUPS_SERVER");
        qunsetenv("CUPS_SERVERROOT");
        // Null sends libcups back to its default server, which it also looks up in CUPS_SERVER, so
        // that variable is removed first.
        cupsSetServer(nullptr);
    }

    // The receipt: the number in plain digits, names cut at 38, the screen's
    // payment type (not the one the list last read), nine empty lines.
    void textoRecibo()
    {
        OrcamentoImpresso o = orcamentoTela();
        o.numero = "57";
        // The empty last field means no size/colour table. The second name is long enough to be
        // cut, and the quantity 1.5 shows the decimal place.
        o.itens << ItemImpresso{"000010", "CAMISA POLO", 25.5, 2, ""}
                << ItemImpresso{"000020", "BERMUDA JEANS SUPER CONFORTAVEL MASC", 10, 1.5, ""};
        const QStringList t = TextoOrcamentoEditado40(o);
        QCOMPARE(t, reciboEsperado());
        QVERIFY(!t.contains("Pagamento :01-DINHEIRO"));
        // The quote entry's receipt is unchanged by the editing's differences.
        QCOMPARE(TextoOrcamento40(o).first(), "O R C A M E N T O   - N.        57");
    }

    // The A4 lines: a priced line of 81 columns, a production line with the
    // same quantity column, a size/colour table of 14 columns cut at 140.
    void linhasA4()
    {
        OrcamentoImpresso o = orcamentoTela();
        QString grade;
        // Each entry is column, row, pieces: "1,1,1:2,1,2:" and so on up to "14,1,14:", so column
        // n holds n pieces in the one row.
        for (int c = 1; c <= 14; ++c)
            grade += QString("%1,1,%1:").arg(c);
        // 25,50 x 12345 = 314797,50 takes nine of the total's ten places, which tests the column
        // widths with a large amount.
        o.itens << ItemImpresso{"000010", "CAMISA POLO", 25.5, 12345, ""}
                << ItemImpresso{"000040", "MEIA LARGA", 2, 14, grade};
        // Plays the product lookup: from an item's code it fills the column titles and the row
        // titles, empty for a product without a table, and returns true for success.
        auto titulosGrade = [](const QString &codigo, QString *c, QString *l, QString *) {
            *c = codigo == "000040" ? listaGrade(titulos(14, "T")) : QString();
            *l = codigo == "000040" ? QString("2@UNICA@") : QString();
            return true;
        };
        PaginaPedido p;
        QString erro;
        QVERIFY2(ComponhaPaginaEditada(o, titulosGrade, &p, &erro), qPrintable(erro));
        // The columns add up to 81: code and name padded to 52, price to 61, quantity to 71, total
        // to 81.
        QCOMPARE(p.linhas[0], "000010 CAMISA POLO" + brancos(29) + brancos(5) + "    25,50     12345 314797,50");
        QCOMPARE(p.linhas[0].size(), 81);
        QCOMPARE(p.linhas[2].size(), 81);
        // One table however wide: rule, titles, rule, row, rule; cut at 140.
        const QString regua = "#-" + QString(14 * 11, u'-');
        // The row title's cell takes 13 characters and each column 11, so eleven columns end at 13
        // + 121 = 134. The cut at 140 leaves six characters of the twelfth cell, "    T1" out of
        // T12.
        const QString cabeca = "#|" + brancos(10) + "|" + [] {
            QString s;
            for (const QString &t : titulos(13, "T"))
                s += Centraliza10(t) + "|";
            return s;
        }() + "    T1";
        QCOMPARE(p.linhas.mid(3, 5), (QStringList{regua.left(140), cabeca.left(140), regua.left(140),
                                                  p.linhas[6], regua.left(140)}));
        QVERIFY2(p.linhas[6].startsWith("#|   UNICA  |     1    |     2    |"), qPrintable(p.linhas[6]));
        QCOMPARE(p.linhas[6].size(), 140);
        for (const QString &l : p.linhas)
            QVERIFY2(l.size() <= 140, qPrintable(l));

        // Same quote and same page object: composing again replaces the lines. A production line
        // leaves the price blank and has no total, yet its quantity still ends at column 71 (52 +
        // 10 + 9).
        o.producao = true;
        QVERIFY(ComponhaPaginaEditada(o, titulosGrade, &p, &erro));
        QCOMPARE(p.linhas[0], "000010 CAMISA POLO" + brancos(29) + brancos(5) + brancos(10) + "    12345");
    }

    void init()
    {
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(14, 5, 9)));
        // The log of shown boxes outlives a test, so it is emptied here; the tests compare it as a
        // whole.
        ui::clearShownLog();
        loja.abre(lojateste::Dados::Vazia);
        QVERIFY(loja.sql("insert into CLIENTES (ID, CODIGO, NOME) values (7, 7, 'MARIA DA SILVA')"));
        // No DATA is given, so it stays null until a header save writes one; the blank date case
        // relies on that.
        QVERIFY(loja.sql("insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, PRAZO, DESCONTO) values "
                         "(57, 57, 7, 5, '01-DINHEIRO', 3)"));
        QVERIFY(loja.sql("insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values "
                         "(1, 57, '000010', 'CAMISA POLO', 2, 25.5)"));
        QVERIFY(loja.sql("insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values "
                         "(2, 57, '000020', 'BERMUDA JEANS SUPER CONFORTAVEL MASC', 1.5, 10)"));
        QString grade;
        for (int c = 1; c <= 14; ++c)
            grade += QString("%1,1,%1:").arg(c);
        QVERIFY(loja.sql(QString("insert into PRODUTOS (ID, CODIGO, NOME, VALOR, GRADE, GRADECOL, GRADEROW) values "
                                 "(40, '000040', 'MEIA LARGA', 2, 'S', '%1', '2@UNICA@')")
                             .arg(listaGrade(titulos(14, "T")))));
        // The item with the table belongs to quote 58, which keeps the receipt of quote 57 down to
        // its two plain items. The A4 test joins the two.
        QVERIFY(loja.sql(QString("insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR, GRADE) values "
                                 "(3, 58, '000040', 'MEIA LARGA', 14, 2, '%1')").arg(grade)));
        QVERIFY(loja.sql("insert into ORCAPED (ID, CODIGO, CODCLIENTE) values (58, 58, 7)"));
    }
    void cleanup()
    {
        loja.fecha();
        regional::Clock::setFixed(QDateTime());
    }

    // Line 9 of Cupom.INI: the preview, nothing at all, or a printer; a
    // printer that cannot be found (no line, a blank one, a name with no
    // queue and no default) says so and prints nothing. In every case the
    // header was saved and the format is back to "1".
    void destinos_data()
    {
        QTest::addColumn<QString>("destino"); // "-": no Cupom.INI
        QTest::addColumn<int>("fim");
        QTest::addColumn<QString>("janela");  // the box shown, if any
        QTest::addColumn<bool>("precisaCups");
        QTest::newRow("Visualizar") << "Visualizar" << int(FimImpressaoEdicao::Impresso) << "TFormVisao" << false;
        // The blanks around the words are deliberate: the destination must be recognised without
        // them.
        QTest::newRow("Nao Imprimir") << "  Nao Imprimir " << int(FimImpressaoEdicao::NaoImpresso) << "" << false;
        QTest::newRow("no Cupom.INI") << "-" << int(FimImpressaoEdicao::ImpressoraNaoEncontrada)
                                      << "Impressora não encontrada" << false;
        QTest::newRow("blank line 9") << "" << int(FimImpressaoEdicao::ImpressoraNaoEncontrada)
                                      << "Impressora não encontrada" << false;
        // Needs the test's own scheduler, where "recibo" is the one queue added and no default is
        // set; on another machine's scheduler the outcome would depend on its printers.
        QTest::newRow("no such queue, no default")
            << "EPSON TM-T20" << int(FimImpressaoEdicao::ImpressoraNaoEncontrada) << "Impressora não encontrada" << true;
    }
    void destinos()
    {
        QFETCH(QString, destino);
        QFETCH(int, fim);
        QFETCH(QString, janela);
        QFETCH(bool, precisaCups);
        if (precisaCups && !m_cups)
            QSKIP("no CUPS scheduler here");
        // An earlier row may have left a Cupom.INI behind, so it has to be removed.
        if (destino == "-")
            QFile::remove(files::mapPath(kCupomIni));
        else
            cupomComDestino(destino);
        // Starts from a format other than "1", or the check that printing puts it back would pass
        // without proving anything.
        setFormatoImpressaoOrcamento("2");
        // Jobs are compared with this count, so one left unread by another test does not disturb
        // the result.
        const int antes = m_recibo ? m_recibo->pendentes() : 0;
        QString preview;
        // Queued before printing because the preview is modal: the handler notes its class and
        // rejects it, which lets the call return. A box answered this way is expected to be absent
        // from the log.
        if (janela == "TFormVisao")
            ui::queueHandler([&preview](QDialog *d) {
                preview = d->metaObject()->className();
                d->reject();
            });
        QString erro;
        const FimImpressaoEdicao f = ImprimeEdicaoCompacto(loja.c(), 57, cabecalhoTela(), orcamentoTela(), &erro);
        QCOMPARE(int(f), fim);
        QCOMPARE(FormatoImpressaoOrcamento(), "1");
        QStringList mostradas;
        // Message boxes are noted by their text, other windows by their kind, so an unexpected
        // window shows up by name.
        for (const ui::Shown &s : ui::shownLog())
            mostradas << (s.kind == "TFormMensagem" ? s.text.trimmed() : s.kind);
        if (janela == "TFormVisao") {
            QCOMPARE(preview, janela);
            QCOMPARE(mostradas, QStringList());
        } else {
            QCOMPARE(mostradas, janela.isEmpty() ? QStringList() : QStringList{janela});
        }
        QCOMPARE(valor("select PRAZO from ORCAPED where ID = 57").toString(), "02-CHEQUE");
        if (m_recibo) {
            // A job sent by mistake would reach the receiver a little later, so it gets time to
            // arrive before the count.
            QTest::qWait(300);
            QCOMPARE(m_recibo->pendentes(), antes);
        }
        // Printed and deliberately not printed both let the screen clear its items; a missing
        // printer keeps them.
        QCOMPARE(LimpaItensApos(f), f != FimImpressaoEdicao::ImpressoraNaoEncontrada);
    }

    // One raw job on the receipt queue: each line with the pitch code and
    // CR LF in Windows-1252, the quote's lines read from the database.
    void reciboNaFilaCrua()
    {
        if (!m_cups)
            QSKIP("no CUPS scheduler here");
        cupomComDestino("recibo");
        QString erro;
        const FimImpressaoEdicao f = ImprimeEdicaoCompacto(loja.c(), 57, cabecalhoTela(), orcamentoTela(), &erro);
        QCOMPARE(int(f), int(FimImpressaoEdicao::Impresso));
        // An empty result means no job arrived, and the scheduler's log is then shown as the
        // reason.
        const QByteArray trabalho = m_recibo->proximo();
        QVERIFY2(!trabalho.isEmpty(), qPrintable(m_cups->log()));
        // Built by hand from the expected lines, so the received job and BytesCupomEdicao are each
        // checked against something independent of both.
        QByteArray esperado;
        for (const QString &l : reciboEsperado())
            esperado += "\x0f" + files::toCp1252(l) + "\r\n";
        QCOMPARE(trabalho, esperado);
        QCOMPARE(BytesCupomEdicao(reciboEsperado()), esperado);
        QCOMPARE(m_recibo->pendentes(), 0);
        QCOMPARE(LojaClientes::mensagens(), QStringList());
    }

    // The header save before printing writes every part; codes and the
    // discount that are not whole numbers stop it with the message naming
    // the field and nothing is written; a quote without a date is saved
    // without one.
    void cabecalho_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem"); // empty: saved
        QTest::newRow("customer blank") << "cliente" << " " << "Cliente: informe o código";
        QTest::newRow("customer letters") << "cliente" << "7a" << "Cliente: '7a' não é um código válido";
        QTest::newRow("seller letters") << "vendedor" << "JOAO" << "Vendedor: 'JOAO' não é um código válido";
        QTest::newRow("discount blank") << "desconto" << "" << kMsgDescontoInvalido;
        QTest::newRow("date blank: left out") << "data" << "" << "";
        // Shaped like a date, but February has no 31st, so the calendar is checked as well as the
        // form.
        QTest::newRow("date not a date") << "data" << "31/02/25" << "Data: '31/02/25' não é uma data válida";
    }
    void cabecalho()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        // With this destination a saved header ends as NaoImpresso, with no window and no job to
        // deal with.
        cupomComDestino("Nao Imprimir");
        CabecalhoOrcamento h = cabecalhoTela();
        // A valid discount unlike the 3 in the database. One field is then replaced by the row's
        // text, so in "discount blank" this 10 is overwritten and in the other rows it stays.
        h.desconto = "10";
        (campo == "cliente" ? h.cliente : campo == "vendedor" ? h.vendedor : campo == "desconto" ? h.desconto : h.data) = texto;
        const FimImpressaoEdicao f = ImprimeEdicaoCompacto(loja.c(), 57, h, orcamentoTela());
        const QStringList m = LojaClientes::mensagens();
        if (mensagem.isEmpty()) {
            QCOMPARE(int(f), int(FimImpressaoEdicao::NaoImpresso));
            QCOMPARE(valor("select PRAZO from ORCAPED where ID = 57").toString(), "02-CHEQUE");
            QCOMPARE(valor("select VENDEDOR from ORCAPED where ID = 57").toInt(), 123);
            QCOMPARE(valor("select DESCONTO from ORCAPED where ID = 57").toDouble(), 10.0);
            QCOMPARE(valor("select OBSERVACAO from ORCAPED where ID = 57").toString(), "ENTREGAR SABADO");
            // valor() gives null for a missing row too, but the checks above have already read
            // this one.
            QVERIFY(valor("select DATA from ORCAPED where ID = 57").isNull());
            QCOMPARE(m, QStringList());
            return;
        }
        QCOMPARE(int(f), int(FimImpressaoEdicao::CabecalhoRecusado));
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.first(), mensagem);
        QVERIFY(!LimpaItensApos(f));
        QCOMPARE(FormatoImpressaoOrcamento(), "1");
        // Nothing is written in part: a bad customer, seller, discount or date also leaves the
        // valid payment type unsaved.
        QCOMPARE(valor("select PRAZO from ORCAPED where ID = 57").toString(), "01-DINHEIRO");
        QCOMPARE(valor("select DESCONTO from ORCAPED where ID = 57").toDouble(), 3.0);
    }

    // The A4 page through the report form, read back from its PDF.
    void paginaA4Pdf()
    {
        OrcamentoImpresso o = orcamentoTela();
        QString erro;
        QVERIFY(LeItensImpressaoEdicao(loja.c(), 57, &o.itens, &erro));
        QList<ItemImpresso> grade;
        QVERIFY(LeItensImpressaoEdicao(loja.c(), 58, &grade, &erro));
        // The items of both quotes go on one page, so it holds plain lines and a table.
        o.itens += grade;
        o.numero = "57";
        TFormImpOrca2 form;
        QVERIFY2(form.prepara(loja.c(), o, &erro), qPrintable(erro));
        const QString pdf = m_dir.filePath("edicao.pdf");
        const report::Resultado r = form.QuickRep1.exporta(report::Formato::Pdf, pdf);
        QVERIFY2(r.ok, qPrintable(r.erro));
        // MARVETTA_GUARDA_PDF=folder keeps the page, for looking at it.
        if (const QString pasta = qEnvironmentVariable("MARVETTA_GUARDA_PDF"); !pasta.isEmpty())
            QFile::copy(pdf, QDir(pasta).filePath("edicao.pdf"));
        // Pages are joined by a form feed, so text on either side of a page break cannot match as
        // one line.
        const QString texto = testsupport::paginasPdf(pdf, &erro).join("\f");
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QVERIFY2(texto.contains(QRegularExpression("000010 CAMISA POLO +25,50 +2 +51,00\n")), qPrintable(texto));
        // The line shows the item's own quantity, 14 x 2,00 = 28,00, not the pieces in its table,
        // which add up to 105.
        QVERIFY2(texto.contains(QRegularExpression("000040 MEIA LARGA +2,00 +14 +28,00\n")), qPrintable(texto));
        QVERIFY2(texto.contains("Forma Pagamento : 02-CHEQUE"), qPrintable(texto));
        // The table's lines end at 140: the title row within T12's cell, the
        // row of pieces within its 12; column 13 on is gone.
        QVERIFY2(texto.contains(QRegularExpression("\\|    T11   \\|    T1\n")), qPrintable(texto));
        // The same six characters are left of the twelfth cell, but centred "12" fits in them
        // whole, where T12 loses its last digit.
        QVERIFY2(texto.contains(QRegularExpression("UNICA.*\\|    11    \\|    12\n")), qPrintable(texto));
        QVERIFY2(!texto.contains("T13") && !texto.contains("13 "), qPrintable(texto));
        // What the page prints: priced lines of 81 columns, none beyond 140.
        int largas = 0;
        for (form.orca.First(); !form.orca.Eof(); form.orca.Next()) {
            const QString l = form.orca.FieldByName("TEXTO").AsString();
            QVERIFY2(l.size() <= 140, qPrintable(l));
            // Item lines start with the product code, 000010, 000020 or 000040; the table's lines
            // start with "#" and may be wider than 81.
            if (l.startsWith("0000")) {
                QCOMPARE(l.size(), 81);
                ++largas;
            }
        }
        // Two items from quote 57 and one from 58; the count also keeps the loop from passing on
        // an empty page.
        QCOMPARE(largas, 3);
    }
};

// A Q_OBJECT class defined in a .cpp needs its .moc included at the end of that same file, or its
// meta-object is missing at link time.
MARVETTA_REGISTER_TEST(TestImpressaoEdicao)
#include "tst_impressaoedicao.moc"
