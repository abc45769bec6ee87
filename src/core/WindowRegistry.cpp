/*
 * Opens windows by class name through registered opener functions, so a caller needs no window's
 * header; Pick adds a callback for the chosen result.
 */
#include "core/WindowRegistry.h"

#include <QHash>

#include "kit/SearchWindow.h"

namespace WindowRegistry {

namespace {
QHash<QString, Opener>& table() {
    // Built on first use, so Register works even during static initialisation.
    static QHash<QString, Opener> t;
    return t;
}
}  // namespace

void Register(const QString& className, Opener opener) {
    table().insert(className, opener);
}

bool Has(const QString& className) {
    return table().contains(className);
}

bool Open(const QString& className, Session& session, QWidget* owner, const Preset& preset) {
    const auto it = table().constFind(className);
    if (it == table().constEnd()) return false;
    // Copied because an opener that changes the table would invalidate the iterator.
    const Opener opener = it.value();
    opener(session, owner, preset);
    return true;
}

bool Pick(const QString& className, Session& session, QWidget* owner,
          const std::function<void(const PickResult&)>& picked) {
    // The handler copies picked, as accepted may come after Pick returns.
    return Open(className, session, owner, [&picked](QDialog& d) {
        auto* w = qobject_cast<SearchWindow*>(&d);
        if (!w) return;
        w->Place = 1;
        QObject::connect(w, &QDialog::accepted, w, [w, picked] {
            if (w->Picked.Picked()) picked(w->Picked);
        });
    });
}

QStringList Classes() {
    return table().keys();
}

void Unregister(const QString& className) {
    table().remove(className);
}

}  // namespace WindowRegistry
