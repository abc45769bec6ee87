#pragma once
// The system's own dialogs (choosing a file, a folder or a colour) through
// one seam, so that tests answer them the way they answer message boxes.
// A cancelled dialog gives an empty text or an invalid colour.
#include <QColor>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace SystemDialogs {

enum class Kind { OpenFile, SaveFile, Folder, Colour, Font };

// The file picked to open; `filter` as Qt writes it ("Pictures (*.bmp *.jpg)").
QString OpenFile(QWidget* owner, const QString& title, const QString& filter = {},
                 const QString& start = {});
// The file name given to save under, asking before an existing file is
// replaced.
QString SaveFile(QWidget* owner, const QString& title, const QString& filter = {},
                 const QString& start = {});
// The folder picked.
QString Folder(QWidget* owner, const QString& title, const QString& start = {});
// The colour picked, starting from `initial`.
QColor Colour(QWidget* owner, const QColor& initial, const QString& title = {});

// Tests install a handler that answers every dialog instead of showing it:
// a QString for files and folders, a QColor for colours; a null QVariant is
// a cancelled dialog.
using Handler = std::function<QVariant(Kind, const QString& title)>;
void setHandler(Handler handler);

}  // namespace SystemDialogs
