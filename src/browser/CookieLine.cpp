/*
 * Translates cookies between the web engine's QNetworkCookie and the tab-separated line of a
 * cookie file. FromWeb writes a line; ToWeb and KeyOf both read one through FieldsOf and so agree
 * on what counts as a cookie. The leading dot of a domain matters when a cookie is written or
 * rebuilt, but not for its key.
 */
#include "CookieLine.h"

#include <QDateTime>

#include <cstdlib>
#include <sstream>

namespace {

const std::string HttpOnlyPrefix = "#HttpOnly_";

// Nothing is returned for the empty text after a final tab, so a cookie line with an empty value
// gives six fields instead of seven.
std::vector<std::string> SplitAtTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t'))
        fields.push_back(field);
    return fields;
}

std::string Bare(const QString& domain)
{
    return (domain.startsWith('.') ? domain.mid(1) : domain).toStdString();
}

QByteArray Bytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::string CookieLine::FromWeb(const QNetworkCookie& cookie)
{
    // A domain cookie is written with its leading dot, a host cookie without one.
    const bool subdomains = cookie.domain().startsWith('.');
    const long long expiry =
        cookie.isSessionCookie() ? 0 : cookie.expirationDate().toSecsSinceEpoch();
    std::string line = cookie.isHttpOnly() ? HttpOnlyPrefix : std::string();
    line += cookie.domain().toStdString();
    line += subdomains ? "\tTRUE\t" : "\tFALSE\t";
    line += (cookie.path().isEmpty() ? QStringLiteral("/") : cookie.path()).toStdString();
    line += cookie.isSecure() ? "\tTRUE\t" : "\tFALSE\t";
    line += std::to_string(expiry) + "\t";
    line += cookie.name().toStdString() + "\t" + cookie.value().toStdString();
    return line;
}

std::vector<std::string> CookieLine::FieldsOf(const std::string& line, bool& httpOnly)
{
    std::string text = line;
    // Tested before the rule for comments, because an HttpOnly line starts with '#' too and would
    // otherwise be dropped.
    httpOnly = text.compare(0, HttpOnlyPrefix.size(), HttpOnlyPrefix) == 0;
    if (httpOnly)
        text.erase(0, HttpOnlyPrefix.size());
    else if (text.empty() || text[0] == '#')
        return {};
    std::vector<std::string> fields = SplitAtTabs(text);
    // Six fields are enough: the value, the seventh, is missing when it is empty, and ToWeb then
    // uses an empty one.
    if (fields.size() < 6 || fields[0].empty())
        return {};
    return fields;
}

bool CookieLine::ToWeb(const std::string& line, QNetworkCookie& cookie, QUrl& origin)
{
    bool httpOnly = false;
    const std::vector<std::string> fields = FieldsOf(line, httpOnly);
    if (fields.empty())
        return false;

    const QString domain = QString::fromStdString(fields[0]);
    const bool subdomains = fields[1] == "TRUE";
    const bool secure = fields[3] == "TRUE";
    cookie = QNetworkCookie(Bytes(fields[5]), fields.size() > 6 ? Bytes(fields[6]) : QByteArray());
    cookie.setPath(QString::fromStdString(fields[2]));
    cookie.setSecure(secure);
    cookie.setHttpOnly(httpOnly);
    const long long expiry = std::atoll(fields[4].c_str());
    // Without an expiration date the cookie ends with the session. Text that is no number also
    // lands here, as atoll gives 0 for it.
    if (expiry != 0)
        cookie.setExpirationDate(QDateTime::fromSecsSinceEpoch(expiry));
    const QString host = QString::fromStdString(Bare(domain));
    if (subdomains)
        cookie.setDomain("." + host);
    origin = QUrl((secure ? QStringLiteral("https://") : QStringLiteral("http://")) + host + "/");
    return true;
}

std::string CookieLine::KeyOf(const std::string& line)
{
    bool httpOnly = false;
    const std::vector<std::string> fields = FieldsOf(line, httpOnly);
    if (fields.empty())
        return {};
    // A line for ".a.com" with path "/" and name "id" gives "a.com", "/" and "id" joined by tabs,
    // the same key as a line for the host "a.com" alone.
    return Bare(QString::fromStdString(fields[0])) + "\t" + fields[2] + "\t" + fields[5];
}
