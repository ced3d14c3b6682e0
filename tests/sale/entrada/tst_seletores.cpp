// Esc in a picker chooses nothing and changes nothing; on the sale screen the
// cursor is back in the code field, where the next scan is read. Every
// area's screens are registered as the program registers them, so each
// picker is the real one.
#include "app/TelasPrograma.h"
#include "core/nucleo/Telas.h"
#include "finance/pagar/UnitBusDupX.h"
#include "platform/db/Query.h"
#include "products/compras/UnitVerPedComp.h"
#include "products/kits/UnitVerKits.h"
#include "sale/caixa/EscolheCaixa.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "tests/sale/apoio/BaseVenda.h"
#include "ui_UnitAcessos.h"
#include "ui_UnitFatura.h"

#include <QAbstractItemView>
#include <QApplication>

class TestEscNosSeletores : public QObject, TelaVenda {
    Q_OBJECT
    BaseVenda v;

    // Answers the next window with Esc, after moving down its list as a
    // person who looked at another row first: the window's class is kept
    // in `aberto`.
    static void esc(QString *aberto)
    {
        ui::queueHandler([aberto](QDialog *d) {
            *aberto = QString::fromLatin1(d->metaObject()->className());
            if (auto *lista = d->findChild<QAbstractItemView *>(); lista && lista->isVisible()) {
                lista->setFocus();
                QTest::keyClick(lista, Qt::Key_Down);
            }
            QWidget *alvo = d->focusWidget() ? d->focusWidget() : d;
            QTest::keyClick(alvo, Qt::Key_Escape);
            QVERIFY2(!d->isVisible(), qPrintable(*aberto + " stayed open after Esc"));
        });
    }

    struct Cabecalho {
        QString cliente, nomeCliente, vendedor, nomeVendedor, fpagto, nomeFpagto, total;
        int linhas;
        bool operator==(const Cabecalho &) const = default;
    };
    Cabecalho cabecalho()
    {
        return {m_f->Cliente(), m_f->NomeCliente(), m_f->Vendedor(), m_f->NomeVendedor(), m_f->fpagto(),
                m_f->Nomefpagto(), m_f->TotalLiquido(), LinhasNaVenda()};
    }

private slots:
    void initTestCase() { QCOMPARE(v.criaModelo(), QString()); }
    void init()
    {
        v.prepara();
        LimpaTelas();
        RegistraTelasPrograma();
    }
    void cleanup()
    {
        m_f.reset();
        v.encerra();
    }

    // Each picker the sale screen opens, closed with Esc: the sale's
    // customer, seller, payment type and lines as they were, nothing left
    // in the line's fields, the cursor in the code field; the next code
    // typed there is sold as itself.
    void escNaTelaDeVenda_data()
    {
        QTest::addColumn<QString>("entrada"); // a function key, or a code typed and Enter
        QTest::addColumn<QString>("seletor");
        QTest::newRow("customer (F6)") << "F6" << "TFormBusca";
        QTest::newRow("seller (F7)") << "F7" << "TFormBuscaVendedor";
        QTest::newRow("payment type (F8)") << "F8" << "TFormBuscaFpagto";
        QTest::newRow("product (F12)") << "F12" << "TFormLcPro";
        QTest::newRow("product (0 Enter)") << "0" << "TFormLcPro";
        QTest::newRow("size and colour of a grid product") << "000019" << "TFormGradeVen";
    }
    void escNaTelaDeVenda()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, seletor);
        abre();
        // A sale under way, with a seller and a payment type of its own.
        digita(ui()->Edit1, "000001");
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
        QCOMPARE(LinhasNaVenda(), 1);
        m_f->setVendedor("2");
        m_f->setNomeVendedor("ANA PAULA FERREIRA");
        m_f->setFpagto("1");
        m_f->setNomefpagto("DINHEIRO");
        const Cabecalho antes = cabecalho();
        const QString descricao = ui()->Label18->text();

        QString aberto;
        esc(&aberto);
        const QKeySequence tecla = QKeySequence::fromString(entrada);
        if (entrada.startsWith('F'))
            QTest::keyClick(ui()->Edit1, Qt::Key(tecla[0].key()));
        else
            digita(ui()->Edit1, entrada);
        QCOMPARE(aberto, seletor);
        QCOMPARE(ui::pendingHandlers(), 0);
        QVERIFY(cabecalho() == antes);
        QCOMPARE(ui()->Edit1->text(), QString());
        QCOMPARE(ui()->Label18->text(), descricao);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));

        // The next code is read as typed, not taken as a quantity or for the
        // product left behind.
        digita(ui()->Edit1, "000003");
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
        QCOMPARE(LinhasNaVenda(), 2);
        const ItemVenda &ultima = VendaAberta().itens.last();
        QCOMPARE(ultima.codigo, QString("000003"));
        QCOMPARE(ultima.quantidade, 1.0);
        QCOMPARE(ultima.gcol, 0);
        QCOMPARE(ultima.grow, 0);
    }

    // Every picker in the routing table, closed with Esc after moving in its
    // list, hands back nothing.
    void escEmCadaSeletorRegistrado()
    {
        const QStringList seletores = SeletoresRegistrados();
        for (const char *c : {"TFormBusca", "TFormLcPro", "TFormBuscaFpagto", "TFormBuscaFor", "TFormBuscaVendedor",
                              "TFormLcKit", "TFormBusDup", "TFormLocServ", "TFormBuscaServ"})
            QVERIFY2(seletores.contains(QLatin1String(c)), c);
        // The customer registry hands back what it shows: no picker.
        QVERIFY(TelaExiste("TFormCliente"));
        QVERIFY(!seletores.contains("TFormCliente"));
        for (const QString &classe : seletores) {
            QString aberto;
            esc(&aberto);
            QCOMPARE(EscolheCodigo(classe), QString());
            QCOMPARE(aberto, classe);
            QCOMPARE(ui::pendingHandlers(), 0);
        }
    }

    // The pickers their screens open themselves, closed with Esc.
    void escNosSeletoresDasTelas()
    {
        db::Connection &c = v.logon->Conecta;
        QString aberto;
        // Sessions: nothing, so the field asked for keeps what it held.
        esc(&aberto);
        QCOMPARE(EscolheCaixa(SessaoDoPrograma()), QString());
        QCOMPARE(aberto, QString("TFormVerCaixa"));
        // Purchase orders pending.
        QVERIFY(v.principal("insert into COMPRAS (ID, CODIGO, OBS) values (9001, 5, 'PRIMEIRO')"));
        QVERIFY(v.principal("insert into COMPRAS (ID, CODIGO, OBS) values (9002, 8, 'SEGUNDO')"));
        {
            TFormVerPedComp pedidos(c);
            esc(&aberto);
            ui::showModal(&pedidos);
            QCOMPARE(aberto, QString("TFormVerPedComp"));
            QCOMPARE(pedidos.pedidoEscolhido(), 0);
            QCOMPARE(pedidos.idEscolhido(), 0);
        }
        // Payable titles.
        {
            TFormBusDupX titulos(c);
            esc(&aberto);
            const TituloPagarEscolhido t = EscolhaDoSeletor(titulos);
            QCOMPARE(aberto, QString("TFormBusDupX"));
            QCOMPARE(t.duplicata, QString());
            QCOMPARE(t.id, 0);
        }
        // The kit screen's list: back on the kit it stood on.
        QVERIFY(v.principal("insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (2, 'CAFE02', 'KIT DOIS', 5)"));
        db::Query kits(&c);
        kits.SQL().Add("select * from KITMASTER order by CODIGO");
        QVERIFY(kits.Open());
        QCOMPARE(kits.RecordCount(), 2);
        kits.First();
        {
            TFormVerKits lista(&kits);
            esc(&aberto);
            QCOMPARE(ui::showModal(&lista), int(QDialog::Rejected));
            QCOMPARE(aberto, QString("TFormVerKits"));
        }
        QCOMPARE(kits.RecNo(), 1);
    }
};

MARVETTA_REGISTER_TEST(TestEscNosSeletores)
#include "tst_seletores.moc"
