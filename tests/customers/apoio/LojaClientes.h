#pragma once
// The shop of LojaTela with the customer screens registered (and no
// loyalty screen's opener), and the answers the customer tests give.
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitAcessos.h"
#include "customers/TelasClientes.h"
#include "customers/cadastro/AbrePontos.h"
#include "platform/ui/Modal.h"
#include "tests/sale/apoio/LojaTela.h"
#include "tests/support/TestSupport.h"
#include "ui_UnitAcessos.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <memory>

class LojaClientes : public LojaTela {
public:
    void abre(lojateste::Dados dados = lojateste::Dados::Vazia)
    {
        LojaTela::abre(dados, [] {
            RegistraTelasClientes();
            RegistraAbrePontos({});
        });
    }
    void fecha()
    {
        LojaTela::fecha();
        RegistraAbrePontos({});
    }

    // The texts of the message boxes shown, in order.
    static QStringList mensagens()
    {
        QStringList l;
        for (const ui::Shown &s : ui::shownLog())
            if (s.kind == QLatin1String("TFormMensagem"))
                l << s.text;
        return l;
    }
    // Answers the next message box with its first ("S") or second button.
    static void responde(bool sim)
    {
        ui::queueClick(sim ? QStringLiteral("BitBtn1") : QStringLiteral("BitBtn2"));
    }
    // Answers the next question with Enter as it shows; `foco` receives the
    // name of the button the box opened on.
    static void respondeEnter(QString *foco = nullptr)
    {
        ui::queueHandler([foco](QDialog *d) {
            QApplication::setActiveWindow(d);
            QWidget *w = d->focusWidget();
            QVERIFY(w);
            if (foco)
                *foco = w->objectName();
            QTest::keyClick(w, Qt::Key_Return);
        });
    }
    // Answers the restricted-operation dialog: a user and password, or "-"
    // for "Cancela".
    static void assinatura(const QString &usuario)
    {
        ui::queueHandler([usuario](QDialog *d) {
            auto *a = qobject_cast<TFormAcessos *>(d);
            QVERIFY2(a, qPrintable(QString("expected the signature dialog, got %1").arg(d->metaObject()->className())));
            if (usuario == "-") {
                a->ui->BitBtn2->click();
                return;
            }
            a->ui->Edit1->setText(usuario);
            a->ui->Edit2->setText(usuario == "MASTER" ? "1234" : "1111");
            a->ui->BitBtn1->click();
        });
    }
};
