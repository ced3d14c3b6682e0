// The pictures of the main window's ribbon and of the counter launcher, with
// every area's screens registered as the program registers them, so the
// ribbon offers each item the program offers.
#include "app/TelasPrograma.h"
#include "core/nucleo/IconesMenu.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitBalcao.h"
#include "core/nucleo/UnitPrincipal.h"
#include "platform/ui/Icones.h"
#include "platform/ui/Ribbon.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

class TestRibbon : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!ui::InstalaTemaIcones().isEmpty(), "no icon theme installed");
        LimpaTelas();
        RegistraTelasPrograma();
    }
    void cleanupTestCase() { LimpaTelas(); }

    // Every button of every page shows the theme's picture chosen for its
    // caption; the pages are walked whole (each item the ribbon offers is a
    // button or a line of a button's menu), so an item added to any area
    // without its picture fails here.
    void everyRibbonButtonHasItsPicture()
    {
        TFormPrincipal w(SessaoDoPrograma());
        QStringList semFigura;
        QSet<QString> vistos;
        for (int t = 0; t < w.dxRibbon->count(); ++t) {
            const QString aba = w.dxRibbon->tabTitle(t);
            int itens = 0;
            for (ui::RibbonGroup *g : w.dxRibbon->tab(t)->groups())
                for (QToolButton *b : g->buttons()) {
                    const QString legenda = b->accessibleName();
                    const QString nome = NomeDoIcone(legenda);
                    if (nome.isEmpty())
                        semFigura << aba + ": \"" + legenda + "\" has no picture chosen";
                    else if (!QIcon::hasThemeIcon(nome))
                        semFigura << aba + ": \"" + legenda + "\" -> " + nome + ", not in the theme";
                    else if (b->icon().name() != nome)
                        semFigura << aba + ": \"" + legenda + "\" shows " + b->icon().name() + ", not " + nome;
                    vistos << legenda;
                    if (b->menu())
                        for (QAction *a : b->menu()->actions())
                            vistos << a->text();
                    if (legenda != QLatin1String("Sair do Sistema"))
                        ++itens;
                }
            QVERIFY2(itens > 0, qPrintable(aba + " offers nothing: an area's screens are not registered"));
        }
        QVERIFY2(semFigura.isEmpty(), qPrintable(semFigura.join('\n')));
        const QStringList oferecidos = w.Itens();
        QVERIFY(oferecidos.size() > 90);
        for (const QString &legenda : oferecidos)
            QVERIFY2(vistos.contains(legenda), qPrintable(legenda + " is offered but no button or menu holds it"));
    }

    // The counter launcher's buttons too; a caption without a picture
    // stands on its initials.
    void launcherButtonsAndTheFallback()
    {
        TFormbalcao balcao;
        for (QPushButton *b : balcao.findChildren<QPushButton *>()) {
            const QString nome = NomeDoIcone(b->accessibleName());
            QVERIFY2(QIcon::hasThemeIcon(nome), qPrintable(b->accessibleName() + " -> " + nome));
        }
        const QIcon faltando = IconeDoItem("Legenda Sem Figura", Qt::red);
        QVERIFY(faltando.name().isEmpty());
        QVERIFY(!faltando.pixmap(32).isNull());
    }
};

MARVETTA_REGISTER_TEST(TestRibbon)

#include "tst_ribbon.moc"
