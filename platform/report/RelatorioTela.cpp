// The parts of a report that need screens or a printer: the preview,
// printing through Qt Print Support, the message box of a failure.
#include "platform/print/Impressoras.h"
#include "platform/report/Relatorio.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QMessageBox>

namespace report {

// Turns a report into a preview window or a print job. The Relatorio methods each call prepara()
// first and go no further on an invalid document, whose reason they take from m_erro. A valid one
// goes to a Visualizador or to the free imprime, which hands print::ImprimePaginas a callback that
// paints one page at the scale it is given. visualiza shows a failure itself; the other two return
// it to the caller.
Resultado imprime(const Documento &doc, const QString &impressora, int copias)
{
    if (!doc.valido())
        return Resultado::falha(QStringLiteral("O relatório está vazio."));
    const print::Resultado r = print::ImprimePaginas(
        impressora, doc.layoutPagina(), doc.paginas(),
        [&doc](QPainter &p, int pagina, double fator) { doc.pinta(p, pagina, fator); }, doc.titulo(), copias);
    return r.ok ? Resultado::sucesso() : Resultado::falha(r.erro);
}

int Relatorio::visualiza(QWidget *parent)
{
    const Documento d = prepara();
    if (!d.valido()) {
        mostraErro(parent, m_erro);
        return QDialog::Rejected;
    }
    Visualizador v(d, parent);
    return v.exibe();
}

Resultado Relatorio::visualizaSePreparado(QWidget *parent)
{
    const Documento d = prepara();
    if (!d.valido())
        return Resultado::falha(m_erro);
    Visualizador v(d, parent);
    // The dialog's own result is dropped: success here means the preview was shown, however it was
    // closed.
    v.exibe();
    return Resultado::sucesso();
}

Resultado Relatorio::imprime(const QString &impressora, int copias)
{
    const Documento d = prepara();
    if (!d.valido())
        return Resultado::falha(m_erro);
    // The qualifier is needed: inside the class the bare name finds the member imprime, which
    // takes no document.
    return report::imprime(d, impressora, copias);
}

void mostraErro(QWidget *parent, const QString &texto)
{
    QMessageBox caixa(QMessageBox::Warning, QStringLiteral("ATENÇÃO"), texto, QMessageBox::Ok,
                      parent ? parent : QApplication::activeWindow());
    // Noted before showModal, so the record is there while the box is still open.
    ui::noteShown(QStringLiteral("QMessageBox"), caixa.windowTitle(), caixa.text());
    ui::showModal(&caixa);
}

} // namespace report
