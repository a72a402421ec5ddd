#include "JpegErrorTrap.h"

#include <type_traits>

// The library holds a pointer to manager only; it must stand at the trap's own address.
static_assert(std::is_standard_layout_v<JpegErrorTrap>);

namespace {

void jumpBack(j_common_ptr cinfo)
{
    // manager is the first member, so the library's pointer to it is the trap's address.
    auto *trap = reinterpret_cast<JpegErrorTrap *>(cinfo->err);
    std::longjmp(trap->exitPoint, 1);
}

void ignoreMessage(j_common_ptr, int)
{
}

void ignoreOutput(j_common_ptr)
{
}

} // namespace

JpegErrorTrap::JpegErrorTrap()
{
    jpeg_std_error(&manager);
    manager.error_exit = jumpBack;
    manager.emit_message = ignoreMessage;
    manager.output_message = ignoreOutput;
}

Failure JpegErrorTrap::failure() const
{
    return Failure(QStringLiteral("JPEG error #%1").arg(manager.msg_code));
}

Failure JpegErrorTrap::failureInWords() const
{
    // format_message reads only the manager, through the structure that points to it.
    jpeg_common_struct owner{};
    owner.err = const_cast<jpeg_error_mgr *>(&manager);
    char text[JMSG_LENGTH_MAX];
    manager.format_message(&owner, text);
    return Failure(QString::fromLocal8Bit(text));
}
