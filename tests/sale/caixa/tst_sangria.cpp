/*
 * Drives the withdrawal screen, its limit screen and the two sale-screen buttons against a
 * fixture's databases, then checks the stored rows, the text shown and the printed voucher. Each
 * test sets the voucher destination if one is needed, queues answers for the dialogs it expects,
 * and only then confirms, because a modal dialog blocks the call that opens it. The session number
 * comes from CONTCAIXA in the local database, while the SANGRIA rows are counted in the main one.
 * Every test gets a fresh fixture, so row counts start from zero.
 */
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/impressao/UnitVisao.h"
#include "platform/files/Paths.h"
#include "platform/ui/Modal.h"
#include "sale/caixa/BotoesCaixa.h"
#include "sale/modelo/SessaoCaixa.h"
#include "sale/caixa/UnitLimSangria.h"
#include "sale/caixa/UnitSangria.h"
#include "tests/sale/apoio/CaixaFixture.h"
#include "ui_UnitAcessos.h"
#include "ui_UnitLimSangria.h"
#include "ui_UnitSangria.h"
#include "ui_UnitVisao.h"

#include <QFile>
#include <QSignalSpy>

// Withdrawals and top-ups of the open session, their voucher, and the
// shop's withdrawal limit.
class TestSangria : public QObject {
    Q_OBJECT

    std::unique_ptr<CaixaFixture> m_f;

    // Settings are read by position, so the list is filled with empty strings and only four slots
    // are set: index 9 is the destination and index 14 the port. The file is Latin-1 with CRLF
    // endings, the last line included. Call it before the screen confirms.
    void cupom(const QString &destino, const QString &porta = QString())
    {
        QStringList l(17);
        l[8] = "1";
        l[9] = destino;
        l[10] = "9";
        l[14] = porta;
        m_f->root->write("c/kestrum/tamsa/cupom.ini", l.join("\r\n").toLatin1() + "\r\n");
    }
    // Only queues the capture: the text is filled in when the preview opens, so this must come
    // before the confirmation, and the pointed-to string must still be alive then.
    static void capturaPreview(QString *texto)
    {
        ui::queueHandler([texto](QDialog *d) {
            auto *v = qobject_cast<TFormVisao *>(d);
            QVERIFY(v);
            *texto = v->ui->imptarvo->toPlainText();
            // Closing the preview is what lets the blocked confirmation return to the test.
            v->reject();
        });
    }
    int linhas() { return m_f->valorMain("select count(*) from SANGRIA").toInt(); }
    // Gives an empty string when nothing was shown, since last() must not be called on an empty
    // list.
    QString ultimaMensagem() const { return ui::shownLog().isEmpty() ? QString() : ui::shownLog().last().text; }

    // Fills the screen and confirms, as typed.
    void registra(TFormSangria &f, const QString &valor, const QString &tipo, const QString &historico)
    {
        // The amount goes in as key events, so whatever the field does with single keystrokes
        // takes part; the type is set directly, which lets a test supply text such as " 2 " whole.
        f.ui->Edit2->clear();
        QTest::keyClicks(f.ui->Edit2, valor);
        f.ui->Edit3->setText(tipo);
        QTest::keyClicks(f.ui->Edit4, historico);
        f.BitBtn1Click();
    }

private slots:
    void init()
    {
        m_f = std::make_unique<CaixaFixture>();
        // Session 3 is open from here on; a CAIXA of 0 would mean closed and the money would be
        // refused.
        QVERIFY(m_f->local("update CONTCAIXA set CAIXA = 3, NUMEDADOR = 3"));
        // Port overrides live outside the fixture, so replacing it does not reset them; they are
        // cleared before and after each test.
        files::clearPortOverrides();
    }
    void cleanup()
    {
        files::clearPortOverrides();
        m_f.reset();
    }

    void withdrawalWrittenAndVoucherShown()
    {
        cupom("Visualizar");
        TFormSangria f(SessaoDoPrograma());
        QCOMPARE(f.ui->Edit1->text(), QString("3"));
        QString visto;
        capturaPreview(&visto);
        registra(f, "120,5", "1", "deposito");
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(linhas(), 1);
        QCOMPARE(m_f->valorMain("select CAIXA from SANGRIA").toInt(), 3);
        QCOMPARE(m_f->valorMain("select VALOR from SANGRIA").toDouble(), 120.5);
        QCOMPARE(m_f->valorMain("select DC from SANGRIA").toString(), QString("1"));
        QCOMPARE(m_f->valorMain("select HISTORICO from SANGRIA").toString(), QString("DEPOSITO"));
        QCOMPARE(m_f->valorMain("select TERMINAL from SANGRIA").toInt(), 1);
        // gen_id with a step of 0 reads the generator without advancing it, so the row must carry
        // the last number drawn.
        QCOMPARE(m_f->valorMain("select ID from SANGRIA").toInt(), m_f->valorMain("select gen_id(SANGRIA, 0) from GERAID").toInt());
        // The amount typed as "120,5" is printed with two decimals, and the history in capitals.
        // The eight empty strings at the end stand for eight line breaks after the operator line.
        const QStringList esperado = {"REGISTRO DE SANGRIA",
                                      "MERCADINHO BOA VISTA LTDA",
                                      "RUA DAS PALMEIRAS, 245",
                                      "SÃO PAULO  -  SP",
                                      "Term:  1",
                                      "10/03/25 - 14:30:00",
                                      "=================================",
                                      " Valor .:120,50",
                                      "",
                                      " Historico.:DEPOSITO",
                                      "",
                                      "=================================",
                                      "Op.: CAIXA",
                                      "", "", "", "", "", "", "", ""};
        QCOMPARE(visto.split('\n'), esperado);
    }

    void typeField_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("dc");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("withdrawal") << "1" << "1" << "REGISTRO DE SANGRIA";
        // Surrounding spaces are dropped before the type is judged, so " 2 " is still a top-up and
        // is stored as "2".
        QTest::newRow("top-up") << " 2 " << "2" << "REGISTRO DE REFORCO";
        QTest::newRow("other number is a withdrawal") << "3" << "1" << "REGISTRO DE SANGRIA";
        QTest::newRow("letters are a withdrawal") << "x" << "1" << "REGISTRO DE SANGRIA";
    }
    void typeField()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, dc);
        QFETCH(QString, titulo);
        cupom("Visualizar");
        TFormSangria f(SessaoDoPrograma());
        QString visto;
        capturaPreview(&visto);
        registra(f, "10", digitado, "X");
        // The screen writes the type it settled on back into the field: "3" or "x" reads "1"
        // afterwards.
        QCOMPARE(f.ui->Edit3->text(), dc);
        QCOMPARE(m_f->valorMain("select DC from SANGRIA").toString(), dc);
        QCOMPARE(visto.section('\n', 0, 0), titulo);
    }

    // The amount as a clerk types it: "." only ever the thousands; what the
    // field refuses is said by its name, stored nowhere, and stays typed
    // with the screen open.
    void amounts_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<double>("valor"); // -1: refused
        QTest::addColumn<QString>("mensagem");
        const QString nn = "Valor: '%1' não é um valor de ponto flutuante válido";
        const QString minimo = "Valor: informe um valor de 0,01 ou mais";
        QTest::newRow("a thousand") << "1.000" << 1000.0 << "";
        QTest::newRow("thousands and cents") << "1.000,50" << 1000.5 << "";
        QTest::newRow("twelve thousand, as printed") << "12.345,50" << 12345.5 << "";
        QTest::newRow("a decimal comma") << "1,5" << 1.5 << "";
        QTest::newRow("letters") << "ABC" << -1.0 << nn.arg("ABC");
        QTest::newRow("groups of one") << "1.2.3" << -1.0 << nn.arg("1.2.3");
        QTest::newRow("a group of two") << "12.34,5" << -1.0 << nn.arg("12.34,5");
        QTest::newRow("a point as decimal") << "1.5" << -1.0 << nn.arg("1.5");
        // Refused for its three decimals, not rounded down to 0,00 and reported as too small.
        QTest::newRow("a third decimal") << "0,004" << -1.0 << "Valor: '0,004' passa das casas decimais aceitas (2)";
        QTest::newRow("negative") << "-5" << -1.0 << minimo;
        QTest::newRow("zero") << "0" << -1.0 << minimo;
        // An empty field counts as zero: it gets the minimum-amount message, not the
        // invalid-number one.
        QTest::newRow("empty") << "" << -1.0 << minimo;
    }
    void amounts()
    {
        QFETCH(QString, digitado);
        QFETCH(double, valor);
        QFETCH(QString, mensagem);
        // With no voucher there is no preview, so the only dialog to answer is the refusal.
        cupom("Nao Imprimir");
        TFormSangria f(SessaoDoPrograma());
        // result() is 0 both for a rejected dialog and for one still open; counting finished
        // signals tells them apart.
        QSignalSpy fechou(&f, &QDialog::finished);
        if (valor < 0)
            ui::queueClick("BitBtn1");
        registra(f, digitado, "1", "TESTE");
        QCOMPARE(linhas(), valor < 0 ? 0 : 1);
        if (valor >= 0) {
            QCOMPARE(m_f->valorMain("select VALOR from SANGRIA").toDouble(), valor);
            QVERIFY(ui::shownLog().isEmpty());
            QCOMPARE(f.result(), int(QDialog::Accepted));
        } else {
            QCOMPARE(ultimaMensagem(), mensagem);
            QCOMPARE(f.ui->Edit2->text(), digitado);
            QCOMPARE(fechou.count(), 0);
        }
        // A leftover handler would mean the expected message box never appeared.
        QCOMPARE(ui::pendingHandlers(), 0);
    }

    void databaseRefusalLeavesNoRowNorDatasetInInsert()
    {
        MovimentoSangria m;
        m.caixa = 3;
        m.valor = 10;
        m.historico = QString(30, u'H'); // wider than the column
        QString erro;
        QVERIFY(!GravaSangria(Logon->Conecta, m, &erro));
        QVERIFY(!erro.isEmpty());
        QCOMPARE(linhas(), 0);
        m.historico = "OK";
        // The same connection must accept a valid row straight after the failed one, which shows
        // the refusal left nothing half done.
        QVERIFY(GravaSangria(Logon->Conecta, m, &erro));
        QCOMPARE(linhas(), 1);
    }

    void closedSessionRefusesMoney()
    {
        QVERIFY(m_f->local("update CONTCAIXA set CAIXA = 0"));
        // The screen itself, however it was reached.
        {
            TFormSangria f(SessaoDoPrograma());
            ui::queueClick("BitBtn1");
            registra(f, "50", "2", "REFORCO");
            QCOMPARE(ultimaMensagem(), MsgCaixa::FechadoAbrirPrimeiro);
        }
        QCOMPARE(linhas(), 0);
        // And the sale screen's button, after the signature.
        QVERIFY(m_f->main("insert into KESTRUM (ID, NOME, SENHA, MASTER, CODVEND) values (1, 'GERENTE', '1234', 'S', 3839)"));
        // Handlers are used in the order queued: first the signature, then the click that closes
        // the refusal.
        ui::queueHandler([](QDialog *d) {
            auto *a = qobject_cast<TFormAcessos *>(d);
            QVERIFY(a);
            a->ui->Edit1->setText("GERENTE");
            a->ui->Edit2->setText("1234");
            a->BitBtn1Click();
        });
        ui::queueClick("BitBtn1");
        BotaoSangria(SessaoDoPrograma());
        QCOMPARE(ultimaMensagem(), MsgCaixa::FechadoAbrirPrimeiro);
        // The expected message is the same as in the first half, so the empty queue is what shows
        // that both new dialogs came up.
        QCOMPARE(ui::pendingHandlers(), 0);
        QCOMPARE(linhas(), 0);
    }

    void voucherOnPortKicksDrawer()
    {
        const QString arquivo = m_f->root->file("lpt1.out");
        QFile(arquivo).open(QIODevice::WriteOnly);
        // Output meant for LPT1 lands in this file, created empty beforehand, so the exact bytes
        // can be read back.
        files::setPortOverride("LPT1", arquivo);
        cupom("Informa porta", "LPT1");
        TFormSangria f(SessaoDoPrograma());
        registra(f, "30", "2", "TROCO");
        QFile saida(arquivo);
        QVERIFY(saida.open(QIODevice::ReadOnly));
        const QByteArray bytes = saida.readAll();
        QVERIFY(bytes.startsWith("REGISTRO DE REFORCO\r\nMERCADINHO BOA VISTA LTDA\r\n"));
        // The port gets Latin-1: "Ã" is the single byte C3, not a UTF-8 pair.
        QVERIFY(bytes.contains("S\xc3O PAULO  -  SP\r\n"));
        // endsWith fixes the order: operator line, eight blank lines, then the control bytes and
        // their own line ending, with nothing after them.
        QVERIFY(bytes.endsWith("Op.: CAIXA\r\n" + QByteArray("\r\n").repeated(8) + "\x1b\x76\x8c\r\n"));
    }

    void limitIsStoredAndShown()
    {
        // A null limit must show as "0,00", and must still be null after the refused "abc" below.
        QVERIFY(m_f->main("update EMPRESA set SANGRIA = null"));
        {
            TFormLimSangria f(Logon->Conecta);
            QCOMPARE(f.ui->Edit1->text(), QString("0,00"));
            f.ui->Edit1->setText("abc");
            ui::queueClick("BitBtn1");
            f.BitBtn1Click();
            QCOMPARE(ultimaMensagem(),
                     QString("Valor Limite para a Sangria: 'abc' não é um valor de ponto flutuante válido"));
            QVERIFY(f.result() != QDialog::Accepted);
            QVERIFY(m_f->valorMain("select SANGRIA from EMPRESA").isNull());
            // The refusal left the form usable, so the same instance is corrected and confirmed.
            f.ui->Edit1->setText("500,5");
            f.BitBtn1Click();
            QCOMPARE(f.result(), int(QDialog::Accepted));
        }
        QCOMPARE(m_f->valorMain("select SANGRIA from EMPRESA").toDouble(), 500.5);
        // A second form has to read the value back from the database: 500.5 is shown as "500,50".
        TFormLimSangria f(Logon->Conecta);
        QCOMPARE(f.ui->Edit1->text(), QString("500,50"));
        // The limit is kept only: a larger withdrawal is recorded.
        cupom("Nao Imprimir");
        TFormSangria s(SessaoDoPrograma());
        registra(s, "600", "1", "COFRE");
        QCOMPARE(m_f->valorMain("select VALOR from SANGRIA").toDouble(), 600.0);
    }

    void limitButtonRefusalIsAPlainBox()
    {
        QVERIFY(m_f->main("insert into KESTRUM (ID, NOME, SENHA, MASTER, CODVEND) values (2, 'CAIXA', '1111', 'N', 6146)"));
        ui::queueHandler([](QDialog *d) {
            auto *a = qobject_cast<TFormAcessos *>(d);
            QVERIFY(a);
            a->ui->Edit1->setText("CAIXA");
            a->ui->Edit2->setText("1111");
            a->BitBtn1Click();
        });
        // Accepts whatever dialog comes next without looking for a named button; its kind is
        // checked afterwards from the log.
        ui::queueHandler([](QDialog *d) { d->accept(); });
        BotaoLimiteSangria(SessaoDoPrograma());
        QCOMPARE(ui::shownLog().last().kind, QString("QMessageBox"));
        // The padding spaces are part of the text compared.
        QCOMPARE(ui::shownLog().last().text, QString("     Usuario não autorizado      "));
    }
};

// The .moc include has to follow the class, because Q_OBJECT is used in a .cpp file.
MARVETTA_REGISTER_TEST(TestSangria)
#include "tst_sangria.moc"
