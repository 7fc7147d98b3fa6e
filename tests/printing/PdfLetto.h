#pragma once

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace test {

// A PDF read back with the poppler tools: its page count, document information, XMP metadata, the
// text of each page, and the text that stands in a bold font.
struct PdfLetto {
    int pagine = 0;
    QString titolo;
    QString creatore;
    QString xmp;
    QStringList testoPagine;
    QStringList grassetti; // text fragments drawn bold, in page order

    QString tutto() const { return testoPagine.join(QLatin1Char('\n')); }
    // The text of a page, from 1, with runs of blanks and line ends made one blank.
    QString pagina(int n) const { return testoPagine.value(n - 1).simplified(); }

    static QByteArray esegui(const QString& programma, const QStringList& argomenti)
    {
        QProcess p;
        p.start(programma, argomenti);
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            ADD_FAILURE() << programma.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput();
    }

    static PdfLetto leggi(const QString& file)
    {
        PdfLetto pdf;
        const QString info = QString::fromUtf8(esegui(QStringLiteral("pdfinfo"), {file}));
        for (const QString& riga : info.split(QLatin1Char('\n'))) {
            const QString valore = riga.section(QLatin1Char(':'), 1).trimmed();
            if (riga.startsWith(QLatin1String("Pages:")))
                pdf.pagine = valore.toInt();
            else if (riga.startsWith(QLatin1String("Title:")))
                pdf.titolo = valore;
            else if (riga.startsWith(QLatin1String("Creator:")))
                pdf.creatore = valore;
        }
        pdf.xmp = QString::fromUtf8(esegui(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), file}));
        QString testo =
            QString::fromUtf8(esegui(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), file, QStringLiteral("-")}));
        pdf.testoPagine = testo.split(QLatin1Char('\f'));
        while (pdf.testoPagine.size() > pdf.pagine)
            pdf.testoPagine.removeLast();
        const QString xml = QString::fromUtf8(
            esegui(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"),
                                                 QStringLiteral("-stdout"), QStringLiteral("-q"), file}));
        static const QRegularExpression bold(QStringLiteral("<b>(.*?)</b>"));
        for (auto it = bold.globalMatch(xml); it.hasNext();) {
            QString t = it.next().captured(1);
            t.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
            t.replace(QStringLiteral("&#39;"), QStringLiteral("'"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
            t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            pdf.grassetti.append(t.trimmed());
        }
        return pdf;
    }
};

} // namespace test
