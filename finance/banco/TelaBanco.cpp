#include "finance/banco/TelaBanco.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

namespace banco {

namespace {

class FiltroEnter : public QObject {
public:
    FiltroEnter(QWidget *proximo, QObject *pai) : QObject(pai), m_proximo(proximo) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) && m_proximo) {
                m_proximo->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<QWidget> m_proximo;
};

} // namespace

QLineEdit *CampoData(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/99/99;_"));
    e->setMaximumWidth(90);
    return e;
}

void EnterAvanca(const QList<QWidget *> &ordem)
{
    for (int i = 0; i + 1 < ordem.size(); ++i)
        ordem[i]->installEventFilter(new FiltroEnter(ordem[i + 1], ordem[i]));
}

void PreparaGrade(QTableView *grade)
{
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(22);
    grade->setWordWrap(false);
}

QString TextoDinheiro(const QVariant &v)
{
    if (v.isNull())
        return QString();
    return FormataValor(QStringLiteral("0.00"), 12, v.toDouble()).trimmed();
}

} // namespace banco
