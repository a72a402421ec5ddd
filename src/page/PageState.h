// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TColor.h"

#include <QObject>

// The editable state of one page beyond its elements' own properties.
class PageState : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // True while the page has changes not yet saved.
    bool modified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    // The frame's colour before the last picture was inserted, at first the frame's
    // own colour; the frame takes it back when the picture is removed.
    TColor rememberedFrameColour() const { return m_rememberedFrameColour; }
    void setRememberedFrameColour(TColor colour) { m_rememberedFrameColour = colour; }
    // Set by the first picture insertion and never cleared: from then on the base
    // colour reaches the frame too.
    bool pictureEverInserted() const { return m_pictureEverInserted; }
    void setPictureEverInserted() { m_pictureEverInserted = true; }

    // One enabled state for the three items of the picture menu.
    bool pictureMenuEnabled() const { return m_pictureMenuEnabled; }
    void setPictureMenuEnabled(bool enabled);

Q_SIGNALS:
    void pictureMenuEnabledChanged(bool enabled);

private:
    bool m_modified = false;
    TColor m_rememberedFrameColour = clBlack;
    bool m_pictureEverInserted = false;
    bool m_pictureMenuEnabled = true;
};
