// What is typed on the service screens and what becomes of it: the
// catalogue's name and price kept when the screen moves on or closes; a
// price, quantity or value that is no number, negative or too large refused
// with a message naming its field; a date that does not exist refused before
// the order is saved; a save refused on closing asked about instead of
// dropped; the order search closed without a choice leaving the order shown.
#include "service/TelasServico.h"
#include "customers/TelasClientes.h"
#include "products/TelasProdutos.h"
#include "service/ordens/OrdensServico.h"
#include "service/ordens/UnitLinhasOrdem.h"
#include "service/ordens/UnitOrdServ.h"
#include "service/relatorios/UnitBuscaServ.h"
#include "platform/regional/Regional.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "tests/service/ordens/ApoioTelasServico.h"
#include "tests/support/TestSupport.h"
#include "ui_UnitBuscaServ.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace telaservico;

class TestDigitacaoServico : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteVenda> m_a;
    std::unique_ptr<TFormOrdServ> m_tela;

    TFormOrdServ *abre()
    {
        m_tela = std::make_unique<TFormOrdServ>(m_a->logon->Conecta);
        m_tela->show();
        ativa(m_tela.get());
        return m_tela.get();
    }

    QList<QVariantMap> linhas(const QString &sql) { return m_a->linhas(sql); }
    QList<QVariantMap> catalogo() { return linhas("select * from SERVICO order by ID"); }
    QList<QVariantMap> ordens()
    {
        return linhas("select * from ORDSERVICO order by ID") + linhas("select * from ORDARQSERV order by ID")
               + linhas("select * from ORDARQPROD order by ID");
    }

    static QString naoNumero(const QString &campo, const QString &citado)
    {
        return campo + ": '" + citado + "' não é um valor de ponto flutuante válido";
    }

private slots:
    void init()
    {
        m_a = std::make_unique<AmbienteVenda>();
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 30, 15)));
        RegistraTelasProdutos();
        RegistraTelasClientes();
        RegistraTelasServico();
        ui::clearShownLog();
    }

    void cleanup()
    {
        m_tela.reset();
        const int pendentes = ui::pendingHandlers();
        ui::clearHandlers();
        m_a.reset();
        QCOMPARE(pendentes, 0);
    }

    // The technician list opens on the order's technician (the first one
    // when it has none) and what it shows when it is left, by Enter, by Tab
    // or by a click elsewhere, is what the label names and what is stored.
    void tecnicoMostradoEhGravado_data()
    {
        QTest::addColumn<QString>("gravado"); // TECNICO of order 1 before
        QTest::addColumn<QString>("saida");
        QTest::addColumn<QString>("mostrado");
        const QString joao = "0001 - JOÃO BATISTA DA SILVA";
        const QString ana = "0002 - ANA PAULA FERREIRA";
        for (const char *saida : {"enter", "tab", "clique"}) {
            QTest::addRow("sem tecnico, %s", saida) << QString() << saida << joao;
            QTest::addRow("0002, %s", saida) << "0002" << saida << ana;
        }
    }
    void tecnicoMostradoEhGravado()
    {
        QFETCH(QString, gravado);
        QFETCH(QString, saida);
        QFETCH(QString, mostrado);
        QVERIFY(m_a->principal(gravado.isEmpty() ? QString("update ORDSERVICO set TECNICO = null where ID = 1")
                                                 : "update ORDSERVICO set TECNICO = '" + gravado + "' where ID = 1"));
        TFormOrdServ *o = abre();
        o->SpeedButton3->click();
        QVERIFY(o->ComboBox1->isVisible());
        QCOMPARE(o->ComboBox1->currentText(), mostrado);
        if (saida == "enter")
            enter(o->ComboBox1);
        else if (saida == "tab")
            QTest::keyClick(o->ComboBox1, Qt::Key_Tab);
        else
            QTest::mouseClick(o->Descritivo[2], Qt::LeftButton);
        QVERIFY(!o->ComboBox1->isVisible());
        QCOMPARE(o->Label4->text(), mostrado);
        o->BitBtn7->click(); // closing saves what is pending
        QVERIFY(!o->isVisible());
        QCOMPARE(m_a->valor("select TECNICO from ORDSERVICO where ID = 1").toString(), mostrado.left(4));
        QCOMPARE(mensagensMostradas(), QStringList());
    }

    // The demo catalogue: 001 REVISÃO DE MOTOR 45,00, 002, 003. A name and
    // price typed into 001 and not confirmed are saved by whatever takes the
    // screen to another entry, and by closing it.
    void catalogoGuardaAoMover_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("mostrado"); // the code shown afterwards
        QTest::newRow("navigator, next") << "proximo" << "002";
        QTest::newRow("a grid row") << "grade" << "003";
        QTest::newRow("another code typed") << "codigo" << "003";
        QTest::newRow("Novo") << "novo" << "";
        QTest::newRow("Retornar") << "retornar" << "";
    }
    void catalogoGuardaAoMover()
    {
        QFETCH(QString, como);
        QFETCH(QString, mostrado);
        TFormCadServ c(m_a->logon->Conecta);
        c.show();
        ativa(&c);
        QCOMPARE(c.Edit1->text(), QString("001"));
        digita(c.DBEdit1, "revisao completa");
        digita(c.DBEdit2, "52,90");
        if (como == "proximo") {
            c.Navegador[2]->click();
        } else if (como == "grade") {
            c.DBGrid1->setCurrentIndex(c.DBGrid1->model()->index(2, 0));
        } else if (como == "codigo") {
            digita(c.Edit1, "003");
            enter(c.Edit1);
        } else if (como == "novo") {
            c.BitBtn1->click();
        } else {
            c.BitBtn2->click();
            QVERIFY(!c.isVisible());
        }
        QCOMPARE(mensagensMostradas(), QStringList());
        QCOMPARE(AmbienteVenda::difere(linhas("select NOME, VALOR from SERVICO where CODIGO = '001'").value(0),
                                       {{"NOME", "REVISAO COMPLETA"}, {"VALOR", 52.9}}),
                 QString());
        if (como != "retornar")
            QCOMPARE(c.Edit1->text(), mostrado);
        if (como == "proximo" || como == "grade" || como == "codigo")
            QCOMPARE(c.DBEdit2->text(), QString(como == "proximo" ? "25,00" : "20,00"));
    }

    // A price that is no number, negative or too large: refused with a
    // message naming the field by "Confirma", by the navigator, by a grid
    // row and by closing (which asks whether to leave without it). The
    // catalogue stays as it was, the screen on the entry with what was typed.
    void catalogoPrecoInvalido_data()
    {
        QTest::addColumn<QString>("texto"); // longer than 100: pasted
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("a letter O for a zero") << "45,0O" << naoNumero("Valor", "45,0O");
        QTest::newRow("letters") << "quarenta" << naoNumero("Valor", "quarenta");
        QTest::newRow("a lone minus") << "-" << naoNumero("Valor", "-");
        QTest::newRow("a point as decimal") << "1.5" << naoNumero("Valor", "1.5");
        QTest::newRow("groups of one") << "1.2.3" << naoNumero("Valor", "1.2.3");
        QTest::newRow("a third decimal") << "12,345" << "Valor: '12,345' passa das casas decimais aceitas (2)";
        QTest::newRow("40,000 characters") << QString(40000, '9') << naoNumero("Valor", QString(20, '9') + "...");
        QTest::newRow("negative") << "-45" << "Valor: '-45' não pode ser negativo";
        QTest::newRow("too large") << "1000000000"
                                   << "Valor: '1000000000' passa do maior valor aceito (9.999.999,99)";
    }
    void catalogoPrecoInvalido()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        const QList<QVariantMap> antes = catalogo();
        TFormCadServ c(m_a->logon->Conecta);
        c.show();
        ativa(&c);
        if (texto.size() > 100)
            c.DBEdit2->setText(texto);
        else
            digita(c.DBEdit2, texto);
        const QString digitado = c.DBEdit2->text();
        auto naoMudou = [&] {
            QCOMPARE(c.Edit1->text(), QString("001"));
            QCOMPARE(c.DBEdit1->text(), QString("REVISÃO DE MOTOR"));
            QCOMPARE(c.DBEdit2->text(), digitado);
            QCOMPARE(c.DBGrid1->currentIndex().row(), 0);
            QCOMPARE(catalogo(), antes);
        };
        responde(true);
        c.BitBtn4->click();
        naoMudou();
        if (QTest::currentTestFailed())
            return;
        responde(true);
        c.Navegador[2]->click();
        naoMudou();
        if (QTest::currentTestFailed())
            return;
        responde(true);
        c.DBGrid1->setCurrentIndex(c.DBGrid1->model()->index(1, 0));
        naoMudou();
        if (QTest::currentTestFailed())
            return;
        // Closing: "Não", or Enter as the box shows, stays; "Sim" leaves,
        // the catalogue as it was.
        responde(false);
        c.BitBtn2->click();
        QVERIFY(c.isVisible());
        naoMudou();
        if (QTest::currentTestFailed())
            return;
        respondeEnter();
        c.BitBtn2->click();
        QVERIFY(c.isVisible());
        naoMudou();
        if (QTest::currentTestFailed())
            return;
        responde(true);
        c.BitBtn2->click();
        QVERIFY(!c.isVisible());
        QCOMPARE(catalogo(), antes);
        const QString sair = mensagem + "\nSair sem gravar as alterações?";
        QCOMPARE(mensagensMostradas(), (QStringList{mensagem, mensagem, mensagem, sair, sair, sair}));
    }

    // Figures as a clerk types them, "." only ever the thousands separator:
    // the catalogue's price (and shown as stored), a service's and a part's
    // quantity and value on an order. Never a thousand read as one.
    void valoresAoCentavo_data()
    {
        QTest::addColumn<QString>("tela"); // catalogo, servico, peca
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("gravado");
        const QList<std::tuple<const char *, QString, QString, double, double>> casos{
            {"a thousand", "1,5", "1.000", 1.5, 1000},
            {"thousands and cents", "1,5", "1.000,50", 1.5, 1000.5},
            {"as the program prints the largest", "1", "9.999.999,99", 1, 9999999.99},
            {"a decimal comma", "1,5", "1,5", 1.5, 1.5},
            {"two places kept", "1,5", "45,90", 1.5, 45.9},
            {"a thousand units", "1.000", "1,5", 1000, 1.5},
        };
        for (const char *tela : {"catalogo", "servico", "peca"})
            for (const auto &[nome, quant, texto, quantidade, gravado] : casos)
                if (QString(tela) != "catalogo" || QString(nome) != "a thousand units")
                    QTest::newRow(qPrintable(QString("%1, %2").arg(tela, nome)))
                        << QString(tela) << quant << texto << quantidade << gravado;
    }
    void valoresAoCentavo()
    {
        QFETCH(QString, tela);
        QFETCH(QString, quant);
        QFETCH(QString, texto);
        QFETCH(double, quantidade);
        QFETCH(double, gravado);
        const auto milesimos = [](const QVariant &v) { return qRound64(v.toDouble() * 1000); };
        if (tela == "catalogo") {
            TFormCadServ c(m_a->logon->Conecta);
            c.show();
            ativa(&c);
            QCOMPARE(c.Edit1->text(), QString("001"));
            digita(c.DBEdit2, texto);
            c.BitBtn4->click();
            QCOMPARE(milesimos(m_a->valor("select VALOR from SERVICO where CODIGO = '001'")), milesimos(gravado));
            QCOMPARE(c.DBEdit2->text(), regional::formatFloat(u"0.00", gravado));
        } else {
            const QString tabela = tela == "servico" ? "ORDARQSERV" : "ORDARQPROD";
            const QString onde = " where CODIGO = '" + servico::TextoNumeroOrdem(1) + "' and VALOR is not null";
            const int antes = m_a->valor("select count(*) from " + tabela + onde).toInt();
            std::unique_ptr<QDialog> d;
            if (tela == "servico") {
                auto *s = new TFormIncServ(m_a->logon->Conecta, 1);
                d.reset(s);
                s->show();
                ativa(s);
                digita(s->Edit2, "AVALIACAO");
                digita(s->Edit7, quant);
                digita(s->Edit8, texto);
                s->BitBtn1->click();
            } else {
                auto *p = new TFormIncPeca(m_a->logon->Conecta, 1);
                d.reset(p);
                p->show();
                ativa(p);
                digita(p->Edit1, "21");
                enter(p->Edit1);
                digita(p->Edit2, quant);
                digita(p->Edit3, texto);
                p->BitBtn1->click();
            }
            QVERIFY(!d->isVisible());
            const QList<QVariantMap> l = linhas("select QUANT, VALOR from " + tabela + onde + " order by ID");
            QCOMPARE(l.size(), antes + 1);
            QCOMPARE(l.last()["QUANT"].toDouble(), quantidade);
            QCOMPARE(milesimos(l.last()["VALOR"]), milesimos(gravado));
        }
        QCOMPARE(mensagensMostradas(), QStringList());
    }

    // The quantity and value of a service or a part: the same refusals,
    // each naming its field; the line screen stays open with what was typed,
    // nothing is written.
    void linhaNumeroInvalido_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("motivo");
        const QString nn = " não é um valor de ponto flutuante válido";
        const QList<std::tuple<const char *, QString, QString>> casos{
            {"letters", "dez", "'dez'" + nn},
            {"a lone minus", "-", "'-'" + nn},
            {"a point as decimal", "1.5", "'1.5'" + nn},
            {"groups of one", "1.2.3", "'1.2.3'" + nn},
            {"a group of two", "12.34,5", "'12.34,5'" + nn},
            {"an exponent", "1e5", "'1e5'" + nn},
            {"40,000 characters", QString(40000, '9'), "'" + QString(20, '9') + "...'" + nn},
            {"negative", "-2", "'-2' não pode ser negativo"},
            {"too large", "10.000.000", "'10.000.000' passa do maior valor aceito (9.999.999,99)"},
            {"a third decimal", "0,004", "'0,004' passa das casas decimais aceitas (2)"},
        };
        // A quantity has a quantity's limit (a million of one line is none)
        // and its thousandths.
        const QList<std::tuple<const char *, QString, QString>> quantidades{
            {"too large", "10.000.000", "'10.000.000' passa do maior valor aceito (999.999)"},
            {"a million", "1000000", "'1000000' passa do maior valor aceito (999.999)"},
            {"a fourth decimal", "0,0004", "'0,0004' passa das casas decimais aceitas (3)"},
        };
        auto linha = [](const char *tela, const char *campo, const std::tuple<const char *, QString, QString> &caso) {
            QTest::newRow(qPrintable(QString("%1, %2, %3").arg(tela, campo, std::get<0>(caso))))
                << QString(tela) << QString(campo) << std::get<1>(caso) << std::get<2>(caso);
        };
        for (const char *tela : {"servico", "peca"})
            for (const char *campo : {"Quantidade", "Valor"}) {
                const bool quantidade = QString(campo) == "Quantidade";
                for (const auto &caso : casos)
                    if (!quantidade
                        || (QString(std::get<0>(caso)) != "too large" && QString(std::get<0>(caso)) != "a third decimal"))
                        linha(tela, campo, caso);
                if (quantidade)
                    for (const auto &caso : quantidades)
                        linha(tela, campo, caso);
            }
    }
    // A part and a service typed with the keyboard alone: Enter closes each
    // field and reaches the confirm button, and one more Enter presses it.
    void linhaConfirmadaComEnter_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<bool>("teclado"); // the numeric keypad's Enter, else Return
        QTest::newRow("part, Return") << "peca" << false;
        QTest::newRow("part, keypad Enter") << "peca" << true;
        QTest::newRow("service, Return") << "servico" << false;
        QTest::newRow("service, keypad Enter") << "servico" << true;
    }
    void linhaConfirmadaComEnter()
    {
        QFETCH(QString, tela);
        QFETCH(bool, teclado);
        const QString tabela = tela == "peca" ? "ORDARQPROD" : "ORDARQSERV";
        const auto enter = [teclado](QWidget *w) {
            if (teclado)
                QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
            else
                QTest::keyClick(w, Qt::Key_Return);
        };
        const int antes = m_a->valor("select count(*) from " + tabela).toInt();
        TFormOrdServ *o = abre();
        // Typed into the dialog as it shows over the order.
        const auto digitaEConfirma = [enter](QDialog *d, const QList<QPair<QLineEdit *, QString>> &campos,
                                        QPushButton *confirma) {
            for (const auto &[campo, texto] : campos) {
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(campo));
                campo->selectAll();
                if (!texto.isEmpty())
                    QTest::keyClicks(campo, texto);
                enter(campo);
            }
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(confirma));
            enter(confirma);
            QVERIFY(!d->isVisible());
        };
        bool aberta = false;
        if (tela == "peca") {
            naProxima<TFormIncPeca>(
                [&](TFormIncPeca *p) {
                    digitaEConfirma(p, {{p->Edit1, "21"}, {p->Edit2, "2"}, {p->Edit3, "3,50"}}, p->BitBtn1);
                },
                &aberta);
            o->BitBtn5->setFocus();
            enter(o->BitBtn5);
        } else {
            naProxima<TFormIncServ>(
                [&](TFormIncServ *s) {
                    QList<QPair<QLineEdit *, QString>> campos{{s->Edit1, ""}, {s->Edit2, "TROCA DE CABO"}};
                    for (QLineEdit *e : s->Outras)
                        campos << qMakePair(e, QString());
                    campos << qMakePair(s->Edit7, QString("1")) << qMakePair(s->Edit8, QString("15"));
                    digitaEConfirma(s, campos, s->BitBtn1);
                },
                &aberta);
            o->BitBtn3->setFocus();
            enter(o->BitBtn3);
        }
        QVERIFY(aberta);
        QCOMPARE(m_a->valor("select count(*) from " + tabela).toInt(), antes + 1);
        QCOMPARE(mensagensMostradas(), QStringList());
    }

    void linhaNumeroInvalido()
    {
        QFETCH(QString, tela);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, motivo);
        const QList<QVariantMap> antes = ordens();
        std::unique_ptr<QDialog> d;
        QLineEdit *quant = nullptr, *valor = nullptr;
        QPushButton *confirma = nullptr;
        if (tela == "servico") {
            auto *s = new TFormIncServ(m_a->logon->Conecta, 1);
            d.reset(s);
            s->show();
            ativa(s);
            digita(s->Edit2, "AVALIACAO");
            quant = s->Edit7;
            valor = s->Edit8;
            confirma = s->BitBtn1;
        } else {
            auto *p = new TFormIncPeca(m_a->logon->Conecta, 1);
            d.reset(p);
            p->show();
            ativa(p);
            digita(p->Edit1, "21");
            enter(p->Edit1);
            quant = p->Edit2;
            valor = p->Edit3;
            confirma = p->BitBtn1;
        }
        QLineEdit *alvo = campo == "Quantidade" ? quant : valor;
        digita(campo == "Quantidade" ? valor : quant, "2");
        if (texto.size() > 100)
            alvo->setText(texto);
        else
            digita(alvo, texto);
        const QString digitado = alvo->text();
        // Leaving the field keeps what it holds.
        enter(alvo);
        QCOMPARE(alvo->text(), digitado);
        responde(true);
        confirma->click();
        QVERIFY(d->isVisible());
        QCOMPARE(alvo->text(), digitado);
        QCOMPARE(mensagensMostradas(), QStringList{campo + ": " + motivo});
        QCOMPARE(ordens(), antes);
    }

    // A date that does not exist, or one left half typed, in "Data da
    // Conclusão": whatever would save the order (another order, "Confirmar",
    // a status, a line, closing) refuses it with a message naming the field;
    // the field keeps what was typed, the order stays shown, nothing is
    // written. A real date typed then goes through.
    void dataInvalida_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("como");
        QTest::newRow("31 February, another order") << "310225" << "proximo";
        QTest::newRow("31 February, Confirmar") << "310225" << "confirmar";
        QTest::newRow("31 February, a status") << "310225" << "status";
        QTest::newRow("31 February, a service line") << "310225" << "linha";
        QTest::newRow("31 February, the customer") << "310225" << "cliente";
        QTest::newRow("31 February, closing") << "310225" << "retornar";
        QTest::newRow("month 13, another order") << "011325" << "proximo";
        QTest::newRow("half typed, another order") << "2003" << "proximo";
        QTest::newRow("half typed, the number field") << "2003" << "numero";
        QTest::newRow("half typed, closing") << "2003" << "retornar";
    }
    void dataInvalida()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, como);
        QVERIFY(m_a->principal("insert into ORDSERVICO (ID, CODIGO, CLIENTE) values (5, 5, 'CINCO')"));
        TFormOrdServ *o = abre();
        QCOMPARE(o->Ordem().NumeroAtual(), 1);
        const QList<QVariantMap> antes = ordens();
        o->DBEdit9->setFocus(Qt::TabFocusReason);
        o->DBEdit9->selectAll();
        QTest::keyClicks(o->DBEdit9, teclas);
        const QString digitado = o->DBEdit9->text();
        // Leaving the field keeps it as typed.
        enter(o->DBEdit9);
        QCOMPARE(o->DBEdit9->text(), digitado);

        const QString mensagem = "Data da Conclusão: '" + digitado + "' não é uma data válida";
        responde(como != "retornar"); // "Não" to leaving without it
        bool aberta = false;
        if (como == "proximo") {
            o->Navegador[2]->click();
        } else if (como == "confirmar") {
            o->BitBtn2->click();
        } else if (como == "status") {
            o->Status->button(3)->click();
        } else if (como == "linha") {
            naProxima<TFormIncServ>([](TFormIncServ *s) { s->BitBtn2->click(); }, &aberta);
            o->BitBtn3->click();
        } else if (como == "cliente") {
            naProxima<QDialog>([](QDialog *c) { c->reject(); }, &aberta);
            o->SpeedButton2->click();
        } else if (como == "numero") {
            digita(o->Edit1, "5");
            enter(o->Edit1);
        } else {
            o->BitBtn7->click();
        }
        QVERIFY(!aberta);
        QVERIFY(o->isVisible());
        QCOMPARE(mensagensMostradas(),
                 QStringList{como == "retornar" ? mensagem + "\nSair sem gravar as alterações?" : mensagem});
        QCOMPARE(o->Ordem().NumeroAtual(), 1);
        QCOMPARE(o->DBEdit9->text(), digitado);
        QVERIFY(o->Status->button(4)->isChecked());
        QCOMPARE(ordens(), antes);
        ui::clearHandlers();

        o->DBEdit9->setFocus(Qt::TabFocusReason);
        o->DBEdit9->selectAll();
        QTest::keyClicks(o->DBEdit9, "200325");
        o->Navegador[2]->click();
        QCOMPARE(o->Ordem().NumeroAtual(), 5);
        QCOMPARE(m_a->valor("select DATACONCLUSAO from ORDSERVICO where ID = 1").toDate(), QDate(2025, 3, 20));
        QCOMPARE(mensagensMostradas().size(), 1);
    }

    // Closing saves what is pending; when the database refuses it, the
    // reason comes with the question whether to leave without it: "Não"
    // keeps the screen and what was typed (saved once the cause is gone),
    // "Sim" leaves the order as it is stored.
    void fechaComGravacaoRecusada_data()
    {
        QTest::addColumn<bool>("sair");
        QTest::addColumn<bool>("comEnter");
        QTest::newRow("Não: stays") << false << false;
        QTest::newRow("Sim: leaves") << true << false;
        QTest::newRow("Enter as the box shows: stays") << false << true;
    }
    void fechaComGravacaoRecusada()
    {
        QFETCH(bool, sair);
        QFETCH(bool, comEnter);
        QVERIFY(m_a->principal("create exception ORDTESTE 'gravacao recusada'"));
        QVERIFY(m_a->principal("create trigger ORDSERVICO_TESTE for ORDSERVICO before update as begin "
                               "if (new.EQUIPAMENTO = 'RECUSADO') then exception ORDTESTE; end"));
        TFormOrdServ *o = abre();
        const QList<QVariantMap> antes = ordens();
        digita(o->Descritivo[0], "recusado");
        if (comEnter)
            respondeEnter();
        else
            responde(sair);
        o->BitBtn7->click();
        const QStringList vistas = mensagensMostradas();
        QCOMPARE(vistas.size(), 1);
        QVERIFY2(vistas[0].contains("gravacao recusada"), qPrintable(vistas[0]));
        QVERIFY2(vistas[0].endsWith("\nSair sem gravar as alterações?"), qPrintable(vistas[0]));
        QCOMPARE(ordens(), antes);
        QCOMPARE(o->isVisible(), !sair);
        if (sair)
            return;
        QCOMPARE(o->Descritivo[0]->text(), QString("RECUSADO"));
        QCOMPARE(o->Ordem().Texto("EQUIPAMENTO"), QString("RECUSADO"));
        QVERIFY(m_a->principal("drop trigger ORDSERVICO_TESTE"));
        o->BitBtn7->click();
        QVERIFY(!o->isVisible());
        QCOMPARE(m_a->valor("select EQUIPAMENTO from ORDSERVICO where ID = 1").toString(), QString("RECUSADO"));
        QCOMPARE(mensagensMostradas().size(), 1);
    }

    // The order search closed without a choice (its "X", or "Retornar" over
    // an empty list) leaves the order screen on its order, whatever an
    // earlier search chose.
    void buscaSemEscolha_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("X") << "X";
        QTest::newRow("Retornar, nothing listed") << "vazia";
    }
    void buscaSemEscolha()
    {
        QFETCH(QString, como);
        QVERIFY(m_a->principal("insert into ORDSERVICO (ID, CODIGO, CLIENTE) values (5, 5, 'CINCO')"));
        QVERIFY(m_a->principal("insert into ORDSERVICO (ID, CODIGO, CLIENTE) values (9, 9, 'NOVE')"));
        TFormOrdServ *o = abre();
        bool aberta = false;
        naProxima<TFormBuscaServ>(
            [](TFormBuscaServ *b) {
                b->ui->RadioButton3->setChecked(true);
                int linha = -1;
                for (int r = 0; r < b->ui->DBGrid1->model()->rowCount(); ++r)
                    if (b->ui->DBGrid1->model()->index(r, 0).data().toString() == "9")
                        linha = r;
                QVERIFY(linha >= 0);
                b->ui->DBGrid1->setCurrentIndex(b->ui->DBGrid1->model()->index(linha, 0));
                b->ui->BitBtn1->click();
            },
            &aberta);
        o->SpeedButton1->click();
        QVERIFY(aberta);
        ativa(o);
        QCOMPARE(o->Ordem().NumeroAtual(), 9);
        o->Navegador[0]->click();
        QCOMPARE(o->Ordem().NumeroAtual(), 1);
        QCOMPARE(o->Edit1->text(), QString("1"));

        aberta = false;
        naProxima<TFormBuscaServ>(
            [como](TFormBuscaServ *b) {
                if (como == "X") {
                    b->ui->SpeedButton2->click();
                    return;
                }
                b->ui->Opcao1->setChecked(true);
                b->ui->Edit1->setText("1A");
                b->ui->SpeedButton1->click();
                QCOMPARE(b->ui->DBGrid1->model()->rowCount(), 0);
                b->ui->BitBtn1->click();
            },
            &aberta);
        o->SpeedButton1->click();
        QVERIFY(aberta);
        ativa(o);
        QCOMPARE(o->Ordem().NumeroAtual(), 1);
        QCOMPARE(o->Edit1->text(), QString("1"));
        QCOMPARE(o->DBEdit2->text(), QString("MARIA APARECIDA DOS SANTOS"));
        QCOMPARE(mensagensMostradas(), QStringList());
    }
};

MARVETTA_REGISTER_TEST(TestDigitacaoServico)
#include "tst_ordserv_digitacao.moc"
