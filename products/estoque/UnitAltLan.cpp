#include "products/estoque/UnitAltLan.h"

#include "core/nucleo/Login.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/uMensagem.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "products/estoque/UnitAltLan2.h"
#include "ui_UnitAltLan.h"

#include <QFocusEvent>
#include <QShowEvent>
#include <QTimer>

TFormAltLan::TFormAltLan(QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormAltLan), m_correcao(std::make_unique<CorrecaoLancamentos>(Logon->Conecta))
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui::Maiusculas(ui->Edit1);
    ui->Edit1->installEventFilter(this);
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

bool TFormAltLan::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Edit1 && event->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            Edit1Exit();
    }
    return QDialog::eventFilter(watched, event);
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
    QTimer::singleShot(0, ui->Edit1, [this] { ui->Edit1->setFocus(); });
}

void TFormAltLan::BitBtn1Click()
{
    CodigoBusca.clear();
    AbreTela(QStringLiteral("TFormLcPro"));
    const QString escolhido = CodigoBusca.trimmed();
    activateWindow();
    if (escolhido.isEmpty()) {
        ui->Edit1->setFocus();
        return;
    }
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
    auto *linhas = new TFormAltLan2(*m_correcao, this);
    ui::showModal(linhas);
    delete linhas;
    activateWindow();
}

void TFormAltLan::BitBtn3Click()
{
    reject();
}
