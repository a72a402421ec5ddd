// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

// Runs `act` on the modal dialog once it is open, from the event loop the dialog runs.
// `act` must close the dialog; checks are made on what it records, after the dialog has
// returned.
void whenModalOpen(std::function<void(QWidget *)> act, int triesLeft = 300);
