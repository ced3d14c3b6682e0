/*
 * Sums the payment rows of a chosen period into one in-memory row per emission date and previews
 * them as a report. The print button calls MontaTabRela, which fills TabRela using CodigoPagamento
 * to pick the column, and then lends the table to a TFormFecMesQui2 for the length of the preview.
 * TabRela's fields are defined once in the constructor, so they exist before the first fill. The
 * table is emptied of use only when the dialog ends, in done.
 */
#include "sale/vendidas/UnitFecMes.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "core/nucleo/MolduraTela.h"
#include "sale/vendidas/UnitFecMesQui2.h"
#include "ui_UnitFecMes.h"
#include "core/nucleo/uMensagem.h"
#include "platform/ui/Calendario.h"

TFormFecMes::TFormFecMes(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormFecMes), m_sessao(sessao), m_con(sessao.Principal())
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    const QString dica = QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                                        "talves seja necessario configurar a impressora\n"
                                        "no menu \"Configuração da impressora\"");
    ui->BitBtn1->setToolTip(dica);
    ui->BitBtn2->setToolTip(QStringLiteral("Retornar ao menu principal"));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormFecMes::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::FormatoCalendario(ui->DateTimePicker1);
    ui::FormatoCalendario(ui->DateTimePicker2);
    const QDate hoje = regional::Clock::today();
    // Both ends count, so the default period covers 31 days: on 31 March it runs from 1 March to
    // 31 March.
    ui->DateTimePicker1->setDate(hoje.addDays(-30));
    ui->DateTimePicker2->setDate(hoje);

    TabRela.addField(QStringLiteral("Caixa"), QMetaType::Int);
    TabRela.addField(QStringLiteral("Terminal"), QMetaType::Int);
    TabRela.addField(QStringLiteral("Data"), QMetaType::QDate);
    for (int i = 1; i <= 8; ++i)
        TabRela.addField(QStringLiteral("f%1").arg(i), QMetaType::Double);
    // The report follows this index, so its lines come in session order and not in date order,
    // although the query reads by date.
    TabRela.setIndexFieldNames(QStringLiteral("Caixa"));
}

TFormFecMes::~TFormFecMes()
{
    delete ui;
}

int TFormFecMes::CodigoPagamento(const QString &duplicata)
{
    bool ok = false;
    // "03/1" gives "03" and so 3. An empty or non-numeric start gives 10, which MontaTabRela sends
    // to f8 along with the real codes from 8 up.
    const int codigo = regional::toInt(duplicata.trimmed().left(2), &ok);
    return ok ? codigo : 10;
}

bool TFormFecMes::MontaTabRela(const QDate &de, const QDate &ate, QString *erro)
{
    // Amounts are added to rows found in the table, so each run has to start from a fresh one;
    // otherwise printing twice would double the sums.
    TabRela.Close();
    TabRela.Open();
    db::Query recarq(&m_con);
    recarq.SQL().Add(QStringLiteral("SELECT * FROM recarq WHERE (emissao BETWEEN ? AND ?) AND vencimento IS NOT NULL "
                                    "ORDER BY emissao"));
    recarq.SQL().Valores({de, ate});
    if (!recarq.Open()) {
        *erro = recarq.LastError();
        return false;
    }
    for (recarq.First(); !recarq.Eof(); recarq.Next()) {
        const int codigo = CodigoPagamento(recarq.FieldByName(QStringLiteral("DUPLICATA")).AsString());
        const QDate emissao = recarq.FieldByName(QStringLiteral("EMISSAO")).AsDate();
        // One row per date: the first payment of a date appends it, later ones edit it. The eight
        // columns are set to 0 on append because the addition further down reads the column before
        // writing it.
        if (TabRela.Locate(QStringLiteral("Data"), emissao)) {
            TabRela.Edit();
        } else {
            TabRela.Append();
            for (int i = 1; i <= 8; ++i)
                TabRela.FieldByName(QStringLiteral("f%1").arg(i)).setAsFloat(0);
        }
        TabRela.FieldByName(QStringLiteral("Data")).setAsDate(emissao);
        // Overwritten by each payment, so a date with several sessions keeps the one read last.
        // The query orders by date alone, which leaves the choice within a date to the database.
        TabRela.FieldByName(QStringLiteral("Caixa")).setValue(recarq.FieldByName(QStringLiteral("CAIXA")).Value());
        TabRela.FieldByName(QStringLiteral("Terminal")).setValue(recarq.FieldByName(QStringLiteral("TERMINAL")).Value());
        // Two payments of one date, 10.00 with code 3 and 5.00 with code 12, give f3 = 10.00 and
        // f8 = 5.00, since qMin(12, 8) is 8. A code of 0 or less adds no amount, yet its date
        // still gets a row.
        if (codigo > 0) {
            db::Field &coluna = TabRela.FieldByName(QStringLiteral("f%1").arg(qMin(codigo, 8)));
            coluna.setAsFloat(coluna.AsFloat() + recarq.FieldByName(QStringLiteral("VALOR")).AsFloat());
        }
        TabRela.Post();
    }
    TabRela.First();
    return true;
}

void TFormFecMes::BitBtn1Click()
{
    const QDate de = ui->DateTimePicker1->date();
    const QDate ate = ui->DateTimePicker2->date();
    QString erro;
    if (!MontaTabRela(de, ate, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    // The report form has no parent and only borrows TabRela, so it is deleted here once the
    // preview returns, before the table can be refilled or closed.
    auto *form = new TFormFecMesQui2(m_sessao, &TabRela);
    form->QuickRep1.setTexto(QStringLiteral("QRLabel6"), QStringLiteral("Periodo de: ") + regional::dateToStr(de) +
                                                             QStringLiteral(" a ") + regional::dateToStr(ate));
    form->QuickRep1.visualiza(this);
    delete form;
}

void TFormFecMes::done(int r)
{
    // QDialog's accept and reject both end in done, so the table is closed whichever way the user
    // leaves.
    TabRela.Close();
    QDialog::done(r);
}
