#pragma once
// The shop of LojaTela with the finance screens registered, and the steps
// the finance tests share.
#include "core/nucleo/Login.h"
#include "core/nucleo/Telas.h"
#include "finance/TelasFinanceiro.h"
#include "platform/db/Connection.h"
#include "platform/ui/Modal.h"
#include "tests/sale/apoio/LojaTela.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include <functional>
#include <memory>

class LojaFinanceiro : public LojaTela {
public:
    void abre(lojateste::Dados dados) { LojaTela::abre(dados, RegistraTelasFinanceiro); }

    qint64 gerador(const QString &nome)
    {
        return valor(QString("select gen_id(%1, 0) from rdb$database").arg(nome)).toLongLong();
    }

    // Opens a screen through the routing table, runs the steps on it while it
    // is shown, then closes it.
    template <typename Form>
    void naTela(const QString &classe, const std::function<void(Form *)> &passos)
    {
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<Form *>(d);
            QVERIFY2(f, qPrintable(QString("expected %1, got %2").arg(classe, d->metaObject()->className())));
            QApplication::setActiveWindow(f);
            passos(f);
            if (f->isVisible())
                f->reject();
        });
        QVERIFY(AbreTela(classe));
    }

    static void digita(QLineEdit *campo, const QString &texto)
    {
        campo->clear();
        QTest::keyClicks(campo, texto);
    }
    // The texts of the boxes shown so far.
    static QStringList mensagens()
    {
        QStringList l;
        for (const ui::Shown &s : ui::shownLog())
            l << s.text;
        return l;
    }
};
