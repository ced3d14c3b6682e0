// The payable title screen typed into on the demo shop: a new title with its
// "D" row (column by column against a hand-made table), an edit writing no
// history, a settlement that needs its date and writes its "C" row, once
// (a title settled meanwhile or shown settled is refused), a new
// title settled at once, the settlement date cleared, the deletion under a
// signature with its history, a title of the goods receipt settled, the
// search through the routing table, F7 pressed over a number not looked up,
// input refused with nothing written (a character outside the shop's set
// refused at the field), the database's refusal told in
// Portuguese, and a history insert that fails taking its title with it.
#include "core/nucleo/Sessao.h"
#include "finance/pagar/UnitBusDupX.h"
#include "finance/pagar/UnitCadDupX.h"
#include "finance/pagar/TitulosPagar.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "products/recebimento/EntradaNota.h"
#include "tests/finance/pagar/LojaPagar.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

void ativa(QWidget *tela)
{
    if (QApplication::activeWindow() != tela)
        QApplication::setActiveWindow(tela);
}

QWidget *foco(QWidget *tela)
{
    ativa(tela);
    return QApplication::focusWidget();
}

void tecla(QWidget *tela, int key)
{
    QWidget *w = foco(tela);
    QTest::keyClick(w ? w : tela, Qt::Key(key));
}

// Types a number and leaves the field with Enter.
void carrega(TFormCadDupX *f, const QString &numero)
{
    ativa(f);
    f->Edit1->setFocus();
    LojaFinanceiro::digita(f->Edit1, numero);
    QTest::keyClick(f->Edit1, Qt::Key_Return);
    ativa(f); // a box shown meanwhile took the activation with it
}

void digitaData(QLineEdit *campo, const QString &data)
{
    campo->setFocus();
    campo->clear();
    QTest::keyClicks(campo, QString(data).remove('/'));
}

const QStringList kColunasPagar{"ID", "DUPLICATA", "CODIGO", "NOME", "EMISSAO", "VENCIMENTO", "BAIXA", "VALOR",
                                "JUROS", "TIPO", "BANCO", "OBS", "IMPRESSO", "NFISCAL", "TOTAL"};
const QStringList kColunasFicha{"ID", "DUPLICATA", "CODIGO", "DATA", "VALOR", "DC", "VENCIMENTO", "JUROS"};

} // namespace

class TestCadDupX : public QObject {
    Q_OBJECT
    LojaPagar loja;

    void naTela(const std::function<void(TFormCadDupX *)> &passos)
    {
        loja.naTela<TFormCadDupX>("TFormCadDupX", passos);
    }
    static QStringList textos() { return LojaFinanceiro::mensagens(); }
    QStringList titulo(int id)
    {
        return loja.tabela(QString("select * from PAGARQ where ID = %1").arg(id), kColunasPagar);
    }
    QStringList fichas(const QString &numero)
    {
        return loja.tabela(QString("select * from PAGFIC where DUPLICATA = '%1' order by ID").arg(numero),
                           kColunasFicha);
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init()
    {
        loja.abreLoja();
        regional::Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7)));
    }
    void cleanup()
    {
        regional::Clock::reset();
        loja.fecha();
    }

    void abre()
    {
        naTela([](TFormCadDupX *f) {
            QCOMPARE(f->windowTitle(), QString("Arquivo de Duplicatas"));
            QCOMPARE(f->Label1->text(), QString("Cadastro de Títulos"));
            QCOMPARE(f->ComboBox1->count(), 3);
            QCOMPARE(f->ComboBox1->itemText(1), QString("002 COBRANÇA BANCÁRIA"));
            QCOMPARE(f->ComboBox1->placeholderText(), QString("Banco de Tipos"));
            QCOMPARE(f->ModoNovo(), QString("N"));
            QCOMPARE(f->ModoBaixa(), QString("N"));
            QCOMPARE(foco(f), static_cast<QWidget *>(f->Edit1));
            QVERIFY(!f->DBEdit1->isVisible());
            // An empty number moves on to "F8/&Retornar".
            carrega(f, "");
            QCOMPARE(foco(f), static_cast<QWidget *>(f->BitBtn3));
            // The type list gives its code to the type field.
            f->ComboBox1->setFocus();
            f->ComboBox1->setCurrentIndex(2);
            QTest::keyClick(f->ComboBox1, Qt::Key_Tab);
            QCOMPARE(f->Edit4->text(), QString("003"));
            QCOMPARE(foco(f), static_cast<QWidget *>(f->Edit4));
        });
        QVERIFY(textos().isEmpty());
    }

    // "Não" clears the number; "Sim" starts a new title: an unknown supplier
    // keeps the focus, a known one gives its name; F7 stores the title
    // (number trimmed, type typed as "007" stored 7, no due date) and its "D"
    // row, in one transaction.
    void novoTitulo()
    {
        naTela([](TFormCadDupX *f) {
            carrega(f, "NF-77"); // no answer: "Não"
            QVERIFY(f->Edit1->text().isEmpty());
            QCOMPARE(f->ModoNovo(), QString("N"));

            LojaPagar::responde(true);
            carrega(f, "  nf-77 ");
            QCOMPARE(f->ModoNovo(), QString("S"));
            QCOMPARE(foco(f), static_cast<QWidget *>(f->Edit2));
            LojaFinanceiro::digita(f->Edit2, "9");
            ui::queueClick("BitBtn1");
            QTest::keyClick(f->Edit2, Qt::Key_Return);
            QCOMPARE(foco(f), static_cast<QWidget *>(f->Edit2));
            LojaFinanceiro::digita(f->Edit2, "2");
            QTest::keyClick(f->Edit2, Qt::Key_Return);
            QCOMPARE(f->Edit3->text(), QString("CONFECÇÕES ALVORADA LTDA"));
            digitaData(f->MaskEdit1, "01/12/26");
            LojaFinanceiro::digita(f->Edit4, "007");
            LojaFinanceiro::digita(f->Edit5, "itau");
            LojaFinanceiro::digita(f->Edit6, "1.250,5"); // "." is the thousands separator
            QCOMPARE(f->Edit6->text(), QString("1.250,5"));
            LojaFinanceiro::digita(f->Edit7, "3,25");
            LojaFinanceiro::digita(f->Edit8, "boleto 3/5");
            tecla(f, Qt::Key_F7);
            QCOMPARE(f->ModoNovo(), QString("N"));
            QVERIFY(f->Edit1->text().isEmpty());
            QVERIFY(f->Edit8->text().isEmpty());
            QCOMPARE(foco(f), static_cast<QWidget *>(f->Edit1));
        });
        QCOMPARE(textos(), QStringList({"Duplicata nao Localizada, Cadastra?", "Duplicata nao Localizada, Cadastra?",
                                        "         Fornecedor não Cadastrado            "}));
        QCOMPARE(titulo(501), QStringList({"501|NF-77|2|CONFECÇÕES ALVORADA LTDA|2026-12-01|null|null|1250.5|3.25|7|"
                                           "ITAU|BOLETO 3/5|null|null|null"}));
        QCOMPARE(fichas("NF-77"), QStringList({"901|NF-77|2|2026-12-01|1250.5|D|null|3.25"}));
        // Found again by the number as typed.
        naTela([](TFormCadDupX *f) {
            carrega(f, "NF-77");
            QCOMPARE(f->IdMostrado(), 501);
            QCOMPARE(f->Edit6->text(), QString("1250,50"));
            QCOMPARE(f->Edit8->text(), QString("BOLETO 3/5"));
        });
    }

    // A title shown and changed writes no history; settling it needs a date
    // (a message and nothing written without one), then BAIXA and its "C"
    // row with the figures as shown, in one transaction.
    void alteraEBaixa()
    {
        loja.titulo(10, "A-10", 1, "SOL NASCENTE", "2026-11-10", "2026-12-10", 300);
        loja.ficha(10, "A-10", 1, "2026-11-10", 300, "D");
        naTela([&](TFormCadDupX *f) {
            carrega(f, "A-10");
            QCOMPARE(f->Edit3->text(), QString("SOL NASCENTE"));
            QCOMPARE(f->MaskEdit2->text(), QString("10/12/26"));
            LojaFinanceiro::digita(f->Edit6, "320");
            tecla(f, Qt::Key_F7);
            QCOMPARE(titulo(10).value(0).section('|', 7, 7), QString("320"));
            QCOMPARE(fichas("A-10").size(), 1);

            carrega(f, "A-10");
            tecla(f, Qt::Key_F6);
            QCOMPARE(f->ModoBaixa(), QString("S"));
            QCOMPARE(foco(f), static_cast<QWidget *>(f->MaskEdit3));
            const QStringList antes = loja.pagarq() + loja.pagfic();
            tecla(f, Qt::Key_F7);
            QCOMPARE(textos().last(), QString("|     Informe a data da baixa (dd/mm/aa)     |"));
            QCOMPARE(loja.pagarq() + loja.pagfic(), antes);
            QCOMPARE(f->ModoBaixa(), QString("S"));
            digitaData(f->MaskEdit3, "12/12/26");
            LojaFinanceiro::digita(f->Edit7, "4,5");
            tecla(f, Qt::Key_F7);
            QCOMPARE(f->ModoBaixa(), QString("N"));
        });
        QCOMPARE(titulo(10), QStringList({"10|A-10|1|SOL NASCENTE|2026-11-10|2026-12-10|2026-12-12|"
                                          "320|4.5|0|||null|null|null"}));
        QCOMPARE(fichas("A-10"), QStringList({"10|A-10|1|2026-11-10|300|D|null|null",
                                              "901|A-10|1|2026-12-12|320|C|2026-12-10|4.5"}));
    }

    // A title settles once: shown open and settled meanwhile by another
    // terminal, or shown settled already, F6 and F7 write nothing, say so,
    // and show the title as it now stands.
    void baixaUmaVez_data()
    {
        QTest::addColumn<bool>("outroTerminal"); // settled after it was shown (else shown settled)
        QTest::newRow("outro terminal baixou antes") << true;
        QTest::newRow("mostrado já baixado") << false;
    }
    void baixaUmaVez()
    {
        QFETCH(bool, outroTerminal);
        loja.titulo(15, "P-1", 1, "SOL NASCENTE", "2026-11-10", "2026-12-10", 300,
                    outroTerminal ? QString() : QString("2026-12-11"));
        loja.ficha(15, "P-1", 1, "2026-11-10", 300, "D");
        if (!outroTerminal)
            loja.ficha(16, "P-1", 1, "2026-12-11", 300, "C");
        naTela([&](TFormCadDupX *f) {
            carrega(f, "P-1");
            if (outroTerminal) {
                QVERIFY(loja.sql("update PAGARQ set BAIXA = '2026-12-11' where ID = 15"));
                loja.ficha(16, "P-1", 1, "2026-12-11", 300, "C");
            }
            const QString antes = loja.tudo();
            tecla(f, Qt::Key_F6);
            digitaData(f->MaskEdit3, "12/12/26");
            tecla(f, Qt::Key_F7);
            QCOMPARE(textos().value(textos().size() - 1), QString("|          Titulo ja Baixado             |"));
            QCOMPARE(loja.tudo(), antes);
            QCOMPARE(f->ModoBaixa(), QString("N"));
            QCOMPARE(f->IdMostrado(), 15);
            QCOMPARE(f->MaskEdit3->text(), QString("11/12/26"));
        });
        QCOMPARE(fichas("P-1"), QStringList({"15|P-1|1|2026-11-10|300|D|null|null",
                                             "16|P-1|1|2026-12-11|300|C|null|null"}));
    }

    // "F6/&Baixar" while a new title is typed keeps it new: F7 stores it
    // settled with its "D" and "C" rows.
    void novoJaBaixado()
    {
        naTela([](TFormCadDupX *f) {
            LojaPagar::responde(true);
            carrega(f, "AV-1");
            LojaFinanceiro::digita(f->Edit2, "1");
            QTest::keyClick(f->Edit2, Qt::Key_Return);
            digitaData(f->MaskEdit1, "13/12/26");
            digitaData(f->MaskEdit2, "13/12/26");
            LojaFinanceiro::digita(f->Edit6, "80");
            tecla(f, Qt::Key_F6);
            QCOMPARE(f->ModoNovo(), QString("S"));
            digitaData(f->MaskEdit3, "13/12/26");
            tecla(f, Qt::Key_F7);
        });
        QCOMPARE(titulo(501), QStringList({"501|AV-1|1|DISTRIBUIDORA SOL NASCENTE LTD|2026-12-13|2026-12-13|"
                                           "2026-12-13|80|null|null|||null|null|null"}));
        QCOMPARE(fichas("AV-1"), QStringList({"901|AV-1|1|2026-12-13|80|D|2026-12-13|null",
                                              "902|AV-1|1|2026-12-13|80|C|2026-12-13|null"}));
    }

    // F7 pressed while a typed number still has the focus looks it up first
    // and writes nothing; the title shown is not another one.
    void confirmaAntesDeBuscar()
    {
        loja.titulo(20, "B-20", 1, "SOL", "2026-11-10", "2026-12-10", 100);
        loja.titulo(21, "B-21", 2, "ALVORADA", "2026-11-11", "2026-12-11", 200);
        naTela([&](TFormCadDupX *f) {
            carrega(f, "B-20");
            LojaFinanceiro::digita(f->Edit6, "150");
            f->Edit1->setFocus();
            LojaFinanceiro::digita(f->Edit1, "B-21");
            const QStringList antes = loja.pagarq();
            tecla(f, Qt::Key_F7);
            QCOMPARE(loja.pagarq(), antes);
            QCOMPARE(f->IdMostrado(), 21);
            QCOMPARE(f->Edit6->text(), QString("200,00"));
        });
    }

    // "Limpar Baixa" clears the settlement date of the title shown (no
    // history); F7 afterwards keeps it open.
    void limpaBaixa()
    {
        loja.titulo(30, "C-30", 1, "SOL", "2026-11-10", "2026-12-10", 100, "2026-12-11");
        naTela([&](TFormCadDupX *f) {
            carrega(f, "C-30");
            QCOMPARE(f->MaskEdit3->text(), QString("11/12/26"));
            f->BitBtn5->click();
            QVERIFY(f->DBEdit1->isVisible());
            QCOMPARE(foco(f), static_cast<QWidget *>(f->DBEdit1));
            QTest::keyClick(f->DBEdit1, Qt::Key_Space);
            QTest::keyClick(f->DBEdit1, Qt::Key_Return);
            QCOMPARE(foco(f), static_cast<QWidget *>(f->Edit6));
            QVERIFY(!f->DBEdit1->isVisible());
            QCOMPARE(loja.valor("select BAIXA from PAGARQ where ID = 30").isNull(), true);
            tecla(f, Qt::Key_F7);
        });
        QCOMPARE(loja.valor("select BAIXA from PAGARQ where ID = 30").isNull(), true);
        QCOMPARE(loja.valor("select count(*) from PAGFIC").toInt(), 0);
    }

    // "Limpar Baixa" with a date that does not exist: the message naming the
    // field, the date kept as typed and the focus on it, nothing written.
    void limpaBaixaDataInvalida()
    {
        loja.titulo(31, "C-31", 1, "SOL", "2026-11-10", "2026-12-10", 100, "2026-12-11");
        const QString antes = loja.tudo();
        naTela([&](TFormCadDupX *f) {
            carrega(f, "C-31");
            f->BitBtn5->click();
            digitaData(f->DBEdit1, "30/02/26");
            QTest::keyClick(f->DBEdit1, Qt::Key_Return);
            QCOMPARE(f->DBEdit1->displayText(), QString("30/02/26"));
            QVERIFY(f->DBEdit1->isVisible());
            QCOMPARE(foco(f), static_cast<QWidget *>(f->DBEdit1));
        });
        QCOMPARE(textos(), QStringList{"Baixa: '30/02/26' não é uma data válida"});
        QCOMPARE(loja.tudo(), antes);
    }

    // "Limpar Baixa" undoes the payment: its "C" row goes with the date, so
    // a settlement made afterwards leaves one "C" row, its own; a date
    // corrected instead is the payment's, and its row takes it. Another
    // title's rows of the same number, and rows of another date, stay.
    void limpaBaixaENovaBaixa_data()
    {
        QTest::addColumn<QString>("digitada"); // in "Limpar Baixa"'s field ("" clears)
        QTest::addColumn<QStringList>("fichas"); // the title's "C" rows afterwards: DATA
        QTest::newRow("limpa e baixa de novo") << "" << QStringList{"2026-12-12"};
        QTest::newRow("corrige a data") << "09/12/26" << QStringList{"2026-12-09"};
    }
    void limpaBaixaENovaBaixa()
    {
        QFETCH(QString, digitada);
        QFETCH(QStringList, fichas);
        loja.titulo(32, "C-32", 1, "SOL", "2026-11-10", "2026-12-10", 100, "2026-12-11");
        loja.ficha(32, "C-32", 1, "2026-11-10", 100, "D");
        loja.ficha(33, "C-32", 1, "2026-12-11", 100, "C");
        loja.ficha(34, "C-32", 1, "2026-11-30", 100, "C"); // another date: not this payment's
        loja.ficha(35, "C-32", 2, "2026-12-11", 100, "C"); // another supplier's title
        naTela([&](TFormCadDupX *f) {
            carrega(f, "C-32");
            f->BitBtn5->click();
            if (digitada.isEmpty())
                QTest::keyClick(f->DBEdit1, Qt::Key_Space);
            else
                digitaData(f->DBEdit1, digitada);
            QTest::keyClick(f->DBEdit1, Qt::Key_Return);
            QVERIFY(!f->DBEdit1->isVisible());
            if (digitada.isEmpty()) {
                tecla(f, Qt::Key_F6);
                digitaData(f->MaskEdit3, "12/12/26");
                tecla(f, Qt::Key_F7);
            }
        });
        QVERIFY(textos().isEmpty());
        QCOMPARE(loja.tabela("select DATA from PAGFIC where CODIGO = 1 and DC = 'C' and ID <> 34 order by DATA",
                             {"DATA"}),
                 fichas);
        QCOMPARE(loja.tabela("select ID from PAGFIC where ID in (32, 34, 35) order by ID", {"ID"}),
                 (QStringList{"32", "34", "35"}));
        QCOMPARE(loja.tabela("select BAIXA from PAGARQ where ID = 32", {"BAIXA"}), QStringList{fichas.first()});
    }

    // Another terminal changed the title after this screen read it: "Limpar
    // Baixa" and "&Excluir" write nothing, say so, and show the title as it
    // now stands; done again on what is shown, they go through.
    void limpaOuExcluiSobreOutroTerminal_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::newRow("limpar baixa") << "limpa";
        QTest::newRow("excluir") << "exclui";
    }
    void limpaOuExcluiSobreOutroTerminal()
    {
        QFETCH(QString, acao);
        loja.titulo(72, "P-7013", 1, "SOL", "2026-11-10", "2026-12-10", 100, "2026-12-11");
        loja.ficha(72, "P-7013", 1, "2026-12-11", 100, "C");
        const auto age = [&](TFormCadDupX *f) {
            ativa(f); // back from a box
            if (acao == "limpa") {
                f->BitBtn5->click();
                QTest::keyClick(f->DBEdit1, Qt::Key_Space);
                QTest::keyClick(f->DBEdit1, Qt::Key_Return);
            } else {
                LojaPagar::assinatura("MASTER");
                LojaPagar::responde(true);
                f->BitBtn4->click();
            }
        };
        naTela([&](TFormCadDupX *f) {
            carrega(f, "P-7013");
            QVERIFY(loja.outroTerminal().ExecuteDirect("update PAGARQ set OBS = 'PAGO NO BANCO' where ID = 72"));
            const QString depois = loja.tudo();
            age(f);
            QCOMPARE(loja.tudo(), depois);
            QCOMPARE(f->IdMostrado(), 72);
            QCOMPARE(f->Edit8->text(), QString("PAGO NO BANCO"));
            QVERIFY(!f->DBEdit1->isVisible());
            age(f);
        });
        QCOMPARE(textos().count("Título alterado em outro terminal: confira e repita"), 1);
        QCOMPARE(loja.valor("select count(*) from PAGFIC").toInt(), 0);
        QCOMPARE(loja.tabela("select BAIXA from PAGARQ where ID = 72", {"BAIXA"}),
                 acao == "limpa" ? QStringList{"null"} : QStringList());
    }

    // "&Excluir": refused without a supervisor, nothing deleted; with one,
    // the title and its history in one transaction (a row of its number
    // without a supplier code kept: it may be another supplier's), the other
    // title of that number and its rows kept; with no title shown nothing is
    // deleted.
    void exclui()
    {
        loja.titulo(40, "D-40", 1, "SOL", "2026-11-10", "2026-12-10", 100);
        loja.ficha(40, "D-40", 1, "2026-11-10", 100, "D");
        loja.ficha(41, "D-40", 0, "2026-11-10", 100, "D");
        loja.ficha(42, "D-40", 1, "2026-11-20", 100, "C");
        loja.titulo(45, "D-45", 2, "ALVORADA", "2026-11-10", "2026-12-10", 70);
        loja.ficha(45, "D-45", 2, "2026-11-10", 70, "D");
        const QStringList antes = loja.pagarq() + loja.pagfic();
        naTela([&](TFormCadDupX *f) {
            carrega(f, "D-40");
            LojaPagar::assinatura("-");
            f->BitBtn4->click();
            QCOMPARE(loja.pagarq() + loja.pagfic(), antes);
            QVERIFY(f->Edit1->text().isEmpty());
            QCOMPARE(foco(f), static_cast<QWidget *>(f->Edit1));
            // Nothing shown: nothing to delete, no question.
            f->BitBtn4->click();
            QCOMPARE(loja.pagarq() + loja.pagfic(), antes);

            // The question opens on "Não": Enter as it shows deletes nothing.
            carrega(f, "D-40");
            LojaPagar::assinatura("MASTER");
            QString focoNaPergunta;
            ui::queueHandler([&focoNaPergunta](QDialog *d) {
                QApplication::setActiveWindow(d);
                QWidget *w = d->focusWidget();
                QVERIFY(w);
                focoNaPergunta = w->objectName();
                QTest::keyClick(w, Qt::Key_Return);
            });
            f->BitBtn4->click();
            QCOMPARE(focoNaPergunta, QString("BitBtn2"));
            QCOMPARE(loja.pagarq() + loja.pagfic(), antes);

            carrega(f, "D-40");
            LojaPagar::assinatura("MASTER");
            LojaPagar::responde(true);
            f->BitBtn4->click();
        });
        QCOMPARE(textos(), QStringList({"     Usuario não autorizado      ", "Deseja Excluir Este Titulo ?",
                                        "Deseja Excluir Este Titulo ?"}));
        QCOMPARE(loja.tabela("select ID from PAGARQ order by ID", {"ID"}), QStringList({"45"}));
        QCOMPARE(loja.tabela("select ID from PAGFIC order by ID", {"ID"}), QStringList({"41", "45"}));
    }

    // Deleting a title takes its own history rows only: those of its number
    // and supplier. Rows of its number without a supplier code stay (an
    // older goods receipt's, of any supplier's title), and a title stored
    // without a supplier takes none. Another supplier's title of the same
    // number keeps every row of its history, and so does another title of
    // the same number and supplier (the rows could be its own).
    void excluiSoOHistoricoDoTitulo_data()
    {
        QTest::addColumn<int>("outroFornecedor"); // the other title of number NF-9 (-1: none; 0: no supplier)
        QTest::addColumn<bool>("tituloSemFornecedor"); // the title deleted has no supplier
        QTest::addColumn<QStringList>("ficam");        // the PAGFIC IDs left
        // Rows 92 and 94 are supplier 2's: no business of title 80's in any
        // case; row 93, without a supplier, could be anybody's.
        QTest::newRow("único título do número") << -1 << false << QStringList{"92", "93", "94", "95"};
        QTest::newRow("outro fornecedor, mesmo número") << 2 << false << QStringList{"92", "93", "94", "95"};
        QTest::newRow("outro título sem fornecedor") << 0 << false << QStringList{"92", "93", "94", "95"};
        QTest::newRow("mesmo fornecedor, mesmo número") << 1 << false
                                                        << QStringList{"90", "91", "92", "93", "94", "95"};
        QTest::newRow("sem fornecedor, único do número") << -1 << true
                                                         << QStringList{"90", "91", "92", "93", "94", "95"};
        QTest::newRow("sem fornecedor, outro fornecedor") << 2 << true
                                                          << QStringList{"90", "91", "92", "93", "94", "95"};
    }
    void excluiSoOHistoricoDoTitulo()
    {
        QFETCH(int, outroFornecedor);
        QFETCH(bool, tituloSemFornecedor);
        QFETCH(QStringList, ficam);
        loja.titulo(80, "NF-9", 1, "SOL", "2026-11-10", "2026-12-10", 100);
        if (tituloSemFornecedor)
            QVERIFY(loja.sql("update PAGARQ set CODIGO = null where ID = 80"));
        if (outroFornecedor >= 0) {
            loja.titulo(81, "NF-9", outroFornecedor, "OUTRO", "2026-11-12", "2026-12-12", 70);
            if (outroFornecedor == 0)
                QVERIFY(loja.sql("update PAGARQ set CODIGO = null where ID = 81"));
        }
        loja.ficha(90, "NF-9", 1, "2026-11-10", 100, "D");
        loja.ficha(91, "NF-9", 1, "2026-11-20", 100, "C");
        loja.ficha(92, "NF-9", 2, "2026-11-12", 70, "D");
        loja.ficha(93, "NF-9", 0, "2026-11-12", 70, "D"); // no supplier, as an older goods receipt left it
        loja.ficha(94, "NF-9", 2, "2026-11-25", 70, "C");
        loja.ficha(95, "NF-10", 1, "2026-11-10", 30, "D");
        TituloPagar mostrado;
        bool achou = false;
        QVERIFY(LeTituloPagarPorId(loja.c(), 80, &mostrado, &achou, nullptr) && achou);
        const ResultadoPagar r = ExcluiTituloPagar(loja.c(), mostrado);
        QVERIFY2(r.resultado == ConfirmacaoPagar::Excluido, qPrintable(r.erro));
        QCOMPARE(loja.tabela("select ID from PAGARQ order by ID", {"ID"}),
                 outroFornecedor >= 0 ? QStringList{"81"} : QStringList());
        QCOMPARE(loja.tabela("select ID from PAGFIC order by ID", {"ID"}), ficam);
    }

    // A title of the goods receipt (its PAGARQ and PAGFIC rows as the receipt
    // writes them) found by its number and settled.
    void tituloDaEntrada()
    {
        QVERIFY(loja.sql("update PRODUTOS set FORNECEDOR = 2 where CODIGO = (select min(CODIGO) from PRODUTOS)"));
        const QString produto = loja.valor("select min(CODIGO) from PRODUTOS").toString();
        EntradaNota e(loja.logon->Conecta);
        QString erro;
        QCOMPARE(e.AdicionaLinha(produto, "10", "5", "9", &erro), EntradaNota::Resultado::Feito);
        QCOMPARE(e.AdicionaParcela("NF881/1", "10/01/27", "50", &erro), EntradaNota::Resultado::Feito);
        CabecalhoEntrada cab;
        cab.notaFiscal = "881";
        cab.data = "13/12/26";
        cab.fornecedor = "2";
        QCOMPARE(e.Processa(cab, &erro), EntradaNota::Resultado::Feito);
        const int id = loja.valor("select ID from PAGARQ where DUPLICATA = 'NF881/1'").toInt();
        naTela([](TFormCadDupX *f) {
            carrega(f, "NF881/1");
            QCOMPARE(f->Edit2->text(), QString("2"));
            QCOMPARE(f->Edit6->text(), QString("50,00"));
            tecla(f, Qt::Key_F6);
            digitaData(f->MaskEdit3, "14/01/27");
            tecla(f, Qt::Key_F7);
        });
        QCOMPARE(titulo(id).value(0).section('|', 1, 9),
                 QString("NF881/1|2|CONFECÇÕES ALVORADA LTDA|2026-12-13|2027-01-10|2027-01-14|50|0|0"));
        QCOMPARE(loja.tabela("select DUPLICATA, CODIGO, DATA, VALOR, DC from PAGFIC order by ID",
                             {"DUPLICATA", "CODIGO", "DATA", "VALOR", "DC"}),
                 QStringList({"NF881/1|2|2026-12-13|50|D", "NF881/1|2|2027-01-14|50|C"}));
    }

    // "F9/": the picker filters, the chosen row comes back shown.
    void busca()
    {
        loja.titulo(50, "E-50", 1, "SOL", "2026-11-10", "2026-12-10", 10);
        loja.titulo(51, "E-51", 2, "ALVORADA", "2026-11-11", "2026-12-11", 20);
        TituloPagarEscolhido escolha;
        naTela([&](TFormCadDupX *f) {
            ui::queueHandler([&](QDialog *d) {
                auto *b = qobject_cast<TFormBusDupX *>(d);
                QVERIFY(b);
                QApplication::setActiveWindow(b);
                b->RadioButton2->setChecked(true);
                b->Edit1->setText("2");
                b->BitBtn1->click();
                QCOMPARE(b->DBGrid1->rowCount(), 1);
                QCOMPARE(b->DBGrid1->item(0, 0)->text(), QString("E-51"));
                QTest::keyClick(b->DBGrid1, Qt::Key_Return);
                escolha = b->Escolha();
            });
            tecla(f, Qt::Key_F9);
            QCOMPARE(f->IdMostrado(), 51);
            QCOMPARE(f->Edit3->text(), QString("ALVORADA"));
        });
        QCOMPARE(escolha.duplicata, QString("E-51"));
        QCOMPARE(escolha.id, 51);
    }

    // Bad input, on a title shown, a new one and a settlement: the message
    // naming the field, nothing written, the fields kept. A value below 0,01
    // owes or pays nothing, and a discount (negative interest) past the value
    // would pay a negative amount.
    void entradaRecusada_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        const QString naoValor = "%1: '%2' não é um valor de ponto flutuante válido";
        const QString minimo = "Valor: informe um valor de 0,01 ou mais";
        QTest::newRow("valor com letras") << "Edit6" << "12a" << naoValor.arg("Valor", "12a");
        QTest::newRow("valor com milhar mal agrupado") << "Edit6" << "=12.34,50" << naoValor.arg("Valor", "12.34,50");
        QTest::newRow("valor só o sinal") << "Edit6" << "-" << naoValor.arg("Valor", "-");
        QTest::newRow("valor com 40.000 algarismos") << "Edit6" << "=" + QString(40000, '9')
                                                     << naoValor.arg("Valor", QString(20, '9') + "...");
        QTest::newRow("valor acima do maior") << "Edit6" << "=10.000.000"
                                              << "Valor: '10.000.000' passa do maior valor aceito (9.999.999,99)";
        QTest::newRow("valor com ponto decimal") << "Edit6" << "12.5" << naoValor.arg("Valor", "12.5");
        QTest::newRow("valor com expoente") << "Edit6" << "=1e5" << naoValor.arg("Valor", "1e5");
        QTest::newRow("valor negativo") << "Edit6" << "-50" << minimo;
        QTest::newRow("valor zero") << "Edit6" << "0,00" << minimo;
        QTest::newRow("valor de meio centavo") << "Edit6" << "0,005"
                                               << "Valor: '0,005' passa das casas decimais aceitas (2)";
        QTest::newRow("juros com letras") << "Edit7" << "x" << naoValor.arg("Juros", "x");
        QTest::newRow("juros só o sinal") << "Edit7" << "-" << naoValor.arg("Juros", "-");
        QTest::newRow("juros acima do maior") << "Edit7" << "=-10.000.000"
                                              << "Juros: '-10.000.000' passa do maior valor aceito (9.999.999,99)";
        QTest::newRow("juros de meio centavo") << "Edit7" << "0,125"
                                               << "Juros: '0,125' passa das casas decimais aceitas (2)";
        QTest::newRow("juros com 40.000 algarismos") << "Edit7" << "=" + QString(40000, '9')
                                                     << naoValor.arg("Juros", QString(20, '9') + "...");
        QTest::newRow("desconto maior que o valor") << "Edit7" << "-300"
                                                    << "Juros: o desconto não pode passar do valor pago";
        QTest::newRow("desconto um centavo maior") << "Edit7" << "-10,01"
                                                   << "Juros: o desconto não pode passar do valor pago";
        QTest::newRow("tipo com letras") << "Edit4" << "ab" << "Tipo: 'ab' não é um número válido";
        QTest::newRow("data que não existe") << "MaskEdit2" << "31/02/25"
                                             << "Vencimento: '31/02/25' não é uma data válida";
        QTest::newRow("baixa que não existe") << "MaskEdit3" << "30/02/26"
                                              << "Baixa: '30/02/26' não é uma data válida";
    }
    void entradaRecusada()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        loja.titulo(60, "F-60", 1, "SOL", "2026-11-10", "2026-12-10", 10);
        const QString antes = loja.tudo();
        enum Modo { Mostrado, Novo, Baixa };
        naTela([&](TFormCadDupX *f) {
            // The title shown, then settled, then a new one (which keeps the
            // screen in the new-title mode).
            for (Modo modo : {Mostrado, Baixa, Novo}) {
                const bool novo = modo == Novo;
                if (novo) {
                    LojaPagar::responde(true);
                    carrega(f, "F-61");
                    LojaFinanceiro::digita(f->Edit2, "1");
                    QTest::keyClick(f->Edit2, Qt::Key_Return);
                } else {
                    carrega(f, "F-60");
                }
                if (modo == Baixa) {
                    tecla(f, Qt::Key_F6);
                    digitaData(f->MaskEdit3, "12/12/26");
                }
                auto *e = f->findChild<QLineEdit *>(campo);
                // "=" sets the text as pasted.
                if (texto.startsWith('='))
                    e->setText(texto.mid(1));
                else if (campo.startsWith("Mask"))
                    digitaData(e, texto);
                else
                    LojaFinanceiro::digita(e, texto);
                const QString digitado = e->text();
                tecla(f, Qt::Key_F7);
                QCOMPARE(textos().value(textos().size() - 1), mensagem);
                QCOMPARE(e->text(), digitado);
                QCOMPARE(f->ModoNovo(), novo ? QString("S") : QString("N"));
                QCOMPARE(f->ModoBaixa(), modo == Baixa ? QString("S") : QString("N"));
                QCOMPARE(loja.tudo(), antes);
            }
        });
    }

    // The amounts as a clerk types them, stored as read in the title and
    // its "C" row: a "." only ever the thousands separator (what is refused
    // is in entradaRecusada); a discount as large as the value is taken (a
    // payment of 0,00).
    void centavos_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("juros");
        QTest::addColumn<QString>("gravados"); // VALOR|JUROS of the title and of its "C" row
        QTest::newRow("mil") << "1.000" << "0" << "1000|0";
        QTest::newRow("mil e centavos, desconto") << "1.000,50" << "-0,50" << "1000.5|-0.5";
        QTest::newRow("o maior, como impresso") << "9.999.999,99" << "2.000" << "9999999.99|2000";
        QTest::newRow("vírgula") << "1,5" << "0,01" << "1.5|0.01";
        QTest::newRow("desconto do valor todo") << "99,99" << "-99,99" << "99.99|-99.99";
    }
    void centavos()
    {
        QFETCH(QString, valor);
        QFETCH(QString, juros);
        QFETCH(QString, gravados);
        loja.titulo(65, "F-65", 1, "SOL", "2026-11-10", "2026-12-10", 10);
        naTela([&](TFormCadDupX *f) {
            carrega(f, "F-65");
            tecla(f, Qt::Key_F6);
            digitaData(f->MaskEdit3, "12/12/26");
            LojaFinanceiro::digita(f->Edit6, valor);
            LojaFinanceiro::digita(f->Edit7, juros);
            tecla(f, Qt::Key_F7);
        });
        QVERIFY2(textos().isEmpty(), qPrintable(textos().join('\n')));
        QCOMPARE(loja.tabela("select VALOR, JUROS from PAGARQ where ID = 65 and BAIXA is not null", {"VALOR", "JUROS"}),
                 QStringList{gravados});
        QCOMPARE(loja.tabela("select VALOR, JUROS from PAGFIC where DUPLICATA = 'F-65' and DC = 'C'",
                             {"VALOR", "JUROS"}),
                 QStringList{gravados});
    }

    // Another terminal changed the title after this screen read it: a
    // settlement or a change typed over it writes nothing, says so, and
    // shows the title as it now stands, so what is confirmed next was seen.
    void alteradoEmOutroTerminal_data()
    {
        QTest::addColumn<bool>("baixa");
        QTest::addColumn<QString>("mudanca"); // what the other terminal set
        QTest::addColumn<QString>("campo");   // the field showing it
        QTest::addColumn<QString>("mostra");
        QTest::newRow("valor, na baixa") << true << "VALOR = 90" << "Edit6" << "90,00";
        QTest::newRow("vencimento, na baixa") << true << "VENCIMENTO = '2026-12-20'" << "MaskEdit2" << "20/12/26";
        QTest::newRow("juros, na baixa") << true << "JUROS = 2" << "Edit7" << "2,00";
        QTest::newRow("observação, na alteração") << false << "OBS = 'PAGAR NO BANCO'" << "Edit8"
                                                  << "PAGAR NO BANCO";
        QTest::newRow("fornecedor, na alteração") << false << "CODIGO = 2" << "Edit2" << "2";
    }
    void alteradoEmOutroTerminal()
    {
        QFETCH(bool, baixa);
        QFETCH(QString, mudanca);
        QFETCH(QString, campo);
        QFETCH(QString, mostra);
        loja.titulo(70, "P-7011", 1, "SOL", "2026-11-10", "2026-12-10", 100);
        loja.ficha(70, "P-7011", 1, "2026-11-10", 100, "D");
        QString depois;
        naTela([&](TFormCadDupX *f) {
            carrega(f, "P-7011");
            QCOMPARE(f->Edit6->text(), QString("100,00"));
            QVERIFY(loja.outroTerminal().ExecuteDirect("update PAGARQ set " + mudanca + " where ID = 70"));
            depois = loja.tudo();
            if (baixa) {
                tecla(f, Qt::Key_F6);
                digitaData(f->MaskEdit3, "12/12/26");
            } else {
                LojaFinanceiro::digita(f->Edit5, "itau");
            }
            tecla(f, Qt::Key_F7);
            QCOMPARE(loja.tudo(), depois);
            QCOMPARE(f->IdMostrado(), 70);
            QCOMPARE(f->ModoBaixa(), QString("N"));
            QCOMPARE(f->findChild<QLineEdit *>(campo)->text(), mostra);
            QVERIFY(f->MaskEdit3->text().remove('/').trimmed().isEmpty());
            // Seen now: confirmed again, it is written.
            if (baixa) {
                tecla(f, Qt::Key_F6);
                digitaData(f->MaskEdit3, "12/12/26");
            }
            tecla(f, Qt::Key_F7);
        });
        QCOMPARE(textos(), QStringList{"Título alterado em outro terminal: confira e repita"});
        QCOMPARE(loja.tabela("select BAIXA from PAGARQ where ID = 70", {"BAIXA"}),
                 QStringList{baixa ? "2026-12-12" : "null"});
        QCOMPARE(loja.valor("select count(*) from PAGFIC where DC = 'C'").toInt(), baixa ? 1 : 0);
    }

    // Another terminal holds the title in a write it has not committed: the
    // settlement waits a few seconds, not for as long as the other holds it,
    // then says so with nothing written.
    void presoEmOutroTerminal()
    {
        loja.titulo(71, "P-7012", 1, "SOL", "2026-11-10", "2026-12-10", 100);
        const QString antes = loja.tudo();
        db::Connection &outro = loja.outroTerminal();
        qint64 esperou = 0;
        naTela([&](TFormCadDupX *f) {
            carrega(f, "P-7012");
            QVERIFY(outro.StartTransaction());
            QVERIFY(outro.ExecuteDirect("update PAGARQ set VALOR = 90 where ID = 71"));
            tecla(f, Qt::Key_F6);
            digitaData(f->MaskEdit3, "12/12/26");
            QElapsedTimer relogio;
            relogio.start();
            tecla(f, Qt::Key_F7);
            esperou = relogio.elapsed();
            QVERIFY(outro.Rollback());
            QCOMPARE(f->ModoBaixa(), QString("N"));
            QCOMPARE(f->Edit6->text(), QString("100,00"));
        });
        QCOMPARE(textos(), QStringList{"Título em uso em outro terminal: confira e repita"});
        QCOMPARE(loja.tudo(), antes);
        // It waited, and gave up while the other still held the row (which
        // lets go only after F7 returns).
        QVERIFY2(esperou >= 2500, qPrintable(QString::number(esperou)));
    }

    // A character outside the shop's set that got into a field by the
    // program (not typed: the field refuses those itself) is named by the
    // rule, never the engine's English.
    void recusaDoBancoEmPortugues()
    {
        loja.titulo(62, "F-62", 1, "SOL", "2026-11-10", "2026-12-10", 10);
        const QString antes = loja.tudo();
        naTela([&](TFormCadDupX *f) {
            carrega(f, "F-62");
            f->Edit8->setText(QString::fromUtf8("PAGO \xF0\x9F\x98\x80"));
            tecla(f, Qt::Key_F7);
            QCOMPARE(f->Edit1->text(), QString("F-62"));
        });
        // The rule names the field before the database is asked.
        QCOMPARE(textos(), QStringList{quantia::MsgCaractereRecusado(kCampoObsPagar, QString::fromUtf8("\xF0\x9F\x98\x80"))});
        QCOMPARE(loja.tudo(), antes);
    }

    // An emoji or a character of another alphabet typed, pasted or composed
    // into a field is refused at the field, which keeps its text, with a box
    // naming the field and the character; the shop's own accented letters
    // and symbols are taken.
    void caractereForaDaLoja_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceito");
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("emoji digitado") << "tecla" << emoji << false;
        QTest::newRow("emoji colado") << "cola" << "PAGO " + emoji + " OK" << false;
        QTest::newRow("emoji colado com Shift+Insert") << "insert" << emoji << false;
        QTest::newRow("emoji composto") << "composto" << emoji << false;
        QTest::newRow("outro alfabeto colado") << "cola" << QString::fromUtf8("ОПЛАТА") << false;
        QTest::newRow("letras da loja coladas") << "cola" << QString::fromUtf8("AÇÃO – 1/2 € ÑO") << true;
        QTest::newRow("letra da loja digitada") << "tecla" << QString::fromUtf8("Ç") << true;
    }
    void caractereForaDaLoja()
    {
        QFETCH(QString, como);
        QFETCH(QString, texto);
        QFETCH(bool, aceito);
        loja.titulo(63, "F-63", 1, "SOL", "2026-11-10", "2026-12-10", 10, QString(), 0, 0, "BOLETO");
        naTela([&](TFormCadDupX *f) {
            carrega(f, "F-63");
            QCOMPARE(f->Edit8->text(), QString("BOLETO"));
            f->Edit8->setFocus();
            f->Edit8->end(false);
            ativa(f);
            if (como == "tecla") {
                QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, texto);
                QApplication::sendEvent(f->Edit8, &k);
            } else if (como == "composto") {
                QInputMethodEvent e;
                e.setCommitString(texto);
                QApplication::sendEvent(f->Edit8, &e);
            } else {
                QApplication::clipboard()->setText(texto);
                if (como == "insert")
                    QTest::keyClick(f->Edit8, Qt::Key_Insert, Qt::ShiftModifier);
                else
                    QTest::keyClick(f->Edit8, Qt::Key_V, Qt::ControlModifier);
            }
            QCOMPARE(f->Edit8->text(), aceito ? "BOLETO" + texto.toUpper() : QString("BOLETO"));
        });
        const QString fora = texto.contains(QChar(0x41F)) ? QString(QChar(0x41E)) : QString::fromUtf8("\xF0\x9F\x98\x80");
        QCOMPARE(textos(), aceito ? QStringList()
                                  : QStringList{"Observações/outras informações: '" + fora
                                                + "' não é um caractere aceito (um emoji ou um símbolo fora do "
                                                  "alfabeto da loja)"});
    }

    // A supplier code nobody has is refused at confirmation too.
    void fornecedorDesconhecido()
    {
        const QString antes = loja.tudo();
        naTela([&](TFormCadDupX *f) {
            LojaPagar::responde(true);
            carrega(f, "G-70");
            f->Edit2->setText("77"); // typed without leaving the field
            f->Edit6->setFocus();
            tecla(f, Qt::Key_F7);
        });
        QCOMPARE(textos().last(), QString("         Fornecedor não Cadastrado            "));
        QCOMPARE(loja.tudo(), antes);
    }

    // The history insert failing takes the new title with it: the
    // database's text is shown and the fields stay.
    void falhaNoHistorico()
    {
        QVERIFY(loja.sql("create exception SEM_FICHA 'ficha recusada'"));
        QVERIFY(loja.sql("create trigger PAGFIC_RECUSA for PAGFIC before insert as begin exception SEM_FICHA; end"));
        naTela([&](TFormCadDupX *f) {
            LojaPagar::responde(true);
            carrega(f, "H-80");
            LojaFinanceiro::digita(f->Edit2, "1");
            QTest::keyClick(f->Edit2, Qt::Key_Return);
            LojaFinanceiro::digita(f->Edit6, "99");
            tecla(f, Qt::Key_F7);
            QCOMPARE(f->Edit1->text(), QString("H-80"));
            QCOMPARE(f->ModoNovo(), QString("S"));
        });
        QVERIFY2(textos().last().contains("ficha recusada"), qPrintable(textos().last()));
        QVERIFY(loja.pagarq().isEmpty());
        QVERIFY(loja.pagfic().isEmpty());
    }
};

MARVETTA_REGISTER_TEST(TestCadDupX)
#include "tst_caddupx.moc"
