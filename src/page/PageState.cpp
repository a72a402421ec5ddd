// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageState.h"

// Stores the new state before signalling it, and stays silent when nothing changes.
void PageState::setPictureMenuEnabled(bool enabled)
{
    if (enabled == m_pictureMenuEnabled)
        return;
    m_pictureMenuEnabled = enabled;
    Q_EMIT pictureMenuEnabledChanged(enabled);
}
