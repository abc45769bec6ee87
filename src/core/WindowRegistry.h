#pragma once
// Windows that the main window's commands open, by class name, each for the
// session it is opened for (a window opened from another gets its opener's).
// The windows are wired by the application (src/app/WindowWiring.cpp) when
// it is prepared; a command whose window is not wired opens nothing.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>

#include "kit/Session.h"
#include "platform/Forms.h"

struct PickResult;

namespace WindowRegistry {

// Lets the caller set public fields or the caption before the window shows.
using Preset = std::function<void(QDialog&)>;
// Creates the window for `session` with `owner`, shows it modally, destroys
// it; returns its modal result.
using Opener = std::function<int(Session& session, QWidget* owner, const Preset& preset)>;

void Register(const QString& className, Opener opener);
bool Has(const QString& className);
// Opens the window for `session` when one is wired; false when none is.
bool Open(const QString& className, Session& session, QWidget* owner, const Preset& preset = {});
// Opens a search window for `session` in pick mode (Place = 1) and hands the
// row the operator chose to `picked`; nothing is handed on when the window
// is closed without a choice. False when no such window is wired.
bool Pick(const QString& className, Session& session, QWidget* owner,
          const std::function<void(const PickResult&)>& picked);
// Every wired window class.
QStringList Classes();
// Tests replace and remove entries.
void Unregister(const QString& className);

// The opener of a window class T kept in its global instance variable: made
// with the session it is opened for and its owner when it works for a
// session (T(Session&, QWidget*)), with its owner alone otherwise.
template <class T>
Opener OpenerFor(T*& global) {
    T** slot = &global;
    return [slot](Session& session, QWidget* owner, const Preset& preset) {
        const auto present = [&preset](T& w) {
            if (preset) preset(w);
        };
        if constexpr (std::is_constructible_v<T, Session&, QWidget*>)
            return Forms::OpenMade<T>(owner, *slot, new T(session, owner), present);
        else
            return Forms::Open<T>(owner, *slot, present);
    };
}

}  // namespace WindowRegistry
