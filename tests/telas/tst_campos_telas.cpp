// Every money, quantity and percentage field of every screen the captures
// open reads what a shop types as one reading: a thousand typed "1.000" is a
// thousand, wherever it is typed. A field holding a number that counts
// nothing (a bank, an account) reads digits alone, and a field bound to a
// numeric column declares which it is. The screens are walked as registered, so a
// new screen's field is covered here as soon as it is registered; a field
// that looks like a figure but declares no kind fails here too.
#include "core/nucleo/Login.h"
#include "core/nucleo/Telas.h"
#include "platform/db/FieldLink.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Modal.h"
#include "tests/support/TestSupport.h"
#include "tests/telas/TelasCaptura.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QValidator>

#include <cmath>
#include <optional>

namespace {

using quantia::Tipo;

// What a text typed into a field of each kind reads as: the figure, or
// nullopt for a refusal (then the message names the field).
struct Caso {
    const char *texto;
    std::optional<double> dinheiro, quantidade, percentual;
};
const Caso kCasos[] = {
    {"1.000", 1000, 1000, std::nullopt}, // a percentage of a thousand passes its limit
    {"1.000,50", 1000.5, 1000.5, std::nullopt},
    {"9.999.999,99", 9999999.99, std::nullopt, std::nullopt},
    {"12.345", 12345, 12345, std::nullopt},
    {"1,5", 1.5, 1.5, 1.5},
    {"0,004", std::nullopt, 0.004, std::nullopt},
    {" 1.000 ", 1000, 1000, std::nullopt},
    {"1.2.3", std::nullopt, std::nullopt, std::nullopt},
    {"12.34,5", std::nullopt, std::nullopt, std::nullopt},
    {"1.5", std::nullopt, std::nullopt, std::nullopt},
    {"1234.567,8", std::nullopt, std::nullopt, std::nullopt},
    {"abc", std::nullopt, std::nullopt, std::nullopt},
    {"1e5", std::nullopt, std::nullopt, std::nullopt},
    {"-5", std::nullopt, std::nullopt, std::nullopt}, // -5 where the field takes negatives
};

std::optional<double> esperado(const Caso &c, Tipo tipo, bool negativo, int casas)
{
    if (negativo && QLatin1String(c.texto) == QLatin1String("-5"))
        return -5;
    // A figure its column keeps to the thousandth (a unit cost) takes one.
    if (casas >= 3 && QLatin1String(c.texto) == QLatin1String("0,004") && tipo != Tipo::Percentual)
        return 0.004;
    switch (tipo) {
    case Tipo::Dinheiro:
        return c.dinheiro;
    case Tipo::Quantidade:
        return c.quantidade;
    case Tipo::Percentual:
        break;
    }
    return c.percentual;
}

// Words of a caption, a tip or a name that say a field holds a figure.
const QRegularExpression kPalavrasDeFigura(
    QStringLiteral("valor|preco|custo|quant|qtde|juros|desconto|taxa|acrescimo|%|total|sangria|reforco|limite|"
                   "margem|comiss|troco|aliq"),
    QRegularExpression::CaseInsensitiveOption);

// Fields whose caption says a figure but that hold none, by window class and
// object name.
const QHash<QString, QString> kNaoSaoFiguras = {
    {QStringLiteral("TFormCentroCusto.Edit2"), QStringLiteral("the cost centre's name")},
    {QStringLiteral("TFormFatura.Edit7"), QStringLiteral("the price look-up's code or name")},
    {QStringLiteral("TFormFatura.fpagto"), QStringLiteral("the payment type's code")},
    {QStringLiteral("TFormSangria.Edit3"), QStringLiteral("1 for a withdrawal, 2 for a top-up")},
    // The quote's discount is a whole percentage, its digits alone (up to 100).
    {QStringLiteral("TFormOrcamento.EditDesconto"), QStringLiteral("a whole percentage, digits only")},
    {QStringLiteral("TFormAltOrcamento.EditDesconto"), QStringLiteral("a whole percentage, digits only")},
};

QString semAcentos(const QString &t)
{
    QString r;
    for (const QChar c : t.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r;
}

// The texts that name a field: its name, tip and placeholder, the label a
// form or a grid puts beside or over it, a label whose buddy it is, and a
// label drawn just left of it or just over it.
QStringList nomesDoCampo(QLineEdit *e, QWidget *janela)
{
    QStringList nomes{e->objectName(), e->toolTip(), e->placeholderText(), e->accessibleName()};
    for (QWidget *p = e->parentWidget(); p; p = p->parentWidget()) {
        if (auto *form = qobject_cast<QFormLayout *>(p->layout()))
            if (auto *l = qobject_cast<QLabel *>(form->labelForField(e)))
                nomes << l->text();
        if (p == janela)
            break;
    }
    if (QWidget *pai = e->parentWidget())
        if (auto *grade = qobject_cast<QGridLayout *>(pai->layout())) {
            const int i = grade->indexOf(e);
            if (i >= 0) {
                int r = 0, c = 0, rs = 0, cs = 0;
                grade->getItemPosition(i, &r, &c, &rs, &cs);
                for (const auto &[lr, lc] : {std::pair{r, c - 1}, std::pair{r - 1, c}})
                    if (QLayoutItem *item = grade->itemAtPosition(lr, lc))
                        if (auto *l = qobject_cast<QLabel *>(item->widget()))
                            nomes << l->text();
            }
        }
    const QRect r(e->mapTo(janela, QPoint(0, 0)), e->size());
    for (QLabel *l : janela->findChildren<QLabel *>()) {
        if (l->buddy() == e) {
            nomes << l->text();
            continue;
        }
        if (l->window() != janela || l->text().trimmed().isEmpty())
            continue;
        const QRect lr(l->mapTo(janela, QPoint(0, 0)), l->size());
        const bool aEsquerda = lr.right() <= r.left() + 2 && r.left() - lr.right() < 40
                               && std::abs(lr.center().y() - r.center().y()) < 10;
        const bool acima = lr.bottom() <= r.top() + 2 && r.top() - lr.bottom() < 24 && lr.left() < r.right()
                           && lr.right() > r.left() && std::abs(lr.left() - r.left()) < 30;
        if (aEsquerda || acima)
            nomes << l->text();
    }
    return nomes;
}

bool pareceFigura(const QStringList &nomes)
{
    for (const QString &n : nomes)
        if (semAcentos(n).contains(kPalavrasDeFigura))
            return true;
    return false;
}

// A field the person types into: not a date's or a code's mask, not a
// password, not the editor of a list, a spin box or a grid.
bool campoDigitavel(QLineEdit *e)
{
    if (e->isReadOnly() || !e->inputMask().isEmpty() || e->echoMode() != QLineEdit::Normal)
        return false;
    for (QWidget *p = e->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QAbstractItemView *>(p))
            return false;
    return true;
}

// Types `texto` into the field as a person would, key by key, where it takes
// keys; elsewhere (a field disabled until a step before it) puts it there.
void digita(QLineEdit *e, const QString &texto)
{
    const QSignalBlocker calado(e);
    e->clear();
    if (!e->isEnabled() || e->isReadOnly()) {
        e->setText(texto);
        return;
    }
    QTest::keyClicks(e, texto);
}

// What is wrong with one marked field: a text changed as typed (other than
// a character its validator will not take), a reading other than the table's,
// a refusal that does not name it, the keypad's decimal key not a ",".
QStringList confereCampo(QLineEdit *e, const QString &onde)
{
    QStringList falhas;
    const Tipo tipo = *ui::Campo::tipoDe(e);
    const QString rotulo = ui::Campo::rotuloDe(e);
    if (rotulo.trimmed().isEmpty())
        falhas << onde + QStringLiteral(": declarado sem nome para as mensagens");
    const QString antes = e->text();
    bool negativo = false;
    {
        double v = 0;
        QString erro;
        e->setText(QStringLiteral("-5"));
        negativo = ui::Campo::de(e).le(&v, &erro);
    }
    for (const Caso &c : kCasos) {
        const QString texto = QString::fromLatin1(c.texto);
        const std::optional<double> quer = esperado(c, tipo, negativo, ui::Campo::casasDe(e));
        digita(e, texto);
        QString visto = e->text();
        if (visto != texto) {
            // Only a text the reading refuses may be refused as it is typed.
            int pos = 0;
            QString t = texto;
            const bool recusadoAoDigitar =
                !quer && e->validator() && e->validator()->validate(t, pos) == QValidator::Invalid;
            if (!recusadoAoDigitar) {
                falhas << QStringLiteral("%1: \"%2\" digitado ficou \"%3\"").arg(onde, texto, visto);
                continue;
            }
            // The field would not take the keys: what stands is read.
            e->setText(texto);
        }
        double v = -1;
        QString erro;
        const bool lido = ui::Campo::de(e).le(&v, &erro);
        if (quer && (!lido || std::abs(v - *quer) > 1e-9))
            falhas << QStringLiteral("%1: \"%2\" leu %3 (%4), não %5")
                          .arg(onde, texto, lido ? QString::number(v, 'f', 3) : QStringLiteral("recusado"), erro)
                          .arg(*quer, 0, 'f', 3);
        else if (!quer && lido)
            falhas << QStringLiteral("%1: \"%2\" aceito como %3").arg(onde, texto).arg(v, 0, 'f', 3);
        else if (!quer && !erro.startsWith(rotulo + QStringLiteral(": ")))
            falhas << QStringLiteral("%1: \"%2\" recusado sem nomear o campo: %3").arg(onde, texto, erro);
    }
    if (e->isEnabled() && !e->isReadOnly()) {
        digita(e, QStringLiteral("1"));
        QTest::keyClick(e, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClicks(e, QStringLiteral("5"));
        if (e->text() != QLatin1String("1,5"))
            falhas << QStringLiteral("%1: a tecla decimal do teclado numérico deu \"%2\"").arg(onde, e->text());
    }
    const QSignalBlocker calado(e);
    e->setText(antes);
    return falhas;
}

// What is wrong with one field declared a number (a bank, an account, a
// document): digits up to its largest read as typed, anything else refused
// naming it. Never read as money: "1.000" and "1,5" are no such number.
QStringList confereNumero(QLineEdit *e, const QString &onde)
{
    QStringList falhas;
    const qint64 maior = *ui::Campo::numeroDe(e);
    const QString rotulo = ui::Campo::rotuloDe(e);
    if (rotulo.trimmed().isEmpty())
        falhas << onde + QStringLiteral(": declarado sem nome para as mensagens");
    const QString antes = e->text();
    const struct {
        QString texto;
        std::optional<qint64> lido;
    } casos[] = {
        {QStringLiteral("341"), 341},
        {QStringLiteral("000341"), 341},
        {QString::number(maior), maior},
        {QString::number(maior) + QLatin1Char('0'), std::nullopt},
        {QStringLiteral("1.000"), std::nullopt},
        {QStringLiteral("1,5"), std::nullopt},
        {QStringLiteral("-5"), std::nullopt},
        {QStringLiteral("1e5"), std::nullopt},
        {QStringLiteral("abc"), std::nullopt},
    };
    for (const auto &c : casos) {
        digita(e, c.texto);
        if (e->text() != c.texto)
            e->setText(c.texto); // a field that will not take the keys: what stands is read
        double v = -1;
        QString erro;
        const bool lido = ui::Campo::de(e).le(&v, &erro);
        if (c.lido && (!lido || v != double(*c.lido)))
            falhas << QStringLiteral("%1: \"%2\" leu %3 (%4)").arg(onde, c.texto).arg(v, 0, 'f', 0).arg(erro);
        else if (!c.lido && lido)
            falhas << QStringLiteral("%1: \"%2\" aceito como %3").arg(onde, c.texto).arg(v, 0, 'f', 0);
        else if (!c.lido && !erro.startsWith(rotulo + QStringLiteral(": ")))
            falhas << QStringLiteral("%1: \"%2\" recusado sem nomear o campo: %3").arg(onde, c.texto, erro);
    }
    const QSignalBlocker calado(e);
    e->setText(antes);
    return falhas;
}

} // namespace

class TestCamposTelas : public QObject {
    Q_OBJECT

    testsupport::TempRoot m_raiz;
    TLogon m_logon;

private slots:
    void initTestCase()
    {
        QString erro;
        QVERIFY2(PreparaLojaDasTelas(m_raiz, m_logon, &erro), qPrintable(erro));
        LimpaTelas();
        RegistraTelasDasCapturas();
        ui::setScripted(true);
    }
    void cleanupTestCase() { LimpaTelas(); }

    // Each registered screen opened; each field declared a figure takes the
    // table's texts and reads them as its kind does; a field whose caption
    // says a figure and that declares none is named.
    void figurasDeCadaTela()
    {
        QStringList falhas;
        int telas = 0, campos = 0, numeros = 0;
        for (const QString &classe : TelasRegistradas()) {
            ui::clearHandlers();
            bool vista = false;
            ui::queueHandler([&](QDialog *d) {
                vista = true;
                ++telas;
                for (QLineEdit *e : d->findChildren<QLineEdit *>()) {
                    const QString onde = classe + QLatin1Char('.') + e->objectName();
                    if (ui::Campo::tipoDe(e)) {
                        ++campos;
                        falhas << confereCampo(e, onde);
                    } else if (ui::Campo::numeroDe(e)) {
                        ++numeros;
                        falhas << confereNumero(e, onde);
                    } else if (campoDigitavel(e) && db::VinculadoANumero(e)) {
                        falhas << onde + QStringLiteral(": ligado a uma coluna numérica e não declara seu tipo");
                    } else if (campoDigitavel(e) && !kNaoSaoFiguras.contains(onde)
                               && pareceFigura(nomesDoCampo(e, d))) {
                        falhas << onde + QStringLiteral(": parece uma figura (") + nomesDoCampo(e, d).join('|')
                                      + QStringLiteral(") e não declara seu tipo");
                    }
                }
            });
            AbreTela(classe);
            ui::clearHandlers();
            Q_UNUSED(vista);
        }
        qInfo("%d telas, %d campos de figura, %d de número", telas, campos, numeros);
        for (const QString &f : falhas)
            qWarning().noquote() << f;
        QVERIFY(telas > 50);
        QVERIFY(campos > 40);
        QVERIFY(numeros >= 3);
        QVERIFY2(falhas.isEmpty(), qPrintable(QStringLiteral("%1 campos com falha (acima)").arg(falhas.size())));
    }

    // No screen reads a number out of a text but through the one reading
    // (quantia): regional's text-to-number conversions, Qt's own, or a "."
    // turned into "," before reading are not used by any screen's source.
    void semOutraLeitura()
    {
        const QRegularExpression proibido(
            QStringLiteral("regional::(toDouble|toDoubleDef|strToFloat)\\s*\\(|text\\(\\)[^;]*\\.to(Double|Float)\\s*\\(|"
                           "replace\\(QLatin1Char\\('\\.'\\), QLatin1Char\\(','\\)\\)"));
        const QRegularExpression tela(QStringLiteral("^(Unit.*|.*Tela.*)\\.cpp$"));
        QStringList achados;
        int fontes = 0;
        for (const char *area : {"core", "sale", "products", "customers", "finance", "service"}) {
            QDirIterator it(QDir(testsupport::sourceDir()).filePath(QLatin1String(area)), {QStringLiteral("*.cpp")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString caminho = it.next();
                if (!tela.match(it.fileName()).hasMatch())
                    continue;
                ++fontes;
                QFile f(caminho);
                QVERIFY(f.open(QIODevice::ReadOnly));
                int n = 0;
                for (const QByteArray &linha : f.readAll().split('\n')) {
                    ++n;
                    if (proibido.match(QString::fromUtf8(linha)).hasMatch())
                        achados << QStringLiteral("%1:%2: %3").arg(caminho).arg(n).arg(QString::fromUtf8(linha).trimmed());
                }
            }
        }
        for (const QString &a : achados)
            qWarning().noquote() << a;
        QVERIFY(fontes > 100);
        QVERIFY2(achados.isEmpty(), qPrintable(QStringLiteral("%1 leituras fora de quantia (acima)").arg(achados.size())));
    }
};

MARVETTA_REGISTER_TEST(TestCamposTelas)
#include "tst_campos_telas.moc"
