#pragma once
// The text of a printout as pdftotext reads it from its PDF, with the shaped
// Arabic letters (presentation forms) and the bidi embedding marks brought
// back to plain letters. `layout`: keep the page's columns in their lines.
#include <QString>

class Report;

QString PdfText(const Report& r, bool layout = false);
