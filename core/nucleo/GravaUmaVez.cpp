/*
 * Keeps a screen from sending the same write twice when an earlier try may already have reached
 * the database. GravaUmaVez reduces the screen's fields to a digest, opens a scope for the try
 * under that key, and asks PodeGravar what became of the try before; then it writes, calls
 * jaGravada, or gives up. The record of tries hangs on the screen's object, so it outlasts each
 * call and goes when the screen is destroyed.
 */
#include "core/nucleo/GravaUmaVez.h"

#include "core/nucleo/uMensagem.h"
#include "platform/db/Transacao.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The tries of a screen's writes, one per place that sends one, kept as a
// child of the screen's object.
class GravacoesDaTela : public QObject {
public:
    // As a child of the screen it is deleted by Qt along with it; the name is how de finds it
    // again.
    explicit GravacoesDaTela(QObject *tela) : QObject(tela) { setObjectName(nome()); }
    static QString nome() { return QStringLiteral("marvetta_gravacoes"); }
    static GravacoesDaTela &de(QWidget *tela)
    {
        // Looks at direct children only. The class has no Q_OBJECT, so qobject_cast couldn't tell
        // it apart; hence the name and dynamic_cast. The first call for a screen creates the
        // record.
        for (QObject *filho : tela->children())
            if (filho->objectName() == nome())
                if (auto *g = dynamic_cast<GravacoesDaTela *>(filho))
                    return *g;
        return *new GravacoesDaTela(tela);
    }
    QHash<QString, db::Gravacao> porLugar;
};

} // namespace

// Joins name and value of the input fields at any depth below the screen, so that a change in one
// of them gives another key. Labels, plain buttons and read-only text boxes don't count, but a
// read-only QLineEdit does.
QString ConteudoDosCampos(const QWidget *tela)
{
    QString texto;
    for (const QWidget *w : tela->findChildren<QWidget *>()) {
        // A combo box's own line edit is read with its box.
        if (qobject_cast<const QComboBox *>(w->parentWidget()))
            continue;
        QString valor;
        if (const auto *e = qobject_cast<const QLineEdit *>(w))
            valor = e->text();
        else if (const auto *c = qobject_cast<const QComboBox *>(w))
            valor = c->currentText();
        else if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && b->isCheckable())
            valor = b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        else if (const auto *s = qobject_cast<const QAbstractSpinBox *>(w))
            valor = s->text();
        else if (const auto *t = qobject_cast<const QPlainTextEdit *>(w); t && !t->isReadOnly())
            valor = t->toPlainText();
        else if (const auto *t = qobject_cast<const QTextEdit *>(w); t && !t->isReadOnly())
            valor = t->toPlainText();
        else
            continue;
        // The control character ends each value, so text moved from one field to the next can't
        // produce the same whole.
        texto += w->objectName() + QLatin1Char('=') + valor + QChar(0x1f);
    }
    return texto;
}

// True when escreve or jaGravada ran, false only when the earlier outcome stays uncertain and
// neither did. A failure inside escreve doesn't show in the result. `qual` sets apart writes whose
// fields read the same.
bool GravaUmaVez(QWidget *tela, db::Connection &c, const std::function<void()> &escreve,
                 const std::function<void()> &jaGravada, const QString &qual, const char *arquivo, int linha)
{
    // One record per calling place, under a key such as "Tela.cpp:120", created empty on first
    // use: two buttons of one screen don't share a try.
    db::Gravacao &gravacao =
        GravacoesDaTela::de(tela).porLugar[QString::fromUtf8(arquivo) + QLatin1Char(':') + QString::number(linha)];
    // The figures as a digest: a screen's fields may hold much text.
    const QString chave = QString::fromLatin1(
        QCryptographicHash::hash((ConteudoDosCampos(tela) + QChar(0x1e) + qual).toUtf8(), QCryptographicHash::Sha1)
            .toHex());
    // Opened before the check and alive until the return, so it covers both PodeGravar and
    // escreve.
    db::EscopoGravacao escopo(c, gravacao, chave);
    bool gravadaAntes = false;
    if (PodeGravar(c, gravacao, &gravadaAntes))
        escreve();
    else if (gravadaAntes)
        jaGravada();
    else
        return false;
    return true;
}

// False has two meanings, told apart by *jaGravada: true when the earlier try was saved, false
// when its outcome couldn't be settled. The user has been told in both cases, so callers needn't
// show a message of their own.
bool PodeGravar(db::Connection &c, db::Gravacao &gravacao, bool *jaGravada)
{
    *jaGravada = false;
    QString erro;
    switch (db::ApuraTentativaAnterior(c, gravacao, &erro)) {
    case db::TentativaAnterior::Livre:
        return true;
    case db::TentativaAnterior::Gravada:
        MostraMensagem(kAtencao, db::kMsgJaGravado, QStringLiteral("1"), QString());
        *jaGravada = true;
        return false;
    case db::TentativaAnterior::Incerta:
        break;
    }
    MostraMensagem(kAtencao, erro, QStringLiteral("1"), QString());
    return false;
}

QString MensagemDaGravacao(const QString &cabecalho, const QString &erro, const QString &separador)
{
    // The uncertain-outcome text stands alone, without the caller's header; other errors come out
    // as header, separator and error.
    if (erro.startsWith(db::kMsgDesfechoIncerto))
        return erro;
    return cabecalho + separador + erro;
}
