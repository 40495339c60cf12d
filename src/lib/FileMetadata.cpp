#include "lib/FileMetadata.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace morivo {
namespace {

// POSIX ACLs are kept by the kernel as this extended attribute.
constexpr const char* kAclAttribute = "system.posix_acl_access";
constexpr mode_t kSetIdBits = S_ISUID | S_ISGID;

// A value of unknown size: asked for its size, then read (again when it
// grew in between).  None when it cannot be read.
template <class Query>
std::optional<std::string> ReadSized(Query query) {
    for (;;) {
        const ssize_t size = query(nullptr, 0);
        if (size < 0) return std::nullopt;
        std::string buffer(static_cast<std::size_t>(size), '\0');
        const ssize_t got = query(buffer.data(), buffer.size());
        if (got < 0 && errno == ERANGE) continue;
        if (got < 0) return std::nullopt;
        buffer.resize(static_cast<std::size_t>(got));
        return buffer;
    }
}

// None when the file system keeps no extended attributes.
std::vector<std::string> AttributeNames(const std::string& path) {
    const auto list = ReadSized([&](char* buffer, std::size_t size) { return ::listxattr(path.c_str(), buffer, size); });
    std::vector<std::string> names;
    if (!list) return names;
    for (std::size_t start = 0; start < list->size();) {
        const std::size_t end = list->find('\0', start);
        names.push_back(list->substr(start, end - start));
        start = end == std::string::npos ? list->size() : end + 1;
    }
    return names;
}

void MarkLost(TLostMetadata& lost, const std::string& attribute) {
    if (attribute == kAclAttribute) lost.Acl = true;
    else lost.Attributes.push_back(attribute);
}

// Owner and group first: giving a file away drops its set-id bits and file
// capabilities, which the steps after it set again.  A user who may not give
// the file away may still keep its group, being a member of it.
void KeepOwnerAndGroup(int fd, const struct stat& old, TLostMetadata& lost) {
    struct stat now{};
    if (::fstat(fd, &now) != 0 || (now.st_uid == old.st_uid && now.st_gid == old.st_gid)) return;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && now.st_gid != old.st_gid) {
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    if (::fstat(fd, &now) != 0) return;
    lost.Owner = now.st_uid != old.st_uid;
    lost.Group = now.st_gid != old.st_gid;
}

// Values the new file already holds (a security label the policy gave it)
// are left alone.  An ACL inherited from the folder that the old file did
// not have goes, so that the new file is no more open than the old one.
void CopyAttributes(int fd, const std::string& oldPath, TLostMetadata& lost) {
    const std::vector<std::string> names = AttributeNames(oldPath);
    for (const std::string& name : names) {
        const auto value = ReadSized(
            [&](char* buffer, std::size_t size) { return ::getxattr(oldPath.c_str(), name.c_str(), buffer, size); });
        const auto present =
            ReadSized([&](char* buffer, std::size_t size) { return ::fgetxattr(fd, name.c_str(), buffer, size); });
        if (value && value == present) continue;
        if (!value || ::fsetxattr(fd, name.c_str(), value->data(), value->size(), 0) != 0) MarkLost(lost, name);
    }
    if (std::find(names.begin(), names.end(), kAclAttribute) == names.end()) (void)::fremovexattr(fd, kAclAttribute);
}

// Last, so that the ACL's mask follows the old group bits.  The set-id bits
// only on a file whose owner and group are the old ones; the kernel may
// drop them too (a group this process is not in).
void KeepMode(int fd, const struct stat& old, TLostMetadata& lost) {
    mode_t mode = old.st_mode & 07777;
    if (lost.Owner || lost.Group) mode &= ~kSetIdBits;
    (void)::fchmod(fd, mode);
    struct stat now{};
    const bool kept = ::fstat(fd, &now) == 0 && (now.st_mode & kSetIdBits) == (old.st_mode & kSetIdBits);
    lost.SetIdBits = (old.st_mode & kSetIdBits) != 0 && !kept;
}

}  // namespace

std::string LostMetadataText(const TLostMetadata& lost, const TMetadataWords& words) {
    std::vector<std::string> pieces;
    if (lost.Owner) pieces.emplace_back(words.Owner);
    if (lost.Group) pieces.emplace_back(words.Group);
    if (lost.SetIdBits) pieces.emplace_back(words.SetIdBits);
    if (lost.Acl) pieces.emplace_back(words.Acl);
    for (const std::string& name : lost.Attributes) pieces.push_back(std::string(words.Attribute) + name);
    std::string text;
    for (const std::string& piece : pieces) text += (text.empty() ? "" : std::string(words.Separator)) + piece;
    return text;
}

std::string LostMetadataNote(const std::string& path, const TLostMetadata& lost) {
    if (lost.Empty()) return {};
    return path + " was replaced without keeping its " + LostMetadataText(lost);
}

TLostMetadata TakeOverMetadata(int fd, const std::string& oldPath, const struct stat& old) {
    TLostMetadata lost;
    KeepOwnerAndGroup(fd, old, lost);
    CopyAttributes(fd, oldPath, lost);
    KeepMode(fd, old, lost);
    return lost;
}

}  // namespace morivo
