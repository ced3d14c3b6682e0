/*
 * Collects a filter for titles with their products, has the listing composed as text lines and
 * shows them in the preview. The print handler first normalises the seller and customer fields,
 * then reads them through Filtro, so that order matters. Unlike the graphic report screens, this
 * dialog stays open after a listing, ready for another.
 */
#include "finance/relatorios/UnitListDupCliProd.h"

#include "core/impressao/Impressao.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "ui_UnitListDupCliProd.h"

#include <QScopeGuard>

TFormListDupCliProd::TFormListDupCliProd(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormListDupCliProd), m_con(con)
{
    ui->setupUi(this);
    const QString hoje = regional::dateToStr(regional::Clock::today());
    ui->MaskEdit1->setText(hoje);
    ui->MaskEdit2->setText(hoje);
    QStringList tipos;
    QString erro;
    // A failure to read the payment types is reported, but the dialog still opens with whatever
    // the list received.
    if (!ItensTiposPagamento(m_con, &tipos, &erro))
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QString());
    ui->ComboBox1->addItems(tipos);
    ui->ComboBox1->setCurrentIndex(tipos.isEmpty() ? -1 : 0);
    // The customer picker is offered only if its screen is registered under this name; the code
    // can be typed in any case.
    ui->SpeedButton1->setEnabled(TelaExiste(QStringLiteral("TFormBusca")));
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormListDupCliProd::SpeedButton1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormListDupCliProd::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormListDupCliProd::BitBtn2Click);
}

TFormListDupCliProd::~TFormListDupCliProd()
{
    delete ui;
}

// A cancelled pick returns empty and leaves the typed code alone. Focus returns to the field
// either way.
void TFormListDupCliProd::SpeedButton1Click()
{
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormBusca"));
    if (!escolhido.isEmpty())
        ui->Edit2->setText(escolhido);
    ui->Edit2->setFocus();
}

FiltroTitulosProdutos TFormListDupCliProd::Filtro() const
{
    FiltroTitulosProdutos f;
    f.de = ui->MaskEdit1->text();
    f.ate = ui->MaskEdit2->text();
    f.porVencimento = ui->RadioButton5->isChecked();
    f.vendedor = ui->Edit1->text();
    f.cliente = ui->Edit2->text();
    // With neither button checked the listing takes open titles.
    f.situacao = ui->RadioButton2->isChecked()   ? SituacaoListagem::Baixados
                 : ui->RadioButton3->isChecked() ? SituacaoListagem::Todos
                                                 : SituacaoListagem::EmAberto;
    f.tipo = ui->ComboBox1->currentText();
    return f;
}

void TFormListDupCliProd::BitBtn1Click()
{
    // Whatever happens below, the button is offered again.
    ui->BitBtn1->setEnabled(false);
    const auto reabilita = qScopeGuard([this] { ui->BitBtn1->setEnabled(true); });
    // A code that is not a number lists everyone, and the field says so.
    for (QLineEdit *e : {ui->Edit1, ui->Edit2}) {
        // Only `ok` matters; the parsed number is dropped and a valid text stays as typed, while
        // "12a" becomes "0".
        bool ok = false;
        regional::toInt(e->text().trimmed(), &ok);
        if (!ok)
            e->setText(QStringLiteral("0"));
    }
    QStringList linhas;
    QString erro;
    if (!ListagemTitulosProdutos(m_con, Filtro(), &linhas, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QString());
        return;
    }
    // Replaced only after success, so Linhas() keeps the previous listing when a new one fails.
    m_linhas = linhas;
    MostraPreview(m_linhas);
}

void TFormListDupCliProd::BitBtn2Click()
{
    accept();
}
