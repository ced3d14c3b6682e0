/*
 * Takes a product code and a period, loads that product's ledger rows into the shared
 * CorrecaoLancamentos and opens the row screen over them. The code reaches the field by typing,
 * checked on leaving it, or from the picker, and both ways look the name up through NomeProduto.
 * Carrega has to succeed before the row screen is built, since that screen works on the list it
 * fills.
 */
#include "products/estoque/UnitAltLan.h"

#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/uMensagem.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "products/estoque/UnitAltLan2.h"
#include "ui_UnitAltLan.h"

#include <QFocusEvent>
#include <QShowEvent>
#include <QTimer>

TFormAltLan::TFormAltLan(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormAltLan), m_correcao(std::make_unique<CorrecaoLancamentos>(con))
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui::Maiusculas(ui->Edit1);
    // Closing the window also takes focus from the field; without the visibility test that would
    // start a lookup and perhaps a box.
    ui::Campo::de(ui->Edit1).aoSair([this] {
        if (isVisible())
            Edit1Exit();
    });
    ui::EnterAsTab::install(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormAltLan::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormAltLan::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormAltLan::BitBtn3Click);
}

TFormAltLan::~TFormAltLan()
{
    delete ui;
}

void TFormAltLan::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    centralizaCaixa(this);
    ui->Edit1->setFocus();
}

void TFormAltLan::avisa(const QString &texto)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), texto, QStringLiteral("1"), QString());
    activateWindow();
}

void TFormAltLan::Edit1Exit()
{
    if (ui->Edit1->text().trimmed().isEmpty())
        return;
    const QString codigo = NormalizaCodigo(ui->Edit1->text());
    ui->Edit1->setText(codigo);
    bool achado = false;
    QString nome, erro;
    if (!m_correcao->NomeProduto(codigo, &achado, &nome, &erro)) {
        avisa(erro);
        return;
    }
    if (achado) {
        ui->Edit2->setText(nome);
        return;
    }
    ui->Edit2->clear();
    avisa(QStringLiteral("        Produto Nao Localizado          "));
    // The focus change is still under way here, so the cursor is sent back once it has ended. With
    // Edit1 as context, the call is dropped if the field is gone.
    QTimer::singleShot(0, ui->Edit1, [this] { ui->Edit1->setFocus(); });
}

void TFormAltLan::BitBtn1Click()
{
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormLcPro"));
    activateWindow();
    if (escolhido.isEmpty()) {
        ui->Edit1->setFocus();
        return;
    }
    // Setting the text does not count as leaving the field, so the name is read here.
    bool achado = false;
    QString nome, erro;
    if (!m_correcao->NomeProduto(escolhido, &achado, &nome, &erro)) {
        avisa(erro);
        return;
    }
    ui->Edit1->setText(NormalizaCodigo(escolhido));
    ui->Edit2->setText(nome);
    ui->MaskEdit1->setFocus();
}

void TFormAltLan::BitBtn2Click()
{
    const QString codigo = NormalizaCodigo(ui->Edit1->text());
    ui->Edit1->setText(codigo);
    QString erro;
    if (!m_correcao->Carrega(codigo, ui->MaskEdit1->text(), ui->MaskEdit2->text(), &erro)) {
        avisa(erro);
        return;
    }
    // The row screen holds a reference to *m_correcao, so it is deleted here, while that object
    // still lives.
    auto *linhas = new TFormAltLan2(*m_correcao, this);
    ui::showModal(linhas);
    delete linhas;
    activateWindow();
}

void TFormAltLan::BitBtn3Click()
{
    reject();
}
