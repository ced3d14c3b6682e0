/*
 * Shows a prepared document one page at a time in a dialog, with zoom, printing and export. Page
 * moves go through vaiPara and zoom changes through setZoom and ajustaZoom; both paths end in
 * atualiza, which refreshes the label and buttons and has Folha resize and repaint. The zoom is
 * kept as text beside the computed factor, so the two fitting zooms can be worked out again when
 * the page area changes size. The constructor has to create the controls before its first setZoom,
 * which already uses them.
 */
#include "platform/report/Visualizador.h"

#include "platform/files/Paths.h"
#include "platform/print/Impressoras.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Arquivos.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace report {

// The page as paper on a grey desk.
class Folha : public QWidget {
public:
    // Keeps a reference, not a copy, so the document must stay alive for as long as the sheet can
    // be painted.
    Folha(const Documento &doc, QWidget *parent) : QWidget(parent), m_doc(doc) {}
    // Sets the page and scale, and fixes the widget's size so the scroll area knows what to
    // scroll. Sizes round up so a fraction of a pixel is not cut off: a 595 x 842 page at 1.5 is
    // 892.5 x 1263, giving a widget of 917 x 1287 with a 12 pixel border on each side.
    void mostra(int pagina, double fator)
    {
        m_pagina = pagina;
        m_fator = fator;
        const QSizeF s = m_doc.tamanhoPagina() * fator;
        setFixedSize(int(std::ceil(s.width())) + 2 * kBorda, int(std::ceil(s.height())) + 2 * kBorda);
        // Two pages of equal size cause no resize, so the repaint has to be asked for.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF s = m_doc.tamanhoPagina() * m_fator;
        const QRectF papel(kBorda, kBorda, s.width(), s.height());
        // The shadow goes first and the paper covers it, leaving a 4 pixel strip at the right and
        // bottom, well within the border.
        p.fillRect(papel.translated(4, 4), QColor(0, 0, 0, 70));
        p.fillRect(papel, Qt::white);
        // The origin moves to the paper's corner, since the document paints from there; the clip
        // set afterwards is in these moved coordinates and keeps content that runs past the page
        // off the desk.
        p.translate(kBorda, kBorda);
        p.setClipRect(QRectF(QPointF(0, 0), s));
        m_doc.pinta(p, m_pagina, m_fator);
    }

private:
    static constexpr int kBorda = 12;
    const Documento &m_doc;
    int m_pagina = 0;
    double m_fator = 1;
};

namespace {

// Makes a bar button owned by its parent widget. The object name is passed apart from the caption,
// so "Proxima" can find a button that reads "Próxima".
QToolButton *botao(QWidget *pai, const QString &nome, const QString &texto, QStyle::StandardPixmap icone)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(texto);
    b->setIcon(pai->style()->standardIcon(icone));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

// The printer and the number of copies.
class EscolheImpressora : public QDialog {
public:
    // Builds the form; imprimir() reads the two public controls after the dialog is accepted.
    explicit EscolheImpressora(QWidget *parent) : QDialog(parent)
    {
        setWindowTitle(QStringLiteral("Imprimir"));
        auto *form = new QFormLayout(this);
        impressora = new QComboBox(this);
        impressora->setObjectName(QStringLiteral("Impressora"));
        impressora->addItems(print::Impressoras());
        // When the default queue is not in the list findText gives -1, and the combo stays on its
        // first entry.
        const int padrao = impressora->findText(print::ImpressoraPadrao());
        if (padrao >= 0)
            impressora->setCurrentIndex(padrao);
        copias = new QSpinBox(this);
        copias->setObjectName(QStringLiteral("Copias"));
        // The lower bound also sets the starting value: a spin box begins at 0 and the range lifts
        // it to 1.
        copias->setRange(1, 99);
        form->addRow(QStringLiteral("Impressora"), impressora);
        form->addRow(QStringLiteral("Cópias"), copias);
        auto *botoes = new QDialogButtonBox(this);
        // The roles, not the captions, decide which of the box's signals a button raises, accepted
        // or rejected.
        QPushButton *ok = botoes->addButton(QStringLiteral("Imprimir"), QDialogButtonBox::AcceptRole);
        ok->setObjectName(QStringLiteral("Confirmar"));
        QPushButton *cancela = botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
        cancela->setObjectName(QStringLiteral("Cancelar"));
        connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
        form->addRow(botoes);
    }
    QComboBox *impressora;
    QSpinBox *copias;
};

} // namespace

// Copies the document into m_doc, so the caller's own may go away while the window is open.
Visualizador::Visualizador(const Documento &doc, QWidget *parent) : QDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("Visualizador"));
    setWindowTitle(doc.titulo().isEmpty() ? QStringLiteral("Visualizar relatório") : doc.titulo());
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(1000, 760);

    auto *barra = new QWidget(this);
    auto *linha = new QHBoxLayout(barra);
    linha->setContentsMargins(6, 4, 6, 4);
    m_primeira = botao(barra, QStringLiteral("Primeira"), QStringLiteral("Primeira"), QStyle::SP_MediaSkipBackward);
    m_anterior = botao(barra, QStringLiteral("Anterior"), QStringLiteral("Anterior"), QStyle::SP_MediaSeekBackward);
    m_proxima = botao(barra, QStringLiteral("Proxima"), QStringLiteral("Próxima"), QStyle::SP_MediaSeekForward);
    m_ultima = botao(barra, QStringLiteral("Ultima"), QStringLiteral("Última"), QStyle::SP_MediaSkipForward);
    m_rotulo = new QLabel(barra);
    m_rotulo->setObjectName(QStringLiteral("Pagina"));
    m_rotulo->setMinimumWidth(130);
    m_rotulo->setAlignment(Qt::AlignCenter);
    m_comboZoom = new QComboBox(barra);
    m_comboZoom->setObjectName(QStringLiteral("Zoom"));
    // Each entry carries as data the text setZoom expects: "largura", "pagina", or a bare number
    // such as "75" behind the caption "75%".
    m_comboZoom->addItem(QStringLiteral("Largura da página"), QStringLiteral("largura"));
    m_comboZoom->addItem(QStringLiteral("Página inteira"), QStringLiteral("pagina"));
    for (int p : {50, 75, 100, 125, 150, 200})
        m_comboZoom->addItem(QStringLiteral("%1%").arg(p), QString::number(p));
    QToolButton *imprime = botao(barra, QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), QStyle::SP_FileDialogDetailedView);
    QToolButton *exporta = botao(barra, QStringLiteral("Exportar"), QStringLiteral("Exportar"), QStyle::SP_DialogSaveButton);
    QToolButton *fecha = botao(barra, QStringLiteral("Fechar"), QStringLiteral("Fechar"), QStyle::SP_DialogCloseButton);
    m_situacao = new QLabel(barra);
    m_situacao->setObjectName(QStringLiteral("Situacao"));

    auto *menu = new QMenu(exporta);
    // The menu keeps the order of the layout's list; a name that formatoDe does not recognise is
    // passed over.
    for (const QString &nome : doc.exportacoes()) {
        const std::optional<Formato> f = formatoDe(nome);
        if (!f)
            continue;
        // The caption is the part of the file filter before its first bar.
        QAction *a = menu->addAction(filtro(*f).section(QLatin1Char('|'), 0, 0));
        QString ext = extensao(*f);
        // Gives the action its object name: "pdf" becomes "ExportaPdf". The extension must not be
        // empty, as its first character is accessed directly.
        ext[0] = ext[0].toUpper();
        a->setObjectName(QStringLiteral("Exporta") + ext);
        // The format is captured by value, because f ends with each turn of the loop while the
        // action lives on.
        connect(a, &QAction::triggered, this, [this, f] { exportar(*f); });
    }
    // setMenu does not take ownership; the menu is freed with the button because it was created as
    // its child.
    exporta->setMenu(menu);
    // This mode gives the arrow its own area for the menu, leaving a click on the rest of the
    // button free for the first format.
    exporta->setPopupMode(QToolButton::MenuButtonPopup);
    exporta->setEnabled(!menu->actions().isEmpty());
    // A click on the button itself saves in the first format offered.
    if (!menu->actions().isEmpty())
        connect(exporta, &QToolButton::clicked, menu->actions().first(), &QAction::trigger);

    // On a narrow screen the page buttons show only their pictures (the
    // name stays in the tip), so the bar fits.
    if (QScreen *tela = screen(); tela && tela->availableGeometry().width() < 1000)
        for (QToolButton *b : {m_primeira, m_anterior, m_proxima, m_ultima})
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (QWidget *w : std::initializer_list<QWidget *>{m_primeira, m_anterior, m_rotulo, m_proxima, m_ultima})
        linha->addWidget(w);
    linha->addSpacing(12);
    linha->addWidget(m_comboZoom);
    linha->addSpacing(12);
    linha->addWidget(imprime);
    linha->addWidget(exporta);
    // The stretch gives the status text the spare width, which also pushes the close button to the
    // right edge.
    linha->addWidget(m_situacao, 1);
    linha->addWidget(fecha);

    m_rolagem = new QScrollArea(this);
    m_rolagem->setObjectName(QStringLiteral("Paginas"));
    m_rolagem->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_rolagem->setBackgroundRole(QPalette::Dark);
    // Must be given m_doc, not the doc parameter: the sheet keeps a reference, and the caller's
    // document may not last as long as the window.
    m_folha = new Folha(m_doc, m_rolagem);
    m_folha->setObjectName(QStringLiteral("Folha"));
    m_rolagem->setWidget(m_folha);
    // The filter is on the viewport rather than the scroll area, because it is the viewport's size
    // that the fitting zooms use.
    m_rolagem->viewport()->installEventFilter(this);

    auto *vertical = new QVBoxLayout(this);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->setSpacing(0);
    vertical->addWidget(barra);
    vertical->addWidget(m_rolagem, 1);

    connect(m_primeira, &QToolButton::clicked, this, &Visualizador::primeira);
    connect(m_anterior, &QToolButton::clicked, this, &Visualizador::anterior);
    connect(m_proxima, &QToolButton::clicked, this, &Visualizador::proxima);
    connect(m_ultima, &QToolButton::clicked, this, &Visualizador::ultima);
    connect(imprime, &QToolButton::clicked, this, &Visualizador::imprimir);
    connect(fecha, &QToolButton::clicked, this, &QDialog::accept);
    // activated comes from the user's choice alone, so the setCurrentIndex inside setZoom does not
    // call back here.
    connect(m_comboZoom, &QComboBox::activated, this,
            [this](int i) { setZoom(m_comboZoom->itemData(i).toString()); });

    // Nothing is laid out yet, so a fitting zoom gets a provisional factor here; the viewport's
    // resize brings the real one.
    setZoom(doc.zoom().isEmpty() ? QStringLiteral("largura") : doc.zoom());
    // setZoom returns without refreshing when the page size is empty; this call still sets the
    // label and the buttons then.
    atualiza();
}

Visualizador::~Visualizador() = default;

int Visualizador::exibe()
{
    if (m_doc.maximizada())
        setWindowState(windowState() | Qt::WindowMaximized);
    return ui::showModal(this);
}

// Takes any page number and clamps it, so stepping past either end stays put: with 5 pages, page 5
// becomes 4 and -1 becomes 0. A document with no pages returns early, as the clamp's upper bound
// would fall below its lower one.
void Visualizador::vaiPara(int pagina)
{
    const int n = m_doc.paginas();
    if (n == 0)
        return;
    m_pagina = std::clamp(pagina, 0, n - 1);
    atualiza();
    // A new page starts at its top; the sideways scroll is left as it was.
    m_rolagem->verticalScrollBar()->setValue(0);
}

// Accepts percentages the combo does not list: "110" is applied, while the combo goes on showing
// its previous entry.
void Visualizador::setZoom(const QString &zoom)
{
    m_zoom = zoom;
    const int i = m_comboZoom->findData(zoom);
    if (i >= 0)
        m_comboZoom->setCurrentIndex(i);
    ajustaZoom();
}

// Works out m_factor's value from m_zoom and the viewport's current size. It leaves the factor
// alone when the page has no size, which would otherwise be a division by zero.
void Visualizador::ajustaZoom()
{
    const QSizeF pagina = m_doc.tamanhoPagina();
    if (pagina.isEmpty())
        return;
    // Room for the desk around the paper and a scroll bar that may come.
    const QSize area = m_rolagem->viewport()->size() - QSize(28 + m_rolagem->verticalScrollBar()->sizeHint().width(), 28);
    // With a viewport 1000 wide and a 16 pixel scroll bar, 956 is left, so a page 595 wide gets
    // about 1.61. The whole-page zoom takes the smaller of the two ratios so both sides fit. The
    // floor of 0.1 keeps the factor positive when the window is tiny. A percentage is divided by
    // 100, and text that is not a number reads as 0 and ends at the same floor.
    if (m_zoom == QLatin1String("largura"))
        m_fator = std::max(0.1, area.width() / pagina.width());
    else if (m_zoom == QLatin1String("pagina"))
        m_fator = std::max(0.1, std::min(area.width() / pagina.width(), area.height() / pagina.height()));
    else
        m_fator = std::max(10, m_zoom.toInt()) / 100.0;
    atualiza();
}

// Brings the controls in line with the state. On the last of 3 pages the index is 2, so the label
// reads "Página 3 de 3" and the next and last buttons go off. With no pages it reads "Página 0 de
// 0" and all four are off.
void Visualizador::atualiza()
{
    const int n = m_doc.paginas();
    m_rotulo->setText(QStringLiteral("Página %1 de %2").arg(n ? m_pagina + 1 : 0).arg(n));
    m_primeira->setEnabled(m_pagina > 0);
    m_anterior->setEnabled(m_pagina > 0);
    m_proxima->setEnabled(m_pagina < n - 1);
    m_ultima->setEnabled(m_pagina < n - 1);
    m_folha->mostra(m_pagina, m_fator);
}

// The fitting zooms follow the page area's size, known only once laid out.
bool Visualizador::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport already has its new size when this event arrives. A fixed percentage does not
    // depend on that size, so it is left alone.
    if (watched == m_rolagem->viewport() && event->type() == QEvent::Resize
        && (m_zoom == QLatin1String("largura") || m_zoom == QLatin1String("pagina")))
        ajustaZoom();
    // The resize is only observed here and still has to reach the viewport.
    return QDialog::eventFilter(watched, event);
}

// Sees the keys that the focused control did not use. Page Up and Page Down turn pages; Home and
// End do so only with Ctrl. The rest goes to QDialog, which closes the window on Escape.
void Visualizador::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        proxima();
        return;
    case Qt::Key_PageUp:
        anterior();
        return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            primeira();
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            ultima();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void Visualizador::imprimir()
{
    EscolheImpressora escolha(this);
    // Checked before the dialog is shown, since with an empty list there would be nothing to
    // choose.
    if (escolha.impressora->count() == 0) {
        mostraErro(this, QStringLiteral("Nenhuma impressora está instalada."));
        return;
    }
    // Cancelling leaves the status text as it was.
    if (ui::showModal(&escolha) != QDialog::Accepted)
        return;
    // Prints the window's own copy of the document, the whole of it and not just the page in view.
    const Resultado r = imprime(m_doc, escolha.impressora->currentText(), escolha.copias->value());
    if (!r)
        mostraErro(this, r.erro);
    else
        m_situacao->setText(QStringLiteral("Enviado para %1").arg(escolha.impressora->currentText()));
}

void Visualizador::exportar(Formato formato)
{
    // Exports go to the maker's folder, where the program's other exports lie.
    QString arquivo = ui::SalvaArquivo(this, QStringLiteral("Exportar relatório"), filtro(formato),
                                       files::mapPath(QStringLiteral("c:\\kestrum")));
    // An empty name means no file was chosen, so nothing is written and no message appears.
    if (arquivo.isEmpty())
        return;
    // The extension is added only to a name without one: "vendas" becomes "vendas.pdf" for PDF,
    // while "vendas.txt" is kept.
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += QLatin1Char('.') + extensao(formato);
    // The format is the one picked in the menu; the suffix typed by the user does not change it.
    const Resultado r = exporta(m_doc, formato, arquivo);
    if (!r)
        mostraErro(this, r.erro);
    else
        m_situacao->setText(QStringLiteral("Gravado em %1").arg(arquivo));
}

} // namespace report
