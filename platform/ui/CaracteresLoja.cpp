#include "platform/ui/CaracteresLoja.h"

#include "platform/files/Cp1252.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

bool CabeNaLoja(const QString &texto, QString *fora)
{
    return files::cabeEmCp1252(texto, fora);
}

namespace {

QString textoDoRotulo(const QLabel *l)
{
    QString t = l->text();
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    while (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

// The text widget an event reached (a multi-line field's viewport counts as
// the field), or null.
QWidget *campoDe(QObject *o)
{
    if (qobject_cast<QLineEdit *>(o) || qobject_cast<QTextEdit *>(o) || qobject_cast<QPlainTextEdit *>(o))
        return static_cast<QWidget *>(o);
    auto *w = qobject_cast<QWidget *>(o);
    QWidget *pai = w ? w->parentWidget() : nullptr;
    if (pai && (qobject_cast<QTextEdit *>(pai) || qobject_cast<QPlainTextEdit *>(pai)))
        return pai;
    return nullptr;
}

bool somenteLeitura(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->isReadOnly();
    if (auto *e = qobject_cast<const QTextEdit *>(w))
        return e->isReadOnly();
    if (auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return e->isReadOnly();
    return true;
}

void recusa(QWidget *campo, const QString &caractere)
{
    QApplication::beep();
    QMessageBox caixa(QMessageBox::Warning, QStringLiteral("ATENÇÃO"),
                      MsgCaractereRecusado(NomeDoCampo(campo), caractere), QMessageBox::Ok, campo->window());
    noteShown(QStringLiteral("QMessageBox"), caixa.windowTitle(), caixa.text());
    showModal(&caixa);
}

class CaracteresLoja : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QString chegando;
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->matches(QKeySequence::Paste)
                || (k->key() == Qt::Key_Insert && k->modifiers() == Qt::ShiftModifier))
                chegando = QGuiApplication::clipboard()->text();
            else
                chegando = k->text();
            break;
        }
        case QEvent::InputMethod:
            chegando = static_cast<QInputMethodEvent *>(event)->commitString();
            break;
        case QEvent::Drop:
            if (const QMimeData *m = static_cast<QDropEvent *>(event)->mimeData(); m && m->hasText())
                chegando = m->text();
            break;
        default:
            return false;
        }
        if (chegando.isEmpty())
            return false;
        QWidget *campo = campoDe(watched);
        if (!campo || somenteLeitura(campo))
            return false;
        QString fora;
        if (CabeNaLoja(chegando, &fora))
            return false;
        recusa(campo, fora);
        return true;
    }
};

} // namespace

QString NomeDoCampo(const QWidget *campo)
{
    const QVariant nome = campo->property("nomeCampo");
    if (nome.isValid() && !nome.toString().trimmed().isEmpty())
        return nome.toString().trimmed();
    const QWidget *janela = campo->window();
    const QList<QLabel *> rotulos = janela->findChildren<QLabel *>();
    for (const QLabel *l : rotulos)
        if (l->buddy() == campo && !textoDoRotulo(l).isEmpty())
            return textoDoRotulo(l);
    const QRect c(campo->mapTo(janela, QPoint(0, 0)), campo->size());
    const QLabel *melhor = nullptr;
    int menor = 200; // farther than this, a label names something else
    for (const QLabel *l : rotulos) {
        if (!l->isVisibleTo(janela) || textoDoRotulo(l).isEmpty())
            continue;
        const QRect r(l->mapTo(janela, QPoint(0, 0)), l->size());
        int distancia = -1;
        if (r.right() <= c.left() + 4 && r.bottom() >= c.top() && r.top() <= c.bottom())
            distancia = c.left() - r.right(); // on its row, to its left
        else if (r.bottom() <= c.top() + 4 && r.right() >= c.left() && r.left() <= c.right())
            distancia = c.top() - r.bottom(); // right above it
        if (distancia >= 0 && distancia < menor) {
            menor = distancia;
            melhor = l;
        }
    }
    return melhor ? textoDoRotulo(melhor) : QStringLiteral("Campo");
}

QString MsgCaractereRecusado(const QString &campo, const QString &caractere)
{
    return quantia::MsgCaractereRecusado(campo, caractere);
}

void InstalaCaracteresDaLoja()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    const QString nome = QStringLiteral("ui_CaracteresLoja");
    if (!app || app->findChild<QObject *>(nome, Qt::FindDirectChildrenOnly))
        return;
    auto *filtro = new CaracteresLoja(app);
    filtro->setObjectName(nome);
    app->installEventFilter(filtro);
}

} // namespace ui
