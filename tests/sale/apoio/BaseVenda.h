#pragma once
// A sale-counter fixture: the demo shop (lojateste) under a data root of
// each test's own, the master logged in with an open cash session, and a few
// products of the tests' own beside the demo shop's.
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitAcessos.h"
#include "platform/ui/Modal.h"
#include "sale/TelasVenda.h"
#include "sale/entrada/UnitFatura.h"
#include "tests/sale/apoio/LojaTeste.h"
#include "tests/support/TestSupport.h"
#include "ui_UnitAcessos.h"
#include "ui_UnitFatura.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

class BaseVenda {
public:
    std::unique_ptr<testsupport::TempRoot> root;
    std::unique_ptr<TLogon> logon;
    // Queries of the tests' own, as the sale screen keeps its own: the name
    // search's list and a product read.
    std::unique_ptr<db::Query> nomes, produtos;

    QString banco(const QString &nome) const { return root->file("c/kestrum/tamsa/" + nome); }
    bool principal(const QString &sql) { return lojateste::Executa(logon->Conecta, sql); }

    QString criaModelo() { return lojateste::PreparaModelo(lojateste::Dados::Demo); }

    // cupom: the receipt settings file (set-up done; line 4 the stock check).
    void prepara(int caixa = 1, const QByteArray &cupom = "S\r\nS\r\nM\r\nV\r\nN\r\n15\r\nN\r\nN\r\n1\r\n")
    {
        ui::clearHandlers();
        ui::clearShownLog();
        root = std::make_unique<testsupport::TempRoot>();
        QCOMPARE(lojateste::CopiaBancos(*root, lojateste::Dados::Demo), QString());
        QCOMPARE(lojateste::AbreModulos(logon), QString());
        nomes = std::make_unique<db::Query>(&logon->Conecta);
        produtos = std::make_unique<db::Query>(&logon->Conecta);
        lojateste::SessaoMaster();
        lojateste::RegistraTelas();
        root->write("c/kestrum/tamsa/cupom.ini", cupom);
        QVERIFY(logon->ConLocal.ExecuteDirect(QString("update CONTCAIXA set CAIXA = %1").arg(caixa)));
        logon->Valores.caixa = caixa;
        // Products of the tests. 000123: tables 10 / 9 / 8 with a barcode;
        // 000124: a registered barcode that begins with 2; 001230: for scale
        // labels; 000125: no price; codes at the edge of 32-bit numbers; a
        // 13-character code whose own labels carry the weight.
        const char *produtos[] = {
            "(101, '000123', 'PRODUTO TESTE', 'UN', 10, 9, 8, '7891000000123', 'N', 'N', 'N')",
            "(102, '000124', 'PRODUTO COM CODIGO 2', 'UN', 4, 4, 4, '2000000000017', 'N', 'N', 'N')",
            "(103, '001230', 'QUEIJO MINAS KG', 'KG', 9.12, 9.12, 9.12, null, 'S', 'N', 'N')",
            "(104, '000125', 'PRODUTO SEM PRECO', 'UN', null, null, null, null, 'N', 'N', 'N')",
            "(105, '2147483647', 'CODIGO NO LIMITE', 'UN', 1, 1, 1, null, 'N', 'N', 'N')",
            "(106, '2147483648', 'CODIGO ALEM DO LIMITE', 'UN', 2, 2, 2, null, 'N', 'N', 'N')",
            "(107, '2123400567891', 'PRODUTO ETIQUETADO', 'UN', 6, 6, 6, null, 'N', 'S', 'N')",
            "(108, '001240', 'MORTADELA KG', 'KG', 0, 0, 0, null, 'S', 'N', 'N')",
        };
        for (const char *p : produtos)
            QVERIFY(principal(QString("insert into PRODUTOS (ID, CODIGO, NOME, UNIDADE, VALOR, VALOR1, VALOR2, CODBARRA, "
                                      "BALANCA, ETIQUETA, GRADE) values %1")
                                  .arg(p)));
    }

    void encerra()
    {
        QCOMPARE(ui::pendingHandlers(), 0);
        ui::clearHandlers();
        nomes.reset();
        produtos.reset();
        logon.reset();
        root.reset();
        RetomaPrograma();
        LimpaTelas();
    }

    void empresa(const QString &usarBalanca, const QString &configBalanca)
    {
        QVERIFY(principal(QString("update EMPRESA set USARBALANCA = %1, CONFIGBALANCA = %2")
                              .arg(usarBalanca.isNull() ? "null" : "'" + usarBalanca + "'",
                                   configBalanca.isNull() ? "null" : configBalanca)));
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

    static QStringList mensagens()
    {
        QStringList l;
        for (const ui::Shown &s : ui::shownLog())
            if (s.kind == QLatin1String("TFormMensagem"))
                l << s.text;
        return l;
    }
};

// The sale screen opened and typed into as the cashier (or the scanner) does.
class TelaVenda {
protected:
    std::unique_ptr<TFormFatura> m_f;

    TFormFatura *abre()
    {
        m_f = std::make_unique<TFormFatura>(SessaoDoPrograma());
        m_f->show();
        ativa();
        return m_f.get();
    }
    void ativa()
    {
        QApplication::setActiveWindow(m_f.get());
        QVERIFY(QTest::qWaitForWindowActive(m_f.get()));
    }
    Ui::TFormFatura *ui() { return m_f->ui; }
    QWidget *foco() { return m_f->focusWidget(); }
    void digita(QLineEdit *campo, const QString &texto, bool enter = true)
    {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        if (enter)
            QTest::keyClick(campo, Qt::Key_Return);
    }
};
