#include "BaseVenda.h"

#include "core/UnitBiblioteca.h"
#include "sale/AdicionaItem.h"
#include "sale/EntradaCodigo.h"
#include "sale/UnitFatura.h"
#include "sale/UnitGradeVen.h"
#include "ui_UnitFatura.h"
#include "ui_UnitGradeVen.h"

#include <QApplication>
#include <QTableWidget>

// Item entry on the sale screen, typed into its real widgets: codes, keys,
// the quantity and price fields, the panels they open and the totals after
// each line.
class TestItensTela : public QObject {
    Q_OBJECT
    BaseVenda v;
    std::unique_ptr<TFormFatura> m_f;

    TFormFatura *abre()
    {
        m_f = std::make_unique<TFormFatura>();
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

    // Types into a field of the screen as the cashier (or the scanner) does.
    void digita(QLineEdit *campo, const QString &texto, bool enter = true)
    {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        if (enter)
            QTest::keyClick(campo, Qt::Key_Return);
    }
    void tecla(int key) { QTest::keyClick(foco() ? foco() : m_f.get(), Qt::Key(key)); }

    // One line typed: the code, Enter, then Enter on the quantity.
    void vende(const QString &entrada)
    {
        digita(ui()->Edit1, entrada);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit2));
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
    }

    struct Totais {
        QString bruto, descontos, liquido;
        int itens;
        // Leaving the quantity field after the line was added writes "0"
        // into the empty price; a cancel leaves it empty.
        QString preco = "0";
    };
    void confere(const Totais &t)
    {
        QCOMPARE(m_f->TotalBruto(), t.bruto);
        QCOMPARE(m_f->Descontos(), t.descontos);
        QCOMPARE(m_f->TotalLiquido(), t.liquido);
        QCOMPARE(ui()->Label11->text(), QString("Qtd Itens : %1").arg(t.itens));
        // Ready for the next line.
        QCOMPARE(ui()->Edit1->text(), QString());
        QCOMPARE(ui()->Edit2->text(), QString("1"));
        QVERIFY2(ui()->Edit3->text() == t.preco, qPrintable(QString("step with %1 lines: price \"%2\"").arg(t.itens).arg(ui()->Edit3->text())));
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
    }

    // The line with that number, made current.
    db::MemTable &linha(int n)
    {
        db::MemTable &t = v.logon->TabPedido;
        if (!t.Locate("Linha", n))
            qWarning("line %d not found", n);
        return t;
    }
    QList<int> linhas()
    {
        QList<int> l;
        db::MemTable &t = v.logon->TabPedido;
        for (t.First(); !t.Eof(); t.Next())
            l << t.FieldByName("Linha").AsInteger();
        return l;
    }

private slots:
    void initTestCase() { QCOMPARE(v.criaModelo(), QString()); }
    void init() { v.prepara(); }
    void cleanup()
    {
        m_f.reset();
        v.encerra();
    }

    // A sale typed line by line, with the totals after each step worked out
    // by hand: price table A (VALOR).
    void aSale()
    {
        abre();
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
        // 1. A plain item: sugar 5,49.
        vende("000001");
        confere({"5,49", "0,00", "5,49", 1});
        QCOMPARE(linha(1).FieldByName("Nome").AsString(), AjustaTexto("AÇÚCAR CRISTAL 1KG ", 39));
        QCOMPARE(linha(1).FieldByName("SEMDESCONTO").AsFloat(), 5.49);
        QCOMPARE(linha(1).FieldByName("UNIDADE").AsString(), QString("UN"));
        // 2. A quantity first: 3 x beans 8,99 = 26,97.
        vende("3*3");
        confere({"32,46", "0,00", "32,46", 2});
        QCOMPARE(linha(2).FieldByName("Codigo").AsString(), QString("000003"));
        QCOMPARE(linha(2).FieldByName("Quantidade").AsFloat(), 3.0);
        // 3. Detergent 2,49, on promotion at 1,99 from 3 on: 2 at the normal price.
        vende("2*000015");
        confere({"37,44", "0,00", "37,44", 3});
        // 4. 3 of it reach the promotion: 3 x 1,99 = 5,97; the line keeps 2,49.
        vende("3*000015");
        confere({"43,41", "0,00", "43,41", 4});
        QCOMPARE(linha(4).FieldByName("Valor").AsFloat(), 2.49);
        QCOMPARE(qRound(linha(4).FieldByName("PROMOCAO").AsFloat() * 100), 199);
        QCOMPARE(linha(4).FieldByName("LIMITE").AsInteger(), 3);
        // 5. A grid product: T-shirt 30,00, size M in white from the grid.
        ui::queueHandler([](QDialog *d) {
            auto *g = qobject_cast<TFormGradeVen *>(d);
            QVERIFY(g);
            QCOMPARE(g->ui->Label1->text(), QString("000019"));
            QTableWidget *t = g->ui->StringGrid1;
            const QPoint p = t->visualRect(t->model()->index(1, 2)).center();
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
        });
        vende("000019");
        confere({"73,41", "0,00", "73,41", 5});
        QCOMPARE(linha(5).FieldByName("Nome").AsString(), AjustaTexto("CAMISETA BÁSICA ALGODÃO M BRANCA", 39));
        QCOMPARE(linha(5).FieldByName("GCOL").AsInteger(), 2);
        QCOMPARE(linha(5).FieldByName("GROW").AsInteger(), 1);
        // 6. A kit at its own price, 21,90.
        vende("/CAFE01");
        confere({"95,31", "0,00", "95,31", 6});
        QCOMPARE(linha(6).FieldByName("Codigo").AsString(), QString("/CAFE01"));
        QCOMPARE(linha(6).FieldByName("UNIDADE").AsString(), QString());
        // 7. Service order 1, added at once: parts 18,00 + 2 x 1,50, services
        // 45,00 + 25,00 = 91,00.
        digita(ui()->Edit1, "\\1");
        confere({"186,31", "0,00", "186,31", 7});
        QCOMPARE(linha(7).FieldByName("Nome").AsString(), QString("Ordem de Serviço N.\\1"));
        QCOMPARE(linha(7).FieldByName("Quantidade").AsFloat(), 1.0);
        QCOMPARE(linha(7).FieldByName("Valor").AsFloat(), 0.0);
        QCOMPARE(linha(7).FieldByName("Tot").AsFloat(), 91.0);
        // 8. A return of milk, signed by a supervisor: -5,29.
        BaseVenda::assinatura("MASTER");
        digita(ui()->Edit1, "DEV#000007");
        ativa();
        QCOMPARE(ui()->Edit1->text(), QString("DEV#000007"));
        QCOMPARE(ui()->Edit3->text(), QString("5,29"));
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
        confere({"181,02", "0,00", "181,02", 8});
        QCOMPARE(linha(8).FieldByName("Valor").AsFloat(), -5.29);
        QCOMPARE(linha(8).FieldByName("SEMDESCONTO").AsFloat(), 0.0);
        QCOMPARE(MascaraAcesso, 3839);
        // 9. F4: the price is confirmed; rice 27,90 sold at 25,00.
        tecla(Qt::Key_F4);
        QVERIFY(ui()->CheckBox2->isChecked());
        digita(ui()->Edit1, "000002");
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit3));
        QCOMPARE(ui()->Edit3->text(), QString("27,90"));
        digita(ui()->Edit3, "25");
        confere({"208,92", "2,90", "206,02", 9, ""});
        // 10. F5: line 2 (the beans) cancelled with a supervisor's signature.
        BaseVenda::assinatura("MASTER");
        tecla(Qt::Key_F5);
        ativa();
        QVERIFY(ui()->Panel4->isVisible());
        QVERIFY(!ui()->Edit2->isEnabled());
        digita(ui()->Edit16, "2");
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->BitBtn7));
        ui()->BitBtn7->click();
        QVERIFY(!ui()->Panel4->isVisible());
        QVERIFY(ui()->Edit2->isEnabled());
        confere({"181,95", "2,90", "179,05", 8, ""});
        QCOMPARE(linhas(), QList<int>({1, 3, 4, 5, 6, 7, 8, 9}));
        // 11. The next line takes the next number.
        tecla(Qt::Key_F4);
        QVERIFY(!ui()->CheckBox2->isChecked());
        vende("000001");
        confere({"187,44", "2,90", "184,54", 9});
        QCOMPARE(linhas(), QList<int>({1, 3, 4, 5, 6, 7, 8, 9, 10}));
        QCOMPARE(SeqItem, 10);
        // The receipt on screen shows every line.
        const QString recibo = ui()->RichEdit2->toPlainText();
        QVERIFY(recibo.contains("010\tAÇÚCAR CRISTAL 1KG"));
        QVERIFY(recibo.contains("007\tOrdem de Serviço N.\\1"));
        QVERIFY(!recibo.contains("002\t"));
        QVERIFY(BaseVenda::mensagens().isEmpty());
    }
};

MARVETTA_REGISTER_TEST(TestItensTela)
#include "tst_itens.moc"
