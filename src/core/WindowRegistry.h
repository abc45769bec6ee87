#pragma once
// Windows that the main window's commands open, by class name. The windows
// are wired by the application (src/app/WindowWiring.cpp) when it is
// prepared; a command whose window is not wired opens nothing.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Forms.h"

struct PickResult;
struct Session;

namespace WindowRegistry {

// Lets the caller set public fields or the caption before the window shows.
using Preset = std::function<void(QDialog&)>;
// Creates the window with `owner`, shows it modally, destroys it; returns
// its modal result.
using Opener = std::function<int(QWidget* owner, const Preset& preset)>;

void Register(const QString& className, Opener opener);
bool Has(const QString& className);
// Opens the window when one is wired; false when none is.
bool Open(const QString& className, QWidget* owner, const Preset& preset = {});
// Opens a search window in pick mode (Place = 1) and hands the row the
// operator chose to `picked`; nothing is handed on when the window is closed
// without a choice. False when no such window is wired.
bool Pick(const QString& className, QWidget* owner,
          const std::function<void(const PickResult&)>& picked);
// Every wired window class.
QStringList Classes();
// Tests replace and remove entries.
void Unregister(const QString& className);

// The opener of a window class T kept in its global instance variable.
template <class T>
Opener OpenerFor(T*& global) {
    T** slot = &global;
    return [slot](QWidget* owner, const Preset& preset) {
        return Forms::Open<T>(owner, *slot, [&preset](T& w) {
            if (preset) preset(w);
        });
    };
}

// The session a window is made for, asked when it opens.
using SessionOf = std::function<Session&()>;

// The opener of a window class T that works for a session (made with
// `session()` and its owner), kept in its global instance variable.
template <class T>
Opener OpenerFor(T*& global, SessionOf session) {
    T** slot = &global;
    return [slot, session](QWidget* owner, const Preset& preset) {
        return Forms::OpenMade<T>(owner, *slot, new T(session(), owner), [&preset](T& w) {
            if (preset) preset(w);
        });
    };
}

}  // namespace WindowRegistry
