/*
 * Shows the attendance listing for a terminal, a range of sessions and one or all sellers. The
 * constructor fills the fields with this terminal and the latest session; the button checks the
 * typed texts, reads the sales and the sellers, and sends the composed lines to the preview.
 */
#include "products/listagens/UnitAten.h"

#include "core/impressao/Impressao.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/uMensagem.h"
#include "sale/caixa/EscolheCaixa.h"
#include "ui_UnitAten.h"

// The session is copied, but the connection is held by reference and has to outlive the dialog.
TFormAten::TFormAten(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormAten), m_sessao(sessao), m_con(sessao.Principal())
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui->Edit1->setText(QString::number(m_sessao.Terminal()));
    int ultimo = 0;
    QVector<VendedorAtendimento> vendedores;
    ui->ComboBox1->addItem(ItemTodosVendedores());
    QString erro;
    // The sellers are read only if the session query succeeded. If that query fails, both session
    // fields start at 0 and the list offers just the item for all sellers.
    if (UltimoCaixaVendas(m_con, &ultimo, &erro) && LeVendedores(m_con, &vendedores, &erro)) {
        for (const VendedorAtendimento &v : vendedores)
            ui->ComboBox1->addItem(ItemVendedorAtendimento(v.codigo, v.nome));
    }
    ui->ComboBox1->setCurrentIndex(0);
    ui->Edit2->setText(QString::number(ultimo));
    ui->Edit3->setText(QString::number(ultimo));
    connect(ui->SpeedButton1, &QToolButton::clicked, this, [this] { ui->Edit2->setText(EscolheCaixa(m_sessao, this)); });
    connect(ui->SpeedButton2, &QToolButton::clicked, this, [this] { ui->Edit3->setText(EscolheCaixa(m_sessao, this)); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormAten::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFormAten::~TFormAten()
{
    delete ui;
}

FiltroAtendimento TFormAten::Filtro() const
{
    FiltroAtendimento f;
    f.terminal = ui->Edit1->text();
    f.caixaDe = ui->Edit2->text();
    f.caixaAte = ui->Edit3->text();
    f.vendedor = ui->ComboBox1->currentText();
    return f;
}

void TFormAten::BitBtn1Click()
{
    const FiltroAtendimento f = Filtro();
    // Must come before the read, which converts the same texts without testing them.
    const QString recusa = ConfereAtendimento(f);
    if (!recusa.isEmpty()) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), recusa, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    QVector<VendaAtendimento> vendas;
    QVector<VendedorAtendimento> vendedores;
    QString erro;
    if (!LeVendasAtendimento(m_con, f, &vendas, &erro) || !LeVendedores(m_con, &vendedores, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    QHash<int, QString> nomes;
    // The first name read for a code is kept; a plain insert would let a later one replace it.
    for (const VendedorAtendimento &v : vendedores)
        if (!nomes.contains(v.codigo))
            nomes.insert(v.codigo, v.nome);
    MostraPreview(TextoAtendimento(NomeEmpresa, f, vendas, nomes));
}
