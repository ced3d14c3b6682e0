/*
 * Drives the receipt-footer screen and the two picture screens as a user would, then checks the
 * bytes on disk, the preview and the messages raised. Each test row gets a new TempRoot in init,
 * so no stored file carries over to the next. Answers to dialogs are queued before the action that
 * opens them, and cleanup fails if one is left unused. The picture tests pick the PIX or the logo
 * screen by a "tela" text, so both go through the same checks. The footer tests turn on focus:
 * entering the field loads comanda.ini and leaving it saves.
 */
#include "core/admin/ImagemLoja.h"
#include "core/admin/UnitImgPix.h"
#include "core/admin/UnitImgProd.h"
#include "core/admin/UnitMenComanda.h"
#include "platform/files/Paths.h"
#include "platform/ui/Arquivos.h"
#include "platform/ui/Modal.h"
#include "tests/support/TestSupport.h"
#include "ui_ImagemLojaTela.h"
#include "ui_UnitMenComanda.h"

#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>

#include <algorithm>
#include <memory>

// The shop's own material kept for the counter: the receipt footer text and
// the two pictures (sale-screen logo, PIX QR code), driven through their
// screens in a data root of their own.
class TestLoja : public QObject {
    Q_OBJECT

    testsupport::TempRoot *m_root = nullptr;

    QString comanda() const { return m_root->file("c/kestrum/tamsa/comanda.ini"); }
    // The marker text keeps a file that cannot be opened apart from an empty one; several tests
    // expect exactly an empty file, and an empty result for both would hide the difference.
    static QByteArray conteudo(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
    // A picture file of that size, in the format its name ends with.
    QString figura(const QString &nome, const QSize &tamanho) const
    {
        QImage img(tamanho, QImage::Format_RGB32);
        img.fill(QColor(200, 40, 40));
        const QString path = m_root->file(nome);
        // QImage::save picks the format from the file name's suffix, so "escolhida.bmp" really is
        // a BMP. A failed save gives back an empty path, which a caller can test.
        const bool ok = img.save(path);
        return ok ? path : QString();
    }
    static QSize tamanhoGravado(const QString &path, QByteArray *formato = nullptr)
    {
        QImageReader r(path);
        // Going by the content and not by the suffix matters here: a BMP merely copied to
        // vendas.jpg would be reported as "bmp", and the format check in localizaGrava would catch
        // it.
        r.setDecideFormatFromContent(true);
        if (formato)
            *formato = r.format();
        const QImage img = r.read();
        // A file that is absent or does not decode gives an invalid QSize, which cannot equal a
        // real stored size.
        return img.isNull() ? QSize() : img.size();
    }
    // Only "pix" selects the PIX picture; other text falls through to the logo. localizaEm splits
    // the same way, so the picture's limits and path always belong to the screen being driven.
    static const ImagemLoja &imagemDe(const QString &tela) { return tela == "pix" ? ImagemPix : LogoVendas; }
    // Shows the screen, clicks "Localizar" and gives back the preview and
    // whether the screen closes on "Confirmar/Sair".
    struct Resultado {
        QPixmap previa;
        // Size of the preview label, kept because the form is gone by the time the caller works
        // out how large the scaled picture should be.
        QSize caixa;
        bool fechou = false;
    };
    template <typename Form>
    static Resultado localiza(const QString &escolhida)
    {
        Form f;
        f.show();
        // Queued before the click, because the click opens the file dialog and does not come back
        // until that dialog has its answer. An empty path stands for a cancelled dialog.
        ui::queueArquivo(escolhida);
        // The folder check after this click sits in a lambda because QCOMPARE leaves with a plain
        // return on failure, which a function returning Resultado cannot do. A mismatch marks the
        // test as failed, but the remaining steps still run.
        QTest::mouseClick(f.ui->BitBtn1, Qt::LeftButton);
        // The dialog opens in the shop's pictures folder.
        [] { QCOMPARE(ui::ultimaPastaOferecida(), files::mapPath("C:\\kestrum\\tamsa\\imagens")); }();
        // Preview and box are read before the closing click, so they show the state that the
        // choice of file left behind.
        Resultado r{f.ui->Image1->pixmap(), f.ui->Image1->size(), false};
        QTest::mouseClick(f.ui->BitBtn2, Qt::LeftButton);
        // Being hidden is not enough: the dialog must also have ended as accepted, which tells a
        // confirmed exit from a rejected one.
        r.fechou = !f.isVisible() && f.result() == QDialog::Accepted;
        return r;
    }
    static Resultado localizaEm(const QString &tela, const QString &escolhida)
    {
        return tela == "pix" ? localiza<TFormImgPix>(escolhida) : localiza<TFormImgProd>(escolhida);
    }
    // Looks for a fragment, so a test need not repeat the whole message, but the title must match
    // exactly. A message under another title does not count.
    static bool mostrou(const QString &trecho)
    {
        for (const ui::Shown &s : ui::shownLog())
            if (s.title == QString::fromUtf8("ATENÇÃO") && s.text.contains(trecho))
                return true;
        return false;
    }

private slots:
    // Qt Test calls this before each data row, not just once per test function, so each row starts
    // with its own root, an empty message log and no queued answers.
    void init()
    {
        m_root = new testsupport::TempRoot;
        ui::clearShownLog();
        ui::clearHandlers();
    }
    void cleanup()
    {
        // A leftover answer means that an expected dialog never opened. Without this check such a
        // test could pass although its message was never shown.
        QCOMPARE(ui::pendingHandlers(), 0);
        ui::clearHandlers();
        delete m_root;
        m_root = nullptr;
    }

    // Rows pin the order and rounding of the reduction. Height comes first: 1000 / 458 is 2.18,
    // rounded to 2, so 300 x 1000 becomes 150 x 458. Width follows: 532 / 266 is 2, so 400 becomes
    // 200. The side over its limit is set to the limit, and the other is divided by the rounded
    // ratio.
    void tamanhoImagem_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QSize>("original");
        QTest::addColumn<QSize>("gravada");
        QTest::newRow("logo 532x400") << "logo" << QSize(532, 400) << QSize(266, 200);
        QTest::newRow("logo 300x1000") << "logo" << QSize(300, 1000) << QSize(150, 458);
        // The height step gives 532 x 458, which is narrowed to the limit.
        QTest::newRow("logo 532x600 stays within 266 wide") << "logo" << QSize(532, 600) << QSize(266, 229);
        // The rounded ratio does not keep proportions exactly: 1000 / 266 is 3.76, taken as 4, so
        // the width becomes 250 while the height is set to 266.
        QTest::newRow("pix 1000x1000") << "pix" << QSize(1000, 1000) << QSize(250, 266);
        QTest::newRow("logo within the limits") << "logo" << QSize(200, 458) << QSize(200, 458);
        QTest::newRow("pix at the limits") << "pix" << QSize(266, 266) << QSize(266, 266);
        // The next four rows sit on both sides of the rounding point. 372 / 266 is just under 1.4
        // and counts as 1, leaving the height alone; 399 / 266 is exactly 1.5 and counts as 2,
        // halving it. The height rows do the same with 641 and 687 against 458.
        QTest::newRow("width ratio 1.4 keeps the height") << "logo" << QSize(372, 400) << QSize(266, 400);
        QTest::newRow("width ratio 1.5 halves the height") << "logo" << QSize(399, 300) << QSize(266, 150);
        QTest::newRow("height ratio 1.4 keeps the width") << "logo" << QSize(200, 641) << QSize(200, 458);
        QTest::newRow("height ratio 1.5 halves the width") << "logo" << QSize(200, 687) << QSize(100, 458);
        QTest::newRow("pix 267 high") << "pix" << QSize(266, 267) << QSize(266, 266);
        // 2000 / 266 is 7.52, taken as 8, and 300 / 8 is 37.5, which must round to 38 and not be
        // cut to 37.
        QTest::newRow("pix tall 300x2000") << "pix" << QSize(300, 2000) << QSize(38, 266);
        // 1000 / 266 rounds to 4 and a quarter of one line would round to 0. Each side has a floor
        // of 1, since a picture with a zero side could not be stored.
        QTest::newRow("flat picture keeps one line") << "logo" << QSize(1000, 1) << QSize(266, 1);
        QTest::newRow("thin picture keeps one column") << "pix" << QSize(1, 5000) << QSize(1, 266);
    }
    void tamanhoImagem()
    {
        QFETCH(QString, tela);
        QFETCH(QSize, original);
        QFETCH(QSize, gravada);
        const ImagemLoja &im = imagemDe(tela);
        // Calls the size calculation directly, with the limits taken from the same ImagemLoja that
        // the screens use, so no file or form is involved.
        QCOMPARE(TamanhoImagemLoja(original, im.larguraMax, im.alturaMax), gravada);
    }

    // A chosen picture is stored as a JPEG at its reduced size, and the
    // screen shows what was stored.
    void localizaGrava_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QSize>("original");
        QTest::addColumn<QSize>("gravada");
        // Sizes repeat cases from tamanhoImagem, so a failure here but not there points to the
        // storing or the preview and not to the arithmetic.
        QTest::newRow("logo jpg") << "logo" << "escolhida.jpg" << QSize(532, 600) << QSize(266, 229);
        QTest::newRow("logo bmp") << "logo" << "escolhida.bmp" << QSize(532, 400) << QSize(266, 200);
        QTest::newRow("logo jpeg small") << "logo" << "escolhida.jpeg" << QSize(120, 80) << QSize(120, 80);
        QTest::newRow("pix bmp") << "pix" << "qr.bmp" << QSize(1000, 1000) << QSize(250, 266);
        QTest::newRow("pix jpg") << "pix" << "qr.jpg" << QSize(200, 200) << QSize(200, 200);
    }
    void localizaGrava()
    {
        QFETCH(QString, tela);
        QFETCH(QString, arquivo);
        QFETCH(QSize, original);
        QFETCH(QSize, gravada);
        const ImagemLoja &im = imagemDe(tela);
        const QString escolhida = figura(arquivo, original);
        // Stops here if the sample could not be written; otherwise an empty path would reach the
        // dialog and look like a cancelled choice.
        QVERIFY(!escolhida.isEmpty());

        const Resultado r = localizaEm(tela, escolhida);
        QByteArray formato;
        // The stored file is read back from disk, so both its size and its real format are checked
        // whatever the chosen file's format was.
        QCOMPARE(tamanhoGravado(im.caminho(), &formato), gravada);
        QCOMPARE(formato, QByteArray("jpeg"));
        QVERIFY(im.caminho().endsWith(tela == "pix" ? "/c/kestrum/tamsa/imagens/pix.jpg"
                                                    : "/c/kestrum/tamsa/imagens/vendas.jpg"));
        // Preview: the stored picture filling its box in proportion.
        QVERIFY(!r.previa.isNull());
        // The one pixel of slack covers rounding. For the 250 x 266 PIX picture in a box 252 high,
        // the width is 252 * 250 / 266 = 236.8, so 236 and 237 are both accepted.
        const QSize esperada = gravada.scaled(r.caixa, Qt::KeepAspectRatio);
        QVERIFY2(qAbs(r.previa.width() - esperada.width()) <= 1 && qAbs(r.previa.height() - esperada.height()) <= 1,
                 qPrintable(QString("%1x%2").arg(r.previa.width()).arg(r.previa.height())));
        QVERIFY(r.fechou);
        QVERIFY(ui::shownLog().isEmpty());
    }

    // Nothing chosen, a file that is no picture, a file that is gone, or a
    // folder that cannot take the picture: the stored picture stays as it was.
    void localizaSemGravar_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        // Two screens by four cases give eight rows. The last column holds the fragment expected
        // in the message; the cancelled rows leave it empty, which the test reads as "no message
        // at all".
        for (const char *tela : {"logo", "pix"}) {
            QTest::addRow("%s cancelled", tela) << tela << "cancelado" << "";
            QTest::addRow("%s not a picture", tela) << tela << "invalida" << "lixo.jpg";
            QTest::addRow("%s missing file", tela) << tela << "ausente" << "sumiu.bmp";
            QTest::addRow("%s folder not writable", tela) << tela << "pasta" << "Não foi possível gravar a imagem";
        }
    }
    void localizaSemGravar()
    {
        QFETCH(QString, tela);
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        const ImagemLoja &im = imagemDe(tela);
        QString escolhida;
        if (caso == "invalida") {
            m_root->write("lixo.jpg", "isto não é uma imagem");
            escolhida = m_root->file("lixo.jpg");
        } else if (caso == "ausente") {
            // The path is only named, never created, so the screen is handed a file that does not
            // exist.
            escolhida = m_root->file("sumiu.bmp");
        } else if (caso == "pasta") {
            // The picture itself is good here, so the only thing that can go wrong is the storing.
            escolhida = figura("boa.jpg", QSize(300, 300));
        }

        QByteArray antes;
        if (caso == "pasta") {
            // A file where the pictures' folder should be.
            m_root->write("c/kestrum/tamsa/imagens", "x");
            // With a plain file in the folder's place, pix.jpg or vendas.jpg cannot be opened
            // below it, so conteudo gives its marker both before and after.
            antes = "<ausente>";
        } else {
            // The stored picture is written directly, without going through a screen, so its
            // folder has to be made first.
            QDir().mkpath(QFileInfo(im.caminho()).absolutePath());
            QImage atual(100, 50, QImage::Format_RGB32);
            atual.fill(Qt::blue);
            QVERIFY(atual.save(im.caminho(), "JPG"));
            antes = conteudo(im.caminho());
        }

        // Just the cases that end in a message need an answer queued. One queued for the cancelled
        // case would remain unused and fail in cleanup.
        if (!mensagem.isEmpty())
            ui::queueClick("BitBtn1");
        const Resultado r = localizaEm(tela, escolhida);
        // Compares bytes, not pixels: even saving the same picture again could change the JPEG
        // data, so this shows that the file was not rewritten.
        QCOMPARE(conteudo(im.caminho()), antes);
        if (mensagem.isEmpty()) {
            QVERIFY(ui::shownLog().isEmpty());
        } else {
            QCOMPARE(ui::shownLog().size(), 1);
            QVERIFY2(mostrou(mensagem), qPrintable(ui::shownLog().first().text));
        }
        // The preview still shows the stored picture (100 x 50 in proportion).
        if (caso != "pasta") {
            QVERIFY(!r.previa.isNull());
            // The stored picture is twice as wide as high, so the width of the box is what limits
            // it: a box 266 wide shows 266 x 133.
            QCOMPARE(r.previa.width(), r.caixa.width());
            QCOMPARE(r.previa.height(), r.caixa.width() / 2);
        } else {
            // The good picture that could not be stored must not appear in the preview either, as
            // the preview stands for what is on disk.
            QVERIFY(r.previa.isNull());
        }
    }

    // Calls the storing function without a screen. It reports failure through the text it returns,
    // so a non-empty result is the expected outcome when a plain file blocks the folder.
    void gravaImagemErro()
    {
        m_root->write("c/kestrum/tamsa/imagens", "x");
        QImage img(10, 10, QImage::Format_RGB32);
        img.fill(Qt::white);
        QVERIFY(!GravaImagemLoja(img, ImagemPix.caminho(), 266, 266).isEmpty());
    }

    void previaAoAbrir_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QSize>("gravada");
        // A default QSize is invalid, and the test takes that to mean that no picture is stored.
        QTest::newRow("logo none") << "logo" << QSize();
        // 133 x 100 doubles to 266 x 200 in the logo box of 266 x 458, while 100 x 916 in the next
        // row halves to 50 x 458. Small pictures are thus enlarged, not just large ones reduced.
        QTest::newRow("logo wide, enlarged to the box width") << "logo" << QSize(133, 100);
        QTest::newRow("logo tall, reduced to the box height") << "logo" << QSize(100, 916);
        QTest::newRow("pix none") << "pix" << QSize();
        QTest::newRow("pix square") << "pix" << QSize(266, 266);
    }
    void previaAoAbrir()
    {
        QFETCH(QString, tela);
        QFETCH(QSize, gravada);
        const ImagemLoja &im = imagemDe(tela);
        if (gravada.isValid()) {
            QDir().mkpath(QFileInfo(im.caminho()).absolutePath());
            QImage img(gravada, QImage::Format_RGB32);
            img.fill(Qt::green);
            QVERIFY(img.save(im.caminho(), "JPG"));
        }
        QPixmap previa;
        QSize caixa;
        // The forms are never shown here, so the preview has to be loaded while the form is being
        // built. The box sizes are pinned too, since the expected preview is computed from them;
        // the square PIX picture, for instance, ends up 252 x 252.
        if (tela == "pix") {
            TFormImgPix f;
            previa = f.ui->Image1->pixmap();
            caixa = f.ui->Image1->size();
            QCOMPARE(caixa, QSize(266, 252));
        } else {
            TFormImgProd f;
            previa = f.ui->Image1->pixmap();
            caixa = f.ui->Image1->size();
            QCOMPARE(caixa, QSize(266, 458));
        }
        if (!gravada.isValid()) {
            QVERIFY(previa.isNull());
            return;
        }
        QCOMPARE(previa.size(), gravada.scaled(caixa, Qt::KeepAspectRatio));
    }

    // The two picture screens are one form told apart by what they show:
    // each keeps its own name, size, captions and header.
    void telas_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QSize>("tamanho");
        QTest::addColumn<QString>("cabecalho");
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<bool>("fechaNoCabecalho");
        // The spaces at the ends of the advice lines are part of the expected text, because the
        // labels are compared without trimming.
        QTest::newRow("logo") << "logo" << "TFormImgProd" << QSize(484, 524) << "Imagem da Empresa"
                              << QStringList{"deve ser 266 x 458 (+/-)  ", "Cor do fundo (R128 G128 B128)"} << false;
        QTest::newRow("pix") << "pix" << "TFormImgPix" << QSize(484, 318) << "Imagem do QrCode PIX"
                             << QStringList{"Utilize o app do seu ", "banco para ", "gerar uma imagem do ", "QrCode do ",
                                            "seu pix "}
                             << true;
    }
    void telas()
    {
        QFETCH(QString, tela);
        QFETCH(QString, classe);
        QFETCH(QSize, tamanho);
        QFETCH(QString, cabecalho);
        QFETCH(QStringList, avisos);
        QFETCH(bool, fechaNoCabecalho);
        // Both screens derive from TFormImagemLoja, so one pointer serves for the checks below,
        // and the class name is what proves which one was built.
        std::unique_ptr<TFormImagemLoja> f;
        if (tela == "pix")
            f = std::make_unique<TFormImgPix>();
        else
            f = std::make_unique<TFormImgProd>();
        // Shown before the checks because isVisible is false for a child of a hidden window,
        // whatever the child's own setting.
        f->show();
        QCOMPARE(QString(f->metaObject()->className()), classe);
        QCOMPARE(f->objectName(), classe);
        QCOMPARE(f->windowTitle(), QString(".: Logo da empresa em vendas :."));
        QCOMPARE(f->size(), tamanho);
        // Minimum and maximum equal to the size mean that the user cannot resize the window.
        QCOMPARE(f->minimumSize(), tamanho);
        QCOMPARE(f->maximumSize(), tamanho);
        QCOMPARE(f->ui->Label6->text(), cabecalho);
        QCOMPARE(f->ui->SpeedButton4->isVisible(), fechaNoCabecalho);
        // The advice beside the preview, top to bottom, each line whole.
        QList<QLabel *> rotulos;
        // The preview is itself a QLabel in the same frame, so it has to be left out. Just direct
        // children are taken; labels nested deeper are not advice lines.
        for (QLabel *l : f->ui->Moldura->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (l != f->ui->Image1)
                rotulos << l;
        // findChildren does not promise the order on screen, so the labels are sorted by their top
        // edge before the texts are compared.
        std::sort(rotulos.begin(), rotulos.end(), [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
        QStringList textos;
        for (QLabel *l : std::as_const(rotulos)) {
            textos << l->text();
            QVERIFY(l->isVisible());
            QVERIFY(l->geometry().left() > f->ui->Image1->geometry().right());
        }
        QCOMPARE(textos, avisos);
        // Everything inside the frame; the buttons below the advice, at the
        // screen's foot (14 pixels above its edge).
        const QRect moldura(QPoint(), tamanho);
        for (QWidget *w : {static_cast<QWidget *>(f->ui->Image1), static_cast<QWidget *>(f->ui->BitBtn1),
                           static_cast<QWidget *>(f->ui->BitBtn2)})
            QVERIFY2(moldura.contains(w->geometry()), qPrintable(w->objectName()));
        // After the sort the last label is the lowest. The list cannot be empty here, because the
        // comparison with avisos has already passed and both rows name at least two lines.
        QVERIFY(rotulos.last()->geometry().bottom() < f->ui->BitBtn1->y());
        QVERIFY(f->ui->BitBtn1->geometry().bottom() < f->ui->BitBtn2->y());
        QCOMPARE(f->ui->BitBtn2->y() + f->ui->BitBtn2->height(), tamanho.height() - 14);
    }

    // The header button is visible on the PIX screen alone, as telas checks, so there is no
    // matching test for the logo screen.
    void pixFechaPeloCabecalho()
    {
        TFormImgPix f;
        f.show();
        QTest::mouseClick(f.ui->SpeedButton4, Qt::LeftButton);
        QVERIFY(!f.isVisible());
    }

    void rodapeCupom_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<QStringList>("aparado");
        QTest::addColumn<QStringList>("comoDigitado");
        // "-" is this table's sign for "write no file", which keeps it apart from the next row,
        // where the file exists but holds nothing.
        QTest::newRow("no file") << QByteArray("-") << QStringList() << QStringList();
        QTest::newRow("empty file") << QByteArray("") << QStringList() << QStringList();
        // Blank lines are dropped in both forms, even the one made of three spaces. The two
        // results differ only in whether the spaces around "Obrigado!" are kept.
        QTest::newRow("four lines, two blank")
            << QByteArray("  Obrigado!  \r\n\r\n   \r\nVolte sempre\r\n") << QStringList{"Obrigado!", "Volte sempre"}
            << QStringList{"  Obrigado!  ", "Volte sempre"};
        // Blank lines count towards the four that are read: a, b, the empty line and d are taken,
        // and the empty one is then dropped, leaving three.
        QTest::newRow("lines after the fourth are not printed")
            << QByteArray("a\r\nb\r\n\r\nd\r\ne\r\nf\r\n") << QStringList{"a", "b", "d"} << QStringList{"a", "b", "d"};
        QTest::newRow("fewer than four lines, LF only") << QByteArray("Troca em 7 dias\n") << QStringList{"Troca em 7 dias"}
                                                        << QStringList{"Troca em 7 dias"};
        // The literal is split after \xe1 because "bad" is made of hex digits: written in one
        // piece, the escape would swallow those letters and no longer be a single byte.
        QTest::newRow("Windows-1252 accents")
            << QByteArray("Promo\xe7\xe3o v\xe1lida at\xe9 s\xe1""bado\r\n")
            << QStringList{QString::fromUtf8("Promoção válida até sábado")}
            << QStringList{QString::fromUtf8("Promoção válida até sábado")};
    }
    void rodapeCupom()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(QStringList, aparado);
        QFETCH(QStringList, comoDigitado);
        if (arquivo != "-")
            m_root->write("c/kestrum/tamsa/comanda.ini", arquivo);
        QCOMPARE(RodapeCupom(), aparado);
        // Passing false asks for the lines as typed; the default, checked just above, trims them.
        QCOMPARE(RodapeCupom(false), comoDigitado);
    }

    // Opening the screen and leaving it without typing writes the file back
    // as it was read (CR LF, Windows-1252), however it was left.
    void comandaSemDigitar_data()
    {
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QString>("saida");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QByteArray>("depois");
        const QByteArray texto("Obrigado pela prefer\xeancia\r\n\r\n  Trocas em 7 dias\r\n");
        // The line end that closes the last line is not shown as an extra empty line, so the text
        // on screen stops at "dias".
        const QString naTela = QString::fromUtf8("Obrigado pela preferência\n\n  Trocas em 7 dias");
        QTest::newRow("Retornar by mouse") << texto << "mouse" << naTela << texto;
        QTest::newRow("Retornar by Alt+R") << texto << "alt" << naTela << texto;
        QTest::newRow("Esc") << texto << "esc" << naTela << texto;
        QTest::newRow("LF-only file comes back CR LF") << QByteArray("a\nb\n") << "mouse" << "a\nb"
                                                       << QByteArray("a\r\nb\r\n");
        // Just one final line end is hidden on loading and put back on saving. "a" followed by an
        // empty line therefore shows as "a\n" and returns to the same bytes.
        QTest::newRow("trailing empty line kept") << QByteArray("a\r\n\r\n") << "alt" << "a\n" << QByteArray("a\r\n\r\n");
        // An empty field is saved as zero bytes, not as one lone CR LF.
        QTest::newRow("no file leaves an empty one") << QByteArray("-") << "mouse" << "" << QByteArray("");
    }
    void comandaSemDigitar()
    {
        QFETCH(QByteArray, antes);
        QFETCH(QString, saida);
        QFETCH(QString, mostrado);
        QFETCH(QByteArray, depois);
        if (antes != "-")
            m_root->write("c/kestrum/tamsa/comanda.ini", antes);
        TFormMenComanda f;
        f.show();
        // The file is loaded when the field receives focus, and that happens once the window is
        // active, so the text is not compared before then.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QVERIFY(f.ui->Memo2->hasFocus());
        QCOMPARE(f.ui->Memo2->toPlainText(), mostrado);
        // Someone else's copy written meanwhile is replaced by what is on screen.
        m_root->write("c/kestrum/tamsa/comanda.ini", "outro");
        // Three ways out must all end in a save: a click that takes the focus to the button, the
        // button's mnemonic typed inside the memo, and Esc.
        if (saida == "mouse")
            QTest::mouseClick(f.ui->BitBtn18, Qt::LeftButton);
        else if (saida == "alt")
            QTest::keyClick(f.ui->Memo2, Qt::Key_R, Qt::AltModifier);
        else
            QTest::keyClick(f.ui->Memo2, Qt::Key_Escape);
        // A mnemonic presses its button after a short animation.
        QTRY_VERIFY(!f.isVisible());
        QCOMPARE(conteudo(comanda()), depois);
        QVERIFY(ui::shownLog().isEmpty());
    }

    // What is typed reaches the file when the field is left, before the
    // screen closes; coming back reloads the file.
    void comandaDigitada()
    {
        m_root->write("c/kestrum/tamsa/comanda.ini", "velho\r\n");
        TFormMenComanda f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QPlainTextEdit *memo = f.ui->Memo2;
        // With the old text selected, the first key typed replaces "velho" instead of adding to
        // it.
        memo->selectAll();
        QTest::keyClicks(memo, QString::fromUtf8("Volte sempre!"));
        QTest::keyClick(memo, Qt::Key_Return);
        memo->insertPlainText(QString::fromUtf8("Não aceitamos cheque"));
        // Typing alone must not touch the file; it still holds the old line at this point.
        QCOMPARE(conteudo(comanda()), QByteArray("velho\r\n"));
        // Tab has to move on to the button and not insert a tab character, and this change of
        // focus is what triggers the save.
        QTest::keyClick(memo, Qt::Key_Tab);
        QVERIFY(f.ui->BitBtn18->hasFocus());
        // The last line was typed without Enter and still gets its CR LF, and the a-tilde is
        // stored as the single Windows-1252 byte E3.
        QCOMPARE(conteudo(comanda()), QByteArray("Volte sempre!\r\nN\xe3o aceitamos cheque\r\n"));
        QCOMPARE(RodapeCupom(), (QStringList{"Volte sempre!", QString::fromUtf8("Não aceitamos cheque")}));

        // Changed behind the screen's back after the save, so the text seen on returning to the
        // field can only come from a new read.
        m_root->write("c/kestrum/tamsa/comanda.ini", "de fora\r\n");
        QTest::keyClick(f.ui->BitBtn18, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(memo->hasFocus());
        QCOMPARE(memo->toPlainText(), QString("de fora"));
        f.ui->BitBtn18->click();
        QVERIFY(!f.isVisible());
    }

    void comandaApagada()
    {
        m_root->write("c/kestrum/tamsa/comanda.ini", "linha 1\r\nlinha 2\r\n");
        TFormMenComanda f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.ui->Memo2->selectAll();
        QTest::keyClick(f.ui->Memo2, Qt::Key_Delete);
        QTest::mouseClick(f.ui->BitBtn18, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        // Clearing the field is a real change that has to reach the file: it is left with zero
        // bytes and the receipt then has no footer lines.
        QCOMPARE(conteudo(comanda()), QByteArray(""));
        QCOMPARE(RodapeCupom(), QStringList());
    }

    // Another window over the screen (a message box, another program) is not
    // leaving the field: nothing is saved, and coming back does not reload
    // the file over what was typed.
    void comandaOutraJanela()
    {
        m_root->write("c/kestrum/tamsa/comanda.ini", "antes\r\n");
        TFormMenComanda f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // After loading, the cursor stands at the start of the text, so what is typed lands in
        // front of "antes".
        QTest::keyClicks(f.ui->Memo2, "novo ");
        QWidget outra;
        outra.show();
        outra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&outra));
        QCOMPARE(conteudo(comanda()), QByteArray("antes\r\n"));
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QVERIFY(f.ui->Memo2->hasFocus());
        QCOMPARE(f.ui->Memo2->toPlainText(), QString("novo antes"));
        // The real exit must save even though the focus went to another window and back in
        // between.
        QTest::keyClick(f.ui->Memo2, Qt::Key_R, Qt::AltModifier);
        QTRY_VERIFY(!f.isVisible());
        QCOMPARE(conteudo(comanda()), QByteArray("novo antes\r\n"));
    }

    // A file that cannot be written is reported; the typed text stays on
    // screen, "Retornar" does not close until it is saved.
    void comandaGravacaoFalha()
    {
        // A file where the product folder should be.
        m_root->write("c/kestrum/tamsa", "x");
        TFormMenComanda f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClicks(f.ui->Memo2, "Volte sempre");
        // One answer for the one message that leaving the field raises. Opening the screen raised
        // none: with the folder blocked, the footer counts as having no file, not as unreadable.
        ui::queueClick("BitBtn1");
        QTest::keyClick(f.ui->Memo2, Qt::Key_Tab);
        QCOMPARE(ui::shownLog().size(), 1);
        QVERIFY(mostrou(QString::fromUtf8("Não foi possível gravar")));
        QVERIFY(ui::shownLog().first().text.contains("comanda.ini"));

        // The message box took the activation away, so the window must be active again before a
        // key can move the focus.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(f.ui->BitBtn18, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(f.ui->Memo2->hasFocus());
        // Coming back to the field normally reloads the file; after a failed save it must not, or
        // the typed text would be lost.
        QCOMPARE(f.ui->Memo2->toPlainText(), QString("Volte sempre"));
        ui::queueClick("BitBtn1");
        f.ui->BitBtn18->click();
        QCOMPARE(ui::shownLog().size(), 2);
        QVERIFY(f.isVisible());

        // With the blocking file gone, the next press creates the folder, saves and closes. The
        // message count stays at two, so this third attempt raised nothing.
        QVERIFY(QFile::remove(m_root->file("c/kestrum/tamsa")));
        f.ui->BitBtn18->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(conteudo(comanda()), QByteArray("Volte sempre\r\n"));
        QCOMPARE(ui::shownLog().size(), 2);
    }

    // A footer file that is there but cannot be read is not wiped by the
    // empty field.
    void comandaIlegivel()
    {
        // A folder named comanda.ini exists but cannot be opened as a file, which is what makes it
        // unreadable and not merely absent.
        QVERIFY(QDir().mkpath(comanda()));
        TFormMenComanda f;
        // Queued before show, because the read that fails runs as soon as the field gets focus.
        ui::queueClick("BitBtn1");
        f.show();
        QTRY_COMPARE(ui::shownLog().size(), 1);
        QVERIFY(mostrou(QString::fromUtf8("Não foi possível ler")));
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QVERIFY(f.ui->Memo2->hasFocus());
        QCOMPARE(f.ui->Memo2->toPlainText(), QString());
        // No second message appears, which shows that leaving made no failed attempt to save over
        // the item that could not be read.
        f.ui->BitBtn18->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(ui::shownLog().size(), 1);
        QVERIFY(QFileInfo(comanda()).isDir());
    }
};

// A class with Q_OBJECT declared in a .cpp file needs the moc output included after it, as done
// below; without that its slots have no meta-object code and the file does not link.
MARVETTA_REGISTER_TEST(TestLoja)

#include "tst_loja.moc"
