/*
 * Puts each system dialog behind the same two-way switch. A call first passes
 * Messages::RefuseWhileHeld, then goes to the installed handler if there is one, and only
 * otherwise shows a Qt dialog. The handler is one shared object, so it answers every later call
 * until setHandler replaces it; an empty handler brings the real dialogs back.
 */
#include "platform/SystemDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QTreeView>

#include "platform/ServerHeld.h"

namespace {
// A function-local static is built on first use, so installing a handler does not depend on the
// order in which units are initialised.
SystemDialogs::Handler& handler() {
    static SystemDialogs::Handler h;
    return h;
}

// Calls the handler unchecked, and an empty std::function throws, so callers test handler() first.
// Filter and start folder do not reach it.
QString AnswerText(SystemDialogs::Kind kind, const QString& title) {
    const QVariant v = handler()(kind, title);
    return v.isValid() ? v.toString() : QString();
}

// The file dialog; where it is Qt's own (no dialog of the platform), its
// list's columns are as wide as their texts, the dates whole, and the name
// takes the rest; its places ("الحاسوب", the home folder) show whole.
QString AskFile(QWidget* owner, const QString& title, const QString& start, const QString& filter,
                QFileDialog::AcceptMode accept, QFileDialog::FileMode mode) {
    QFileDialog dialog(owner, title, start, filter);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    if (mode == QFileDialog::Directory) dialog.setOption(QFileDialog::ShowDirsOnly);
    // The view is found by the object name Qt gives it; findChild gives null when there is none,
    // and the step is skipped.
    if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* columns = files->header();
        columns->setStretchLastSection(false);
        // This form sets every column, so the name column's Stretch must come after it or it would
        // be overwritten.
        columns->setSectionResizeMode(QHeaderView::ResizeToContents);
        columns->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    if (auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar")))
        places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                                places->spacing() * 2 + 4);
    // value(0) gives an empty text for an empty selection, the same answer as a cancelled dialog.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}
}  // namespace

namespace SystemDialogs {

QString OpenFile(QWidget* owner, const QString& title, const QString& filter,
                 const QString& start) {
    Messages::RefuseWhileHeld(title);
    if (handler()) return AnswerText(Kind::OpenFile, title);
    return AskFile(owner, title, start, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString SaveFile(QWidget* owner, const QString& title, const QString& filter,
                 const QString& start) {
    Messages::RefuseWhileHeld(title);
    if (handler()) return AnswerText(Kind::SaveFile, title);
    return AskFile(owner, title, start, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString Folder(QWidget* owner, const QString& title, const QString& start) {
    Messages::RefuseWhileHeld(title);
    if (handler()) return AnswerText(Kind::Folder, title);
    return AskFile(owner, title, start, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory);
}

QColor Colour(QWidget* owner, const QColor& initial, const QString& title) {
    Messages::RefuseWhileHeld(title);
    if (handler()) {
        const QVariant v = handler()(Kind::Colour, title);
        return v.isValid() ? v.value<QColor>() : QColor();
    }
    return QColorDialog::getColor(initial, owner, title);
}

void setHandler(Handler h) {
    handler() = std::move(h);
}

}  // namespace SystemDialogs
