#pragma once

#include "browser/BrowserControl.h"

#include <QTimer>

#include <map>
#include <vector>

// A browser control for tests: serves canned documents by address and records what it was asked
// to do. Like the real control it answers later, never inside the call: a navigation to an
// address with a canned document completes on the next turn of the event loop (unless automatic
// completion is switched off, for pages that never finish), and a reading is answered the same
// way. An address without a canned document loads nothing and never completes.
class FakeBrowserControl : public BrowserControl
{
public:
    using BrowserControl::BrowserControl;

    // The document that a navigation to address shows; its Address is set to address unless it
    // names one of its own (the page the server redirected to).
    void Serve(const QString& address, DocumentSnapshot document)
    {
        document.Loaded = true;
        if (document.Address.empty())
            document.Address = address.toStdString();
        m_documents[address] = std::move(document);
    }
    // What RunScript answers for script (an invalid QVariant when nothing is set).
    void AnswerScript(const QString& script, const QVariant& answer) { m_answers[script] = answer; }
    // Running script loads address, as a page's own paging script does.
    void NavigateOnScript(const QString& script, const QString& address)
    {
        m_scriptTargets[script] = address;
    }
    void SetAutoComplete(bool on) { m_autoComplete = on; }
    // The next count readings are never answered, as the real control never answers a reading
    // that a navigation swallows (a page forwarding itself by script).
    void SwallowReadings(int count) { m_swallowedReadings = count; }

    // Completes the current navigation now, as the real control does when the page has loaded.
    void Complete()
    {
        m_shown = m_documents.count(m_location) ? m_documents[m_location] : DocumentSnapshot{};
        emit DocumentComplete(m_location);
    }

    const std::vector<QString>& Navigations() const { return m_navigations; }
    const std::vector<QString>& Scripts() const { return m_scripts; }
    int Stops() const { return m_stops; }
    int Discards() const { return m_discards; }
    int Readings() const { return m_readings; }
    bool Silent() const { return m_silent; }

    void Navigate(const QString& address) override
    {
        m_navigations.push_back(address);
        m_location = address;
        if (m_autoComplete && m_documents.count(address))
            QTimer::singleShot(0, this, [this] { Complete(); });
    }
    QString LocationUrl() const override { return m_location; }
    void ReadDocument(DocumentCallback done) override
    {
        ++m_readings;
        if (m_swallowedReadings > 0) {
            --m_swallowedReadings;
            return;
        }
        QTimer::singleShot(0, this, [this, done] { done(m_shown); });
    }
    void RunScript(const QString& script, ScriptWorld, ScriptCallback done = {}) override
    {
        m_scripts.push_back(script);
        if (m_scriptTargets.count(script))
            QTimer::singleShot(0, this, [this, to = m_scriptTargets[script]] { Navigate(to); });
        const QVariant answer = m_answers.count(script) ? m_answers[script] : QVariant();
        if (done)
            QTimer::singleShot(0, this, [done, answer] { done(answer); });
    }
    void Stop() override { ++m_stops; }
    void Discard() override { ++m_discards; }
    void SetSilent(bool silent) override { m_silent = silent; }

private:
    std::map<QString, DocumentSnapshot> m_documents;
    std::map<QString, QVariant> m_answers;
    std::map<QString, QString> m_scriptTargets;
    std::vector<QString> m_navigations;
    std::vector<QString> m_scripts;
    QString m_location;
    DocumentSnapshot m_shown;
    int m_stops{0};
    int m_discards{0};
    int m_readings{0};
    int m_swallowedReadings{0};
    bool m_silent{false};
    bool m_autoComplete{true};
};
