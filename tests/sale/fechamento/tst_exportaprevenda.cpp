/*
 * Checks that a sale paid by a marked payment type also lands as a document in an outside
 * program's database, and that a failure on one side leaves nothing on the other. The first tests
 * drive ExportaPreVenda directly: Exporta() writes the document without committing it, and
 * Confirma() or Desfaz() settles it. The later ones pay a sale on the cash and term payment
 * screens and count rows on both sides. init() gives each test a new shop environment and outside
 * database. The checks read that database over a connection of their own, so they see committed
 * rows and not the export's pending ones.
 */
#include "core/nucleo/Sessao.h"
#include "platform/db/Query.h"
#include "platform/files/Paths.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "sale/fechamento/ExportaPreVenda.h"
#include "sale/prazo/UnitFecVenPraz.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "tests/support/FirebirdServer.h"
#include "ui_UnitFecVenPraz.h"
#include "ui_UnitVendaRapida.h"

#include <QApplication>
#include <QFile>

// The pre-sale export, against a second Firebird database of the test's own
// holding the outside program's tables, reached through a Firebird server on
// loopback as the program reaches it.
class TestExportaPreVenda : public QObject {
    Q_OBJECT

    std::unique_ptr<FirebirdServer> m_servidor;
    std::unique_ptr<AmbienteVenda> m_a;
    // The database file lives under the folder tree of `m_a`, so this connection has to close
    // before `m_a` goes. cleanup() resets them in that order, and members are destroyed in the
    // same one, the reverse of their declaration.
    std::unique_ptr<db::Connection> m_fora;

    const QString kArquivo = "C:\\Program Files\\CompuFour\\Clipp\\Base\\CLIPP.FDB";

    // The outside program's tables the export writes (the rest of its
    // structure is its own business); the total row is made with the header.
    bool criaBancoDeFora()
    {
        // The file is created through its local path, while the connection below names it by the
        // Windows path behind the server's name. Both must reach the same file, or the tables
        // would be made where the export does not look.
        const QString arquivo = files::mapPath(kArquivo);
        const QString erro = testsupport::createEmptyDatabase(arquivo);
        if (!erro.isEmpty()) {
            qWarning().noquote() << erro;
            return false;
        }
        m_fora = std::make_unique<db::Connection>();
        m_fora->setDatabase(ExportaPreVenda::Servidor + ":" + kArquivo);
        if (!m_fora->Connect()) {
            qWarning().noquote() << m_fora->LastError();
            return false;
        }
        // Both generators start at 0, so the first document and the first item get number 1.
        // QTD_ITEM keeps three decimals: a quantity found there with two was rounded by the
        // export, not by the column. The trigger has already put in the total row under its
        // primary key, so the export has to update that row; inserting a second one would break
        // the key.
        for (const char *sql : {
                 "CREATE GENERATOR GEN_TB_DAV_ID",
                 "CREATE GENERATOR GEN_TB_PED_VENDA_ITEM_ID",
                 "CREATE TABLE TB_PEDIDO_VENDA (ID_PEDIDO INTEGER NOT NULL PRIMARY KEY, ID_CLIENTE INTEGER, "
                 "ID_VENDEDOR INTEGER, DT_PEDIDO DATE, HR_PEDIDO TIME, DT_VALIDA DATE, ID_PARCELA INTEGER, "
                 "ID_FMAPGTO INTEGER, ID_STATUS INTEGER, CHAVE VARCHAR(40), ID_MODULO INTEGER)",
                 "CREATE TABLE TB_PED_VENDA_NOME (ID_PEDIDO INTEGER NOT NULL, NOME VARCHAR(60), CPF_CNPJ VARCHAR(20))",
                 "CREATE TABLE TB_PED_VENDA_ITEM (ID_ITEMPED INTEGER NOT NULL PRIMARY KEY, QTD_ITEM NUMERIC(15,3), "
                 "VLR_TOTAL NUMERIC(15,2), PRC_CUSTO NUMERIC(15,2), PRC_LISTA NUMERIC(15,2), VLR_DESC NUMERIC(15,2), "
                 "ID_IDENTIFICADOR INTEGER, ID_PEDIDO INTEGER NOT NULL, ITEM_CANCEL VARCHAR(1), DT_LACTO DATE, "
                 "CASAS_QTD INTEGER, CASAS_VLR INTEGER, ST VARCHAR(1), ALIQUOTA NUMERIC(5,2), COD_BARRA VARCHAR(14), "
                 "DT_ITEM DATE, HR_ITEM TIME, VLR_UNIT NUMERIC(15,2), EFETUOU_DESCONTO INTEGER, VLR_IPI NUMERIC(15,2))",
                 "CREATE TABLE TB_PEDIDO_VENDA_TOT (ID_PEDIDO INTEGER NOT NULL PRIMARY KEY, VLR_TOTAL NUMERIC(15,2))",
                 "CREATE TRIGGER TB_PEDIDO_VENDA_AI FOR TB_PEDIDO_VENDA ACTIVE AFTER INSERT POSITION 0 AS "
                 "BEGIN INSERT INTO TB_PEDIDO_VENDA_TOT (ID_PEDIDO, VLR_TOTAL) VALUES (NEW.ID_PEDIDO, 0); END",
             })
            if (!m_fora->ExecuteDirect(QString::fromLatin1(sql))) {
                qWarning().noquote() << sql << m_fora->LastError();
                return false;
            }
        return true;
    }

    // Gives the rows with upper-case field names as keys, so lookups do not depend on how the
    // driver spells them. A query that fails logs a warning and yields an empty list.
    QList<QVariantMap> fora(const QString &sql)
    {
        QList<QVariantMap> l;
        db::Query q(m_fora.get());
        q.SQL().Add(sql);
        if (!q.Open()) {
            qWarning().noquote() << sql << q.LastError();
            return l;
        }
        for (q.First(); !q.Eof(); q.Next()) {
            QVariantMap m;
            for (int i = 0; i < q.FieldCount(); ++i)
                m.insert(q.Fields(i).FieldName().toUpper(), q.Fields(i).Value());
            l << m;
        }
        return l;
    }
    // On an empty list value(0) gives an empty map and the count becomes 0, so a table that cannot
    // be read also counts as 0, with the warning from fora() in the log.
    int conta(const QString &tabela) { return fora("select count(*) as N from " + tabela).value(0).value("N").toInt(); }

    static ItemVenda item(const QString &codigo, double q, double valor)
    {
        ItemVenda i;
        i.codigo = codigo;
        i.quantidade = q;
        i.valor = valor;
        return i;
    }

    // A sale on the screens: two lines, paid by the type of code `tipo`.
    TFormFatura *venda(const QString &codigoExtra = QString())
    {
        // The lines add up to 2 x 5,49 + 27,90 = 38,88, the total vendaExportada() expects in the
        // document. The extra line costs 0 and changes the item list but not the total.
        TFormFatura *f = m_a->abreFatura();
        Venda &t = VendaAberta();
        AmbienteVenda::linha(t, {1, "000001", "AÇÚCAR CRISTAL 1KG", 2, 5.49, 5.49});
        AmbienteVenda::linha(t, {2, "000002", "ARROZ TIPO 1 5KG", 1, 27.90, 27.90});
        if (!codigoExtra.isEmpty())
            AmbienteVenda::linha(t, {3, codigoExtra, "Ordem de Serviço N." + codigoExtra, 1, 0});
        // Type 3 is the credit card, and paga() checks that the payment screen opens on it. It
        // brings no receipt question, so the messages of these sales are the export's notices or a
        // refusal.
        f->setFpagto("3");
        // The lines went straight into the open sale, so the screen has to work out its totals
        // before the sale is paid.
        f->AtualizaTotais();
        return f;
    }

    // Pays by card on the first line; `avisos` boxes are answered Ok; `depois`
    // checks the screen if it stays open.
    void paga(TFormFatura *f, int avisos, const std::function<void(TFormVenRapida *)> &depois = {})
    {
        // Queued before the click that opens the payment screen, because that click returns after
        // the screen has closed. The captures by reference stay valid for the same reason.
        ui::queueHandler([&](QDialog *d) {
            auto *v = qobject_cast<TFormVenRapida *>(d);
            QVERIFY(v);
            QApplication::setActiveWindow(v);
            QCOMPARE(v->ui->ComboBox1->currentText(), QString("03S - CARTÃO DE CRÉDITO"));
            // The notices open while F3 is being handled, so their answers must be waiting
            // beforehand. If fewer notices appear than `avisos` says, the answers left over make
            // cleanup() fail.
            for (int i = 0; i < avisos; ++i)
                ui::queueClick("BitBtn1");
            QTest::keyClick(v->ui->Edit2, Qt::Key_F3);
            if (depois)
                depois(v);
        });
        f->SpeedButton10Click();
    }

private slots:
    void initTestCase()
    {
        m_servidor = std::make_unique<FirebirdServer>();
        QVERIFY2(m_servidor->error().isEmpty(), qPrintable(m_servidor->error()));
        // The port is known once the server has started. Servidor takes it in the host/port form
        // of Firebird connection strings, and criaBancoDeFora() uses the same value.
        ExportaPreVenda::Servidor = QString("127.0.0.1/%1").arg(m_servidor->port());
    }

    void cleanupTestCase()
    {
        // Servidor is static and would otherwise keep naming the port of a server that is gone.
        ExportaPreVenda::Servidor = "127.0.0.1";
        m_servidor.reset();
    }

    void init()
    {
        // The order counts: the environment supplies the folder tree, the variable points the
        // server at it, and after that the outside database can be created and reached.
        m_a = std::make_unique<AmbienteVenda>();
        // The server finds the outside database where this PC keeps it.
        qputenv("MARVETTA_SERVER_ROOT", m_a->root.path().toUtf8());
        QVERIFY(criaBancoDeFora());
        m_a->cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "Nao Imprimir"});
        QVERIFY(m_a->abreCaixa(3));
        // documento() compares the exported dates and times with this moment, to the second.
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 30, 15)));
    }

    void cleanup()
    {
        // A handler left over means that a window the test expected did not open.
        QCOMPARE(ui::pendingHandlers(), 0);
        m_fora.reset();
        m_a.reset();
        qunsetenv("MARVETTA_SERVER_ROOT");
    }

    void documento()
    {
        // From 6 the next value is 7, which shows that the document number comes from this
        // generator. The item numbers come from the other one and start at 1.
        QVERIFY(m_fora->ExecuteDirect("SET GENERATOR GEN_TB_DAV_ID TO 6"));
        ExportaPreVenda e;
        QCOMPARE(e.Exporta({item("000001", 2, 5.49), item("123", 1.005, 10), item("000017", 0.333, 6.99)}),
                 ExportaPreVenda::Resultado::Exportado);
        QCOMPARE(e.Documento(), qint64(7));
        QCOMPARE(e.Mensagem(), QString("  DAV N.0007"));
        // The table generators are read through was made, with its one row.
        QCOMPARE(conta("GERAID"), 1);
        // Nothing of the document shows before the shop's sale is committed.
        QCOMPARE(conta("TB_PEDIDO_VENDA"), 0);
        QVERIFY(e.Confirma());

        const QList<QVariantMap> cab = fora("select * from TB_PEDIDO_VENDA");
        QCOMPARE(cab.size(), 1);
        // The document is valid for 30 days: 14 March plus 30 is 13 April. The values are compared
        // as text, so the numeric type the driver returns does not matter.
        const QVariantMap esperado{{"ID_PEDIDO", 7}, {"ID_CLIENTE", 1}, {"ID_VENDEDOR", 0},
                                   {"DT_PEDIDO", QDate(2025, 3, 14)}, {"HR_PEDIDO", QTime(10, 30, 15)},
                                   {"DT_VALIDA", QDate(2025, 4, 13)}, {"ID_PARCELA", 1}, {"ID_FMAPGTO", 1},
                                   {"ID_STATUS", 1}, {"CHAVE", ""}, {"ID_MODULO", 4}};
        for (auto it = esperado.begin(); it != esperado.end(); ++it)
            QCOMPARE(cab[0].value(it.key()).toString(), it.value().toString());
        const QList<QVariantMap> nome = fora("select * from TB_PED_VENDA_NOME");
        QCOMPARE(nome.size(), 1);
        QCOMPARE(nome[0]["NOME"].toString(), QString("CONSUMIDOR"));
        QCOMPARE(nome[0]["CPF_CNPJ"].toString(), QString("000.000.000-00"));
        QCOMPARE(nome[0]["ID_PEDIDO"].toInt(), 7);

        const QList<QVariantMap> itens = fora("select * from TB_PED_VENDA_ITEM order by ID_ITEMPED");
        QCOMPARE(itens.size(), 3);
        // Quantities are stored with two decimals, 1,005 as 1,01 and 0,333 as 0,33, but the line
        // total is worked out from the full quantity: 1,005 x 10 = 10,05 and not 10,10, and 0,333
        // x 6,99 = 2,32767, stored as 2,33.
        const struct {
            int id;
            double q, total, preco;
            int codigo;
        } linhas[] = {{1, 2, 10.98, 5.49, 1}, {2, 1.01, 10.05, 10, 123}, {3, 0.33, 2.33, 6.99, 17}};
        for (int i = 0; i < 3; ++i) {
            const QVariantMap &r = itens[i];
            QCOMPARE(r["ID_ITEMPED"].toInt(), linhas[i].id);
            QCOMPARE(r["QTD_ITEM"].toDouble(), linhas[i].q);
            QCOMPARE(r["VLR_TOTAL"].toDouble(), linhas[i].total);
            QCOMPARE(r["PRC_CUSTO"].toDouble(), linhas[i].preco);
            QCOMPARE(r["PRC_LISTA"].toDouble(), linhas[i].preco);
            QCOMPARE(r["VLR_UNIT"].toDouble(), linhas[i].preco);
            QCOMPARE(r["VLR_DESC"].toDouble(), 0.0);
            // The product code becomes a number, so its leading zeros go: 000017 is 17 here and in
            // the bar code.
            QCOMPARE(r["ID_IDENTIFICADOR"].toInt(), linhas[i].codigo);
            QCOMPARE(r["COD_BARRA"].toString(), QString::number(linhas[i].codigo));
            QCOMPARE(r["ID_PEDIDO"].toInt(), 7);
            QCOMPARE(r["ITEM_CANCEL"].toString(), QString("N"));
            QCOMPARE(r["ST"].toString(), QString("F"));
            QCOMPARE(r["CASAS_QTD"].toInt(), 2);
            QCOMPARE(r["CASAS_VLR"].toInt(), 2);
            QCOMPARE(r["ALIQUOTA"].toDouble(), 0.0);
            QCOMPARE(r["EFETUOU_DESCONTO"].toInt(), 0);
            QCOMPARE(r["VLR_IPI"].toDouble(), 0.0);
            QCOMPARE(r["DT_LACTO"].toDate(), QDate(2025, 3, 14));
            QCOMPARE(r["DT_ITEM"].toDate(), QDate(2025, 3, 14));
            QCOMPARE(r["HR_ITEM"].toTime(), QTime(10, 30, 15));
        }
        // The total is the sum of quantity x price, not of the rounded totals.
        QCOMPARE(fora("select VLR_TOTAL from TB_PEDIDO_VENDA_TOT where ID_PEDIDO = 7").value(0).value("VLR_TOTAL").toDouble(),
                 23.36);
        // The next export: a new number, GERAID kept as it is.
        ExportaPreVenda outra;
        // This document takes number 8 and is then undone, so the counts stay at 1. Firebird
        // generators stand outside transactions: undoing the document does not give its number
        // back.
        QCOMPARE(outra.Exporta({item("000001", 1, 5.49)}), ExportaPreVenda::Resultado::Exportado);
        QCOMPARE(outra.Documento(), qint64(8));
        outra.Desfaz();
        QCOMPARE(conta("TB_PEDIDO_VENDA"), 1);
        QCOMPARE(conta("GERAID"), 1);
    }

    // A document whose sale neither landed nor failed (the next export came
    // first, or the object went) is not kept.
    void documentoEmEsperaNaoFica()
    {
        {
            // The first export takes number 1 and is dropped when the second begins, so the
            // document confirmed is number 2, with the item of the second call alone.
            ExportaPreVenda e;
            QCOMPARE(e.Exporta({item("000001", 1, 5.49)}), ExportaPreVenda::Resultado::Exportado);
            QCOMPARE(e.Exporta({item("000002", 2, 27.90)}), ExportaPreVenda::Resultado::Exportado);
            QCOMPARE(e.Documento(), qint64(2));
            QVERIFY(e.Confirma());
            // Neither confirmed nor undone, it goes at the closing brace. The inner block is there
            // so that this happens before the rows are counted.
            ExportaPreVenda largado;
            QCOMPARE(largado.Exporta({item("000003", 1, 8.99)}), ExportaPreVenda::Resultado::Exportado);
        }
        const QList<QVariantMap> cab = fora("select ID_PEDIDO from TB_PEDIDO_VENDA");
        QCOMPARE(cab.size(), 1);
        QCOMPARE(cab[0]["ID_PEDIDO"].toInt(), 2);
        const QList<QVariantMap> itens = fora("select ID_IDENTIFICADOR from TB_PED_VENDA_ITEM");
        QCOMPARE(itens.size(), 1);
        QCOMPARE(itens[0]["ID_IDENTIFICADOR"].toInt(), 2);
        QCOMPARE(conta("TB_PED_VENDA_NOME"), 1);
        QCOMPARE(conta("TB_PEDIDO_VENDA_TOT"), 1);
    }

    void ondeEstaOBanco()
    {
        // A new root hides the database made by init(), so the search first finds nothing.
        testsupport::TempRoot raiz;
        QCOMPARE(ExportaPreVenda::ArquivoExistente(), QString());
        // The content is no database: ArquivoExistente() goes by the file being there. This folder
        // is the second candidate and gives way to `kArquivo` once both files exist.
        raiz.write("c/program files (x86)/compufour/clipp/base/clipp.fdb", "x");
        QCOMPARE(ExportaPreVenda::ArquivoExistente(), ExportaPreVenda::Arquivos().at(1));
        raiz.write("c/program files/compufour/clipp/base/clipp.fdb", "x");
        QCOMPARE(ExportaPreVenda::ArquivoExistente(), kArquivo);
        ExportaPreVenda e;
        // Another empty root hides both files. The export object was made while they were there,
        // so Exporta() has to look for the database when it is called.
        testsupport::TempRoot vazia;
        QCOMPARE(e.Exporta({item("1", 1, 1)}), ExportaPreVenda::Resultado::SemBanco);
    }

    // --- Through the payment screen ---------------------------------------------

    void vendaExportada()
    {
        // DAV = 'S' in FORMAPAGA marks the payment type whose sales are exported.
        QVERIFY(m_a->principal("update FORMAPAGA set DAV = 'S' where CD = 3"));
        paga(venda(), 1);
        QCOMPARE(mensagensMostradas(), QStringList{"  DAV N.0001"});
        QCOMPARE(m_a->valor("select count(*) from FATURA").toInt(), 1);
        QCOMPARE(conta("TB_PEDIDO_VENDA"), 1);
        QCOMPARE(conta("TB_PED_VENDA_ITEM"), 2);
        QCOMPARE(fora("select VLR_TOTAL from TB_PEDIDO_VENDA_TOT").value(0).value("VLR_TOTAL").toDouble(), 38.88);
    }

    void semTipoMarcadoNaoExporta_data()
    {
        QTest::addColumn<QString>("marcado");
        QTest::addColumn<bool>("apagaBanco");
        QTest::newRow("no type marked") << "" << false;
        // Type 2 is marked but the sale is paid by type 3, so the mark has no effect.
        QTest::newRow("marked type without amount") << "2" << false;
        QTest::newRow("no outside database") << "3" << true;
    }
    void semTipoMarcadoNaoExporta()
    {
        QFETCH(QString, marcado);
        QFETCH(bool, apagaBanco);
        if (!marcado.isEmpty())
            QVERIFY(m_a->principal("update FORMAPAGA set DAV = 'S' where CD = " + marcado));
        if (apagaBanco) {
            // The connection is closed before the file is moved away, and opened again after the
            // file is back so that the counts can be read. With no database to be found, the sale
            // still has to go through without a notice.
            m_fora.reset();
            QVERIFY(QFile::rename(files::mapPath(kArquivo), files::mapPath(kArquivo) + ".fora"));
        }
        paga(venda(), 0);
        QCOMPARE(mensagensMostradas(), QStringList());
        QCOMPARE(m_a->valor("select count(*) from FATURA").toInt(), 1);
        if (apagaBanco) {
            QVERIFY(QFile::rename(files::mapPath(kArquivo) + ".fora", files::mapPath(kArquivo)));
            m_fora = std::make_unique<db::Connection>();
            m_fora->setDatabase(ExportaPreVenda::Servidor + ":" + kArquivo);
            QVERIFY(m_fora->Connect());
        }
        QCOMPARE(conta("TB_PEDIDO_VENDA"), 0);
        QCOMPARE(conta("TB_PED_VENDA_ITEM"), 0);
    }

    // An item the outside program cannot take, a database that refuses, a
    // sale that cannot be written: neither side keeps anything.
    void recusas_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("estraga");
        QTest::addColumn<QString>("mensagem");
        // The outside items are identified by an integer, which the code of a service order, with
        // its backslash, is not.
        QTest::newRow("service-order line") << "\\1" << "" << "  produto não cadastro no DAV...   ";
        QTest::newRow("outside table missing") << "" << "DROP TABLE TB_PED_VENDA_NOME" << "TB_PED_VENDA_NOME";
        // FATURA is not a statement to run here: it selects the branch of recusas() that makes the
        // shop's own insert fail.
        QTest::newRow("the shop's sale fails") << "" << "FATURA" << "recusado pelo teste";
    }
    void recusas()
    {
        QFETCH(QString, extra);
        QFETCH(QString, estraga);
        QFETCH(QString, mensagem);
        QVERIFY(m_a->principal("update FORMAPAGA set DAV = 'S' where CD = 3"));
        if (estraga == "FATURA") {
            // The exception carries a text of its own, by which the message on the screen can be
            // recognised as coming from this trigger.
            QVERIFY(m_a->principal("CREATE EXCEPTION E_FALHA 'recusado pelo teste'"));
            QVERIFY(m_a->principal("CREATE TRIGGER T_FALHA FOR FATURA ACTIVE BEFORE INSERT AS BEGIN EXCEPTION E_FALHA; END"));
        } else if (!estraga.isEmpty()) {
            QVERIFY(m_fora->ExecuteDirect(estraga));
        }
        TFormFatura *f = venda(extra);
        // After a refusal the payment screen must still be open, with its button and keys working,
        // so that the user can try again. SpeedButton4Click() then closes it, which lets paga()
        // return.
        paga(f, 1, [&](TFormVenRapida *v) {
            QVERIFY(v->isVisible());
            QVERIFY(v->ui->BitBtn1->isEnabled());
            QVERIFY(v->KeyPreview);
            v->SpeedButton4Click();
        });
        // One message in all: a document number is not announced for a sale that failed.
        QCOMPARE(mensagensMostradas().size(), 1);
        QVERIFY2(mensagensMostradas().first().contains(mensagem), qPrintable(mensagensMostradas().first()));
        QCOMPARE(m_a->valor("select count(*) from FATURA").toInt(), 0);
        QCOMPARE(m_a->valor("select count(*) from RECARQ").toInt(), 0);
        QCOMPARE(conta("TB_PEDIDO_VENDA"), 0);
        // In the row that drops this table there is nothing left to count.
        if (estraga.isEmpty() || estraga == "FATURA")
            QCOMPARE(conta("TB_PED_VENDA_NOME"), 0);
        QCOMPARE(conta("TB_PED_VENDA_ITEM"), 0);
        // The refused sale keeps its lines on the sale screen, the service order included.
        QCOMPARE(LinhasNaVenda(), extra.isEmpty() ? 2 : 3);
    }

    // --- The term sale ------------------------------------------------------------

    // The term sale decides on its instalments' type alone: a marked type
    // used only for the down payment exports nothing.
    void vendaAPrazo_data()
    {
        QTest::addColumn<QString>("marcado");
        QTest::addColumn<int>("exportados");
        QTest::newRow("instalment type marked") << "6" << 1;
        QTest::newRow("down payment's type marked") << "1" << 0;
    }
    void vendaAPrazo()
    {
        QFETCH(QString, marcado);
        QFETCH(int, exportados);
        QVERIFY(m_a->principal("update FORMAPAGA set DAV = 'S' where CD = " + marcado));
        TFormFatura *f = venda();
        f->setCliente("2");
        ui::queueHandler([&](QDialog *d) {
            auto *v = qobject_cast<TFormFecVenPraz *>(d);
            QVERIFY(v);
            v->ui->ComboBox3->setCurrentIndex(5); // 06-A PRAZO
            v->ui->ComboBox1->setCurrentText("02");
            v->ui->Edit6->setText("10");
            v->ui->BitBtn3->click();
            // The clicks are used up in the order the windows open, and the notice with the number
            // comes first. It may be queued only when a document is expected, or one click would
            // be left over at the end.
            if (exportados)
                ui::queueClick("BitBtn1"); // the document's number
            ui::queueClick("BitBtn2");     // no receipt
            ui::queueClick("BitBtn2");
            v->ui->BitBtn6->click();
            QVERIFY(!v->isVisible());
        });
        QTest::keyClick(f, Qt::Key_F11);
        // The term sale shows other questions too, so the list is searched for the notice instead
        // of being compared whole.
        QCOMPARE(mensagensMostradas().contains("  DAV N.0001"), exportados == 1);
        QCOMPARE(m_a->valor("select count(*) from FATURA").toInt(), 1);
        QCOMPARE(conta("TB_PEDIDO_VENDA"), exportados);
        QCOMPARE(conta("TB_PED_VENDA_ITEM"), 2 * exportados);
    }
};

MARVETTA_REGISTER_TEST(TestExportaPreVenda)
#include "tst_exportaprevenda.moc"
