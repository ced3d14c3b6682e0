#include "platform/ui/Arquivos.h"

#include "platform/files/Paths.h"
#include "platform/ui/Modal.h"

#include <QDir>
#include <QFileDialog>
#include <QQueue>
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
    return salvar ? QFileDialog::getSaveFileName(parent, titulo, inicio, filtroQt(filtro))
                  : QFileDialog::getOpenFileName(parent, titulo, inicio, filtroQt(filtro));
}
} // namespace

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
