/*
 * Asks for one line of text in a modal box, exchanging data through the Mens globals it shares
 * with the message box. PedeTexto fills them and opens the form, FormShow copies them to the
 * controls, and a button leaves the answer in MensTexto, which PedeTexto returns. The globals must
 * therefore be set before the form shows and read before another box reuses them.
 */
#include "core/nucleo/uMensInput.h"

#include "core/nucleo/uMensagem.h"
#include "platform/ui/GuardaTeclas.h"
#include "platform/ui/Modal.h"
#include "ui_uMensInput.h"

#include <QApplication>
#include <QStyle>

TFormMensInput::TFormMensInput(QWidget *parent) : QDialog(parent), ui(new Ui::TFormMensInput)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(483, 191);
    emolduraCaixa(ui->Moldura, QColor(43, 87, 154), 5);

    QFont titulo(QStringLiteral("Arial"));
    titulo.setPixelSize(21);
    titulo.setBold(true);
    ui->Label1->setFont(titulo);
    ui->Label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    ui->SpeedButton1->setFont(titulo);
    ui->SpeedButton1->setStyleSheet(QStringLiteral("color: white; border: none;"));

    QFont rotulo(QStringLiteral("Arial"));
    rotulo.setPixelSize(16);
    rotulo.setBold(true);
    ui->Label2->setFont(rotulo);
    ui->BitBtn1->setFont(rotulo);
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
    QFont campo(QStringLiteral("Arial"));
    campo.setPixelSize(16);
    ui->Edit1->setFont(campo);

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormMensInput::BitBtn1Click);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormMensInput::SpeedButton1Click);
    // Enter in the field confirms, as "Sim" does.
    connect(ui->Edit1, &QLineEdit::returnPressed, this, &TFormMensInput::BitBtn1Click);
    // Keys typed for the screen underneath before the box shows never reach
    // its field (nor confirm it).
    ui::DescartaTeclasAnteriores(this);
}

TFormMensInput::~TFormMensInput()
{
    delete ui;
}

void TFormMensInput::showEvent(QShowEvent *event)
{
    // Filled and placed before the base class handles the show.
    FormShow();
    QDialog::showEvent(event);
}

void TFormMensInput::FormShow()
{
    // The initial text doubles as the style (an initial "1" gives red).
    pintaCabecalho(ui->Panel1, CorCabecalhoMensagem(MensEstilo));
    ui->Label1->setText(MensTitulo.trimmed().toUpper());
    ui->Label2->setText(MensTexto);
    ui->Edit1->setText(MensEstilo);
    centralizaCaixa(this);
    ui->Edit1->setFocus();
    // With the initial text selected, the first key typed replaces it.
    ui->Edit1->selectAll();
}

void TFormMensInput::BitBtn1Click()
{
    // Taken as typed, without trimming; an empty field gives the same "" as the close button.
    MensTexto = ui->Edit1->text();
    accept();
}

void TFormMensInput::SpeedButton1Click()
{
    // Without this the question, still held in MensTexto, would be returned as the answer.
    MensTexto = QString();
    reject();
}

QString PedeTexto(const QString &titulo, const QString &pergunta, const QString &modo,
                  const QString &inicial)
{
    MensTitulo = titulo;
    MensTexto = pergunta;
    MensModo = modo;
    MensEstilo = inicial;
    ui::noteShown(QStringLiteral("TFormMensInput"), titulo, pergunta);
    // With no active window the parent is null, and the box is centred on the screen instead.
    auto *form = new TFormMensInput(QApplication::activeWindow());
    ui::showModal(form);
    delete form;
    return MensTexto;
}
