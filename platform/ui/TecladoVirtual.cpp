#include "platform/ui/TecladoVirtual.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace ui {

TecladoVirtual::TecladoVirtual(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TecladoVirtual"));
    // Opaque over whatever it is shown on.
    setAutoFillBackground(true);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("ui--TecladoVirtual { background-color: #e4ebf5; border: 1px solid #2b579a; }"));
    auto *grade = new QGridLayout(this);
    grade->setContentsMargins(4, 4, 4, 4);
    grade->setSpacing(2);
    const QStringList linhas{QStringLiteral("1234567890"), QStringLiteral("QWERTYUIOP"), QStringLiteral("ASDFGHJKL,"),
                             QStringLiteral("ZXCVBNM./-")};
    const auto botao = [this](const QString &rotulo, int codigo, const QString &texto) {
        auto *b = new QPushButton(rotulo, this);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setMinimumSize(28, 28);
        connect(b, &QPushButton::clicked, this, [this, codigo, texto] { tecla(codigo, texto); });
        return b;
    };
    for (int l = 0; l < linhas.size(); ++l)
        for (int c = 0; c < linhas[l].size(); ++c) {
            const QChar ch = linhas[l][c];
            grade->addWidget(botao(ch, ch.unicode(), ch), l, c);
        }
    grade->addWidget(botao(QStringLiteral("←"), Qt::Key_Backspace, QString()), 0, 10);
    grade->addWidget(botao(QStringLiteral("Enter"), Qt::Key_Return, QStringLiteral("\r")), 1, 10, 2, 1);
    grade->addWidget(botao(QStringLiteral("Espaço"), Qt::Key_Space, QStringLiteral(" ")), 4, 2, 1, 6);
}

void TecladoVirtual::tecla(int codigo, const QString &texto)
{
    QWidget *alvo = QApplication::focusWidget();
    if (!alvo)
        alvo = window();
    QKeyEvent aperta(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, codigo, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &solta);
}

} // namespace ui
