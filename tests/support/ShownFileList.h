// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QFileDialog;

// What a file dialog's detail view and side bar cut of the texts they show, as
// "column: what it needs > what it has" lines; empty when everything is shown in full.
// Waits first until the folder shown lists `rows` entries.
QString cutFileListTexts(QFileDialog &dialog, int rows);
