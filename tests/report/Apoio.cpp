#include "tests/report/Apoio.h"

#include "platform/files/Cp1252.h"
#include "platform/regional/Regional.h"
#include "tests/support/TestSupport.h"

#include <QProcess>

namespace apoio {

double valorDaVenda(int i)
{
    return 10 + (i % 100) * 0.25;
}

QString clienteDaVenda(int i)
{
    return QStringLiteral("CLIENTE %1 AÇÚCAR").arg(i + 1, 5, 10, QLatin1Char('0'));
}

std::unique_ptr<db::MemTable> vendas(int n, int porCaixa)
{
    auto t = std::make_unique<db::MemTable>();
    t->addField(QStringLiteral("NOTA"), QMetaType::Int);
    t->addField(QStringLiteral("DATA"), QMetaType::QDate);
    t->addField(QStringLiteral("CLIENTE"), QMetaType::QString);
    t->addField(QStringLiteral("VALOR"), QMetaType::Double);
    t->addField(QStringLiteral("CAIXA"), QMetaType::Int);
    t->Open();
    for (int i = 0; i < n; ++i) {
        t->Append();
        t->FieldByName(QStringLiteral("NOTA")).setValue(i + 1);
        t->FieldByName(QStringLiteral("DATA")).setValue(QDate(2025, 3, 1).addDays(i / 50));
        t->FieldByName(QStringLiteral("CLIENTE")).setValue(clienteDaVenda(i));
        t->FieldByName(QStringLiteral("VALOR")).setValue(valorDaVenda(i));
        t->FieldByName(QStringLiteral("CAIXA")).setValue(1 + i / porCaixa);
        t->Post();
    }
    t->First();
    return t;
}

QString layout(const QString &nome)
{
    return testsupport::sourceDir() + QStringLiteral("/tests/report/layouts/") + nome;
}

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
    if (texto.isNull())
        return {};
    QStringList paginas = texto.split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

QString dinheiro(double v)
{
    return regional::formatFloat(u"#,##0.00", v);
}

} // namespace apoio
