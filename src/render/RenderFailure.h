// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/Failure.h"

// A failure of the renderer, with the exit status that tells scripts what went wrong.
class RenderFailure : public Failure
{
public:
    enum Status { Other = 1, BadOption = 2, PictureNotReadable = 3, OutputNotWritable = 4 };

    RenderFailure(Status status, QString message) : Failure(std::move(message)), m_status(status) {}

    Status status() const { return m_status; }

private:
    Status m_status;
};
