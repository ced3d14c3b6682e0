// The base of the launch screens: each heading's look, the body laid out in
// the order given above the bottom row, the bottom row's buttons taking Enter
// or leaving it, a group of choices, and the warning's box.
#include "core/nucleo/TelaMontada.h"
#include "core/nucleo/uMensagem.h"
#include "platform/ui/Modal.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

Q_DECLARE_METATYPE(TelaMontada::Cabecalho)

namespace {

// Two fields, one under the other (the first with a small button beside it,
// the second in a layout of its own), and two buttons at the bottom.
class TelaDeTeste : public TelaMontada {
public:
    TelaDeTeste(Cabecalho visual, bool comEnter)
        : TelaMontada(QStringLiteral("Legenda"), QStringLiteral("Título"), nullptr, visual)
    {
        m_botoesComEnter = comEnter;
        primeiro = campo(QStringLiteral("Primeiro"), QString(), 80);
        mais = pequeno(QStringLiteral("Mais"), QStringLiteral("..."), true);
        auto *linha = new QHBoxLayout;
        linha->addWidget(primeiro);
        linha->addWidget(mais);
        corpo(linha);
        auto *l = new QVBoxLayout;
        segundo = campo(QStringLiteral("Segundo"), QString(), 80);
        l->addWidget(segundo);
        corpo(l);
        ok = botao(QStringLiteral("Ok"), QStringLiteral("Ok"));
        sair = botao(QStringLiteral("Sair"), QStringLiteral("Sair"));
    }
    using TelaMontada::avisa;
    using TelaMontada::corpo;
    using TelaMontada::opcoes;

    QLineEdit *primeiro, *segundo;
    QPushButton *mais, *ok, *sair;
};

QRect naJanela(const QWidget *w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

} // namespace

class TestTelaMontada : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ui::clearHandlers();
        ui::clearShownLog();
    }

    // The heading under the caption: a band or a title over the window's own
    // title bar, or the boxes' frame without one; the body in the order it
    // was given, above the buttons, which stand at the bottom right.
    void visual_data()
    {
        QTest::addColumn<TelaMontada::Cabecalho>("visual");
        QTest::addColumn<bool>("semBarra"); // no title bar, inside the black frame
        QTest::newRow("band") << TelaMontada::Cabecalho::Faixa << false;
        QTest::newRow("title") << TelaMontada::Cabecalho::Titulo << false;
        QTest::newRow("framed box") << TelaMontada::Cabecalho::Moldura << true;
    }
    void visual()
    {
        QFETCH(TelaMontada::Cabecalho, visual);
        QFETCH(bool, semBarra);
        TelaDeTeste t(visual, false);
        t.show();
        QCOMPARE(t.windowTitle(), QString("Legenda"));
        auto *titulo = t.findChild<QLabel *>("Label1");
        QVERIFY(titulo);
        QCOMPARE(titulo->text(), QString("Título"));
        QVERIFY(titulo->font().bold());
        QCOMPARE(bool(t.windowFlags() & Qt::FramelessWindowHint), semBarra);
        auto *moldura = t.findChild<QFrame *>("Moldura");
        QCOMPARE(moldura != nullptr, semBarra);
        if (moldura)
            QVERIFY(moldura->isAncestorOf(t.primeiro) && moldura->isAncestorOf(t.ok));

        const QRect cab = naJanela(titulo), a = naJanela(t.primeiro), b = naJanela(t.segundo);
        const QRect ok = naJanela(t.ok), sair = naJanela(t.sair);
        QVERIFY2(cab.bottom() < a.top() && a.bottom() < b.top() && b.bottom() < ok.top(),
                 qPrintable(QString("%1 %2 %3 %4").arg(cab.top()).arg(a.top()).arg(b.top()).arg(ok.top())));
        QCOMPARE(ok.top(), sair.top());
        QVERIFY(ok.right() < sair.left());
        QVERIFY2(t.width() - sair.right() < 20, qPrintable(QString::number(t.width() - sair.right())));
        QVERIFY(t.ok->minimumWidth() >= 100);
    }

    // Enter in a field: the first button of the row takes it only on a
    // screen whose buttons take Enter as a dialog's do, and the small button
    // before it in the tab order never does; a button with the focus takes
    // it, whichever it is (program-wide, ui::InstalaTeclasBotoes).
    void enter_data()
    {
        QTest::addColumn<bool>("comEnter");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("clicado");
        QTest::newRow("field, buttons without Enter") << false << "Segundo" << "";
        QTest::newRow("field, buttons with Enter") << true << "Segundo" << "Ok";
        QTest::newRow("focused button without Enter") << false << "Sair" << "Sair";
        QTest::newRow("focused button with Enter") << true << "Sair" << "Sair";
        QTest::newRow("focused small button") << false << "Mais" << "Mais";
    }
    void enter()
    {
        QFETCH(bool, comEnter);
        QFETCH(QString, foco);
        QFETCH(QString, clicado);
        TelaDeTeste t(TelaMontada::Cabecalho::Faixa, comEnter);
        QStringList clicados;
        for (QPushButton *b : {t.mais, t.ok, t.sair})
            connect(b, &QPushButton::clicked, &t, [&clicados, b] { clicados << b->objectName(); });
        // Active, as the program shows it: the keys reach the focused control.
        t.show();
        t.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t));
        auto *w = t.findChild<QWidget *>(foco);
        w->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w);
        QTest::keyClick(w, Qt::Key_Return);
        QCOMPARE(clicados.join(","), clicado);
    }

    // The choices side by side or one under another, the one asked for
    // chosen and only it.
    void opcoes_data()
    {
        QTest::addColumn<int>("sentido");
        QTest::addColumn<int>("marcado");
        QTest::newRow("side by side, first") << int(Qt::Horizontal) << 0;
        QTest::newRow("side by side, last") << int(Qt::Horizontal) << 2;
        QTest::newRow("one under another, middle") << int(Qt::Vertical) << 1;
    }
    void opcoes()
    {
        QFETCH(int, sentido);
        QFETCH(int, marcado);
        TelaDeTeste t(TelaMontada::Cabecalho::Faixa, false);
        QList<QRadioButton *> botoes;
        QGroupBox *g = t.opcoes("| Opção |", {"A", "B", "C"}, marcado, &botoes, Qt::Orientation(sentido));
        t.corpo(g);
        QCOMPARE(g->title(), QString("| Opção |"));
        QCOMPARE(botoes.size(), 3);
        QStringList textos, marcados;
        for (QRadioButton *r : botoes) {
            QCOMPARE(r->parentWidget(), static_cast<QWidget *>(g));
            textos << r->text();
            if (r->isChecked())
                marcados << r->text();
        }
        QCOMPARE(textos, QStringList({"A", "B", "C"}));
        QCOMPARE(marcados, QStringList({textos[marcado]}));
        t.show();
        for (int i = 1; i < 3; ++i) {
            const QRect antes = botoes[i - 1]->geometry(), aqui = botoes[i]->geometry();
            if (sentido == Qt::Horizontal)
                QVERIFY(aqui.left() > antes.right() && aqui.top() == antes.top());
            else
                QVERIFY(aqui.top() > antes.bottom() && aqui.left() == antes.left());
        }
        // A choice made by hand leaves the others.
        botoes[(marcado + 1) % 3]->click();
        QCOMPARE(int(std::count_if(botoes.begin(), botoes.end(), [](QRadioButton *r) { return r->isChecked(); })), 1);
    }

    // The warning: "ATENÇÃO" with one Ok, in the alert's red unless asked
    // for in blue.
    void avisa_data()
    {
        QTest::addColumn<bool>("alerta");
        QTest::addColumn<QString>("estilo");
        QTest::newRow("alert") << true << "1";
        QTest::newRow("plain") << false << "";
    }
    void avisa()
    {
        QFETCH(bool, alerta);
        QFETCH(QString, estilo);
        TelaDeTeste t(TelaMontada::Cabecalho::Titulo, false);
        t.avisa("  Algo errado  ", alerta);
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(ui::shownLog()[0].kind, QString("TFormMensagem"));
        QCOMPARE(ui::shownLog()[0].title, QString("ATENÇÃO"));
        QCOMPARE(ui::shownLog()[0].text, QString("  Algo errado  "));
        QCOMPARE(MensModo, QString("1"));
        QCOMPARE(MensEstilo, estilo);
        QCOMPARE(CorCabecalhoMensagem(MensEstilo) == QColor(128, 0, 0), alerta);
    }
};

MARVETTA_REGISTER_TEST(TestTelaMontada)
#include "tst_telamontada.moc"
