#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <string>

// What a loaded page offers a reader, collected in one go: the body's markup and text, already in
// the system code page (GBK; characters it cannot hold are '?'), and the document's title and
// address. Loaded is false while no document is there yet. TooLarge: the page grew past what a
// hidden view holds and its loading was ended; it is never loaded and never will be.
struct DocumentSnapshot
{
    bool Loaded{false};
    bool TooLarge{false};
    std::string BodyHtml;
    std::string BodyText;
    std::string Title;
    std::string Address;
};

// Every web view the system reads — the browser windows and the dialogs' hidden browsers — is
// reached through this interface. Reading is asynchronous: the answer arrives in a callback on the
// user-interface thread, never by blocking. Tests use a fake that serves canned documents.
class BrowserControl : public QObject
{
    Q_OBJECT

public:
    // Scripts that only read run apart from the page's own scripts; a script that must call the
    // page's own functions (paging through a list) runs in the page's world.
    enum class ScriptWorld
    {
        Isolated,
        Page
    };

    using DocumentCallback = std::function<void(const DocumentSnapshot&)>;
    using ScriptCallback = std::function<void(const QVariant&)>;

    using QObject::QObject;
    ~BrowserControl() override = default;

    virtual void Navigate(const QString& address) = 0;
    // The address of the current page; empty before the first navigation.
    virtual QString LocationUrl() const = 0;
    virtual void ReadDocument(DocumentCallback done) = 0;
    virtual void RunScript(const QString& script, ScriptWorld world, ScriptCallback done = {}) = 0;
    virtual void Stop() = 0;
    // Ends the page for good: its loading and its scripts stop and whatever the engine holds for it
    // is freed. The next navigation starts afresh.
    virtual void Discard() = 0;
    // A silent control shows no dialogs of its own (script errors). What a page asks of the person
    // in front of it (alert, confirm, prompt, a login) is not the control's own: whether it is
    // asked depends on whether anybody watches the view.
    virtual void SetSilent(bool silent) = 0;

signals:
    // A page (not a frame inside it) has finished loading.
    void DocumentComplete(const QString& address);
};
