#include "platform/ui/Arquivos.h"

#include "platform/files/Paths.h"
#include "platform/ui/Modal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QQueue>
#include <QScreen>
#include <QTreeView>
#include <QtDebug>

namespace ui {

namespace {
QQueue<QString> &respostas()
{
    static QQueue<QString> q;
    return q;
}

// The filters are written the Windows way, "Name|*.a;*.b|Name2|*.c".
QString filtroQt(const QString &filtro)
{
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        QString padroes = partes.at(i + 1);
        padroes.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(partes.at(i).section(QLatin1Char('('), 0, 0).trimmed(), padroes);
    }
    return out.join(QStringLiteral(";;"));
}

// The dialog's list as a Brazilian reads it, whatever LANG says: Qt writes
// the sizes and dates of its files in the system's locale, and the folders'
// type in a context its translations do not carry ("Folder").
class ListaArquivos : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &indice, int papel) const override
    {
        auto *arquivos = qobject_cast<QFileSystemModel *>(sourceModel());
        if (papel != Qt::DisplayRole || !arquivos || indice.column() < 1 || indice.column() > 3)
            return QIdentityProxyModel::data(indice, papel);
        const QModelIndex origem = mapToSource(indice);
        const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        switch (indice.column()) {
        case 1:
            return arquivos->isDir(origem) ? QIdentityProxyModel::data(indice, papel)
                                           : QVariant(brasil.formattedDataSize(arquivos->size(origem)));
        case 2:
            return arquivos->isDir(origem) ? QVariant(QCoreApplication::translate("QFileDialog", "Folder"))
                                           : QIdentityProxyModel::data(indice, papel);
        default:
            return brasil.toString(arquivos->lastModified(origem), QLocale::ShortFormat);
        }
    }
    // A date as the list writes it, to size its column.
    static QString ExemploData()
    {
        return QLocale(QLocale::Portuguese, QLocale::Brazil)
            .toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)), QLocale::ShortFormat);
    }
};

QString &pastaOferecida()
{
    static QString p;
    return p;
}

QString responde(bool salvar, QWidget *parent, const QString &titulo, const QString &filtro, const QString &pasta)
{
    const QString inicio = pasta.isEmpty() ? files::dataRoot() : pasta;
    QDir().mkpath(inicio);
    pastaOferecida() = inicio;
    if (scripted()) {
        if (respostas().isEmpty()) {
            qWarning().noquote() << "Diálogo de arquivo sem resposta programada:" << titulo;
            return QString();
        }
        return respostas().dequeue();
    }
    const std::unique_ptr<QFileDialog> dialogo = DialogoArquivo(parent, titulo, filtro, inicio, salvar);
    if (showModal(dialogo.get()) != QDialog::Accepted)
        return QString();
    return dialogo->selectedFiles().value(0);
}
} // namespace

std::unique_ptr<QFileDialog> DialogoArquivo(QWidget *parent, const QString &titulo, const QString &filtro,
                                            const QString &pasta, bool salvar)
{
    auto dialogo = std::make_unique<QFileDialog>(parent, titulo, pasta, filtroQt(filtro));
    // Qt's own dialog on every desktop: a desktop's native one speaks the
    // language of LANG.
    dialogo->setOption(QFileDialog::DontUseNativeDialog);
    dialogo->setAcceptMode(salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo->setFileMode(salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogo->setProxyModel(new ListaArquivos(dialogo.get()));
    // Wide enough for the list's four columns, the date's whole.
    if (auto *lista = dialogo->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        const QFontMetrics medida(lista->font());
        const int data = qMax(medida.horizontalAdvance(ListaArquivos::ExemploData()),
                              medida.horizontalAdvance(QCoreApplication::translate("QFileSystemModel", "Date Modified")));
        lista->header()->resizeSection(3, data + 3 * medida.averageCharWidth());
    }
    if (const QScreen *tela = dialogo->screen())
        dialogo->resize(qMin(800, tela->availableGeometry().width()), qMin(480, tela->availableGeometry().height()));
    return dialogo;
}

QString AbreArquivo(QWidget *parent, const QString &titulo, const QString &filtro, const QString &pasta)
{
    return responde(false, parent, titulo, filtro, pasta);
}

QString SalvaArquivo(QWidget *parent, const QString &titulo, const QString &filtro, const QString &pasta)
{
    return responde(true, parent, titulo, filtro, pasta);
}

QString ultimaPastaOferecida()
{
    return pastaOferecida();
}

void queueArquivo(const QString &caminho)
{
    respostas().enqueue(caminho);
}

} // namespace ui
