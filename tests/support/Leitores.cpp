#include "tests/support/Leitores.h"

#include "platform/files/Cp1252.h"

#include <QProcess>

namespace testsupport {

QString le(const QString &programa, const QStringList &argumentos, QString *erro, bool cp1252)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForStarted(10000)) {
        *erro = programa + QStringLiteral(" não pôde ser executado: ") + p.errorString();
        return QString();
    }
    p.waitForFinished(60000);
    // A parser that complains on its error output has not taken the file whole.
    const QByteArray queixas = p.readAllStandardError();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || (programa == QLatin1String("xmllint") && !queixas.isEmpty())) {
        *erro = programa + QStringLiteral(" falhou: ") + QString::fromUtf8(queixas);
        return QString();
    }
    const QByteArray saida = p.readAllStandardOutput();
    return cp1252 ? files::fromCp1252(saida) : QString::fromUtf8(saida);
}

QStringList paginasPdf(const QString &pdf, QString *erro)
{
    const QString texto = le(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, erro);
    if (!erro->isEmpty())
        return {};
    QStringList paginas = texto.split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

} // namespace testsupport
