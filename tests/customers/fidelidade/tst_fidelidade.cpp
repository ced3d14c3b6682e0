// The loyalty screens on a shop database: the base and the reset behind a
// supervisor's signature, a redemption from the registry's points button to
// its slip, the refusals, a balance another terminal changed meanwhile, and
// the customer debit view.
#include "core/impressao/UnitVisao.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitPrincipal.h"
#include "customers/cadastro/UnitCliente.h"
#include "customers/fidelidade/UnitFidelidade.h"
#include "customers/fidelidade/UnitPontos.h"
#include "customers/fidelidade/UnitVerDebito.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "tests/customers/apoio/LojaClientes.h"
#include "ui_UnitCliente.h"
#include "ui_UnitFidelidade.h"
#include "ui_UnitPontos.h"
#include "ui_UnitVerDebito.h"
#include "ui_UnitVisao.h"

#include <QApplication>

// Drives the loyalty base, redemption, registry and debit forms as a user would, then compares the
// tables, the texts shown and the messages raised. init opens the demonstration shop before each
// test and data row and cleanup closes it, so rows do not lean on one another. A dialog blocks the
// call that opens it, so answers are queued beforehand: a handler fills in its form and, where
// another dialog follows, queues that reply before clicking. pontos and baseGravada read the
// stored values, apart from what a form displays.
class TestFidelidade : public QObject {
    Q_OBJECT
    LojaClientes loja;

    // A customer that no longer exists reads as 0 here, which is what the "customer deleted" row
    // of outroTerminal expects.
    double pontos(int codigo) { return loja.valor(QString("select PONTOS from CLIENTES where CODIGO = %1").arg(codigo)).toDouble(); }
    double baseGravada() { return loja.valor("select PONTOS from EMPRESA").toDouble(); }

    // Answers the redemption screen: types the points and confirms; the
    // preview's text comes back in *slip, or (espera false) the refusal's
    // box is answered.
    void resgata(const QString &digitado, QString *mostrado, QString *slip, bool espera = true)
    {
        // Captured by copy because the handler runs after resgata has returned. mostrado and slip
        // are copied as pointers, so the caller's strings must live until the screen has closed.
        ui::queueHandler([=](QDialog *d) {
            auto *f = qobject_cast<TFormPontos *>(d);
            QVERIFY2(f, d->metaObject()->className());
            *mostrado = f->ui->Label3->text();
            QCOMPARE(f->ui->Edit1->text(), QString("0"));
            f->ui->Edit1->setText(digitado);
            // The answer to the next dialog is queued before the click below, which does not
            // return until that dialog is closed.
            if (espera)
                ui::queueHandler([slip](QDialog *v) {
                    auto *p = qobject_cast<TFormVisao *>(v);
                    QVERIFY2(p, v->metaObject()->className());
                    *slip = p->ui->imptarvo->toPlainText();
                    v->reject();
                });
            else
                LojaClientes::responde(true);
            f->ui->BitBtn2->click();
            // A refusal keeps the screen for another try.
            if (f->isVisible())
                f->ui->BitBtn1->click();
        });
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString());
        // The slip prints date and time, so the clock is held still for that line to be compared
        // exactly.
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 20, 30)));
    }
    // The fixed clock is static state and would otherwise carry over into later tests in the same
    // process.
    void cleanupTestCase() { regional::Clock::reset(); }
    void init()
    {
        loja.abre(lojateste::Dados::Demo);
        RegistraTelasClientes(); // with the points opener this time
        // Two customers hold points so that the reset can be seen to reach more than one; 40 is
        // also the balance the redemption tests start from.
        QVERIFY(loja.sql("update CLIENTES set PONTOS = 40 where CODIGO = 2"));
        QVERIFY(loja.sql("update CLIENTES set PONTOS = 9 where CODIGO = 3"));
    }
    void cleanup() { loja.fecha(); }

    // --- The base and the reset ------------------------------------------------

    void base_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("zerar");
        // A value of -1 marks a refused entry: base() then expects the previous base to remain and
        // a message to be raised.
        QTest::addColumn<double>("gravada");
        QTest::addColumn<bool>("zerados");
        QTest::newRow("whole, kept") << "10" << "N" << 10.0 << false;
        QTest::newRow("decimals rounded") << "12,6" << "N" << 13.0 << false;
        // Refused naming the field, nothing stored, never read as 0.
        QTest::newRow("letters refused") << "ABC" << "N" << -1.0 << false;
        QTest::newRow("negative refused") << "-5" << "N" << -1.0 << false;
        QTest::newRow("reset S") << "5" << "S" << 5.0 << true;
        QTest::newRow("reset with blanks") << "5" << " S " << 5.0 << true;
        QTest::newRow("anything else keeps") << "5" << "X" << 5.0 << false;
    }
    void base()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, zerar);
        QFETCH(double, gravada);
        QFETCH(bool, zerados);
        // 7.6 makes display and storage differ: the form shows 8, while a refused entry must leave
        // the stored fraction and not the rounded figure.
        QVERIFY(loja.sql("update EMPRESA set PONTOS = 7.6"));
        const double antes = baseGravada();
        bool visto = false;
        // The signature is arranged ahead of the form's handler, in the order in which the program
        // asks for them.
        loja.assinatura("MASTER");
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormFidelidade *>(d);
            QVERIFY2(f, d->metaObject()->className());
            visto = true;
            // Shown as a whole number; the reset offered as "N".
            QCOMPARE(f->ui->Edit1->text(), QString("8"));
            QCOMPARE(f->ui->Edit2->text(), QString("N"));
            QCOMPARE(f->ui->Label2->text(), QString("Informe o Valor base para converção em Pontos"));
            f->ui->Edit1->setText(digitado);
            f->ui->Edit2->setText(zerar);
            // A refusal raises a message box of its own, whose answer has to be waiting before the
            // confirm button is clicked.
            if (gravada < 0)
                ui::queueClick("BitBtn1");
            f->ui->BitBtn2->click();
            if (gravada < 0) {
                // What was typed stays for the correction.
                QCOMPARE(f->ui->Edit1->text(), digitado);
                // After a refusal the form is still open; unless it is closed here, ClicaItem
                // below would not return.
                f->reject();
            }
            QVERIFY(!f->isVisible());
        });
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.ClicaItem("Pontos Fidelidade"));
        // Without this check, a form that never opened would skip the handler's comparisons
        // unnoticed.
        QVERIFY(visto);
        QCOMPARE(baseGravada(), gravada < 0 ? antes : gravada);
        QCOMPARE(pontos(2), zerados ? 0.0 : 40.0);
        QCOMPARE(pontos(3), zerados ? 0.0 : 9.0);
        double lido = 0;
        QString erro;
        // The expected text is taken from the money reader with the same field name, so its
        // wording is not copied here. For accepted rows the && stops before LeTipo is called and
        // no message is expected.
        const QStringList esperadas =
            gravada < 0 && !quantia::LeTipo(quantia::Tipo::Dinheiro, kCampoBasePontos, digitado, &lido, &erro)
                ? QStringList{erro}
                : QStringList();
        QCOMPARE(loja.mensagens(), esperadas);
    }

    // "Retornar" and the header's close button store nothing; without a
    // supervisor's signature the screen does not open.
    void semGravar_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("botao"); // empty: the screen is not reached
        QTest::newRow("Retornar") << "MASTER" << "BitBtn1";
        QTest::newRow("close button") << "MASTER" << "SpeedButton1";
        QTest::newRow("not a supervisor") << "CAIXA" << "";
        QTest::newRow("cancelled") << "-" << "";
    }
    void semGravar()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, botao);
        QVERIFY(loja.sql("update EMPRESA set PONTOS = 10"));
        loja.assinatura(usuario);
        bool visto = false;
        if (botao.isEmpty()) {
            // A refused or cancelled signature ends in a message box instead of the form, so the
            // answer queued is for that box.
            loja.responde(true);
        } else {
            ui::queueHandler([&](QDialog *d) {
                visto = true;
                auto *f = qobject_cast<TFormFidelidade *>(d);
                QVERIFY(f);
                // Values that would leave a trace: had either button stored them, the base would
                // be 99 instead of 10 and customer 2 would hold 0 points instead of 40.
                f->ui->Edit1->setText("99");
                f->ui->Edit2->setText("S");
                d->findChild<QAbstractButton *>(botao)->click();
                QVERIFY(!f->isVisible());
            });
        }
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.ClicaItem("Pontos Fidelidade"));
        QCOMPARE(visto, !botao.isEmpty());
        QCOMPARE(baseGravada(), 10.0);
        QCOMPARE(pontos(2), 40.0);
        QCOMPARE(loja.mensagens(), botao.isEmpty() ? QStringList{"Usuario não autorizado"} : QStringList());
    }

    // --- Redemption ------------------------------------------------------------

    // From the registry's points button: the points shown, the balance left
    // and the slip with the customer read by its code.
    void resgateDoCadastro()
    {
        QVERIFY(loja.sql("update EMPRESA set TELEFONE = '(11) 3333-4444'"));
        // Company name and terminal number live in program-wide state, not in the shop's tables
        // set up above; the slip prints both, so they are set before the redemption.
        NomeEmpresa = "LOJA MODELO LTDA";
        Logon->Valores.terminal = 1;
        TFormCliente cadastro(SessaoDoPrograma());
        cadastro.Posiciona("2");
        cadastro.show();
        QApplication::setActiveWindow(&cadastro);
        QVERIFY(cadastro.ui->SpeedButton1->isEnabled());
        QString mostrado, slip;
        loja.assinatura("MASTER");
        resgata("15", &mostrado, &slip);
        cadastro.ui->SpeedButton1->click();
        QCOMPARE(mostrado, QString("40"));
        // 40 less the 15 typed. The stored value is checked separately from the registry's label,
        // since either could be updated without the other.
        QCOMPARE(pontos(2), 25.0);
        // The registry shows what is left.
        QCOMPARE(cadastro.ui->Label23->text(), QString("25"));
        const QStringList linhas = slip.split('\n');
        // The slip runs to 29 lines, the last six of them blank. The size is checked first because
        // at() requires a valid index.
        QVERIFY2(linhas.size() >= 29, qPrintable(slip));
        // The name has 16 characters, so centring on 40 columns puts 20 - 8 = 12 blanks before it.
        QCOMPARE(linhas.at(0), QString(12, ' ') + "LOJA MODELO LTDA");
        QVERIFY2(linhas.at(3).endsWith(" Fone:(11) 3333-4444"), qPrintable(linhas.at(3)));
        QCOMPARE(linhas.at(4), QString("Codigo :0002"));
        QCOMPARE(linhas.at(5), QString("Cliente:MARIA APARECIDA DOS SANTOS"));
        QCOMPARE(linhas.at(6), QString("Enderec:RUA DAS ACÁCIAS, 88 - APTO 12"));
        QCOMPARE(linhas.at(7), QString("Bairro :VILA MARIANA"));
        QCOMPARE(linhas.at(8), QString("Cidade :SÃO PAULO - SP"));
        QCOMPARE(linhas.at(9), QString("Fone   :(11) 98765-4321"));
        QCOMPARE(linhas.at(10), QString("Term:  1 "));
        QCOMPARE(linhas.at(11), QString("14/03/25 - 10:20:30"));
        QCOMPARE(linhas.at(16), QString(" PONTOS RESGATADOS (0015)"));
        QCOMPARE(linhas.at(20), QString("MARIA APARECIDA DOS SANTOS"));
        QCOMPARE(loja.mensagens(), QStringList());
    }

    // Refusals write nothing and show no slip; text that is not a whole
    // number counts as 0, which rewrites nothing and still gives the slip.
    void digitados_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<double>("resta");
        QTest::addColumn<QString>("mensagem");
        // The rows start from a balance of 40, so this one and the next sit on either side of the
        // limit: 40 may go out in full, 41 is the first amount refused.
        QTest::newRow("all of them") << "40" << 0.0 << "";
        QTest::newRow("above the balance") << "41" << 40.0 << "Valor superior ao pontos obtidos";
        QTest::newRow("below 0") << "-1" << 40.0 << "Valor negativo não permitido";
        // Not read as 1: accepting the leading digit would leave 39 and take a point the user did
        // not clearly ask for.
        QTest::newRow("letters") << "1A" << 40.0 << "";
        QTest::newRow("fraction") << "2,5" << 40.0 << "";
        QTest::newRow("zero") << "0" << 40.0 << "";
    }
    void digitados()
    {
        QFETCH(QString, digitado);
        QFETCH(double, resta);
        QFETCH(QString, mensagem);
        QString mostrado, slip;
        // A row without a message expects the slip's preview, one with a message expects a box;
        // the same condition picks which dialog gets an answer.
        resgata(digitado, &mostrado, &slip, mensagem.isEmpty());
        // The screen is opened directly, so no signature is arranged here, unlike the way through
        // the registry's button.
        QVERIFY(AbrePontos(SessaoDoPrograma(), 2));
        QCOMPARE(mostrado, QString("40"));
        QCOMPARE(pontos(2), resta);
        QCOMPARE(loja.mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(slip.isEmpty(), !mensagem.isEmpty());
        if (!slip.isEmpty()) {
            // Rows that reach the slip either empty the balance and print 0040, or count as zero
            // and print 0000.
            const int n = resta == 0.0 ? 40 : 0;
            QVERIFY2(slip.contains(QString(" PONTOS RESGATADOS (%1)").arg(n, 4, 10, QChar('0'))), qPrintable(slip));
        }
    }

    // The balance shown is not taken as the truth: points a sale on another
    // terminal added after the screen opened stay, and points spent there
    // meanwhile cannot be spent twice.
    void outroTerminal_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<double>("resta");
        QTest::addColumn<QString>("mensagem");
        // 40 + 5 - 10 leaves 35. Writing back the 40 shown less 10 would give 30 and lose the
        // other terminal's sale.
        QTest::newRow("a sale added 5") << "update CLIENTES set PONTOS = PONTOS + 5 where CODIGO = 2" << 35.0 << "";
        // The form still shows 40, but the 10 typed exceed the 2 points left in the table, so the
        // redemption is refused and the 2 stay.
        QTest::newRow("spent down to 2") << "update CLIENTES set PONTOS = 2 where CODIGO = 2" << 2.0
                                         << "Valor superior ao pontos obtidos";
        QTest::newRow("customer deleted") << "delete from CLIENTES where CODIGO = 2" << 0.0
                                          << "Valor superior ao pontos obtidos";
    }
    void outroTerminal()
    {
        QFETCH(QString, meanwhile);
        QFETCH(double, resta);
        QFETCH(QString, mensagem);
        QString mostrado, slip;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormPontos *>(d);
            QVERIFY(f);
            mostrado = f->ui->Label3->text();
            // Runs after the form has read its balance and before the confirmation, which is the
            // gap this test is about. The label is copied first, to prove that the form was
            // showing 40.
            QVERIFY(lojateste::Executa(loja.outroTerminal(), meanwhile));
            f->ui->Edit1->setText("10");
            if (mensagem.isEmpty())
                ui::queueHandler([&](QDialog *v) {
                    slip = qobject_cast<TFormVisao *>(v)->ui->imptarvo->toPlainText();
                    v->reject();
                });
            else
                loja.responde(true);
            f->ui->BitBtn2->click();
            if (f->isVisible())
                f->ui->BitBtn1->click();
        });
        QVERIFY(AbrePontos(SessaoDoPrograma(), 2));
        QCOMPARE(mostrado, QString("40"));
        QCOMPARE(pontos(2), resta);
        QCOMPARE(loja.mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(slip.contains(" PONTOS RESGATADOS (0010)"), mensagem.isEmpty());
    }

    // A balance with a fraction (written by another program) shows as 0:
    // nothing can be redeemed until it is whole, and 0 leaves it as it is.
    void saldoFracionado()
    {
        QVERIFY(loja.sql("update CLIENTES set PONTOS = 5.5 where CODIGO = 2"));
        QString mostrado, slip;
        // Even a single point is above the 0 shown, so a box is expected here and no preview.
        resgata("1", &mostrado, &slip, false);
        QVERIFY(AbrePontos(SessaoDoPrograma(), 2));
        QCOMPARE(mostrado, QString("0"));
        QCOMPARE(loja.mensagens(), QStringList{"Valor superior ao pontos obtidos"});
        QCOMPARE(pontos(2), 5.5);
        // Zero gets through, and the stored 5.5 must come out of it unrounded.
        resgata("0", &mostrado, &slip);
        QVERIFY(AbrePontos(SessaoDoPrograma(), 2));
        QCOMPARE(pontos(2), 5.5);
        QVERIFY(slip.contains(" PONTOS RESGATADOS (0000)"));
    }

    // --- Debit view ------------------------------------------------------------

    void debito_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("saldo");
        QTest::newRow("code 0") << "0" << "0" << "" << "Saldo  0,00";
        QTest::newRow("letters") << "AB" << "0" << "" << "Saldo  0,00";
        QTest::newRow("no titles") << "3" << "3" << "PADARIA ESTRELA DO SUL LTDA" << "Saldo  0,00";
        // 120,50 + 30,00 open, 99,00 settled with a due date, 10,00 credit.
        QTest::newRow("open titles") << "2" << "2" << "MARIA APARECIDA DOS SANTOS" << "Saldo  140,50";
        // 20,00 open, 55,00 of credits.
        QTest::newRow("credits above") << "4" << "4" << "" << "Saldo  -35,00";
    }
    void debito()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(QString, saldo);
        // Existing titles are removed so that each balance, and the final count of 7, comes from
        // the rows below alone.
        QVERIFY(loja.sql("delete from RECARQ"));
        // The two last dates decide how a title counts: due and not settled adds, due and settled
        // is left out, settled with no due date is a credit and subtracts. Customer 2 gets 120.50
        // + 30 - 10 = 140.50, customer 4 gets 20 - 25 - 30 = -35.
        const char *titulos[] = {
            "(901, 2, '2025-01-10', '2025-02-10', NULL, 120.50)",
            "(902, 2, '2025-01-11', '2025-02-11', NULL, 30)",
            "(903, 2, '2025-01-12', '2025-02-12', '2025-02-01', 99)",
            "(904, 2, '2025-01-13', NULL, '2025-01-13', 10)",
            "(905, 4, '2025-01-13', '2025-02-13', NULL, 20)",
            "(906, 4, '2025-01-14', NULL, '2025-01-14', 25)",
            "(907, 4, '2025-01-15', NULL, '2025-01-15', 30)",
        };
        for (const char *t : titulos)
            QVERIFY(loja.sql(QString("insert into RECARQ (ID, CODIGO, EMISSAO, VENCIMENTO, BAIXA, VALOR) values ") + t));
        TFormVerDebito f(loja.c());
        QCOMPARE(f.windowTitle(), QString(".; Débito do Cliente :."));
        QCOMPARE(f.ui->Edit1->text(), QString("0"));
        QCOMPARE(f.ui->Label4->text(), QString("Saldo"));
        f.ui->Edit1->setText(digitado);
        f.ui->BitBtn1->click();
        // The field is rewritten with the code as it was understood, so "AB" turns into "0". Code
        // 4 shows a balance although its name is blank: the titles are added up whether or not
        // there is a name to display.
        QCOMPARE(f.ui->Edit1->text(), codigo);
        QCOMPARE(f.ui->Label3->text(), nome);
        QCOMPARE(f.ui->Label4->text(), saldo);
        QCOMPARE(loja.mensagens(), QStringList());
        // Read only.
        QCOMPARE(loja.valor("select count(*) from RECARQ").toInt(), 7);
    }

    // The sale screen's "Ver Deb Cli" and the registry's points button
    // reach these screens through the routing table.
    void registradas()
    {
        QVERIFY(TelaExiste("TFormVerDebito"));
        QVERIFY(TelaExiste("TFormFidelidade"));
        // Holds because init registers the customer screens, the points opener among them, before
        // each test.
        QVERIFY(AbrePontosRegistrado());
        bool visto = false;
        ui::queueHandler([&](QDialog *d) {
            // The result is kept and checked outside: a failed assertion here would return before
            // the click that closes the dialog, and AbreTela would stay blocked.
            visto = qobject_cast<TFormVerDebito *>(d) != nullptr;
            d->findChild<QPushButton *>("BitBtn2")->click();
        });
        QVERIFY(AbreTela("TFormVerDebito"));
        QVERIFY(visto);
    }
};

MARVETTA_REGISTER_TEST(TestFidelidade)
#include "tst_fidelidade.moc"
