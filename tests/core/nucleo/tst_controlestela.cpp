// The controls of the screens built in code: the money and date texts of
// their fields and grids, whatever the locale; the two date masks; the two
// kinds of button and where Enter goes with each; a grid filled from a
// dataset; Enter walking a list of fields.
#include "core/nucleo/ControlesTela.h"
#include "platform/db/MemTable.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(controles::Data)

namespace {

// A window with a field and one button under it, as the screens lay them.
struct Janela {
    QDialog d;
    QLineEdit *campo = controles::Campo(&d, QStringLiteral("Edit1"));
    QPushButton *botao = nullptr;
    int cliques = 0;

    explicit Janela(QPushButton *(*faz)(QDialog *))
    {
        auto *l = new QVBoxLayout(&d);
        l->addWidget(campo);
        botao = faz(&d);
        l->addWidget(botao);
        QObject::connect(botao, &QPushButton::clicked, &d, [this] { ++cliques; });
    }
    bool mostra()
    {
        d.show();
        d.activateWindow();
        return QTest::qWaitForWindowActive(&d);
    }
};

// Titles and money of a few payable titles; one without a value, one without
// a due date.
void enche(db::MemTable &t, int linhas)
{
    t.addField(QStringLiteral("DUPLICATA"), QMetaType::QString);
    t.addField(QStringLiteral("VENCIMENTO"), QMetaType::QDate);
    t.addField(QStringLiteral("VALOR"), QMetaType::Double);
    t.Open();
    const QVariant valores[] = {1234.5, QVariant(), 0.0};
    const QVariant datas[] = {QDate(2025, 3, 9), QDate(2026, 12, 31), QVariant()};
    for (int i = 0; i < linhas; ++i) {
        t.Append();
        t.FieldByName(QStringLiteral("DUPLICATA")).setValue(QStringLiteral("NF %1").arg(i + 1));
        t.FieldByName(QStringLiteral("VENCIMENTO")).setValue(datas[i % 3]);
        t.FieldByName(QStringLiteral("VALOR")).setValue(valores[i % 3]);
        t.Post();
    }
}

} // namespace

class TestControlesTela : public QObject {
    Q_OBJECT

private slots:
    // Money as the fields and grids show it: two places after a comma, no
    // thousands separator, nothing added or cut, in any locale.
    void dinheiro_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << 0.0 << "0,00";
        QTest::newRow("one place") << 12.5 << "12,50";
        QTest::newRow("rounded to cents") << 1234567.891 << "1234567,89";
        QTest::newRow("negative") << -3.1 << "-3,10";
        QTest::newRow("wider than the column") << 123456789012.5 << "123456789012,50";
    }
    void dinheiro()
    {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(controles::Dinheiro(valor), texto);
        QCOMPARE(controles::TextoDinheiro(valor), texto);
    }

    // A column's empty value shows nothing; a zero is a value.
    void colunaVazia()
    {
        QCOMPARE(controles::TextoDinheiro(QVariant()), QString());
        QCOMPARE(controles::TextoDinheiro(QVariant(0.0)), QString("0,00"));
        QCOMPARE(controles::TextoDia(QVariant()), QString());
        QCOMPARE(controles::TextoDia(QDate(2025, 3, 9)), QString("09/03/25"));
        QCOMPARE(controles::TextoDia(QDateTime(QDate(2025, 3, 9), QTime(23, 30))), QString("09/03/25"));
    }

    // What each date field shows and what TextoData reads from it.
    void data_data()
    {
        QTest::addColumn<controles::Data>("tipo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("lido");
        QTest::newRow("free, empty") << controles::Data::Livre << "" << "  /  /  " << "";
        QTest::newRow("free, whole") << controles::Data::Livre << "090325" << "09/03/25" << "09/03/25";
        QTest::newRow("free, day only") << controles::Data::Livre << "09" << "09/  /  " << "09/  /";
        QTest::newRow("free, letters refused") << controles::Data::Livre << "ab0903" << "09/03/  " << "09/03/";
        QTest::newRow("complete, empty") << controles::Data::Completa << "" << "__/__/__" << "__/__/__";
        QTest::newRow("complete, whole") << controles::Data::Completa << "311226" << "31/12/26" << "31/12/26";
    }
    void data()
    {
        QFETCH(controles::Data, tipo);
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        QFETCH(QString, lido);
        QDialog d;
        QLineEdit *e = controles::CampoData(&d, QStringLiteral("MaskEdit1"), tipo);
        QCOMPARE(e->objectName(), QString("MaskEdit1"));
        e->setFocus();
        e->home(false);
        QTest::keyClicks(e, digitado);
        QCOMPARE(e->displayText(), mostrado);
        QCOMPARE(controles::TextoData(e), lido);
        // Only a whole date is one the field accepts.
        QCOMPARE(e->hasAcceptableInput(), tipo == controles::Data::Livre || digitado.size() == 6);
    }

    // A field in capitals keeps them, typed or set, within its length.
    void campoMaiusculo()
    {
        QDialog d;
        QLineEdit *e = controles::CampoMaiusculo(&d, QStringLiteral("Edit3"), 5);
        QTest::keyClicks(e, "arroz tipo 1");
        QCOMPARE(e->text(), QString("ARROZ"));
        e->setText("feijão");
        QCOMPARE(e->text(), QString("FEIJÃ"));
    }

    // An Enter that the field leaves: the screens' buttons never take it;
    // the service orders' take it as Qt's buttons do. On the focused button
    // Enter presses it, whichever it is.
    void enter_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("doCampo");
        QTest::addColumn<bool>("alto");
        QTest::newRow("tall button") << 0 << false << true;
        QTest::newRow("button of the style's height") << 1 << false << false;
        QTest::newRow("button taking Enter") << 2 << true << false;
    }
    void enter()
    {
        QFETCH(int, tipo);
        QFETCH(bool, doCampo);
        QFETCH(bool, alto);
        static QPushButton *(*const fazer[])(QDialog *) = {
            [](QDialog *d) { return controles::Botao(d, QStringLiteral("BitBtn1"), QStringLiteral("Ok")); },
            [](QDialog *d) {
                return controles::Botao(d, QStringLiteral("BitBtn1"), QStringLiteral("Ok"),
                                        controles::Altura::DoEstilo);
            },
            [](QDialog *d) { return controles::BotaoComEnter(d, QStringLiteral("BitBtn1"), QStringLiteral("Ok")); },
        };
        Janela j(fazer[tipo]);
        QVERIFY(j.mostra());
        QCOMPARE(j.botao->objectName(), QString("BitBtn1"));
        if (alto)
            QVERIFY(j.botao->height() >= 34);
        j.campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), j.campo);
        QTest::keyClick(j.campo, Qt::Key_Return);
        QCOMPARE(j.cliques, doCampo ? 1 : 0);
        j.cliques = 0;
        j.botao->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), j.botao);
        QTest::keyClick(j.botao, Qt::Key_Return);
        QCOMPARE(j.cliques, 1);
    }

    // Enter walks the list as Tab would and stops at its last control.
    void enterAvanca()
    {
        QDialog d;
        auto *l = new QVBoxLayout(&d);
        QLineEdit *a = controles::Campo(&d, QStringLiteral("Edit1"));
        QLineEdit *b = controles::Campo(&d, QStringLiteral("Edit2"));
        QLineEdit *c = controles::Campo(&d, QStringLiteral("Edit3"));
        for (QWidget *w : {a, b, c})
            l->addWidget(w);
        controles::EnterAvanca({a, c, b});
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        a->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), a);
        QTest::keyClick(a, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), c);
        QTest::keyClick(c, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), b);
        QTest::keyClick(b, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), b);
    }

    // A grid filled from a dataset: dates and money as the columns show
    // them, money to the right, empty values blank; the first row current
    // and chosen whole; the cells not editable; filled again, it holds the
    // new rows only.
    void grade()
    {
        QDialog d;
        QTableWidget *g = controles::Grade(&d, QStringLiteral("DBGrid1"), {"DUPLICATA", "VENCIMENTO", "VALOR"});
        QCOMPARE(g->objectName(), QString("DBGrid1"));
        db::MemTable t;
        enche(t, 3);
        const QStringList campos{"DUPLICATA", "VENCIMENTO", "VALOR"};
        controles::PreencheGrade(g, t, campos, {"VALOR"});
        const QStringList esperado[] = {{"NF 1", "09/03/25", "1234,50"},
                                        {"NF 2", "31/12/26", ""},
                                        {"NF 3", "", "0,00"}};
        QCOMPARE(g->rowCount(), 3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                QCOMPARE(g->item(r, c)->text(), esperado[r][c]);
                QCOMPARE(bool(g->item(r, c)->textAlignment() & Qt::AlignRight), c == 2);
            }
        QCOMPARE(g->currentRow(), 0);
        QCOMPARE(g->selectionModel()->selectedIndexes().size(), 3);

        d.resize(400, 300);
        g->resize(380, 280);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QRect celula = g->visualItemRect(g->item(1, 0));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celula.center());
        QTest::keyClick(g, Qt::Key_X);
        QVERIFY(!g->viewport()->findChild<QLineEdit *>()); // no editor opened
        QCOMPARE(g->item(1, 0)->text(), QString("NF 2"));
        QCOMPARE(g->selectionModel()->selectedIndexes().size(), 3);

        db::MemTable menor;
        enche(menor, 1);
        controles::PreencheGrade(g, menor, campos, {"VALOR"});
        QCOMPARE(g->rowCount(), 1);
        QCOMPARE(g->item(0, 2)->text(), QString("1234,50"));
        db::MemTable vazia;
        enche(vazia, 0);
        controles::PreencheGrade(g, vazia, campos, {"VALOR"});
        QCOMPARE(g->rowCount(), 0);
    }
};

MARVETTA_REGISTER_TEST(TestControlesTela)
#include "tst_controlestela.moc"
