#include "platform/ui/Campo.h"

#include "platform/ui/Campos.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace ui {

namespace {

bool soAlgarismos(const QString &texto)
{
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A key a digits-only field lets through: digits, and every key that types
// nothing (the arrows, Home and End, Backspace and Delete, whose texts are
// control characters, and the shortcuts with Ctrl: select all, copy, cut);
// a paste only of a text of digits.
bool teclaDeDigitos(const QKeyEvent *k)
{
    if (k->matches(QKeySequence::Paste)) {
        const QClipboard *area = QGuiApplication::clipboard();
        return area && soAlgarismos(area->text());
    }
    if (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return true;
    const QString texto = k->text();
    if (texto.isEmpty() || (texto.size() == 1 && texto.at(0).category() == QChar::Other_Control))
        return true;
    return soAlgarismos(texto);
}

} // namespace

Campo::Campo(QWidget *campo)
    : QObject(campo), m_campo(campo), m_tela(campo->window()), m_classe(campo->window()->metaObject())
{
    campo->installEventFilter(this);
}

bool Campo::telaViva() const
{
    // While a screen is destroyed its fields still get focus events (the
    // window hidden, the focused field cleared), when the screen's own parts
    // are gone: from its base classes' destructors on, the window no longer
    // answers as the class it was made as, and the field does nothing more.
    return !m_tela || m_tela->metaObject()->inherits(m_classe);
}

Campo &Campo::de(QWidget *campo)
{
    if (auto *c = campo->findChild<Campo *>(QString(), Qt::FindDirectChildrenOnly))
        return *c;
    return *new Campo(campo);
}

Campo &Campo::acrescenta(Quando quando, std::function<void()> faz)
{
    m_acoes.push_back({quando, std::move(faz), {}});
    return *this;
}

Campo &Campo::aoEntrar(std::function<void()> acao) { return acrescenta(Quando::Entrada, std::move(acao)); }
Campo &Campo::aoFocar(std::function<void()> acao) { return acrescenta(Quando::Foco, std::move(acao)); }
Campo &Campo::aoSair(std::function<void()> acao) { return acrescenta(Quando::Saida, std::move(acao)); }
Campo &Campo::aoDeixar(std::function<void()> acao) { return acrescenta(Quando::Deixa, std::move(acao)); }
Campo &Campo::aoPerderFoco(std::function<void()> acao) { return acrescenta(Quando::PerdaDeFoco, std::move(acao)); }
Campo &Campo::aoEnter(std::function<void()> acao) { return acrescenta(Quando::Enter, std::move(acao)); }
Campo &Campo::aoEnterSegue(std::function<void()> acao) { return acrescenta(Quando::EnterSegue, std::move(acao)); }

Campo &Campo::enterPara(QWidget *proximo, Qt::FocusReason motivo)
{
    m_acoes.push_back({Quando::Enter, [p = QPointer<QWidget>(proximo), motivo] {
                           if (p)
                               p->setFocus(motivo);
                       },
                       [p = QPointer<QWidget>(proximo)] { return !p.isNull(); }});
    return *this;
}

Campo &Campo::enterComoTab()
{
    return aoEnter([this] {
        // QWidget::focusNextPrevChild is protected; a Tab key press does the same.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(m_campo, &tab);
    });
}

namespace {
// The marks a figure's field carries: its kind and its name.
const char *const kTipo = "marvetta_quantia";
const char *const kRotulo = "marvetta_rotulo";
const char *const kCasas = "marvetta_casas";
const char *const kNumero = "marvetta_numero";
} // namespace

Campo &Campo::valor(quantia::Tipo tipo, const QString &rotulo, bool negativo)
{
    semValor();
    m_tipo = tipo;
    m_rotulo = rotulo;
    m_negativo = negativo;
    m_campo->setProperty(kTipo, int(tipo));
    m_campo->setProperty(kRotulo, rotulo);
    m_campo->setProperty(kCasas, quantia::Casas(tipo));
    m_casas = -1;
    return *this;
}

Campo &Campo::casas(int casas)
{
    m_casas = casas;
    m_campo->setProperty(kCasas, casas);
    return *this;
}

Campo &Campo::numero(const QString &rotulo, qint64 maior)
{
    semValor();
    m_numero = maior;
    m_rotulo = rotulo;
    m_campo->setProperty(kNumero, maior);
    m_campo->setProperty(kRotulo, rotulo);
    return *this;
}

Campo &Campo::semValor()
{
    m_tipo.reset();
    m_numero.reset();
    m_campo->setProperty(kNumero, QVariant());
    m_campo->setProperty(kTipo, QVariant());
    m_campo->setProperty(kRotulo, QVariant());
    m_campo->setProperty(kCasas, QVariant());
    return *this;
}

bool Campo::le(double *valor, QString *erro, bool *vazio) const
{
    *valor = 0;
    auto *linha = qobject_cast<QLineEdit *>(m_campo);
    if (m_numero && linha) {
        qint64 n = 0;
        if (!quantia::LeNumero(m_rotulo, linha->text(), &n, erro, *m_numero, vazio))
            return false;
        *valor = double(n);
        return true;
    }
    if (!m_tipo || !linha)
        return false;
    return quantia::LeTipo(*m_tipo, m_rotulo, linha->text(), valor, erro, m_negativo, vazio, m_casas);
}

QLineEdit *Campo::recusado(std::initializer_list<QLineEdit *> campos, QString *erro)
{
    for (QLineEdit *c : campos) {
        double v = 0;
        if ((tipoDe(c) || numeroDe(c)) && !de(c).le(&v, erro))
            return c;
    }
    return nullptr;
}

std::optional<quantia::Tipo> Campo::tipoDe(const QWidget *campo)
{
    const QVariant v = campo->property(kTipo);
    if (!v.isValid())
        return std::nullopt;
    return quantia::Tipo(v.toInt());
}

QString Campo::rotuloDe(const QWidget *campo)
{
    return campo->property(kRotulo).toString();
}

int Campo::casasDe(const QWidget *campo)
{
    return campo->property(kCasas).toInt();
}

std::optional<qint64> Campo::numeroDe(const QWidget *campo)
{
    const QVariant v = campo->property(kNumero);
    if (!v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

Campo &Campo::soDigitos()
{
    m_digitos = true;
    return *this;
}

Campo &Campo::espacoLimpa()
{
    m_espaco = true;
    return *this;
}

Campo &Campo::maiusculas()
{
    m_maiusculas = true;
    return *this;
}

Campo &Campo::segueLinha(std::function<void(int)> aoEscolher)
{
    auto *grade = qobject_cast<QAbstractItemView *>(m_campo);
    Q_ASSERT(grade && grade->selectionModel());
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, escolhe = std::move(aoEscolher)](const QModelIndex &atual) {
                if (!m_movendo && atual.isValid() && telaViva())
                    escolhe(atual.row());
            });
    return *this;
}

void Campo::mostraLinha(int linha)
{
    auto *grade = qobject_cast<QAbstractItemView *>(m_campo);
    if (!grade || !grade->model())
        return;
    const Movendo movendo(*this);
    const QModelIndex i = grade->model()->index(linha, 0);
    if (i.isValid())
        grade->setCurrentIndex(i);
    else
        grade->clearSelection();
}

bool Campo::tecla(QEvent *evento)
{
    auto *k = static_cast<QKeyEvent *>(evento);
    if (TeclaEnter(k)) {
        bool agiu = false;
        QPointer<Campo> vivo(this);
        for (size_t i = 0; vivo && i < m_acoes.size(); ++i)
            if (m_acoes[i].quando == Quando::EnterSegue
                || (m_acoes[i].quando == Quando::Enter && (!m_acoes[i].vale || m_acoes[i].vale()))) {
                agiu = agiu || m_acoes[i].quando == Quando::Enter;
                const auto faz = m_acoes[i].faz;
                faz();
            }
        return agiu;
    }
    if (m_digitos && !teclaDeDigitos(k))
        return true;
    if (m_espaco && k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
        if (auto *linha = qobject_cast<QLineEdit *>(m_campo))
            linha->clear();
        return true;
    }
    // The keypad's decimal key is the decimal comma, whatever the keyboard
    // layout makes of it; a "." typed elsewhere stays, the thousands separator.
    if (m_tipo && (k->modifiers() & Qt::KeypadModifier)
        && (k->key() == Qt::Key_Period || k->key() == Qt::Key_Comma)
        && (k->text() == QLatin1String(".") || k->text() == QLatin1String(","))) {
        if (auto *linha = qobject_cast<QLineEdit *>(m_campo)) {
            if (!linha->isReadOnly())
                linha->insert(QStringLiteral(","));
        } else {
            QKeyEvent virgula(QEvent::KeyPress, Qt::Key_Comma, k->modifiers() & ~Qt::KeypadModifier,
                              QStringLiteral(","));
            QApplication::sendEvent(m_campo, &virgula);
        }
        return true;
    }
    if (m_maiusculas && k->text() != k->text().toUpper()) {
        QKeyEvent maiuscula(QEvent::KeyPress, k->key(), k->modifiers(), k->text().toUpper(), k->isAutoRepeat(),
                            ushort(k->count()));
        QApplication::sendEvent(m_campo, &maiuscula);
        return true;
    }
    return false;
}

bool Campo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != m_campo || !telaViva())
        return false;
    Quando quando;
    switch (evento->type()) {
    case QEvent::KeyPress:
        return tecla(evento);
    case QEvent::FocusIn:
        quando = Quando::Foco;
        break;
    case QEvent::FocusOut:
        quando = Quando::PerdaDeFoco;
        break;
    default:
        return false;
    }
    const bool real = quando == Quando::Foco ? EntradaReal(evento) : SaidaReal(evento);
    const Quando realQuando = quando == Quando::Foco ? Quando::Entrada : Quando::Saida;
    const bool deixa = quando == Quando::PerdaDeFoco
                       && static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason;
    // A callback may close the screen and so delete the field with this
    // helper: the actions are walked by index, each copied before it runs,
    // while the helper lives.
    QPointer<Campo> vivo(this);
    for (size_t i = 0; vivo && i < m_acoes.size(); ++i) {
        if (m_acoes[i].quando == quando || (real && m_acoes[i].quando == realQuando)
            || (deixa && m_acoes[i].quando == Quando::Deixa)) {
            const auto faz = m_acoes[i].faz;
            faz();
        }
    }
    return false;
}

} // namespace ui
