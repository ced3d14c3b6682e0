/*
 * Runs one dialog for three reports, with the report type deciding captions, starting choices and
 * which groups are visible. The print button reads the fields through Filtro, has the SQL
 * composed, opens Query1 and passes it to the report form that the subclass creates. Query1 feeds
 * that form, so it has to stay open until printing or preview has ended. Failures leave the dialog
 * open for another try; success closes it.
 */
#include "finance/relatorios/TelaRelatorioTitulos.h"

#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Sessao.h"
#include "finance/relatorios/RelatorioTitulos.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "ui_TelaRelatorioTitulos.h"

#include <QKeyEvent>

TelaRelatorioTitulos::TelaRelatorioTitulos(db::Connection &con, RelatorioReceber tipo, QWidget *parent)
    : TelaMontada(parent), ui(new Ui::TelaRelatorioTitulos), Query1(&con), m_con(con), m_tipo(tipo)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui->BitBtn1->setToolTip(kDicaImprimir);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TelaRelatorioTitulos::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::Campo::de(ui->MaskEdit1).enterPara(ui->MaskEdit2);
    // The settled report skips the seller on Enter and goes straight to printing.
    ui::Campo::de(ui->MaskEdit2).aoEnter([this] {
        if (m_tipo == RelatorioReceber::Baixados)
            ui->BitBtn1->setFocus();
        else
            ui->Edit1->setFocus();
    });
    ui::Campo::de(ui->Edit1).enterPara(ui->BitBtn1);

    const bool periodo = tipo == RelatorioReceber::Periodo;
    QStringList tipos;
    QString erro;
    // The period report's list is filled without the "all types" item. Since the first entry is
    // selected below, that report starts limited to the first payment type until another text is
    // chosen or typed.
    ListaTiposPagamento(m_con, !periodo, &tipos, &erro);
    ui->ComboBox1->addItems(tipos);
    ui->ComboBox1->setCurrentIndex(tipos.isEmpty() ? -1 : 0);
    // Typed into the list, a text beginning with "T" lists every type.
    ui->ComboBox1->setEditable(periodo);

    switch (tipo) {
    case RelatorioReceber::Baixados:
        setWindowTitle(QStringLiteral("Listagem Titulos Baixados"));
        ui->Label1->setText(QStringLiteral("Títulos Baixados"));
        ui->Panel2->setText(QStringLiteral("Listagem Titulos Baixados"));
        // RadioButton2 stands for preview here: BitBtn1Click prints only when RadioButton1 is
        // checked.
        ui->RadioButton2->setChecked(true);
        ui->GroupBox2->hide();
        ui->GroupBox3->hide();
        break;
    case RelatorioReceber::Emitidos:
        setWindowTitle(QStringLiteral("Listagem Titulos Emitidos"));
        ui->Label1->setText(QStringLiteral("Listagem de Titulos Emitidos"));
        ui->Panel2->setText(QStringLiteral("Listagem Titulos Emitidos"));
        ui->RadioButton2->setChecked(true);
        ui->RadioButton3->setChecked(true);
        ui->RadioButton7->setChecked(true);
        break;
    case RelatorioReceber::Periodo:
        setWindowTitle(QStringLiteral("Listagem de Titulos por Periodo"));
        ui->Label1->setText(QStringLiteral("Títulos por Período"));
        ui->Panel2->setText(QStringLiteral("Listagem de Titulos por Periodo"));
        ui->Label4->setText(QStringLiteral("Vendedor [0] todos"));
        // This report starts on direct printing and, through RadioButton5, on open titles only.
        ui->RadioButton1->setChecked(true);
        ui->RadioButton5->setChecked(true);
        // No order chosen at start: the report goes by due date.
        break;
    }
}

TelaRelatorioTitulos::~TelaRelatorioTitulos()
{
    delete ui;
}

// Copies the texts unchecked; ComporConsulta does the parsing and refuses a bad period.
FiltroRelatorio TelaRelatorioTitulos::Filtro() const
{
    FiltroRelatorio f;
    f.relatorio = m_tipo;
    f.de = ui->MaskEdit1->text();
    f.ate = ui->MaskEdit2->text();
    f.vendedor = ui->Edit1->text();
    f.tipo = ui->ComboBox1->currentText();
    // For the settled report, order and status keep the defaults of FiltroRelatorio, and
    // ComporConsulta uses neither for it.
    if (m_tipo != RelatorioReceber::Baixados) {
        f.ordem = ui->RadioButton3->isChecked()   ? OrdemRelatorio::Emissao
                  : ui->RadioButton4->isChecked() ? OrdemRelatorio::Vencimento
                                                  : OrdemRelatorio::Nenhuma;
        f.situacao = ui->RadioButton5->isChecked()   ? SituacaoRelatorio::Abertos
                     : ui->RadioButton6->isChecked() ? SituacaoRelatorio::Baixados
                                                     : SituacaoRelatorio::Todos;
    }
    return f;
}

void TelaRelatorioTitulos::BitBtn1Click()
{
    // Shared exit for failures: it also gives the button back, which is disabled from the moment
    // the query has opened.
    auto falha = [this](const QString &texto) {
        avisa(texto);
        ui->BitBtn1->setEnabled(true);
    };
    // A seller that is not a number means every seller.
    ui->Edit1->setText(VendedorDoFiltro(ui->Edit1->text()));
    ConsultaRelatorio consulta;
    QString erro;
    if (!ComporConsulta(Filtro(), &consulta, &erro)) {
        falha(kMsgErroRelatorio);
        return;
    }
    if (!AbreTitulos(m_con, consulta, Query1, &erro)) {
        // The database's own text goes to the log; the user sees the general message.
        qWarning("%s", qPrintable(erro));
        falha(kMsgErroRelatorio);
        return;
    }
    ui->BitBtn1->setEnabled(false);
    // The unique_ptr owns the form, so early returns free it too. The form is made here and not in
    // the constructor because CriaRelatorio is pure virtual and the subclass part doesn't exist
    // yet at that time.
    std::unique_ptr<FormRelatorioTitulos> form(CriaRelatorio(&Query1));
    form->Legendas(consulta, NomeEmpresa);
    // An error already recorded in the report stops the run before anything is printed or
    // previewed.
    if (!form->QuickRep1.erro().isEmpty()) {
        Query1.Close();
        falha(kMsgErroRelatorio);
        return;
    }
    if (ui->RadioButton1->isChecked()) {
        const report::Resultado r = form->QuickRep1.imprime();
        if (!r) {
            // Nothing printed: what the printing system said, and another try.
            Query1.Close();
            falha(r.erro.isEmpty() ? kMsgErroRelatorio : r.erro);
            return;
        }
    } else {
        form->QuickRep1.visualiza(this);
    }
    // The form holds a pointer to Query1, so it is destroyed before the rows are closed.
    form.reset();
    Query1.Close();
    accept();
}

// QDialog's accept and reject both end here, so cancelling releases the rows as well. After a
// successful report this is a second Close on the same query, which Query1 has to tolerate.
void TelaRelatorioTitulos::done(int r)
{
    Query1.Close();
    QDialog::done(r);
}
