#include "platform/db/Lote.h"

#include "platform/db/ComandoPreparado.h"
#include "platform/db/Connection.h"

#include <QHash>

#include <utility>

namespace db {

namespace {

// What one block may take: its text (the server takes 64 KB of it), the
// bytes of its values, its marks.
constexpr int kTextoMaximo = 48000;
constexpr int kBytesMaximos = 48000;
constexpr int kMarcasMaximas = 1400;

// The slots a statement's `linhas` rows take in a block.
int capacidade(int linhas)
{
    return linhas <= 4 ? linhas : (linhas + 7) / 8 * 8;
}

// Whether the slots of that many rows are counted by a parameter of their
// own (those past it skipped).
bool contada(int capacidade)
{
    return capacidade > 4;
}

// The marks of `sql` in order: each '?' outside quoted texts, quoted names
// and comments. With `nomes`, the text with each replaced by its name; the
// count of marks found in *marcas.
QString trocaMarcas(const QString &sql, const QStringList *nomes, int *marcas)
{
    QString saida;
    if (nomes)
        saida.reserve(sql.size() + 8 * nomes->size());
    int achadas = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        qsizetype fim = i; // the last character of what is copied as written
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            fim = sql.indexOf(c, i + 1);
            // '' inside a text is a quote of it
            while (fim >= 0 && fim + 1 < n && sql.at(fim + 1) == c)
                fim = sql.indexOf(c, fim + 2);
            if (fim < 0)
                fim = n - 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            fim = sql.indexOf(QLatin1Char('\n'), i);
            if (fim < 0)
                fim = n - 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            fim = sql.indexOf(QLatin1String("*/"), i + 2);
            fim = fim < 0 ? n - 1 : fim + 1;
        } else if (c == QLatin1Char('?')) {
            if (nomes)
                saida += achadas < nomes->size() ? nomes->at(achadas) : QString(c);
            ++achadas;
            continue;
        }
        if (nomes)
            saida += QStringView(sql).mid(i, fim - i + 1);
        i = fim;
    }
    if (marcas)
        *marcas = achadas;
    return saida;
}

// A statement whose rows can go in a block: a plain write whose every mark
// has a type to declare and is found in its text.
bool cabeEmBloco(const ComandoPreparado &c)
{
    // Found once per statement: its number is the process's own.
    thread_local QHash<quint64, bool> cabem;
    const auto achado = cabem.constFind(c.Numero());
    if (achado != cabem.constEnd())
        return *achado;
    bool cabe = c.Escrita();
    for (const QString &tipo : c.TiposDasMarcas())
        cabe = cabe && !tipo.isEmpty();
    int marcas = 0;
    trocaMarcas(c.Texto(), nullptr, &marcas);
    cabe = cabe && marcas == c.Marcas();
    cabem.insert(c.Numero(), cabe);
    return cabe;
}

// The rows of one statement that follow one another in a block.
struct Trecho {
    ComandoPreparado *comando;
    qsizetype primeira; // its first write
    int linhas;
};

// What one slot of the statement adds to a block's text.
int textoDoSlot(const ComandoPreparado &c)
{
    int n = int(c.Texto().size()) + 24;
    for (const QString &tipo : c.TiposDasMarcas())
        n += int(tipo.size()) + 16;
    return n;
}

QString textoDoBloco(const QList<Trecho> &trechos)
{
    QStringList parametros;
    QString corpo;
    int nome = 0;
    for (qsizetype t = 0; t < trechos.size(); ++t) {
        const ComandoPreparado &c = *trechos.at(t).comando;
        const int vagas = capacidade(trechos.at(t).linhas);
        QString quantas;
        if (contada(vagas)) {
            quantas = QStringLiteral("Q%1").arg(t);
            parametros << quantas + QStringLiteral(" INTEGER = ?");
        }
        for (int slot = 0; slot < vagas; ++slot) {
            QStringList nomes;
            for (const QString &tipo : c.TiposDasMarcas()) {
                const QString parametro = QStringLiteral("A%1").arg(nome++);
                parametros << parametro + QLatin1Char(' ') + tipo + QStringLiteral(" = ?");
                nomes << QLatin1Char(':') + parametro;
            }
            if (!quantas.isEmpty())
                corpo += QStringLiteral("IF (%1 > %2) THEN ").arg(quantas).arg(slot);
            corpo += trocaMarcas(c.Texto(), &nomes, nullptr) + QStringLiteral(";\n");
        }
    }
    return QStringLiteral("EXECUTE BLOCK")
           + (parametros.isEmpty() ? QString() : QStringLiteral(" (") + parametros.join(QStringLiteral(", ")) + QLatin1Char(')'))
           + QStringLiteral(" AS BEGIN\n") + corpo + QStringLiteral("END");
}

} // namespace

bool EnviaEmLote(Connection &c, const QList<Escrita> &escritas, QString *erro)
{
    const auto falha = [&]() {
        if (erro)
            *erro = c.LastError();
        return false;
    };
    if (!c.TransacaoNoCliente()) {
        for (const Escrita &e : escritas)
            if (!c.Execute(e.sql, e.valores))
                return falha();
        return true;
    }

    QList<Trecho> bloco;
    int texto = 0, bytes = 0, marcas = 0; // what the block being filled takes
    const auto envia = [&]() {
        texto = bytes = marcas = 0;
        if (bloco.isEmpty())
            return true;
        const QList<Trecho> trechos = std::exchange(bloco, {});
        if (trechos.size() == 1 && trechos.first().linhas == 1)
            return c.ExecutaNoCliente(*trechos.first().comando, escritas.at(trechos.first().primeira).valores);
        // Kept by its shape: which statements, how many slots each.
        QString chave = QStringLiteral("\x01lote");
        for (const Trecho &t : trechos)
            chave += QStringLiteral(" %1x%2").arg(t.comando->Numero()).arg(capacidade(t.linhas));
        ComandoPreparado *b = c.comandoNoCliente(chave, [&trechos]() { return textoDoBloco(trechos); });
        if (!b)
            return false;
        QVariantList valores;
        valores.reserve(b->Marcas());
        for (const Trecho &t : trechos) {
            const int vagas = capacidade(t.linhas);
            if (contada(vagas))
                valores << t.linhas;
            for (int slot = 0; slot < vagas; ++slot) {
                if (slot < t.linhas) {
                    valores += escritas.at(t.primeira + slot).valores;
                } else {
                    for (int m = 0; m < t.comando->Marcas(); ++m)
                        valores << QVariant();
                }
            }
        }
        return c.ExecutaNoCliente(*b, valores);
    };

    for (qsizetype i = 0; i < escritas.size(); ++i) {
        const Escrita &e = escritas.at(i);
        ComandoPreparado *p = c.comandoNoCliente(e.sql);
        if (!p)
            return falha();
        if (e.valores.size() != p->Marcas() || !cabeEmBloco(*p)) {
            // Alone, in its place among the others.
            if (!envia() || !c.ExecutaNoCliente(*p, e.valores))
                return falha();
            continue;
        }
        // What the block takes with this row: one more slot of its
        // statement, or the slots its rows round up to.
        const auto acrescimo = [&](int *dTexto, int *dBytes, int *dMarcas) {
            const bool segue = !bloco.isEmpty() && bloco.last().comando == p;
            const int antes = segue ? capacidade(bloco.last().linhas) : 0;
            const int depois = capacidade(segue ? bloco.last().linhas + 1 : 1);
            const int vagas = depois - antes;
            const int contagem = contada(depois) && !contada(antes) ? 1 : 0;
            *dTexto = vagas * textoDoSlot(*p) + contagem * 24;
            *dBytes = vagas * p->BytesDasMarcas() + contagem * 8;
            *dMarcas = vagas * p->Marcas() + contagem;
        };
        int dTexto = 0, dBytes = 0, dMarcas = 0;
        acrescimo(&dTexto, &dBytes, &dMarcas);
        if (!bloco.isEmpty()
            && (texto + dTexto > kTextoMaximo || bytes + dBytes > kBytesMaximos || marcas + dMarcas > kMarcasMaximas)) {
            if (!envia())
                return falha();
            acrescimo(&dTexto, &dBytes, &dMarcas);
        }
        texto += dTexto;
        bytes += dBytes;
        marcas += dMarcas;
        if (!bloco.isEmpty() && bloco.last().comando == p)
            ++bloco.last().linhas;
        else
            bloco << Trecho{p, i, 1};
    }
    return envia() || falha();
}

} // namespace db
