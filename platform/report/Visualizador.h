#pragma once
// The report screens library (platform_report_telas), over the widget-free
// engine: the preview window, printing and the message box of a failure.
#include "platform/report/Documento.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace report {

class Folha;

// Printing through Qt Print Support to a CUPS queue. A printer name that is
// not installed means the default queue, as for every printed output of the
// program; sent as one job whose fate CUPS reports.
Resultado imprime(const Documento &doc, const QString &impressora = QString(), int copias = 1);

// Shows a failure of a report (layout, data, export, printer) in a message
// box of the program's own look, noted for the tests.
void mostraErro(QWidget *parent, const QString &texto);

// The report preview: one page at a time, zoom, first/previous/next/last,
// printing and the exports the layout offers. Shown modally through
// ui::showModal, so tests drive it by the controls' object names
// ("Primeira", "Anterior", "Proxima", "Ultima", "Zoom", "Imprimir",
// "Exportar" with the actions "ExportaPdf", "ExportaXlsx"..., "Fechar").
class Visualizador : public QDialog {
    Q_OBJECT
public:
    explicit Visualizador(const Documento &doc, QWidget *parent = nullptr);
    ~Visualizador() override;

    // Maximised when the layout asks for it, then modal.
    int exibe();

    const Documento &documento() const { return m_doc; }
    int paginaAtual() const { return m_pagina; } // 0-based
    void vaiPara(int pagina);
    void primeira() { vaiPara(0); }
    void anterior() { vaiPara(m_pagina - 1); }
    void proxima() { vaiPara(m_pagina + 1); }
    void ultima() { vaiPara(m_doc.paginas() - 1); }

    // "largura" (page width), "pagina" (whole page) or a percentage.
    void setZoom(const QString &zoom);
    double fator() const { return m_fator; }

    // Asks for the printer and prints; failures in a message box.
    void imprimir();
    // Asks for the file and exports; failures in a message box.
    void exportar(Formato formato);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ajustaZoom();
    void atualiza();

    Documento m_doc;
    int m_pagina = 0;
    QString m_zoom;
    double m_fator = 1;
    Folha *m_folha = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QLabel *m_rotulo = nullptr;
    QLabel *m_situacao = nullptr;
    QComboBox *m_comboZoom = nullptr;
    QToolButton *m_primeira = nullptr, *m_anterior = nullptr, *m_proxima = nullptr, *m_ultima = nullptr;
};

} // namespace report
