#include "platform/label/CodigoBarras.h"

#include <zint.h>

#include <memory>

namespace label {

namespace {

int simboloZint(Simbologia s)
{
    switch (s) {
    case Simbologia::Code93:
        return BARCODE_CODE93;
    case Simbologia::Code39:
        return BARCODE_CODE39;
    case Simbologia::Code128:
        return BARCODE_CODE128;
    case Simbologia::Ean13:
        return BARCODE_EANX;
    }
    return BARCODE_CODE128;
}

struct Libera {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

bool tenta(Simbologia s, const QByteArray &dados, Barras &saida, QString *erro)
{
    std::unique_ptr<zint_symbol, Libera> sym(ZBarcode_Create());
    if (!sym) {
        if (erro)
            *erro = QStringLiteral("Sem memória para o código de barras.");
        return false;
    }
    sym->symbology = simboloZint(s);
    sym->show_hrt = 0;
    sym->input_mode = DATA_MODE;
    sym->height = 50;
    // An EAN-13 takes its 13 digits as they are: zint checks the last one.
    if (s == Simbologia::Ean13 && dados.size() != 13) {
        if (erro)
            *erro = QStringLiteral("EAN-13 pede 13 dígitos.");
        return false;
    }
    const int r = ZBarcode_Encode(sym.get(), reinterpret_cast<const unsigned char *>(dados.constData()), int(dados.size()));
    if (r >= ZINT_ERROR) {
        if (erro)
            *erro = QString::fromLatin1(sym->errtxt);
        return false;
    }
    if (ZBarcode_Buffer_Vector(sym.get(), 0) >= ZINT_ERROR || !sym->vector) {
        if (erro)
            *erro = QString::fromLatin1(sym->errtxt);
        return false;
    }
    Barras b;
    b.usada = s;
    b.texto = QString::fromLatin1(dados);
    // The vector's unit is the module times its scale; normalise to modules,
    // and take the bars' own extent (no whitespace, no text).
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const zint_vector_rect *v = sym->vector->rectangles; v; v = v->next) {
        x0 = std::min(x0, double(v->x));
        y0 = std::min(y0, double(v->y));
        x1 = std::max(x1, double(v->x + v->width));
        y1 = std::max(y1, double(v->y + v->height));
    }
    if (x1 <= x0 || y1 <= y0) {
        if (erro)
            *erro = QStringLiteral("O código de barras ficou vazio.");
        return false;
    }
    const double modulo = sym->scale > 0 ? 2.0 * sym->scale : 2.0;
    for (const zint_vector_rect *v = sym->vector->rectangles; v; v = v->next)
        b.barras << QRectF((v->x - x0) / modulo, (v->y - y0) / modulo, v->width / modulo, v->height / modulo);
    b.largura = (x1 - x0) / modulo;
    b.altura = (y1 - y0) / modulo;
    saida = std::move(b);
    return true;
}

} // namespace

std::optional<Simbologia> simbologiaDe(const QString &nome)
{
    const QString n = nome.trimmed().toLower().remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    if (n == QLatin1String("code93"))
        return Simbologia::Code93;
    if (n == QLatin1String("code39"))
        return Simbologia::Code39;
    if (n == QLatin1String("code128"))
        return Simbologia::Code128;
    if (n == QLatin1String("ean13"))
        return Simbologia::Ean13;
    return std::nullopt;
}

QString nomeSimbologia(Simbologia s)
{
    switch (s) {
    case Simbologia::Code93:
        return QStringLiteral("code93");
    case Simbologia::Code39:
        return QStringLiteral("code39");
    case Simbologia::Code128:
        return QStringLiteral("code128");
    case Simbologia::Ean13:
        return QStringLiteral("ean13");
    }
    return {};
}

bool gera(Simbologia s, const QString &dados, Barras &saida, QString *erro)
{
    if (dados.isEmpty()) {
        if (erro)
            *erro = QStringLiteral("Código de barras sem conteúdo.");
        return false;
    }
    for (QChar c : dados)
        if (c.unicode() > 0xFF) {
            if (erro)
                *erro = QStringLiteral("O código \"%1\" tem caracteres que um código de barras não leva.").arg(dados);
            return false;
        }
    const QByteArray bytes = dados.toLatin1();
    QString motivo;
    // Code 39 takes upper-case letters only; zint would quietly print a
    // lower-case text as upper case, which reads back as another code.
    const bool minusculas = s == Simbologia::Code39 && dados != dados.toUpper();
    if (!minusculas && tenta(s, bytes, saida, &motivo))
        return true;
    if (s != Simbologia::Code128 && tenta(Simbologia::Code128, bytes, saida, &motivo))
        return true;
    if (erro)
        *erro = QStringLiteral("O código \"%1\" não pôde virar código de barras: %2").arg(dados, motivo);
    return false;
}

QVector<QRectF> encaixa(const Barras &b, const QRectF &caixa)
{
    QVector<QRectF> r;
    if (b.largura <= 0 || b.altura <= 0)
        return r;
    const double fx = caixa.width() / b.largura, fy = caixa.height() / b.altura;
    r.reserve(b.barras.size());
    for (const QRectF &q : b.barras)
        r << QRectF(caixa.x() + q.x() * fx, caixa.y() + q.y() * fy, q.width() * fx, q.height() * fy);
    return r;
}

} // namespace label
