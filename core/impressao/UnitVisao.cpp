/*
 * A frameless window that shows composed text and lets the user print it, save it as RTF or close
 * it. The constructor fills the printer list and sets the font; the caller then puts the text into
 * imptarvo before showing the window. Printing and saving both read the text and font back from
 * that control, so they follow what it holds at that moment. Key presses pass through trataTecla
 * whether a child control or the window itself has the focus.
 */
#include "core/impressao/UnitVisao.h"

#include "core/impressao/ConfigCupom.h"
#include "core/impressao/Impressao.h"
#include "core/nucleo/uMensagem.h"
#include "platform/files/Cp1252.h"
#include "platform/files/LinesFile.h"
#include "platform/print/Impressoras.h"
#include "platform/ui/Arquivos.h"
#include "ui_UnitVisao.h"

#include <QFile>
#include <QKeyEvent>
#include <QStyle>

TFormVisao::TFormVisao(QWidget *parent) : QDialog(parent), ui(new Ui::TFormVisao)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1000, 632);
    emolduraCaixa(ui->Moldura, Qt::black, 3);
    pintaCabecalho(ui->Panel1, QColor(43, 87, 154));
    ui->Image1->setPixmap(figuraCabecalho(994, 41));
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPixelSize(21);
    titulo.setBold(true);
    ui->Label1->setFont(titulo);
    ui->Label1->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
    // Lets mouse events pass through the title to the widget beneath it.
    ui->Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont lista(QStringLiteral("Arial"));
    lista.setPixelSize(13);
    lista.setBold(true);
    ui->ComboBox1->setFont(lista);
    ui->SpeedButton1->setFont(titulo);
    ui->SpeedButton1->setStyleSheet(QStringLiteral("color: navy; border: none;"));
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui->imptarvo->setStyleSheet(QStringLiteral("QTextEdit { background: rgb(211,211,214); }"));

    // Printers; the receipt's printer preselected when Cupom.INI names one.
    ui->ComboBox1->addItems(print::Impressoras());
    // Position 9 is where ValoresSetCup::LinhasCupom writes the destination. When it holds a word
    // such as "Visualizar", no printer matches and the first one stays selected.
    const files::LinesFile cupom = files::LinesFile::open(kCupomIni);
    if (cupom.exists() && !cupom.line(9).trimmed().isEmpty()) {
        for (int i = 0; i < ui->ComboBox1->count(); ++i)
            if (ui->ComboBox1->itemText(i) == cupom.line(9))
                ui->ComboBox1->setCurrentIndex(i);
    }
    QFont texto(QStringLiteral("Lucida Console"));
    texto.setStyleHint(QFont::Monospace);
    // Qt needs a point size above zero, so a configured size of 0 or less becomes 1.
    texto.setPointSize(qMax(1, FontePreview()));
    ui->imptarvo->setFont(texto);
    ui->imptarvo->document()->setDefaultFont(texto);

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormVisao::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormVisao::BitBtn2Click);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormVisao::SpeedButton1Click);
    // The window sees keys before its controls.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

TFormVisao::~TFormVisao()
{
    delete ui;
}

void TFormVisao::showEvent(QShowEvent *event)
{
    centralizaCaixa(this);
    QDialog::showEvent(event);
}

// True means the key is consumed. Escape closes the window as rejected; F3, F4 and F6 are
// swallowed without action, so neither the controls nor the dialog react to them.
bool TFormVisao::trataTecla(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_F3:
    case Qt::Key_F4:
    case Qt::Key_F6:
        return true;
    default:
        return false;
    }
}

bool TFormVisao::eventFilter(QObject *watched, QEvent *event)
{
    // The type test comes first because the cast is valid for key events alone. The constructor
    // installs this filter on the children that exist by then; a widget added later would need its
    // own.
    if (event->type() == QEvent::KeyPress && trataTecla(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TFormVisao::keyPressEvent(QKeyEvent *event)
{
    if (!trataTecla(event))
        QDialog::keyPressEvent(event);
}

void TFormVisao::BitBtn1Click()
{
    const QString fila = ui->ComboBox1->currentText();
    // Stands as the message when the printer list is empty; a failed print replaces it with the
    // printer's own reason.
    QString erro = QStringLiteral("Nenhuma impressora instalada.");
    if (!fila.isEmpty()
        && EnviaTextoImpressora(fila, ui->imptarvo->toPlainText().split(QLatin1Char('\n')), ui->imptarvo->font(),
                                QString(), &erro))
        return;
    MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
}

QString TFormVisao::TextoRtf() const
{
    // RTF measures font size in half-points, hence the doubling: 10 points give \fs20.
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 %1;}}\n"
                                 "\\f0\\fs%2\n")
                      .arg(ui->imptarvo->font().family())
                      .arg(ui->imptarvo->font().pointSize() * 2);
    const QStringList linhas = ui->imptarvo->toPlainText().split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        for (QChar c : linhas[i]) {
            if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
                rtf += QLatin1Char('\\') + QString(c);
            else if (c.unicode() < 128)
                rtf += c;
            else if (const QByteArray b = files::toCp1252(QString(c)); b != "?")
                rtf += QStringLiteral("\\'%1").arg(uchar(b.at(0)), 2, 16, QLatin1Char('0'));
            else
                rtf += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
        }
        // The break goes between lines, so the last one adds no empty paragraph.
        if (i + 1 < linhas.size())
            rtf += QStringLiteral("\\par\n");
    }
    rtf += QStringLiteral("\n}\n");
    return rtf;
}

void TFormVisao::BitBtn2Click()
{
    const QString nome = ui::SalvaArquivo(this, QStringLiteral("Salvar"), QStringLiteral("Arquivo Word (*.Doc)|*.DOC"));
    if (nome.isEmpty())
        return;
    QFile f(nome + QStringLiteral(".doc"));
    // TextoRtf has already escaped the text's characters above 127, so the Latin-1 conversion
    // loses none of them.
    if (!f.open(QIODevice::WriteOnly) || f.write(TextoRtf().toLatin1()) < 0) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não foi possível gravar %1\r\n%2").arg(f.fileName(), f.errorString()),
                       QStringLiteral("1"), QStringLiteral("1"));
    }
}

void TFormVisao::SpeedButton1Click()
{
    reject();
}
