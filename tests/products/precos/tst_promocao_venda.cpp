// A promotion set on the promotion screen and sold on the real sale screen:
// below its quantity at the table price, from it on at the promotion's with
// the item discount on the receipt, and no longer once taken off, while the
// product keeps its promotion's price and quantity.
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "platform/files/Cp1252.h"
#include "platform/files/Paths.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "products/TelasProdutos.h"
#include "products/busca/UnitLcPro.h"
#include "products/precos/UnitPromocao.h"
#include "sale/entrada/UnitFatura.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "ui_UnitFatura.h"
#include "ui_UnitLcPro.h"
#include "ui_UnitPromocao.h"
#include "ui_UnitVendaRapida.h"

#include <QApplication>
#include <QTest>

class TestPromocaoVenda : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteVenda> m_a;
    std::unique_ptr<PortaPty> m_porta;
    const QDate hoje{2025, 3, 14};

    TFormFatura *fatura() { return m_a->fatura.get(); }
    static void ativa(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    // The promotion screen: the product found with the real picker (by name,
    // chosen with a click), then `passos`.
    void promocao(const std::function<void(TFormPromocao *)> &passos)
    {
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormPromocao *>(d);
            QVERIFY(f);
            aberta = true;
            ativa(f);
            ui::queueHandler([](QDialog *p) {
                auto *l = qobject_cast<TFormLcPro *>(p);
                QVERIFY(l);
                QTest::keyClicks(l->ui->Edit1, "queijo prato");
                QTableView *lista = l->ui->DBGrid1;
                QCOMPARE(lista->model()->rowCount(), 1);
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                                  lista->visualRect(lista->model()->index(0, 0)).center());
                QCOMPARE(l->Escolha(), QString("000900"));
                l->reject();
            });
            f->ui->BitBtn1->click();
            QCOMPARE(f->ui->Label2->text(), QString("QUEIJO PRATO FATIADO 500G"));
            QCOMPARE(f->ui->Label3->text(), QString("12,00"));
            passos(f);
            f->ui->SpeedButton1->click();
        });
        QVERIFY(AbreTela("TFormPromocao"));
        QVERIFY(aberta);
        ativa(fatura());
    }

    // One line typed on the sale screen: quantity "*" code, Enter, Enter.
    void vende(const QString &entrada)
    {
        QLineEdit *codigo = fatura()->ui->Edit1;
        codigo->setFocus();
        codigo->selectAll();
        QTest::keyClicks(codigo, entrada);
        QTest::keyClick(codigo, Qt::Key_Return);
        QCOMPARE(fatura()->focusWidget(), static_cast<QWidget *>(fatura()->ui->Edit2));
        QTest::keyClick(fatura()->ui->Edit2, Qt::Key_Return);
    }

    // F3, paid in cash, the receipt printed: its lines as they reached the port.
    QStringList fecha(const QString &total)
    {
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *v = qobject_cast<TFormVenRapida *>(d);
            QVERIFY(v);
            aberta = true;
            ativa(v);
            QCOMPARE(v->ui->Label4->text(), total);
            ui::queueClick("BitBtn1"); // "Deseja Imprimir cupom?" - Sim
            v->ui->Edit13->setFocus(Qt::TabFocusReason);
            QTest::keyClick(v->ui->Edit13, Qt::Key_F3);
            QVERIFY(!v->isVisible());
        });
        QTest::keyClick(fatura(), Qt::Key_F3);
        if (!aberta)
            return {};
        const QByteArray gaveta("\x1b\x76\x8c\r\n", 5);
        const QByteArray recebido = m_porta->le(gaveta);
        return files::fromCp1252(recebido.chopped(gaveta.size())).split("\r\n");
    }

    QStringList saidas()
    {
        QStringList l;
        for (const QVariantMap &r : m_a->linhas("select SAIDA, VALOR from ESTFIC where CODIGO = '000900' and "
                                                "NFISCAL is not null order by ID"))
            l << QString("%1 x %2").arg(r.value("SAIDA").toDouble()).arg(r.value("VALOR").toDouble());
        return l;
    }
    QString promocaoGravada()
    {
        const QVariantMap p = m_a->linhas("select ATIVAPROM, QUANTPROM, VLRPROM from PRODUTOS where CODIGO = '000900'").value(0);
        return QString("%1 %2 %3").arg(p.value("ATIVAPROM").toString()).arg(p.value("QUANTPROM").toDouble()).arg(p.value("VLRPROM").toDouble());
    }

private slots:
    void init()
    {
        m_a = std::make_unique<AmbienteVenda>();
        regional::Clock::setFixed(QDateTime(hoje, QTime(10, 30, 15)));
        m_porta = std::make_unique<PortaPty>();
        QVERIFY(m_porta->aberta());
        files::setPortOverride("LPT1", m_porta->nome());
        m_a->cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "Informa porta", "8", "", "", "", "LPT1", "3", "1"});
        QVERIFY(m_a->abreCaixa(3));
        QVERIFY(m_a->principal("insert into PRODUTOS (ID, CODIGO, NOME, UNIDADE, VALOR, VALOR1, VALOR2, CUSTO, "
                               "ATIVAPROM, GRADE, BALANCA) values (9001, '000900', 'QUEIJO PRATO FATIADO 500G', 'UN', "
                               "12, 12, 12, 7, 'N', 'N', 'N')"));
        RegistraTelasProdutos();
        m_a->abreFatura();
        ativa(fatura());
    }
    void cleanup()
    {
        QCOMPARE(ui::pendingHandlers(), 0);
        m_a.reset();
        m_porta.reset();
    }

    // 3 units at 9,90 with the price at 12,00: 2 units 24,00; 3 units 29,70
    // with the item discount of 6,30 on the receipt.
    void promocaoVendida()
    {
        promocao([](TFormPromocao *f) {
            QVERIFY(f->ui->RadioButton2->isChecked()); // "Desativar"
            f->ui->Edit1->setFocus();
            f->ui->Edit1->selectAll();
            QTest::keyClicks(f->ui->Edit1, "9,90");
            f->ui->Edit2->setFocus();
            f->ui->Edit2->selectAll();
            QTest::keyClicks(f->ui->Edit2, "3");
            f->ui->RadioButton1->click(); // "Ativar"
            f->ui->BitBtn3->click();
            QCOMPARE(f->Lista.Locate("CODIGO", "000900"), true);
        });
        QCOMPARE(promocaoGravada(), QString("S 3 9.9"));

        vende("2*000900");
        QCOMPARE(fatura()->TotalLiquido(), QString("24,00"));
        vende("3*000900");
        QCOMPARE(fatura()->TotalLiquido(), QString("53,70"));
        // The lines at 12,00 in the gross, the promotion's 6,30 in the discounts.
        QCOMPARE(fatura()->TotalBruto(), QString("60,00"));
        QCOMPARE(fatura()->Descontos(), QString("6,30"));

        const QStringList cupom = fecha("53,70");
        const int i = cupom.indexOf("000900 QUEIJO PRATO FATIADO 500G      ");
        QVERIFY2(i >= 0, qPrintable(cupom.join('\n')));
        QCOMPARE(cupom.mid(i, 5), (QStringList{"000900 QUEIJO PRATO FATIADO 500G      ",
                                               "        2,0x       12,00=        24,00",
                                               "000900 QUEIJO PRATO FATIADO 500G      ",
                                               "        3,0x       12,00=        36,00",
                                               "       Desconto sobre item        6,30"}));
        QVERIFY2(cupom.contains("Total                            53,70"), qPrintable(cupom.join('\n')));
        QVERIFY2(cupom.contains("Desc. Produtos em Promoção        6,30"), qPrintable(cupom.join('\n')));
        // The ledger: each line at the price it charged, the promotion's
        // from its quantity on, so the sales reports count what was sold.
        QCOMPARE(saidas(), (QStringList{"2 x 12", "3 x 9.9"}));
        QCOMPARE(m_a->valor("select VALOR from FATURA").toDouble(), 53.70);
    }

    // "Desativar": off the list at once, sold at 12,00 from any quantity,
    // its price and quantity kept for a later "Ativar".
    void desativada()
    {
        QVERIFY(m_a->principal("update PRODUTOS set ATIVAPROM = 'S', QUANTPROM = 3, VLRPROM = 9.9 where CODIGO = '000900'"));
        promocao([](TFormPromocao *f) {
            QVERIFY(f->Lista.Locate("CODIGO", "000900"));
            QCOMPARE(f->ui->Edit1->text(), QString("9,90"));
            QCOMPARE(f->ui->Edit2->text(), QString("3"));
            QVERIFY(f->ui->RadioButton1->isChecked());
            f->ui->RadioButton2->click(); // "Desativar"
            f->ui->BitBtn3->click();
            QVERIFY(!f->Lista.Locate("CODIGO", "000900"));
        });
        QCOMPARE(promocaoGravada(), QString("N 3 9.9"));

        vende("3*000900");
        QCOMPARE(fatura()->TotalLiquido(), QString("36,00"));
        const QStringList cupom = fecha("36,00");
        QVERIFY2(cupom.contains("        3,0x       12,00=        36,00"), qPrintable(cupom.join('\n')));
        QVERIFY2(!cupom.join('\n').contains("Desconto sobre item"), qPrintable(cupom.join('\n')));
        QVERIFY2(cupom.contains("Total                            36,00"), qPrintable(cupom.join('\n')));
        QCOMPARE(saidas(), QStringList{"3 x 12"});
    }
};

MARVETTA_REGISTER_TEST(TestPromocaoVenda)
#include "tst_promocao_venda.moc"
