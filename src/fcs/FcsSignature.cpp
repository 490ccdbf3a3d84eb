// Telling an FCS data file by its first bytes, whatever its name.
#include "fcs/FcsSignature.h"

#include "platform/OpenForReading.h"

#include <system_error>

namespace vembra {

namespace {

bool IsDigit(char c)
{
    // A plain range test takes any char value, even a negative one, and does not depend on the
    // locale.
    return c >= '0' && c <= '9';
}

} // namespace

bool HasFcsSignature(std::string_view bytes)
{
    // The length test comes first because the indexing below reaches byte 5 and substr starts at
    // 6.
    if (bytes.size() < kFcsSignatureSize || bytes.substr(0, 3) != "FCS")
        return false;
    if (!IsDigit(bytes[3]) || bytes[4] != '.' || !IsDigit(bytes[5]))
        return false;
    // Bytes 6 to 9 must all be blanks: "FCS3.1" and four blanks passes, a tab among them fails.
    return bytes.substr(6, kFcsSignatureSize - 6).find_first_not_of(' ') == std::string_view::npos;
}

SignatureCheck CheckFcsSignature(const std::string& path, std::string& reason)
{
    const ReadableFile opened = OpenForReading(path);
    switch (opened.refusal) {
    case OpenRefusal::None:
        break;
    case OpenRefusal::NotRegular:
        reason = "cannot open: not a regular file";
        return SignatureCheck::Unreadable;
    case OpenRefusal::InUse:
        reason = "cannot open: in use by another program";
        return SignatureCheck::Unreadable;
    case OpenRefusal::System:
        reason = "cannot open: " + std::generic_category().message(opened.error);
        return SignatureCheck::Unreadable;
    }
    unsigned char head[kFcsSignatureSize];
    int64_t got = 0;
    const int error = ReadAtChecked(opened.file, head, sizeof head, 0, got);
    // Closed before the error is looked at, so that a failed read releases the handle too.
    CloseFile(opened.file);
    if (error != 0) {
        reason = "cannot read: " + std::generic_category().message(error);
        return SignatureCheck::Unreadable;
    }
    // Only the first got bytes of head were filled; a file of 4 bytes gives a view of 4, which the
    // length test turns into NotFcs.
    const std::string_view bytes(reinterpret_cast<const char*>(head), static_cast<std::size_t>(got));
    return HasFcsSignature(bytes) ? SignatureCheck::Fcs : SignatureCheck::NotFcs;
}

} // namespace vembra
