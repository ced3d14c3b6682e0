#include "platform/ui/LarguraColunas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace ui {

namespace {

const char *const kAcompanhado = "ui_largurasColunas";

// The header's sections still at its default size take the widths their
// model declares, or what their titles need when that is more (a width the
// screen set, or the user dragged, stays).
void aplica(QHeaderView *cabecalho)
{
    const QAbstractItemModel *modelo = cabecalho->model();
    if (!modelo)
        return;
    for (int c = 0; c < cabecalho->count(); ++c) {
        const int largura = modelo->headerData(c, Qt::Horizontal, LarguraColunaRole).toInt();
        if (largura <= 0)
            continue;
        const QHeaderView::ResizeMode modo = cabecalho->sectionResizeMode(c);
        if (modo != QHeaderView::Interactive && modo != QHeaderView::Fixed)
            continue; // stretched or fitted to its contents: the screen's choice
        if (cabecalho->sectionSize(c) != cabecalho->defaultSectionSize())
            continue;
        // Never narrower than its title needs.
        cabecalho->resizeSection(c, std::max(largura, cabecalho->sectionSizeHint(c)));
    }
}

QHeaderView *cabecalhoDe(QObject *objeto)
{
    if (auto *tabela = qobject_cast<QTableView *>(objeto))
        return tabela->horizontalHeader();
    if (auto *arvore = qobject_cast<QTreeView *>(objeto))
        return arvore->header();
    return nullptr;
}

class LargurasColunas : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        QHeaderView *cabecalho = cabecalhoDe(watched);
        if (!cabecalho || cabecalho->property(kAcompanhado).toBool())
            return false;
        cabecalho->setProperty(kAcompanhado, true);
        aplica(cabecalho);
        // Sections made afresh (a model set, its columns chosen again) open at
        // the default size: they take the declared widths too, wherever they
        // were inserted; the others keep theirs.
        connect(cabecalho, &QHeaderView::sectionCountChanged, cabecalho, [cabecalho](int antes, int agora) {
            if (agora > antes)
                aplica(cabecalho);
        });
        return false;
    }
};

} // namespace

void InstalaLargurasColunas()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    const QString nome = QStringLiteral("ui_LargurasColunas");
    if (!app || app->findChild<QObject *>(nome, Qt::FindDirectChildrenOnly))
        return;
    auto *filtro = new LargurasColunas(app);
    filtro->setObjectName(nome);
    app->installEventFilter(filtro);
}

} // namespace ui
