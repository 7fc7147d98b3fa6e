#include "StandInFixture.h"

#include "net/ServiceClient.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using net::ServiceClient;

namespace {

// The stand-in's own answers from the sample data, as the program receives them.
class StandInTest : public test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        // ORV_SAMPLE_DIR is a build-time macro naming the sample data folder.
        standIn->setDataFolder(QStringLiteral(ORV_SAMPLE_DIR));
    }

    // Posts the body to the address serviceUrl gives for the key. The text is returned even when
    // the call did not complete, so the caller's comparison also fails.
    QString ask(const QString& key, const QByteArray& body)
    {
        ServiceClient client;
        const auto reply = client.post({ServiceClient::serviceUrl(key), body});
        EXPECT_TRUE(reply.completed);
        return reply.text;
    }

    // Because every line ends in CR LF, the split leaves an empty last item.
    static QStringList lines(const QString& text) { return text.split(u"\r\n"_s); }
};

TEST_F(StandInTest, OperatorDownloadPackagesTheRequestedRegister)
{
    // The body names two operators in repeated g and c pairs; the checks below need only A 118's
    // records.
    const QStringList package = lines(ask(u"AGGIORNADB"_s, "g=A&c=118&g=Z&c=1"));
    ASSERT_GE(package.size(), 8);
    EXPECT_EQ(package.at(0), u"oper.tx1"_s);
    EXPECT_TRUE(package.at(1).startsWith(u"#A#,#118#,#ACCADEMIA DONDERI SCARL#"_s));
    EXPECT_EQ(package.at(2), u"EOF"_s);
    EXPECT_EQ(package.at(3), u"compo.tx1"_s);
    const qsizetype sediocc = package.indexOf(u"sediocc.tx1"_s);
    const qsizetype sediutil = package.indexOf(u"sediutil.tx1"_s);
    ASSERT_GT(sediocc, 3);
    ASSERT_GT(sediutil, sediocc);
    // Every record between compo.tx1 and the EOF before sediocc.tx1 belongs to operator A 118.
    for (qsizetype i = 4; i < sediocc - 1; ++i)
        EXPECT_TRUE(package.at(i).startsWith(u"#A#,#118#,#"_s)) << package.at(i).toStdString();
    EXPECT_EQ(package.at(sediutil + 1), u"#A#,#118#,#1#"_s);
    // aggiorna.tab is followed directly by EOF, an empty file, and then ParamPFA.tx1, whose first
    // line is INSTALLAZIONE.
    const qsizetype flag = package.indexOf(u"aggiorna.tab"_s);
    ASSERT_GT(flag, sediutil);
    EXPECT_EQ(package.at(flag + 1), u"EOF"_s);
    EXPECT_EQ(package.at(flag + 2), u"ParamPFA.tx1"_s);
    EXPECT_EQ(package.at(flag + 3), u"INSTALLAZIONE"_s);
    EXPECT_EQ(package.last(), QString()); // every line ends with CR LF
}

TEST_F(StandInTest, UnknownOperatorsAreTheServicesError)
{
    // An unknown operator is answered with a text starting "ERRORE", not with an HTTP error.
    EXPECT_TRUE(ask(u"AGGIORNADB"_s, "g=Z&c=99999").startsWith(u"ERRORE"_s));
}

TEST_F(StandInTest, CompanyDownloadTakesSinglesAndRanges)
{
    // c asks for single codes, and grda with da and a asks for a range; from the sample data only
    // 10007 and 10014 come back.
    const QStringList package = lines(ask(u"AZIENDE"_s, "g=E&c=10007&grda=E&da=10010&a=10014"));
    const qsizetype componenti = package.indexOf(u"Componenti.txt"_s);
    ASSERT_GT(componenti, 0);
    EXPECT_EQ(package.first(), u"Operatori.txt"_s);
    EXPECT_EQ(package.at(componenti - 1), u"EOF"_s);
    QStringList codes;
    for (qsizetype i = 1; i < componenti - 1; ++i)
        codes << package.at(i).section(u'#', 3, 3);
    EXPECT_EQ(codes, (QStringList{u"10007"_s, u"10014"_s}));
    // The second-to-last item is the final EOF, because the last is the empty item after the
    // trailing CR LF.
    EXPECT_EQ(package.at(package.size() - 2), u"EOF"_s);

    // Nothing known: both files arrive empty.
    EXPECT_EQ(ask(u"AZIENDE"_s, "g=E&c=1"), u"Operatori.txt\r\nEOF\r\nComponenti.txt\r\nEOF\r\n"_s);
}

TEST_F(StandInTest, RegistrationNumbersFollowEachOther)
{
    // Each request takes the next number and advances it: 2041, then 2042.
    standIn->setNextNumber(2041);
    EXPECT_EQ(ask(u"NREG"_s, "gruppo=A&codice=118"), u"2041"_s);
    EXPECT_EQ(ask(u"NREG"_s, "gruppo=A&codice=118"), u"2042"_s);
}

// The run script starts the stand-in afresh with each session on a folder that keeps its applications:
// with a number file, a number once given is never given again.
TEST_F(StandInTest, ANumberFileCarriesTheNumbersAcrossStarts)
{
    const QString file = folder->filePath(u"standin.nreg"_s);
    standIn->setNumberFile(file);
    EXPECT_EQ(ask(u"NREG"_s, "gruppo=A&codice=118"), u"1"_s);
    EXPECT_EQ(ask(u"NREG"_s, "gruppo=A&codice=118"), u"2"_s);

    // After the restart the number file is set again, and numbering goes on from it at 3 rather
    // than starting over at 1.
    startStandIn(false);
    standIn->setNumberFile(file);
    EXPECT_EQ(ask(u"NREG"_s, "gruppo=A&codice=118"), u"3"_s);
}

TEST_F(StandInTest, SupportFormPageShowsTheQueryAndUnknownPathsAre404)
{
    // The support form is a page the embedded browser opens, with a GET.
    QNetworkAccessManager manager;
    // The page echoes the fields decoded: %40 comes back as '@'.
    QNetworkReply* reply = manager.get(
        QNetworkRequest(QUrl(standIn->url(standin::StandIn::pathAssistenza()) + u"?fr=a%40b.it&g=A&prb="_s)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The local loop waits for the reply, so the test runs straight through.
    loop.exec();
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const QByteArray page = reply->readAll();
    EXPECT_TRUE(page.contains("name=\"fr\" value=\"a@b.it\"")) << page.toStdString();
    EXPECT_TRUE(page.contains("<textarea name=\"prb\">"));
    EXPECT_TRUE(page.contains("enctype=\"multipart/form-data\""));
    EXPECT_TRUE(page.contains("<input type=\"file\" id=\"allegato\" name=\"allegato\">"));
    delete reply;

    // Sent from the page: the fields and the attached archive, kept under its own name.
    const QByteArray archive("PK\x03\x04 archivio\r\n--finto confine\r\n", 31);
    auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart field;
    field.setHeader(QNetworkRequest::ContentDispositionHeader, u"form-data; name=\"tel\""_s);
    field.setBody("011 123456");
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   u"form-data; name=\"allegato\"; filename=\"ORVANTESKAL_11-12-2026_A123-0002.zip\""_s);
    file.setBody(archive);
    multiPart->append(field);
    multiPart->append(file);
    reply = manager.post(QNetworkRequest(QUrl(standIn->url(standin::StandIn::pathAssistenza()))), multiPart);
    // Parented to the reply, the multipart body is freed when the reply is deleted.
    multiPart->setParent(reply);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(reply->readAll().contains("Allegato ricevuto: ORVANTESKAL_11-12-2026_A123-0002.zip (31 byte)"));
    delete reply;
    const auto parts = standIn->receivedOn(standin::StandIn::pathAssistenza()).last().parts();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].name, u"tel"_s);
    EXPECT_EQ(parts[0].data, "011 123456");
    EXPECT_EQ(parts[1].fileName, u"ORVANTESKAL_11-12-2026_A123-0002.zip"_s);
    // The attachment is kept in the upload folder under the file name the client sent.
    QFile kept(QDir(standIn->uploadFolder()).filePath(u"ORVANTESKAL_11-12-2026_A123-0002.zip"_s));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), archive);

    ServiceClient client;
    const auto missing = client.post({QUrl(standIn->url(u"/nessuno"_s)), {}});
    EXPECT_EQ(missing.httpStatus, 404);
    // A 404 answer is classified as an HTML page.
    EXPECT_EQ(ServiceClient::classify(missing), ServiceClient::Outcome::HtmlPage);
}

} // namespace
