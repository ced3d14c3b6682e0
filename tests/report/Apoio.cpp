#include "tests/report/Apoio.h"

#include "platform/regional/Regional.h"
#include "tests/support/TestSupport.h"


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

QString dinheiro(double v)
{
    return regional::formatFloat(u"#,##0.00", v);
}

} // namespace apoio
