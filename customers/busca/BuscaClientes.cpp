#include "customers/busca/BuscaClientes.h"

#include "core/nucleo/OrdemNomes.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/files/Cp1252.h"

#include <QSet>

#include <algorithm>

namespace {

// The list's columns, and the row's ID (not shown) that breaks ties.
const QString kCampos = QStringLiteral("CODIGO, NOME, ENDERECO, FONE, CNPJ, ID FROM CLIENTES ");
constexpr int kColunaId = 5;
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

// A name's order: Portuguese (NomeEmOrdem). This very expression on the bare
// column is the one IX_CLIENTES_NOME_PT holds, so a page of the list walks
// that index.
QString ordemDoNome()
{
    return NomeEmOrdem(QStringLiteral("NOME"));
}

QVector<QVariant> linhaDe(db::Query &q)
{
    QVector<QVariant> l;
    for (int i = 0; i <= kColunaId; ++i)
        l << q.Fields(i).Value();
    return l;
}

// A name's key in memory: Portuguese order (ChaveDeNome), the blanks at the
// end left out as the database leaves them out.
QString chaveDoNome(const QVariant &v)
{
    QString k = ChaveDeNome(v.toString());
    while (k.endsWith(QLatin1Char(' ')))
        k.chop(1);
    return k;
}

bool antesPorCodigo(const QVector<QVariant> &a, const QVector<QVariant> &b)
{
    // A row without a code first, as the database puts nulls.
    const bool semA = a.at(0).isNull(), semB = b.at(0).isNull();
    if (semA != semB)
        return semA;
    if (a.at(0).toLongLong() != b.at(0).toLongLong())
        return a.at(0).toLongLong() < b.at(0).toLongLong();
    return a.at(kColunaId).toLongLong() < b.at(kColunaId).toLongLong();
}

// Rows already in name order: each run of equal names put in code order,
// then ID.
void desempata(QVector<QVector<QVariant>> *linhas)
{
    int i = 0;
    while (i < linhas->size()) {
        const QString k = chaveDoNome(linhas->at(i).at(1));
        int j = i + 1;
        while (j < linhas->size() && chaveDoNome(linhas->at(j).at(1)) == k)
            ++j;
        if (j - i > 1)
            std::stable_sort(linhas->begin() + i, linhas->begin() + j, antesPorCodigo);
        i = j;
    }
}

} // namespace

ComandoBuscaCliente ComandoDaBuscaCliente(TipoBuscaCliente tipo, const QString &texto)
{
    const QString c = coluna(tipo);
    const TextoBuscado busca = ContemTexto(c, largura(tipo), texto);
    const bool porNome = tipo == TipoBuscaCliente::Nome;
    ComandoBuscaCliente r{QStringLiteral("SELECT first 78 ") + kCampos + QStringLiteral("WHERE ") + busca.condicao
                              + QStringLiteral(" order by ") + (porNome ? ordemDoNome() : c.toLower()),
                          busca.valores, c.toUpper(), busca.condicao, busca.nenhum, porNome};
    return r;
}

ComandoBuscaCliente ComandoInicialClientes()
{
    return {QStringLiteral("SELECT first 78 ") + kCampos + QStringLiteral("order by ") + ordemDoNome(),
            {},
            QString(),
            QString(),
            false,
            true};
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
            if (comando.porNome) {
                // Few hold the text: sorted here by name in Portuguese
                // order, equal names by code, then ID.
                QVector<QPair<QString, QVector<QVariant>>> achadas;
                achadas.reserve(q.RecordCount());
                for (q.First(); !q.Eof(); q.Next()) {
                    const QVector<QVariant> l = linhaDe(q);
                    achadas.append({chaveDoNome(l.at(1)), l});
                }
                std::sort(achadas.begin(), achadas.end(), [](const auto &a, const auto &b) {
                    if (a.first != b.first)
                        return a.first < b.first;
                    return antesPorCodigo(a.second, b.second);
                });
                for (int i = 0; i < qMin(kLinhas, int(achadas.size())); ++i)
                    linhas << achadas.at(i).second;
            }
        }
        if (emMaos && !comando.porNome) {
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
    if (!emMaos && comando.porNome) {
        // The list's statement with one row more: whether the name of its
        // last row goes on past it.
        db::Query q(&c);
        if (!q.Abre(QStringLiteral("SELECT first %1 ").arg(kLinhas + 1) + kCampos
                        + (comando.condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + comando.condicao)
                        + QStringLiteral(" order by ") + ordemDoNome(),
                    comando.valores, erro))
            return false;
        for (q.First(); !q.Eof(); q.Next())
            linhas << linhaDe(q);
        if (linhas.size() > kLinhas) {
            const QVector<QVariant> seguinte = linhas.takeLast();
            if (chaveDoNome(seguinte.at(1)) == chaveDoNome(linhas.last().at(1))) {
                // The rows of that name with the lowest codes, on the same
                // index, join the page's last ones.
                db::Query iguais(&c);
                QVariantList valores{linhas.last().at(1)};
                valores += comando.valores;
                if (!iguais.Abre(QStringLiteral("SELECT first %1 ").arg(kLinhas) + kCampos + QStringLiteral("WHERE ")
                                     + ordemDoNome() + QStringLiteral(" = ?")
                                     + (comando.condicao.isEmpty() ? QString()
                                                                   : QStringLiteral(" and ") + comando.condicao)
                                     + QStringLiteral(" order by CODIGO, ID"),
                                 valores, erro))
                    return false;
                QSet<qint64> naPagina;
                for (const QVector<QVariant> &l : linhas)
                    naPagina.insert(l.at(kColunaId).toLongLong());
                for (iguais.First(); !iguais.Eof(); iguais.Next())
                    if (!naPagina.contains(iguais.Fields(kColunaId).Value().toLongLong()))
                        linhas << linhaDe(iguais);
            }
        }
        desempata(&linhas);
        while (linhas.size() > kLinhas)
            linhas.removeLast();
    } else if (!emMaos) {
        db::Query q(&c);
        if (!q.Abre(comando.sql, comando.valores, erro))
            return false;
        for (q.First(); !q.Eof(); q.Next())
            linhas << linhaDe(q);
    }
    for (const QVector<QVariant> &l : linhas) {
        lista.Append();
        for (int i = 0; i < int(std::size(kColunas)); ++i)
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
