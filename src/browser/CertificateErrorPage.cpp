/*
 * Replaces a load that failed on its certificate with an explaining page, and lets a click on that
 * page's link accept the certificate. Decide refuses the error and keeps what the page needs;
 * FollowLoading waits for the failed load and then puts the page in; NoteNavigation recognises the
 * click and names the host whose next error Decide accepts. The stages run from None through
 * Refused and Showing to Shown, and a navigation noted outside Showing leads back to None. The
 * owner has to report main-frame navigations before they start, as nothing here watches for them.
 */
#include "browser/CertificateErrorPage.h"

#include <algorithm>

#include <QDateTime>
#include <QHostAddress>
#include <QSslCertificate>
#include <QWebEngineLoadingInfo>

namespace {

QString FaultText(QWebEngineCertificateError::Type fault, const QString& host)
{
    switch (fault) {
    case QWebEngineCertificateError::CertificateAuthorityInvalid:
        return QStringLiteral("此证书不是由受信任的机构颁发的。");
    case QWebEngineCertificateError::CertificateDateInvalid:
        return QStringLiteral("此证书已过期或尚未生效。");
    case QWebEngineCertificateError::CertificateCommonNameInvalid:
        return QStringLiteral("此证书是颁发给其他网站的,不是颁发给 %1 的。").arg(host);
    case QWebEngineCertificateError::CertificateRevoked:
        return QStringLiteral("此证书已被颁发机构吊销。");
    case QWebEngineCertificateError::CertificateWeakSignatureAlgorithm:
    case QWebEngineCertificateError::CertificateWeakKey:
        return QStringLiteral("此证书使用的加密方式不安全。");
    default:
        return QStringLiteral("此证书无效。");
    }
}

// Tries equal text first, then equal addresses, then the wildcard. The name "*.b.com" covers
// "a.b.com", since both leave "b.com" after the first label; "x.a.b.com" leaves "a.b.com" and is
// not covered.
bool NameCovers(const QString& name, const QString& host)
{
    if (name.compare(host, Qt::CaseInsensitive) == 0)
        return true;
    // A numeric host is settled here, before the wildcard rule, so that "*.0.0.1" cannot cover
    // 10.0.0.1. Comparing parsed addresses also lets two spellings of one IPv6 address match.
    const QHostAddress address(host);
    if (!address.isNull())
        return address == QHostAddress(name);
    // A wildcard stands for exactly one leftmost label.
    const int dot = host.indexOf(QLatin1Char('.'));
    return name.startsWith(QLatin1String("*.")) && dot > 0 &&
           name.mid(2).compare(host.mid(dot + 1), Qt::CaseInsensitive) == 0;
}

bool MadeOutTo(const QSslCertificate& certificate, const QString& host)
{
    QStringList names = certificate.subjectAlternativeNames().values(QSsl::DnsEntry) +
                        certificate.subjectAlternativeNames().values(QSsl::IpAddressEntry);
    // The common name counts only for a certificate without alternative names; where there are
    // some, they alone decide.
    if (names.isEmpty())
        names = certificate.subjectInfo(QSslCertificate::CommonName);
    return std::any_of(names.cbegin(), names.cend(),
                       [&host](const QString& name) { return NameCovers(name, host); });
}

bool OutOfDate(const QSslCertificate& certificate)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return now < certificate.effectiveDate() || now > certificate.expiryDate();
}

} // namespace

CertificateErrorPage::CertificateErrorPage(QWebEnginePage& page) : QObject(&page), m_page(page)
{
    connect(&page, &QWebEnginePage::certificateError, this, &CertificateErrorPage::Decide);
    connect(&page, &QWebEnginePage::loadingChanged, this, &CertificateErrorPage::FollowLoading);
}

void CertificateErrorPage::NoteNavigation(const QUrl& url, QWebEnginePage::NavigationType type)
{
    // A navigation reported while the page is being put in may be that of setHtml itself. It must
    // not reset the stage, or FollowLoading would not get to Shown and the link would not count as
    // a choice.
    if (m_stage == Stage::Showing)
        return;
    // The choice holds for the one navigation it starts; only the page's own link counts as the
    // choice: the same address typed or reached from another page asks again.
    m_chosenHost.clear();
    if (m_stage == Stage::Shown && m_overridable &&
        type == QWebEnginePage::NavigationTypeLinkClicked && url == m_address)
        m_chosenHost = url.host();
    m_stage = Stage::None;
}

void CertificateErrorPage::Decide(const QWebEngineCertificateError& error)
{
    // The error arrives const, while answering it needs a non-const object; the copy refers to the
    // same pending decision.
    QWebEngineCertificateError answer = error;
    // The first error after the choice uses it up, whichever way it goes: one from the chosen host
    // is accepted if it can be overridden, one from another host, say after a redirect, is refused
    // and the choice is dropped.
    if (error.isOverridable() && !m_chosenHost.isEmpty() && error.url().host() == m_chosenHost) {
        m_chosenHost.clear();
        answer.acceptCertificate();
        return;
    }
    m_chosenHost.clear();
    // Only a refused page fails its load on the certificate; a picture or script of a page with
    // a bad certificate is left out, and the page shows without it.
    m_stage = Stage::Refused;
    m_address = error.url();
    m_faults = Faults(error);
    m_overridable = error.isOverridable();
    answer.rejectCertificate();
}

void CertificateErrorPage::FollowLoading(const QWebEngineLoadingInfo& loading)
{
    if (m_stage == Stage::Refused && loading.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
        loading.errorDomain() == QWebEngineLoadingInfo::CertificateErrorDomain) {
        // Set before setHtml, so that a navigation it reports already finds Showing. With
        // m_address as base address, the finished load can be told by its address in the branch
        // below.
        m_stage = Stage::Showing;
        m_page.setHtml(Html(m_address, m_faults, m_overridable), m_address);
    } else if (m_stage == Stage::Showing && loading.url() == m_address &&
               loading.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        m_stage = Stage::Shown;
    }
}

QStringList CertificateErrorPage::Faults(const QWebEngineCertificateError& error)
{
    const QString host = error.url().host();
    QStringList faults{FaultText(error.type(), host)};
    const QList<QSslCertificate> chain = error.certificateChain();
    if (chain.isEmpty())
        return faults;
    if (OutOfDate(chain.front()))
        faults.append(FaultText(QWebEngineCertificateError::CertificateDateInvalid, host));
    if (!MadeOutTo(chain.front(), host))
        faults.append(FaultText(QWebEngineCertificateError::CertificateCommonNameInvalid, host));
    // The engine's fault comes first, and the checks on the site's own certificate, the front of
    // the chain, may find it again. An expired certificate reported as expired thus gives one
    // line; one from an unknown authority that has also expired gives two.
    faults.removeDuplicates();
    return faults;
}

QString CertificateErrorPage::Html(const QUrl& address, const QStringList& faults, bool overridable)
{
    const QString host = address.host().toHtmlEscaped();
    QString list;
    for (const QString& fault : faults)
        list += QStringLiteral("<li>") + fault.toHtmlEscaped() + QStringLiteral("</li>");
    const QString choice =
        overridable
            ? QStringLiteral("<details><summary>高级</summary>"
                             "<p>有人可能在冒充 %1,窃取您在此网站上输入的信息。只有在您确定此网站"
                             "可信时才继续;继续后,直到浏览器关闭,不再就 %1 的证书发出警告。</p>"
                             "<p><a id=\"proceed\" href=\"%2\">继续前往 %1(不安全)</a></p>"
                             "</details>")
                  .arg(host, address.toString(QUrl::FullyEncoded).toHtmlEscaped())
            : QStringLiteral("<p>此网站不允许跳过证书错误。</p>");
    // One arg() call fills in all three values and does not search inserted text for further
    // places; choice can hold an encoded address with sequences such as "%20".
    return QStringLiteral(
               "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
               "<title>证书错误</title><style>"
               "body{font-family:sans-serif;margin:48px;color:#333;max-width:640px}"
               "h1{font-size:22px;color:#b00}summary{cursor:pointer;color:#666}"
               "a#proceed{color:#b00}button{font-size:15px;padding:4px 24px}"
               "</style></head><body>"
               "<h1>此网站的安全证书有问题</h1>"
               "<p>%1 出示的证书不能证明这就是 %1:</p><ul>%2</ul>"
               "<p>这不是网络故障。为了保护您的账号、密码和付款信息,浏览器没有打开此网站。</p>"
               "<p><button id=\"back\" onclick=\"history.back()\">返回</button></p>%3"
               "</body></html>")
        .arg(host, list, choice);
}
