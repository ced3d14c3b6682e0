/*
 * Converts a grid's titles to and from the text that stores them. Reading and writing agree on a
 * count one above the real titles, so the last title read is empty.
 */
#include "core/nucleo/ListaGrade.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"

TitulosGrade LeTitulosGrade(const QString &lista)
{
    TitulosGrade t;
    const int p = lista.indexOf(u'@');
    if (p <= 0)
        return t;
    bool ok = false;
    const int n = regional::toInt(AparaTexto(lista.left(p)), &ok);
    if (!ok) {
        t.valida = false;
        return t;
    }
    // No list of the column's size counts more columns than it has characters.
    t.quantidade = qBound(0, n, kTamanhoListaGrade);
    QString resto = AparaTexto(lista.mid(p + 1, kTamanhoListaGrade));
    t.titulos.reserve(t.quantidade);
    // For "4@P@M@G@" the rounds take P, M and G; the fourth finds no "@" and fills in the empty
    // title.
    for (int i = 1; i <= t.quantidade; ++i) {
        const int q = resto.indexOf(u'@');
        if (q < 0) {
            // Nothing more is stored: the remaining titles are empty.
            while (t.titulos.size() < t.quantidade)
                t.titulos << QString();
            break;
        }
        t.titulos << resto.left(q);
        resto = AparaTexto(resto.mid(q + 1, kTamanhoListaGrade));
    }
    return t;
}

QString TituloGrade(const QString &titulo)
{
    QString t = titulo;
    return t.remove(u'@');
}

QString EscreveListaGrade(const QStringList &titulos)
{
    // Three titles give "4", matching the four "@" that follow.
    QString lista = QString::number(titulos.size() + 1);
    for (const QString &t : titulos)
        lista += u'@' + TituloGrade(t);
    return lista + QStringLiteral("@\r\n");
}
