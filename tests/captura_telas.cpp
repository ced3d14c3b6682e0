// Opens every screen the program registers on the display it runs on, saves
// a picture of each and lists the texts that do not fit their place:
//   xvfb-run -s "-screen 0 1366x768x24" ./captura_telas pasta [classe...]
// Prints one line per text cut off; exits 1 when there is any. With
// MARVETTA_MEDE_LISTAS set it also opens every drop-down list and menu and
// notes those that open away from their control (run it with a window
// manager on the display too).
#include "core/nucleo/UnitPrincipal.h"
#include "finance/receber/UnitBusDup.h"
#include "finance/receber/UnitCR2.h"
#include "sale/entrada/UnitFatura.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "platform/ui/EncolheTexto.h"
#include "platform/ui/Estilo.h"
#include "platform/ui/Icones.h"
#include "platform/ui/LarguraColunas.h"
#include "platform/ui/Modal.h"
#include "tests/support/TestSupport.h"
#include "tests/telas/TelasCaptura.h"

#include <QAbstractButton>
#include <QApplication>
#include <unistd.h>

#include <optional>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QAbstractItemView>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextStream>
#include <QQueue>
#include <QTimer>
#include <QTextEdit>
#include <QGuiApplication>

#include <xcb/xcb.h>

namespace {

bool visivelEm(const QWidget *w, const QWidget *janela)
{
    for (const QWidget *p = w; p && p != janela; p = p->parentWidget())
        if (!p->isVisible())
            return false;
    return true;
}

// Texts wider or taller than the room they are given, and widgets that lie
// (in part) outside the window or the screen.
QStringList cortados(QWidget *janela)
{
    QStringList out;
    const QRect tela = janela->screen()->availableGeometry();
    const QRect naTela(janela->mapToGlobal(QPoint(0, 0)), janela->size());
    if (!tela.contains(naTela))
        out << QStringLiteral("janela fora da tela: %1x%2+%3+%4")
                   .arg(naTela.width()).arg(naTela.height()).arg(naTela.x()).arg(naTela.y());
    auto nota = [&](QWidget *w, const QString &texto, const QString &porque) {
        out << QStringLiteral("%1 \"%2\": %3").arg(w->objectName(), texto.simplified().left(50), porque);
    };
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!visivelEm(w, janela) || w->window() != janela)
            continue;
        QString texto;
        QSize precisa;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->text().trimmed().isEmpty() || l->wordWrap())
                continue;
            texto = l->text();
            // A label that shrinks its text to fit is cut only when even
            // its smallest font does not fit.
            if (l->property("marvetta_pontosMinimos").isValid()) {
                if (!ui::TextoCabe(l))
                    nota(w, texto, QStringLiteral("não cabe nem na menor fonte"));
                continue;
            }
            precisa = l->sizeHint();
        } else if (auto *b = qobject_cast<QPushButton *>(w)) {
            if (b->text().trimmed().isEmpty())
                continue;
            // The style's minimum width is not the text's need: measure it.
            texto = b->text();
            const QFontMetrics fm(b->font());
            int largura = 0;
            const QStringList linhas = QString(texto).remove(QLatin1Char('&')).split(QLatin1Char('\n'));
            for (const QString &linha : linhas)
                largura = qMax(largura, fm.horizontalAdvance(linha));
            if (!b->icon().isNull())
                largura += b->iconSize().width() + 4;
            precisa = QSize(largura + 6, int(linhas.size()) * fm.height() + 4);
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            auto *b = static_cast<QAbstractButton *>(w);
            if (b->text().trimmed().isEmpty())
                continue;
            texto = b->text();
            precisa = b->sizeHint();
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            if (g->title().trimmed().isEmpty())
                continue;
            texto = g->title();
            precisa = QSize(g->fontMetrics().horizontalAdvance(g->title()) + 12, 0);
        } else {
            continue;
        }
        if (precisa.width() > w->width() + 1 || precisa.height() > w->height() + 2)
            nota(w, texto,
                 QStringLiteral("precisa %1x%2, tem %3x%4")
                     .arg(precisa.width()).arg(precisa.height()).arg(w->width()).arg(w->height()));
        // Clipped by a parent (or the window) that is smaller than it.
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
            if (!p->rect().contains(r.adjusted(2, 2, -2, -2))) {
                const QRect visto = p->rect().intersected(r);
                if (!visto.isEmpty() && (visto.width() < precisa.width() - 1 || visto.height() < precisa.height() - 2))
                    nota(w, texto, QStringLiteral("cortado por %1").arg(p->objectName()));
                break;
            }
            if (p == janela)
                break;
        }
    }
    return out;
}

// Opens each drop-down list and each menu of the window's menu bar and notes
// those that do not open at their control (a list opens under or over its
// box, a menu under its title).
int g_listasMedidas = 0;

// Where the display server really has a window (its top-left on the screen),
// which Qt's own idea of it may not match once a window manager has placed
// it: a list opened from a wrong idea lands away from its control while both
// still agree in Qt's coordinates. Empty when no X display answers.
std::optional<QPoint> posicaoReal(QWidget *janela)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(janela->winId())});
    if (!xwininfo.waitForFinished(3000))
        return {};
    const QString saida = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
    const QRegularExpression x(QStringLiteral("Absolute upper-left X:\\s*(-?\\d+)"));
    const QRegularExpression y(QStringLiteral("Absolute upper-left Y:\\s*(-?\\d+)"));
    const auto mx = x.match(saida);
    const auto my = y.match(saida);
    if (!mx.hasMatch() || !my.hasMatch())
        return {};
    return QPoint(mx.captured(1).toInt(), my.captured(1).toInt());
}

// Leaves the window as a window manager has it for a moment while it frames
// a new window: inside a frame window still 1x1 at its place, with no
// _NET_FRAME_EXTENTS yet, told (by synthetic ConfigureNotify events, as the
// frame is placed) where it stands. Only on a display with no window
// manager, which would frame the frame itself. False without an X display.
bool emolduraPelaMetade(QWidget *janela)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    xcb_connection_t *c = x11->connection();
    const xcb_screen_t *tela = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t cliente = xcb_window_t(janela->winId());
    const xcb_window_t quadro = xcb_generate_id(c);
    const QRect g = janela->geometry();
    const uint32_t semGerente = 1;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, quadro, tela->root, int16_t(g.x()), int16_t(g.y()), 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &semGerente);
    xcb_map_window(c, quadro);
    xcb_reparent_window(c, cliente, quadro, 0, 0);
    for (const QPoint &onde : {QPoint(0, 0), g.topLeft()}) {
        xcb_configure_notify_event_t e{};
        e.response_type = XCB_CONFIGURE_NOTIFY;
        e.event = cliente;
        e.window = cliente;
        e.above_sibling = XCB_NONE;
        e.x = int16_t(onde.x());
        e.y = int16_t(onde.y());
        e.width = uint16_t(g.width());
        e.height = uint16_t(g.height());
        xcb_send_event(c, false, cliente, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char *>(&e));
        xcb_flush(c);
        QTest::qWait(100);
    }
    return true;
}

QStringList listasForaDoLugar(QWidget *janela)
{
    QStringList out;
    // The window's real place on the screen against the one Qt works from.
    const std::optional<QPoint> real = posicaoReal(janela);
    const QPoint desvio = real ? *real - janela->mapToGlobal(QPoint(0, 0)) : QPoint();
    auto longe = [](const QRect &aberto, const QRect &controle) {
        const bool xPerto = qAbs(aberto.left() - controle.left()) <= 8;
        const bool yPerto = aberto.top() <= controle.bottom() + 8 && aberto.bottom() >= controle.top() - 8;
        return !(xPerto && yPerto);
    };
    auto descreve = [](const QRect &r) {
        return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    };
    for (QComboBox *c : janela->findChildren<QComboBox *>()) {
        if (!visivelEm(c, janela) || !c->isEnabled() || c->count() == 0)
            continue;
        c->showPopup();
        QTest::qWait(250);
        ++g_listasMedidas;
        QWidget *lista = c->view()->window();
        const QRect controle(c->mapToGlobal(QPoint(0, 0)) + desvio, c->size());
        QRect aberta = lista->isVisible() ? lista->geometry() : QRect();
        if (!aberta.isNull() && real) {
            if (const std::optional<QPoint> listaReal = posicaoReal(lista))
                aberta.moveTopLeft(*listaReal);
        }
        if (aberta.isNull() || longe(aberta, controle))
            out << QStringLiteral("lista %1 abre em %2, caixa em %3").arg(c->objectName(), descreve(aberta), descreve(controle));
        c->hidePopup();
        QTest::qWait(50);
    }
    for (QMenuBar *barra : janela->findChildren<QMenuBar *>()) {
        if (!visivelEm(barra, janela))
            continue;
        for (QAction *a : barra->actions()) {
            if (!a->menu() || !a->isVisible())
                continue;
            const QRect titulo = barra->actionGeometry(a);
            QTest::mouseClick(barra, Qt::LeftButton, {}, titulo.center());
            QTest::qWait(250);
            ++g_listasMedidas;
            QMenu *m = a->menu();
            const QRect controle(barra->mapToGlobal(titulo.topLeft()) + desvio, titulo.size());
            QRect aberto = m->isVisible() ? m->geometry() : QRect();
            if (!aberto.isNull() && real) {
                if (const std::optional<QPoint> menuReal = posicaoReal(m))
                    aberto.moveTopLeft(*menuReal);
            }
            if (aberto.isNull() || longe(aberto, controle))
                out << QStringLiteral("menu \"%1\" abre em %2, título em %3").arg(a->text(), descreve(aberto), descreve(controle));
            m->hide();
            QTest::qWait(50);
        }
    }
    return out;
}

// With MARVETTA_EXEC set the windows run as in the program (their own
// modal loops, not the tests' answers): each window shown is handed to the
// next answer queued here, or closed when there is none.
bool g_exec = false;
QQueue<std::function<void(QDialog *)>> g_respostas;

class Vigia : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *d = qobject_cast<QDialog *>(o);
        if (e->type() != QEvent::Show || !d || !d->isWindow() || d->property("vigiada").toBool())
            return false;
        d->setProperty("vigiada", true);
        QTimer::singleShot(0, d, [d] {
            if (g_respostas.isEmpty()) {
                d->reject();
                return;
            }
            g_respostas.dequeue()(d);
            if (d->isVisible())
                d->reject();
        });
        return false;
    }
};

void responde(std::function<void(QDialog *)> resposta)
{
    if (g_exec)
        g_respostas.enqueue(std::move(resposta));
    else
        ui::queueHandler(std::move(resposta));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qCritical("uso: captura_telas pasta [classe...]");
        return 2;
    }
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(pasta);
    testsupport::prepareFirebirdEnvironment();
    ui::AplicaEstilo();
    ui::InstalaTemaIcones();
    ui::InstalaLargurasColunas();
    g_exec = qEnvironmentVariableIsSet("MARVETTA_EXEC");
    ui::setScripted(!g_exec);
    Vigia vigia;
    if (g_exec)
        app.installEventFilter(&vigia);
    testsupport::TempRoot root;
    TLogon logon;
    QString erro;
    if (!PreparaLojaDasTelas(root, logon, &erro)) {
        qCritical("%s", qPrintable(erro));
        return 1;
    }
    RegistraTelasDasCapturas();

    QStringList classes;
    for (int i = 2; i < argc; ++i)
        classes << QString::fromLocal8Bit(argv[i]);
    if (classes.isEmpty())
        classes = TelasRegistradas();

    QTextStream saida(stdout);
    int problemas = 0;
    // "TFormFatura+F3" / "TFormFatura+F11": the sale screen with two items,
    // then the closing that key opens, checked over it.
    for (const QString &tecla : {QStringLiteral("F3"), QStringLiteral("F11")}) {
        const QString nome = QStringLiteral("TFormFatura+") + tecla;
        if (!classes.removeAll(nome))
            continue;
        ui::clearHandlers();
        responde([&](QDialog *venda) {
            QTest::qWait(400);
            Venda &itens = static_cast<TFormFatura *>(venda)->Dados();
            int n = 0;
            for (const char *codigo : {"000002", "000003"}) {
                db::Query p(&logon.Conecta);
                p.Abre(QStringLiteral("select * from produtos where codigo = ?"), {QString::fromLatin1(codigo)});
                ItemVenda i;
                i.linha = ++n;
                i.codigo = codigo;
                i.nome = p.FieldByName("NOME").AsString();
                i.quantidade = 1;
                i.valor = p.FieldByName("VALOR").AsFloat();
                i.semDesconto = i.valor;
                itens.AcrescentaLinha(i);
            }
            static_cast<TFormFatura *>(venda)->AtualizaTotais();
            responde([&](QDialog *fechamento) {
                QTest::qWait(400);
                fechamento->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
                QStringList achados = cortados(fechamento) + listasForaDoLugar(fechamento);
                for (const QString &c : achados) {
                    saida << nome << ": " << c << "\n";
                    ++problemas;
                }
                saida << nome << ": " << g_listasMedidas << " listas e menus medidos\n";
                saida.flush();
                // Leaving a closing takes its own questions: in the
                // program's own loops the measure ends here.
                if (g_exec)
                    ::_exit(problemas ? 1 : 0);
            });
            QTest::keyClick(venda, tecla == QLatin1String("F3") ? Qt::Key_F3 : Qt::Key_F11);
            static_cast<TFormFatura *>(venda)->Dados().LimpaItens();
        });
        AbreTela(QStringLiteral("TFormFatura"));
    }
    // "TFormFatura+cupom": a cash sale closed with F3 and confirmed with F3
    // in its closing, every window in its own loop as the program runs it:
    // the receipt's question must open centred on the closing, where the
    // display server has both. "TFormFatura+moldura", on a display with no
    // window manager: the same with the closing caught as a window manager
    // leaves it while framing it, inside a frame still 1x1 at its corner
    // (Qt measures its frame from there and keeps the measure).
    for (const QString &nome : {QStringLiteral("TFormFatura+cupom"), QStringLiteral("TFormFatura+moldura")}) {
        if (!classes.removeAll(nome))
            continue;
        if (!g_exec) {
            saida << nome << ": só com MARVETTA_EXEC\n";
            ++problemas;
            continue;
        }
        const bool moldura = nome.endsWith(QLatin1String("moldura"));
        ui::clearHandlers();
        responde([&](QDialog *venda) {
            QTest::qWait(400);
            Venda &itens = static_cast<TFormFatura *>(venda)->Dados();
            db::Query produto(&logon.Conecta);
            produto.SQL().Add(QStringLiteral("select NOME, VALOR from produtos where codigo = '000002'"));
            produto.Open();
            ItemVenda i;
            i.linha = 1;
            i.codigo = QStringLiteral("000002");
            i.nome = produto.FieldByName("NOME").AsString();
            i.quantidade = 1;
            i.valor = produto.FieldByName("VALOR").AsFloat();
            i.semDesconto = i.valor;
            itens.AcrescentaLinha(i);
            static_cast<TFormFatura *>(venda)->AtualizaTotais();
            responde([&](QDialog *fechamento) {
                QTest::qWait(400);
                // Qt's measure of the closing's frame, as the question finds it.
                QString estado;
                if (moldura) {
                    if (!emolduraPelaMetade(fechamento))
                        estado = QStringLiteral("sem display X");
                    fechamento->activateWindow();
                    (void)QTest::qWaitForWindowActive(fechamento, 2000);
                    if (estado.isEmpty() && fechamento->frameGeometry().contains(fechamento->geometry()))
                        estado = QStringLiteral("moldura não reproduzida");
                }
                responde([&, fechamento, estado](QDialog *caixa) {
                    QTest::qWait(400);
                    const std::optional<QPoint> c = posicaoReal(caixa);
                    const std::optional<QPoint> f = posicaoReal(fechamento);
                    const QRect rc(c.value_or(caixa->pos()), caixa->size());
                    const QRect rf(f.value_or(fechamento->pos()), fechamento->size());
                    const QPoint desvio = rc.center() - rf.center();
                    QString falha = estado;
                    if (falha.isEmpty() && caixa->parentWidget() != fechamento)
                        falha = QStringLiteral("aberta sobre outra janela");
                    if (falha.isEmpty() && (qAbs(desvio.x()) > 2 || qAbs(desvio.y()) > 2))
                        falha = QStringLiteral("fora do centro");
                    saida << nome << ": \"" << caixa->findChild<QTextEdit *>(QStringLiteral("Memo1"))->toPlainText()
                          << "\" em " << rc.width() << "x" << rc.height() << "+" << rc.x() << "+" << rc.y()
                          << ", fechamento em " << rf.width() << "x" << rf.height() << "+" << rf.x() << "+" << rf.y()
                          << ": " << (falha.isEmpty() ? QStringLiteral("centrada") : falha) << "\n";
                    saida.flush();
                    ::_exit(falha.isEmpty() ? 0 : 1);
                });
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
            });
            QTest::keyClick(venda, Qt::Key_F3);
        });
        AbreTela(QStringLiteral("TFormFatura"));
        saida << nome << ": a pergunta do cupom não abriu\n";
        ++problemas;
    }
    // "TFormCR2+titulos" / "TFormBusDup+titulos": the receivable screens
    // over a few open titles of customer 2; "TFormCR2+confirma": the payment
    // of two of them up for confirmation.
    for (const QString &nome : {QStringLiteral("TFormCR2+titulos"), QStringLiteral("TFormCR2+confirma"),
                                QStringLiteral("TFormBusDup+titulos")}) {
        const QString tela = nome.section(QLatin1Char('+'), 0, 0);
        if (!classes.removeAll(nome))
            continue;
        static bool titulos = false;
        if (!titulos) {
            titulos = true;
            for (int i = 0; i < 3; ++i)
                logon.Conecta.ExecuteDirect(
                    QStringLiteral("insert into RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR) "
                                   "values (%1, '01.00000%1', 2, 'MARIA APARECIDA DOS SANTOS', current_date - 40, "
                                   "current_date - %2, %3)")
                        .arg(9001 + i)
                        .arg(30 - 15 * i)
                        .arg(125.5 + 40 * i));
        }
        ui::clearHandlers();
        responde([&](QDialog *d) {
            QTest::qWait(400);
            if (auto *cr2 = qobject_cast<TFormCR2 *>(d)) {
                d->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("2"));
                cr2->Edit1Exit();
                cr2->DBGrid1Click(0);
                cr2->DBGrid1Click(1);
                if (nome.endsWith(QLatin1String("confirma"))) {
                    d->findChild<QLineEdit *>(QStringLiteral("MaskEdit1"))->setText(QStringLiteral("13/12/26"));
                    d->findChild<QLineEdit *>(QStringLiteral("Edit3"))->setText(QStringLiteral("300,00"));
                    cr2->BitBtn1Click();
                }
            } else if (auto *busca = qobject_cast<TFormBusDup *>(d)) {
                d->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("01."));
                busca->Button1Click();
            }
            QTest::qWait(200);
            d->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
            for (const QString &c : cortados(d)) {
                saida << nome << ": " << c << "\n";
                ++problemas;
            }
        });
        AbreTela(tela);
    }
    // The main window, not a dialog.
    if (classes.contains(QStringLiteral("TFormPrincipal")) || argc == 2) {
        classes.removeAll(QStringLiteral("TFormPrincipal"));
        TFormPrincipal principal(SessaoDoPrograma());
        principal.show();
        QTest::qWait(600);
        principal.grab().save(QDir(pasta).filePath(QStringLiteral("TFormPrincipal.png")));
        for (const QString &c : cortados(&principal)) {
            saida << "TFormPrincipal: " << c << "\n";
            ++problemas;
        }
    }
    for (const QString &classe : classes) {
        ui::clearHandlers();
        bool vista = false;
        responde([&](QDialog *d) {
            vista = true;
            QTest::qWait(400); // the window manager places and sizes it
            d->grab().save(QDir(pasta).filePath(classe + QStringLiteral(".png")));
            QStringList achados = cortados(d);
            if (qEnvironmentVariableIsSet("MARVETTA_MEDE_LISTAS"))
                achados << listasForaDoLugar(d);
            for (const QString &c : achados) {
                saida << classe << ": " << c << "\n";
                ++problemas;
            }
        });
        AbreTela(classe);
        if (!vista)
            saida << classe << ": (nenhuma janela)\n";
        saida.flush();
    }
    return problemas ? 1 : 0;
}
