#include "customers/busca/BuscaClientes.h"

#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/files/Cp1252.h"

#include <algorithm>

namespace {

const QString kCampos = QStringLiteral("CODIGO, NOME, ENDERECO, FONE, CNPJ FROM CLIENTES ");
constexpr int kLinhas = 78;

struct Coluna {
    const char *nome;
    QMetaType::Type tipo;
};
const Coluna kColunas[] = {
    {"CODIGO", QMetaType::Int},     {"NOME", QMetaType::QString}, {"ENDERECO", QMetaType::QString},
    {"FONE", QMetaType::QString},   {"CNPJ", QMetaType::QString},
};

QString coluna(TipoBuscaCliente tipo)
{
    switch (tipo) {
    case TipoBuscaCliente::Nome: return QStringLiteral("NOME");
    case TipoBuscaCliente::Endereco: return QStringLiteral("endereco");
    case TipoBuscaCliente::Telefone: return QStringLiteral("fone");
    }
    return QString();
}

// The characters the column holds (CLIENTES).
int largura(TipoBuscaCliente tipo)
{
    switch (tipo) {
    case TipoBuscaCliente::Nome: return 40;
    case TipoBuscaCliente::Endereco: return 50;
    case TipoBuscaCliente::Telefone: return 15;
    }
    return 0;
}

// The column's text as the database orders it: its Windows-1252 bytes, the
// blanks at the end left out (a shorter text is compared as if padded).
QByteArray chave(const QVariant &v)
{
    QByteArray b = files::toCp1252(v.toString());
    while (b.endsWith(' '))
        b.chop(1);
    return b;
}

bool antes(const QByteArray &a, const QByteArray &b)
{
    const int n = int(qMin(a.size(), b.size()));
    for (int i = 0; i < n; ++i)
        if (a.at(i) != b.at(i))
            return quint8(a.at(i)) < quint8(b.at(i));
    // What follows in the longer one against a blank.
    if (a.size() < b.size())
        return quint8(' ') < quint8(b.at(n));
    if (b.size() < a.size())
        return quint8(a.at(n)) < quint8(' ');
    return false;
}

} // namespace

ComandoBuscaCliente ComandoDaBuscaCliente(TipoBuscaCliente tipo, const QString &texto)
{
    const QString c = coluna(tipo);
    const QString valor = QLatin1Char('%') + texto.toUpper() + QLatin1Char('%');
    // The database takes the value as wide as the column: a longer one is
    // cast, so a text that fills the column is still looked for.
    const QString condicao = c
                             + (valor.size() > largura(tipo)
                                    ? QStringLiteral(" LIKE cast(? as varchar(%1))").arg(valor.size())
                                    : QStringLiteral(" LIKE ?"));
    ComandoBuscaCliente r{QStringLiteral("SELECT first 78 ") + kCampos + QStringLiteral("WHERE ") + condicao
                              + QStringLiteral(" order by ") + c.toLower(),
                          {valor}, c.toUpper(), condicao,
                          // ("%" may stand for nothing; every other character takes one place)
                          QString(texto).remove(QLatin1Char('%')).size() > largura(tipo)};
    return r;
}

ComandoBuscaCliente ComandoInicialClientes()
{
    return {QStringLiteral("SELECT first 78 ") + kCampos + QStringLiteral("order by nome"), {}, QString(), QString()};
}

void PreparaListaClientes(db::MemTable &lista)
{
    lista.Close();
    lista.clearFields();
    for (const Coluna &c : kColunas)
        lista.addField(QLatin1String(c.nome), c.tipo);
    lista.Open();
}

bool ExecutaBuscaClientes(db::Connection &c, const ComandoBuscaCliente &comando, db::MemTable &lista, QString *erro,
                          int varredura)
{
    if (!lista.Active())
        PreparaListaClientes(lista);
    lista.EmptyTable();
    if (comando.nenhum)
        return true;
    QVector<QVector<QVariant>> linhas;
    bool emMaos = false;
    if (!comando.coluna.isEmpty() && varredura > 0) {
        db::Query q(&c);
        if (!q.Abre(QStringLiteral("SELECT first %1 ").arg(varredura) + kCampos + QStringLiteral("WHERE ")
                        + comando.condicao,
                    comando.valores, erro))
            return false;
        if (q.RecordCount() < varredura) {
            emMaos = true;
            const int col = q.FindField(comando.coluna)->Index();
            QVector<QPair<QByteArray, QVector<QVariant>>> achadas;
            achadas.reserve(q.RecordCount());
            for (q.First(); !q.Eof(); q.Next()) {
                QVector<QVariant> l;
                for (int i = 0; i < int(std::size(kColunas)); ++i)
                    l << q.Fields(i).Value();
                achadas.append({chave(l.at(col)), l});
            }
            std::stable_sort(achadas.begin(), achadas.end(),
                             [](const auto &a, const auto &b) { return antes(a.first, b.first); });
            for (int i = 0; i < qMin(kLinhas, int(achadas.size())); ++i)
                linhas << achadas.at(i).second;
        }
    }
    if (!emMaos) {
        db::Query q(&c);
        if (!q.Abre(comando.sql, comando.valores, erro))
            return false;
        for (q.First(); !q.Eof(); q.Next()) {
            QVector<QVariant> l;
            for (int i = 0; i < int(std::size(kColunas)); ++i)
                l << q.Fields(i).Value();
            linhas << l;
        }
    }
    for (const QVector<QVariant> &l : linhas) {
        lista.Append();
        for (int i = 0; i < l.size(); ++i)
            lista.Fields(i).setValue(l.at(i));
        lista.Post();
    }
    lista.First();
    return true;
}

QString CodigoDevolvido(const QVariant &codigo)
{
    if (codigo.isNull() || !codigo.isValid())
        return QString();
    return QString::number(codigo.toLongLong());
}
