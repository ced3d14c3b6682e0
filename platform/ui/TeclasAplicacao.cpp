#include "platform/ui/TeclasAplicacao.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>

namespace ui {

// One filter on the application for every installation; the stack's top
// alive is the one in force.
class FiltroTeclasAplicacao : public QObject {
public:
    static FiltroTeclasAplicacao &instancia()
    {
        static FiltroTeclasAplicacao *f = [] {
            auto *novo = new FiltroTeclasAplicacao;
            qApp->installEventFilter(novo);
            return novo;
        }();
        return *f;
    }

    QList<TeclasAplicacao *> pilha;

    TeclasAplicacao *emVigor() const
    {
        for (int i = pilha.size() - 1; i >= 0; --i)
            if (pilha[i]->m_tela && pilha[i]->m_tela->isVisible())
                return pilha[i];
        return nullptr;
    }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() != QEvent::KeyPress)
            return false;
        auto *tecla = static_cast<QKeyEvent *>(ev);
        if (tecla->isAutoRepeat())
            return false;
        TeclasAplicacao *t = emVigor();
        if (!t || !t->m_teclas.contains(tecla->key()))
            return false;
        QWidget *tela = t->m_tela->window();
        if (QApplication::activeWindow() != tela)
            return false;
        // A key travels from the focused control up to its window, passing
        // this filter at each step: act on its first delivery only.
        QWidget *foco = QApplication::focusWidget();
        if (obj != (foco ? static_cast<QObject *>(foco) : static_cast<QObject *>(tela)))
            return false;
        QPointer<QObject> alvo(obj);
        t->m_acao(tecla->key());
        // The act may have closed the screen: the key then goes nowhere.
        return alvo.isNull();
    }
};

TeclasAplicacao::TeclasAplicacao(QWidget *tela, const QList<int> &teclas, Acao acao)
    : QObject(tela), m_tela(tela), m_teclas(teclas), m_acao(std::move(acao))
{
    FiltroTeclasAplicacao::instancia().pilha.append(this);
}

TeclasAplicacao::~TeclasAplicacao()
{
    FiltroTeclasAplicacao::instancia().pilha.removeAll(this);
}

QWidget *TeclasAplicacao::TelaEmVigor()
{
    TeclasAplicacao *t = FiltroTeclasAplicacao::instancia().emVigor();
    return t ? t->m_tela.data() : nullptr;
}

bool AbreCalculadora()
{
    for (const char *nome : {"gnome-calculator", "kcalc", "galculator", "xcalc"}) {
        const QString programa = QStandardPaths::findExecutable(QString::fromLatin1(nome));
        if (!programa.isEmpty() && QProcess::startDetached(programa, {}))
            return true;
    }
    return false;
}

} // namespace ui
