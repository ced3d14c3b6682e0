/*
 * Exports products, suppliers or customers as semicolon-separated text in two steps. MontaCsv runs
 * the statement chosen by DadosExportacao and builds the lines in memory, passing each value
 * through ValorCsv and each row through LinhaCsv; GravaCsv then writes a list of lines to a file.
 * The file step needs no database, and either step reports a failure by returning false with a
 * text in erro.
 */
#include "products/listagens/ExportaCsv.h"

#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/files/Cp1252.h"
#include "platform/files/Paths.h"
#include "platform/regional/Regional.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

ExportacaoCsv DadosExportacao(ArquivoCsv qual)
{
    switch (qual) {
    case ArquivoCsv::Produtos:
        return {QStringLiteral("select codigo,nome,valor,classe as grupo,unidade,custo,medio from produtos order by codigo"),
                QStringLiteral("c:\\kestrum\\listproduto.csv"), QStringLiteral("c:\\kestrum\\listProduto.csv")};
    case ArquivoCsv::Fornecedores:
        return {QStringLiteral("select codigo,nome,cidade,estado,cep,fone,fax,estadual,cnpj from fornecedor order by codigo"),
                QStringLiteral("c:\\kestrum\\listFornecedor.csv"), QStringLiteral("c:\\kestrum\\listFornecedor.csv")};
    // The customers are returned after the switch, so the function ends in a return whatever value
    // it is given.
    case ArquivoCsv::Clientes:
        break;
    }
    return {QStringLiteral("select codigo,nome,cidade,estado,cep,fone,fax,vededor,nasc,estadual,cnpj from clientes "
                           "order by codigo"),
            QStringLiteral("c:\\kestrum\\listClientes.csv"), QStringLiteral("c:\\kestrum\\listClientes.csv")};
}

QString ValorCsv(const QVariant &valor)
{
    QString texto;
    if (valor.typeId() == QMetaType::Float) {
        // A single-precision column in the digits it holds (10,1, not 10,1000003814697).
        const float f = valor.value<float>();
        // Going through a text of 7 significant digits drops the extra digits that widening to
        // double brings. A value that is not finite has no digits to write and becomes 0.
        texto = std::isfinite(f) ? regional::floatToStr(QString::number(f, 'g', 7).toDouble()) : QStringLiteral("0");
    } else {
        texto = db::Field::toText(valor);
    }
    if (texto.contains(u';') || texto.contains(u'\r') || texto.contains(u'\n') || texto.startsWith(u'"')) {
        // The inner quotes are doubled before the outer ones are added, or the outer ones would be
        // doubled too: 5";azul becomes "5"";azul".
        texto.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return u'"' + texto + u'"';
    }
    return texto;
}

QString LinhaCsv(const QStringList &valores)
{
    QString linha;
    for (const QString &v : valores)
        linha += v + u';';
    return linha;
}

int ProgressoExportacao(int linha, int total)
{
    // Also keeps the division below from dividing by zero when there is one row.
    if (total <= 1)
        return 100;
    // Of 5 rows, row 1 gives 100 / 4 = 25 and row 4 already gives 100; row 5 would give 125 and is
    // held at 100. The product is made in 64 bits so that a large row number cannot overflow it.
    const qint64 p = qint64(linha) * 100 / (total - 1);
    return int(std::clamp<qint64>(p, 0, 100));
}

bool MontaCsv(db::Connection &c, ArquivoCsv qual, QStringList *linhas, QString *erro,
              const std::function<void(int)> &progresso)
{
    db::Query q(&c);
    if (!q.Abre(DadosExportacao(qual).sql, {}, erro))
        return false;
    // Cleared only once the query is open, so a failed statement leaves the caller's list as it
    // was.
    linhas->clear();
    QStringList cabecalho;
    for (const QString &nome : q.FieldNames())
        if (!nome.isEmpty())
            cabecalho << nome.toUpper();
    // One line more than the rows, for the header.
    linhas->reserve(q.RecordCount() + 1);
    *linhas << LinhaCsv(cabecalho);
    const int colunas = q.FieldCount();
    const int total = q.RecordCount();
    int n = 0;
    QStringList valores;
    for (const db::DataSet::Row &r : q.rows()) {
        valores.clear();
        for (int i = 0; i < colunas; ++i)
            valores << ValorCsv(r.at(i));
        *linhas << LinhaCsv(valores);
        if (progresso)
            progresso(ProgressoExportacao(++n, total));
    }
    q.Close();
    return true;
}

bool GravaCsv(const QString &arquivoWindows, const QStringList &linhas, QString *erro)
{
    const QString caminho = files::mapPath(arquivoWindows);
    // A file that is there but cannot be written (read-only, held by another
    // program) stays as it is: the new one would otherwise take its place.
    QFile existente(caminho);
    // Append opens the file without emptying it, so this trial leaves its content alone; WriteOnly
    // by itself would truncate it.
    if (existente.exists() && !existente.open(QIODevice::WriteOnly | QIODevice::Append)) {
        *erro = existente.errorString();
        return false;
    }
    // Released before the new file takes its place, since Windows can refuse to replace a file
    // that is still open.
    existente.close();
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly)) {
        *erro = arquivo.errorString();
        return false;
    }
    QString texto;
    // Counts two characters more per line for CR LF, so the text is allocated once.
    qsizetype tamanho = 0;
    for (const QString &l : linhas)
        tamanho += l.size() + 2;
    texto.reserve(tamanho);
    for (const QString &l : linhas) {
        texto += l;
        texto += QStringLiteral("\r\n");
    }
    const QByteArray bytes = files::toCp1252(texto);
    // QSaveFile writes to a temporary file and commit puts it in place; returning without a
    // successful commit leaves the old file there. The count is compared in bytes, after the
    // conversion.
    if (arquivo.write(bytes) != bytes.size() || !arquivo.commit()) {
        *erro = arquivo.errorString();
        return false;
    }
    return true;
}
